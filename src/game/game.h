// game.h -- the program's start-up and its frame loop.
//
// One thread and one loop drive everything. Each pass polls at most one
// event, takes the keyboard snapshot and draws exactly one of four things
// before it shows the picture: the intermezzo picture, a front-end screen,
// the game-over picture or a game frame (a paused game shows its frame
// dimmed). With --fps the pass takes every event, runs the game frames of
// the milliseconds since the last pass and rests until the next frame is
// due (game/pace.h). The program ends only through exit().
//
// The state the loop shares with the rest of the game is in shell/state.h.
#pragma once

#include <SDL.h>

// Pictures of the shell, loaded at start-up.
extern SDL_Surface* intermezzoPicture;
extern SDL_Surface* cursorPicture;
extern SDL_Surface* fontPicture;

// Every reset of the whole-run state, one call per subsystem: what start-up
// sets once the pictures and sounds are in, before the loop begins. Tests
// use it to start from a fresh run.
void ResetRun();

void InitVideo();
void VideoModeFailed();              // the display could not be opened: message, pause, exit(1)
void StartUp();                      // everything main does before the loop
void GameFrame();                    // the playing branch: one frame of a game, step by step
void LoopPass();                     // one pass of the frame loop
// An event the loop takes: first the input layer's, then Alt+Enter, the
// window's focus lost in a game (which pauses it) and, in a window, its
// close button.
void LoopEvent(const SDL_Event& event);
void ResetLoopEvents();
// "snap%d.bmp" of the screen as drawn so far. One that cannot be made (the
// folder is not writable, the disk fills up while it is written) is skipped
// without a message and leaves no picture cut short behind; its number is
// used up either way.
void TakeScreenshot();
[[noreturn]] void RunGame();
// The game-over picture over the last frame, with the duel's winner.
void DrawGameOver();
// A network duel's frames are under way: the frame leaves Esc to the
// network game, which leaves the duel on both machines.
extern bool lockstepFrames;         // StartUp, then LoopPass for ever
