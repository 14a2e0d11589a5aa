// pace.h -- the loop with --fps N: at most N frames a second, resting in
// between, on the same game.
//
// Unpaced, the loop runs a game frame as often as it can, many within a
// millisecond, and the rules (a pixel step every so many milliseconds, at
// most one per frame) are written for that. Paced, each shown frame runs the
// game's frames for every millisecond since the last one with the clocks
// held at that millisecond, drawing only the last: the game walks, spawns and
// fires at the same game times at any pace. Events are all taken each pass,
// and a key pressed and let go between two shown frames still counts as
// down for one pass.
#pragma once

#include <SDL.h>

constexpr Uint32 MaxCatchUpMs = 250;   // after a longer stall the game jumps, as unpaced

// Every waiting event, through the loop's handler; a key tapped since the
// last pass is the input layer's to keep (ReadInput with its taps).
void TakeAllEvents();
void PacedGameFrames();                // the playing branch of a paced pass
void NotPlaying();                     // a pass that ran no game frame: the next one starts afresh
void RestUntilNextFrame(int fps);
void ResetPace();
