// grid_fuzz.cpp -- fuzz target: the map grid file through its two readers.
//
// Input: the first byte picks the map name ("m01", "m02" or "x", by its
// value modulo 3, so the digits '0', '1', '2' pick them in that order); the
// rest is the grid file. It is read the way LoadLevel reads it: ClearPole
// and then ReadOpenFloor on "Data\<name>.txt", with the map's name set, so
// the per-map enemy-only tiles are marked too. The log is not opened: its
// lines must fall away quietly.
//
// Beyond crashes the target checks what the two readers must agree on for
// a text file (no NUL byte): a tile the open-floor table calls open is Free
// in the grid, a wall or shade is never open, every kind is one the grid
// knows, and the enemy-only tiles are exactly the map's.
#include "level/start.h"
#include "scratch.h"

#include "shell/manifest.h"
#include "shell/state.h"
#include "world/level.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const MapNames[3] = {"m01", "m02", "x"};

bool ShouldBeEnemyOnly(int column, int row)
{
    if (strcmp(mapName, "m01") == 0) {
        for (const GridCell& c : EnemyOnlyCellsM01)
            if (c.column == column && c.row == row) return true;
        return false;
    }
    if (strcmp(mapName, "m02") == 0) return row == EnemyOnlyRowM02;
    return false;
}

void Fail(const char* what, int column, int row)
{
    fprintf(stderr, "grid readers disagree: %s at column %d, row %d (map %s)\n", what, column, row, mapName);
    abort();
}

void CheckGrid()
{
    for (int row = 0; row < MapRows; ++row)
        for (int column = 0; column < MapColumns; ++column) {
            const int kind = Pole[column][row].kind;
            const int open = openFloor[row][column];
            if (kind != Free && kind != Wall && kind != Shade && kind != EnemyOnly) Fail("unknown kind", column, row);
            if (open != 0 && open != 1) Fail("open floor neither 0 nor 1", column, row);
            if ((kind == EnemyOnly) != ShouldBeEnemyOnly(column, row)) Fail("enemy-only tile misplaced", column, row);
            if (kind == EnemyOnly) continue;   // marked over whatever the file says
            if (open && kind != Free) Fail("open floor on a wall or shade", column, row);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    SetMapName(MapNames[data[0] % 3]);
    const uint8_t* grid = data + 1;
    const size_t gridSize = size - 1;

    // On disk the folder is "data"; the game asks for "Data\" and the
    // resolver finds it.
    const std::string file = std::string("data/") + mapName + ".txt";
    WriteScratchFile(file, grid, gridSize);
    const std::string path = ScratchDir() + "/Data\\" + mapName + ".txt";

    ClearPole(path.c_str());
    ReadOpenFloor(path.c_str());

    if (!memchr(grid, 0, gridSize)) CheckGrid();
    CheckNoFileLeftOpen("the grid readers");
    return 0;
}
