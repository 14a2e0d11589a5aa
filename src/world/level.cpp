// level.cpp -- starting a level.
#include "world/level.h"

#include "shell/clock.h"

#include <cstring>

char mapName[MapNameSize] = "";
SDL_Surface* levelBackground = nullptr;
Uint32 levelStartTicks = 0;
int gameOver = 0;

void SetMapName(const char* name)
{
    strncpy(mapName, name, MapNameSize - 1);
    mapName[MapNameSize - 1] = 0;
}

// Starts the named level: the game-over state ends and the level clock runs.
void LoadLevel(const char* name)
{
    if (name != mapName) SetMapName(name);
    gameOver = 0;
    levelStartTicks = GetTicks();
}
