// state.h -- the state every part of the game shares, grouped by how long
// it lives: for the whole run, for one game, for one level and for one pass
// of the loop.
//
// This header sits below everything that uses it: the loop, the helpers,
// the world, the actors and the front end all read and write these values
// in place. Each group says when it is reset; each subsystem keeps its own
// tables next to its code and resets them from the same lifetimes (see
// ResetRun in the loop and ResetLevel in the level loader).
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

// ---------------------------------------------------------------------------
// For the whole run. Set at start-up (ResetRunState) and changed only by
// the loop and the front end; starting a game or loading a level leaves
// them as they are.

extern SDL_Surface* screen;          // 800 x 600 x 16, target of all drawing
extern int menuActive;               // the front end runs this pass
extern int GameScreen;               // current front-end screen (ScreenId)
extern int deathLimit;               // deaths at which a two-player game is lost; 10 after the menu pictures load
extern Uint8 intermezzoPending;      // show the intermezzo picture
extern Uint8 overlayOn;              // draw the grid overlay
extern int snapCount;                // number in the next screenshot's name

// The loop's own timers. Loading a level does not reset them, so a new
// level spawns its first enemy at once when the interval has passed since
// the last spawn. The single-player ramp rewrites spawnInterval every pass.
extern Uint32 lastSpawn;             // ticks of the last timed enemy spawn
extern int spawnInterval;            // ms between timed enemy spawns
extern Uint32 lastRegen;             // ticks of Sammy's last regeneration point

// Start values of the group above (menu on screen 1, timers at 0, six
// seconds between spawns). deathLimit belongs to the front end's loading.
void ResetRunState();

// ---------------------------------------------------------------------------
// For one game. Set when the front end starts a game (StartGameMode);
// restarting a map after game over and going on to "m02" keep them.

extern int twoPlayer;                // two-player game
// Live tuning values, copied from the mode's TuningSet; the single-player
// ramp rewrites enemyStepMs every pass.
extern int redMs;                    // bomb trail lasts
extern int blueMs;                   // ghost lasts
extern int greenMs;                  // deadly touch lasts
extern int playerStepMs;             // ms between pixel steps of a player
extern int enemyStepMs;              // ms between pixel steps of an enemy
extern int paralysisMs;              // a paralysed actor waits this long

// ---------------------------------------------------------------------------
// For one level. Reset when a map loads (ResetLevelState, called from the
// level loader's list of resets).

// The empty marker written when the garden is survived; while it exists,
// "Hrát" opens the map choice.
constexpr const char* ProgressMarkerFile = "data\\file.txt";

constexpr int MapNameSize = 500;
extern char mapName[MapNameSize];    // "m01" or "m02", compared exactly; written before LoadLevel
extern const MapRules* currentMap;   // the rules of mapName's row in mapRules, or null for a map not listed
extern SDL_Surface* levelBackground; // the map's background picture, or null before the first level
extern Uint32 levelStartTicks;       // ticks at which the level clock started
extern int gameOver;                 // the game-over picture shows

void SetMapName(const char* name);   // copies a name into mapName, cut to fit, and looks its rules up
void ResetLevelState();              // the group above: no game over yet

// What the players ask for each pass is the input layer's (input/input.h).
