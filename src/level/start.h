// start.h -- starting a level: the map's files, the per-level resets, the
// players at their places, the background and the level clock.
//
// It sits above the world and the actors because it sets up both: the
// grid and scene objects of the world, then the actor slots and players.
#pragma once

// Every reset of the per-level state, one call per subsystem. LoadLevel
// runs it; tests use it to start from a fresh level.
void ResetLevel();

// Loads the named level and starts a new game on it: grid, open floor,
// scene objects, players, background, clock.
void LoadLevel(const char* name);
