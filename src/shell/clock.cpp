// clock.cpp -- tick counter, process clock, their pause and Delay, with test
// overrides.
#include "shell/clock.h"

#include "shell/replay.h"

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

Uint32 LiveTicksNow() { return fakeTicks ? fakeTicksValue : SDL_GetTicks(); }

long LiveProcessNow() { return fakeClock ? fakeClockValue : MonotonicMs() - programStart; }

// A recorded or replayed run: the raw clocks stand at one reading a pass,
// or (during a film) run on from a reading.
enum RawSource { SourceLive, SourceStanding, SourceRunning };
RawSource source = SourceLive;
Uint32 standing = 0;         // ticks the raw clock stands at, or ran on from
Uint32 runningFrom = 0;      // live ticks when it began to run on
long processOffset = 0;      // process clock minus tick counter while not live

Uint32 RawTicks()
{
    switch (source) {
    case SourceStanding: return standing;
    case SourceRunning: return standing + (LiveTicksNow() - runningFrom);
    default: return LiveTicksNow();
    }
}

long RawProcessClock() { return source == SourceLive ? LiveProcessNow() : long(RawTicks()) + processOffset; }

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
    HoldClocksAt(ticks, ProcessClock() - long(Sint32(GetTicks() - ticks)));
}

void HoldClocksAt(Uint32 ticks, long process)
{
    heldTicks = ticks;
    heldProcess = process;
    held = true;
}

void ReleaseClocks() { held = false; }

Uint32 WallTicks() { return LiveTicksNow(); }

Uint32 LiveTicks() { return LiveTicksNow(); }
long LiveProcessClock() { return LiveProcessNow(); }

void StandClocksAt(Uint32 ticks, long offset)
{
    source = SourceStanding;
    standing = ticks;
    processOffset = offset;
}

void RunClocksOn()
{
    runningFrom = LiveTicksNow();
    source = SourceRunning;
}

void LiveClocks() { source = SourceLive; }

Uint32 RawClockReading() { return RawTicks(); }

void ResetClocks()
{
    stoppedTotal = 0;
    stopped = false;
    stoppedAt = 0;
    held = false;
}

void Delay(Uint32 ms)
{
    if (fakeDelay)
        delayTotal += ms;
    else if (replayMode != ReplayPlaying)
        SDL_Delay(ms);
    // A recorded pass reads the clock again after the pause; a replayed one
    // takes that reading from the record.
    ReplayDelayed();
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
