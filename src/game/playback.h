// playback.h -- the loop's side of a recorded or replayed run: the events
// it polls, a checksum of the game's state every second of game time, the
// watcher's keys and pace of a replay, the days and duels it saw and the
// report at its end. The record itself is shell/replay.h.
#pragma once

#include "shell/options.h"

#include <SDL.h>

// From main, after the options: --record begins a record, --replay reads
// one (and --fast puts SDL on its dummy drivers unless told otherwise).
void BeginPlayback();

// Every event the loop takes: SDL's (recorded when recording), or in a
// replay the record's. EventWindowed says whether the game was in a window
// when it came.
bool PollGameEvent(SDL_Event& event);
bool EventWindowed();

// The options the game plays by: in a replay those it was recorded with
// (the pace, and whether the loop takes every event), else the command
// line's. The display is always the command line's.
const LaunchOptions& PlayedOptions();

// A loop pass's beginning and end.
void PlaybackPassBegins();
void PlaybackPassEnds();
void CountGameFrame();
// Whether this pass's frame goes onto the display. Always, but in a replay:
// there at most one a ShowEveryMs of the wall clock. A recording made
// without a pace holds thousands of passes a second, more than any display
// shows; presenting each (on sdl12-compat a texture upload and a render)
// would hold a replay far behind its pace. The passes between are drawn
// all the same, so the game and its screenshots are unchanged.
constexpr Uint32 ShowEveryMs = 10;
bool ShowsThisPass();
// A line of what the run saw, for a replay's report (a network duel's end).
void NoteOutcome(const char* text);
// A signal asked the program to end: a replay says so and ends.
void PlaybackStopped();

// The game's state in parts, each a checksum: the run (the loop's and the
// front end's values, the clocks, the random generator), the characters,
// the map, the scene objects, the bonuses, blood and bodies, the keys.
constexpr int StateParts = 7;
extern const char* const stateParts[StateParts];
void StateChecksums(Uint32 out[StateParts]);
Uint32 StateChecksum();   // all parts in one

// Screenshots of a recorded or replayed run: a 24-bit BMP of the screen's
// pixels, the same bytes on either SDL runtime. False when it could not
// be written whole.
bool SaveScreenBmp(SDL_Surface* surface, const char* path);
