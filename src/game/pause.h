// pause.h -- P pauses a game and P resumes it.
//
// A paused game shows the frame it paused on, dimmed, with the language's
// word ("PAUZA", "PAUSED") over it.
// The game's clocks stand still meanwhile, so when it goes on every timer
// (the level clock, spawns, regeneration, fires, bonuses, objects, effects,
// blinking) finds the time it left; its sounds wait too. While paused only P
// (on again) and Esc (to the menu, as from a game) act; F9 still saves the
// screen and Alt+Enter still switches the display.
#pragma once

extern int gamePaused;               // for the whole run

// After a game frame: its picture is kept, the clocks and sounds stop.
void EnterPause();
// The pass of a paused game. On the pass P resumes it the game's own frame
// is shown again, undimmed, and no game frame runs: the clocks still read
// the moment of the last one.
void PausedBranch();
void ResetPause();
// A network duel's pause, which either player may ask for and end: the
// dimmed frame shown on a pass, and the game's own frame back.
void ShowPausedFrame();
void LeavePause();                   // not paused, clocks running (start-up and tests)
