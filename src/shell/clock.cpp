// clock.cpp -- tick counter, process clock, their pause and Delay, with test
// overrides.
#include "shell/clock.h"

#include <time.h>

namespace {

// For the whole run.
bool fakeTicks = false;      // GetTicks() returns fakeTicksValue
Uint32 fakeTicksValue = 0;   // ms
bool fakeClock = false;      // ProcessClock() returns fakeClockValue
long fakeClockValue = 0;     // ms
bool fakeDelay = false;      // Delay() only adds to delayTotal
Uint32 delayTotal = 0;       // ms asked while fake

long MonotonicMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return long(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The time the game's clocks stood still over the run, and the moment they
// stopped last, in raw ticks.
Uint32 stoppedTotal = 0;
bool stopped = false;
Uint32 stoppedAt = 0;

// A held moment of the paced loop.
bool held = false;
Uint32 heldTicks = 0;
long heldProcess = 0;

// The process clock counts from the first moment the program asks for it,
// which is during start-up, before any animation runs.
const long programStart = MonotonicMs();

Uint32 RawTicks() { return fakeTicks ? fakeTicksValue : SDL_GetTicks(); }

long RawProcessClock() { return fakeClock ? fakeClockValue : MonotonicMs() - programStart; }

// How far the game's clocks are behind the raw ones.
Uint32 Behind() { return stoppedTotal + (stopped ? RawTicks() - stoppedAt : 0); }

}  // namespace

Uint32 GetTicks()
{
    if (held) return heldTicks;
    return RawTicks() - Behind();
}

long ProcessClock()
{
    if (held) return heldProcess;
    return RawProcessClock() - long(Behind());
}

void StopClocks()
{
    if (stopped) return;
    stopped = true;
    stoppedAt = RawTicks();
}

void StartClocks()
{
    if (!stopped) return;
    stoppedTotal += RawTicks() - stoppedAt;
    stopped = false;
}

bool ClocksStopped() { return stopped; }

void HoldClocks(Uint32 ticks)
{
    held = false;
    // The process clock keeps its distance from the tick counter.
    heldProcess = ProcessClock() - long(Sint32(GetTicks() - ticks));
    heldTicks = ticks;
    held = true;
}

void ReleaseClocks() { held = false; }

Uint32 WallTicks() { return RawTicks(); }

void ResetClocks()
{
    stoppedTotal = 0;
    stopped = false;
    stoppedAt = 0;
    held = false;
}

void Delay(Uint32 ms)
{
    if (fakeDelay) {
        delayTotal += ms;
        return;
    }
    SDL_Delay(ms);
}

void SetFakeTicks(Uint32 ticks)
{
    fakeTicks = true;
    fakeTicksValue = ticks;
}

void SetFakeProcessClock(long ms)
{
    fakeClock = true;
    fakeClockValue = ms;
}

void UseFakeDelay(bool fake)
{
    fakeDelay = fake;
    delayTotal = 0;
}

Uint32 FakeDelayTotal() { return delayTotal; }

void UseRealClocks()
{
    fakeTicks = false;
    fakeClock = false;
    fakeDelay = false;
}
