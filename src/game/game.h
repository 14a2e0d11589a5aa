// game.h -- the program's start-up and its frame loop.
//
// One thread and one loop drive everything. Each pass polls at most one
// event, takes the keyboard snapshot and draws exactly one of four things
// before it flips: the intermezzo picture, a front-end screen, the game-over
// picture or a game frame. The program ends only through exit().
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
void TakeScreenshot();               // "snap%d.bmp" of the screen as drawn so far
[[noreturn]] void RunGame();         // StartUp, then LoopPass for ever
