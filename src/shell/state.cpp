// state.cpp -- the shared state and the resets of its lifetimes.
#include "shell/state.h"

#include "shell/paths.h"

#include <cstring>

// For the whole run.
SDL_Surface* screen = nullptr;
int menuActive = 1;
int GameScreen = 1;
int deathLimit = 0;
Uint8 intermezzoPending = 0;
Uint8 overlayOn = 0;
int snapCount = 0;
Uint32 lastSpawn = 0;
int spawnInterval = 6000;
Uint32 lastRegen = 0;

void ResetRunState()
{
    menuActive = 1;
    GameScreen = 1;
    intermezzoPending = 0;
    overlayOn = 0;
    snapCount = 0;
    lastSpawn = 0;
    spawnInterval = 6000;
    lastRegen = 0;
    ResetMissingTwins();   // no missing twin named in the log yet
}

// For one game.
int twoPlayer = 0;
int redMs = 0;
int blueMs = 0;
int greenMs = 0;
int playerStepMs = 0;
int enemyStepMs = 0;
int paralysisMs = 0;

// For one level.
char mapName[MapNameSize] = "";
const MapRules* currentMap = nullptr;
SDL_Surface* levelBackground = nullptr;
Uint32 levelStartTicks = 0;
int gameOver = 0;

void SetMapName(const char* name)
{
    // A caller may pass mapName itself, and strncpy must not copy a buffer onto itself; the rules
    // are still looked up again.
    if (name != mapName) {
        strncpy(mapName, name, MapNameSize - 1);
        mapName[MapNameSize - 1] = 0;
    }
    currentMap = FindMapRules(mapName);
}

void ResetLevelState() { gameOver = 0; }
