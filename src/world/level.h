// level.h -- starting a level: the map's files, the players and the clock.
//
// The level's own state (mapName, levelBackground, levelStartTicks,
// gameOver) lives in shell/state.h with the rest of the per-level state.
#pragma once

// Every reset of the per-level state, one call per subsystem. LoadLevel
// runs it; tests use it to start from a fresh level.
void ResetLevel();

// Loads the named level and starts a new game on it.
void LoadLevel(const char* name);
