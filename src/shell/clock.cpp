// clock.cpp -- tick counter, process clock and pause, with test overrides.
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

// The process clock counts from the first moment the program asks for it,
// which is during start-up, before any animation runs.
const long programStart = MonotonicMs();

}  // namespace

Uint32 GetTicks() { return fakeTicks ? fakeTicksValue : SDL_GetTicks(); }

long ProcessClock() { return fakeClock ? fakeClockValue : MonotonicMs() - programStart; }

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
