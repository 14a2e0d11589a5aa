// path_cases.cpp -- random situations for the path search.
#include "path_cases.h"

#include "actors/actor.h"
#include "path/path.h"
#include "world/level.h"

namespace {

void RandomGrid(std::mt19937& rng)
{
    ResetPole();
    const int wallPercent = int(rng() % 50);
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r) {
            // With wallPercent 30, rolls 0-29 give a wall, 30-34 shade, 35-37 enemy-only and 38-99
            // free. At the highest value, 49, rolls from 57 up are still free.
            const int roll = int(rng() % 100);
            Pole[c][r].kind = roll < wallPercent       ? Wall
                              : roll < wallPercent + 5 ? Shade
                              : roll < wallPercent + 8 ? EnemyOnly
                                                       : Free;
        }
}

// A tile of the map, or of row 24 below it; on a real map never a wall.
void RandomPlace(std::mt19937& rng, bool anywhere, int& column, int& row)
{
    do {
        column = int(rng() % MapColumns);
        row = int(rng() % (MapRows + 1));
    } while (!anywhere && CellKindAt(column, row) == Wall);
}

}  // namespace

// Leaves the situation in the global grid and actor table; the returned case holds only slot,
// start and goal. Without randomGrid the grid already in Pole is used.
PathCase MakePathCase(std::mt19937& rng, bool randomGrid)
{
    if (randomGrid) RandomGrid(rng);
    ClearActorSlots();
    const int count = 1 + int(rng() % ActorSlots);
    for (int i = 0; i < count; ++i) {
        const int kind = i == 0 ? KindSammy : i == 1 && rng() % 2 ? KindTeddy : rng() % 2 ? KindCat : KindCrow;
        int column, row;
        RandomPlace(rng, randomGrid, column, row);
        const int slot = SpawnActor(column, row, kind);
        Actor& a = actors[slot];
        a.ghost = 0;
        a.targetColumn = a.targetRow = -1;
        if (rng() % 4 == 0) {
            const int d = int(rng() % 8);
            a.targetColumn = a.column + DirectionColumn[d];
            a.targetRow = a.row + DirectionRow[d];
        }
        // Slot 0 is spared here and below, because the goal is usually taken from its tile.
        if (slot > 0 && rng() % 10 == 0) a.dying = 1;
        if (slot > 0 && rng() % 15 == 0) a.inUse = 0;
    }
    PathCase pc;
    // With 5 actors this picks slot 1 to 4; a lone actor searches for itself.
    pc.slot = count > 1 ? 1 + int(rng() % (count - 1)) : 0;
    Actor& searcher = actors[pc.slot];
    // The loop above may have cleared this flag for the chosen slot.
    searcher.inUse = 1;
    searcher.ghost = rng() % 40 == 0;
    // The row must change before start is computed from it.
    if (rng() % 4 == 0) searcher.row = EnemyEntryRow;   // coming in from below
    pc.start = CellNumber(searcher.column, searcher.row);
    const int roll = int(rng() % 20);
    if (roll == 0)
        pc.goal = pc.start;
    else if (roll == 1)
        pc.goal = int(rng() % 800);
    else
        pc.goal = CellNumber(actors[0].column, actors[0].row % MapRows);
    // Of 20 rolls, one makes goal equal start, one takes a number from 0 to 799, and 18 aim at
    // slot 0, with a row of MapRows wrapped to 0.
    return pc;
}
