// clock.h -- the game's two clocks and its pause, in one place so that tests
// can set them.
//
// GetTicks() is SDL's millisecond tick counter, which all game logic reads.
// ProcessClock() is the "process time" that scene objects, bonuses and
// subtitles animate by: wall-clock milliseconds since the program started,
// from a monotonic clock. (The C library's clock() counts CPU time of all
// threads, which would freeze animations while the game waits and race them
// while the film decoder works.) Delay() is SDL_Delay.
#pragma once

#include <SDL.h>

Uint32 GetTicks();
long ProcessClock();
void Delay(Uint32 ms);

// A paused game: both clocks stand still from StopClocks until StartClocks
// and then go on from where they stood, so that everything timed by them
// (the level clock, spawns, effects, animations) simply waits. Never
// stopped, they are the raw clocks themselves.
void StopClocks();
void StartClocks();
bool ClocksStopped();

// A paced loop runs the game's frames for the milliseconds that passed
// between two shown frames: while held, GetTicks() answers `ticks` and
// ProcessClock() the process time of that moment.
void HoldClocks(Uint32 ticks);
// The same with both clocks said: a network duel's frames, whose moments
// both machines agree on.
void HoldClocksAt(Uint32 ticks, long process);
void ReleaseClocks();

Uint32 WallTicks();                 // the live tick counter, which never stops, holds or stands

// A recorded or replayed run reads its clocks once a pass: the raw tick
// counter then stands at `ticks` and the process clock at ticks + offset
// until the next reading. RunClocksOn lets them run from where they stand
// (a film), LiveClocks gives back the live ones.
void StandClocksAt(Uint32 ticks, long offset);
void RunClocksOn();
void LiveClocks();
Uint32 RawClockReading();           // the raw tick counter as the game's clocks read it now
Uint32 LiveTicks();                 // SDL's (or the fake) tick counter now
long LiveProcessClock();            // the live (or fake) process clock now
void ResetClocks();                 // never stopped, not held (start-up and tests)

// Test hooks: once set, the clocks return these values and Delay() only
// records what it was asked for.
void SetFakeTicks(Uint32 ticks);
void SetFakeProcessClock(long ms);
void UseFakeDelay(bool fake);
Uint32 FakeDelayTotal();            // milliseconds asked of Delay() while fake
void UseRealClocks();
