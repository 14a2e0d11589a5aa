// level.h -- the map grid `Pole`, the open-floor table and their readers.
//
// A map is three files: the grid text "Data\<name>.txt" (walls "0", shade
// "/", everything else open floor), the scene objects "Data\<name>_o.txt"
// and the background "Gfx\<name>.pcx". The grid also carries, per tile, the
// bombs and explosions. (The path search keeps its working values in
// compact tables of its own, in path/path.cpp.)
//
// The level's shell state (mapName, levelBackground, levelStartTicks,
// gameOver) lives in shell/state.h with the rest of the per-level state.
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

enum CellKind {
    Free = 0,        // open floor
    Wall = 1,        // nobody enters; blocks sight and the path search
    Shade = 2,       // walkable; an actor on it is drawn dark
    EnemyOnly = 33,  // walkable for enemies only; set per map, never read from the file
};

struct MapCell {
    Sint32 kind;            // CellKind
    Uint8 bombMarker;       // a bomb lies here
    Uint8 exploding;        // an explosion runs here
    Uint32 explosionStart;  // ticks at which the explosion started
};

// For the whole run, rewritten by every level. Addressed Pole[column][row];
// stored column by column.
extern MapCell Pole[MapColumns][MapRows];
// 1 where the grid file has a space: plain open floor. Addressed
// openFloor[row][column].
extern Sint32 openFloor[MapRows][MapColumns];

// The grid outside columns 0-31 and rows 0-23 (row 24, where enemies come
// in) reads as open floor with no bomb and no explosion.
bool InsideMap(int column, int row);

// The eight tiles round a tile in reading order: NW, N, NE, W, E, SW, S,
// SE. Blasts, the path search and the spreading fire all look at them in
// this order, and which one comes first decides.
inline constexpr int NeighbourColumn[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
inline constexpr int NeighbourRow[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
int CellKindAt(int column, int row);
bool BombAt(int column, int row);
bool ExplodingAt(int column, int row);

void ResetPole();                     // no blood or bodies, every tile Free, no bombs or fires
void ClearPole(const char* path);     // the grid file into the kinds, then the map's enemy-only tiles
void ReadOpenFloor(const char* path); // the grid file into openFloor; a missing file ends the game (98)

// The square of the distance between two pixel points of the map: touches
// and pick-ups compare it with the square of their reach.
int DistanceSquared(int x1, int y1, int x2, int y2);
