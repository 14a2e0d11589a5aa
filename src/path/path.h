// path.h -- the enemies' way over the grid: a best-first search from one
// tile to another in eight directions.
//
// Cells are numbered row * 32 + column (0-767); a start may also lie in
// row 24, just below the map, where enemies come in (768-799). Entering a
// cell costs the estimate (Manhattan distance to the goal) of the cell it
// is entered from, and among equal totals the cell reached first is
// expanded first, so of several equal ways an enemy always takes the same
// one. Walls block, and so does every cell the caller marks as blocked:
// the search knows the grid, not who stands on it.
//
// The result is shared by every actor: pathSteps holds the way from the
// start (entry 0) to the goal (entry pathLength - 1) of the last search that
// reached its goal. A search that does not reach it leaves both untouched.
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

constexpr int GridCellCount = MapColumns * MapRows;   // 768 cells of the map
constexpr int PathCapacity = GridCellCount;           // longest way a search can give

// For the whole run; written only by a search that reaches its goal.
extern Sint32 pathSteps[PathCapacity];   // cell numbers, start first
extern Sint32 pathLength;                // entries in pathSteps; 0 before any success

constexpr int CellNumber(int column, int row) { return row * MapColumns + column; }

// Searches from start to goal. `blocked` holds one entry per map cell, by
// cell number (GridCellCount of them): non-zero where the searcher may not
// go besides the walls; null when nothing but walls is in the way.
// Allocates nothing.
void FindPath(int start, int goal, const Uint8* blocked);

// Back to the start of a run: no way found yet (all zero).
void ResetPathResult();
