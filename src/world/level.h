// level.h -- the state of the level being played.
#pragma once

#include <SDL.h>

constexpr int MapNameSize = 16;

// Per level.
extern char mapName[MapNameSize];        // "m01" or "m02", compared exactly
extern SDL_Surface* levelBackground;     // the map's background picture, or null before the first level
extern Uint32 levelStartTicks;           // ticks at which the level clock started
extern int gameOver;                     // the game-over picture shows

void SetMapName(const char* name);
void LoadLevel(const char* name);
