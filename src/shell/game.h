// game.h -- the program's start-up, its frame loop and the shell state.
//
// One thread and one loop drive everything. Each pass polls at most one
// event, takes the keyboard snapshot and draws exactly one of four things
// before it flips: the intermezzo picture, a front-end screen, the game-over
// picture or a game frame. The program ends only through exit().
#pragma once

#include <SDL.h>

// Shell state for the whole run.
extern SDL_Surface* screen;          // 800 x 600 x 16, target of all drawing
extern Uint8* keys;                  // SDL's key-state array, 1 = down; a handler consumes a key by writing 0
extern int menuActive;               // the front end runs this pass
extern int GameScreen;               // current front-end screen
extern int twoPlayer;                // two-player game
extern int deathLimit;               // deaths at which a player loses a two-player game
extern Uint8 intermezzoPending;      // show the intermezzo picture
extern Uint8 overlayOn;              // draw the grid overlay
extern int snapCount;                // number in the next screenshot's name
extern Uint32 lastSpawn;             // ticks of the last timed enemy spawn
extern int spawnInterval;            // ms between timed enemy spawns
extern Uint32 lastRegen;             // ticks of Sammy's last regeneration point

// Pictures of the shell, loaded at start-up.
extern SDL_Surface* intermezzoPicture;
extern SDL_Surface* cursorPicture;
extern SDL_Surface* fontPicture;

// Consuming keys: when any of the given keys is down, all of them are
// consumed (written 0) and the answer is true. Keys that act together, such
// as Enter and Space, are taken in one call.
bool TakeKeys(int a, int b = -1, int c = -1);

void InitVideo();
void VideoModeFailed();              // the display could not be opened: message, pause, exit(1)
void StartUp();                      // everything main does before the loop
void LoopPass();                     // one pass of the frame loop
void TakeScreenshot();               // "snap%d.bmp" of the screen as drawn so far
[[noreturn]] void RunGame();         // StartUp, then LoopPass for ever
