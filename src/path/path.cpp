// path.cpp -- the grid path search.
//
// The open list is a binary heap of 64-bit keys (pathTotal, order of
// arrival, cell), which picks exactly the cell a front-to-back scan of a
// list kept in arrival order would pick: the smallest total, and of equal
// totals the one added first. The search works on a copy of the grid with
// a border of closed tiles around it, so a neighbour needs no bounds test,
// and marks the cells it has reached with the number of the search, so
// nothing is cleared between searches and each membership test is one read.
// Row 24, below the map, lies inside the border: a start there is a cell
// like any other, and its neighbours in row 25 and row 24 are closed.
#include "path/path.h"

#include "world/level.h"

#include <cstring>

Sint32 pathSteps[PathCapacity];
Sint32 pathLength = 0;

namespace {

// The bordered grid: columns -1..32 and rows -1..25.
constexpr int Stride = MapColumns + 2;
constexpr int BorderedCells = Stride * (MapRows + 3);
constexpr int NumberedCells = CellNumber(0, MapRows + 1);   // 800: the map and row 24

constexpr int Bordered(int column, int row) { return (row + 1) * Stride + column + 1; }
constexpr int NumberOf(int b) { return CellNumber(b % Stride - 1, b / Stride - 1); }

// The neighbours' offsets in the bordered grid, in the order they are
// visited (NW, N, NE, W, E, SW, S, SE).
constexpr int NeighbourOffset(int k) { return NeighbourRow[k] * Stride + NeighbourColumn[k]; }
constexpr int Neighbour[8] = {NeighbourOffset(0), NeighbourOffset(1), NeighbourOffset(2), NeighbourOffset(3),
                              NeighbourOffset(4), NeighbourOffset(5), NeighbourOffset(6), NeighbourOffset(7)};

Uint32 search = 0;                  // number of the current search
Uint32 seen[BorderedCells];         // == search: added to the open list (and perhaps expanded)
Uint8 open[BorderedCells];          // 1: may be entered in this search
Sint32 cost[BorderedCells];         // cost from the start
Sint32 estimate[BorderedCells];     // Manhattan distance to the goal, in tiles
Sint16 parent[BorderedCells];       // cell it was first reached from

Uint64 heap[GridCellCount + 1];     // (total << 32) | (arrival << 16) | bordered cell
int heapSize = 0;

void HeapPush(Uint64 key)
{
    int i = heapSize++;
    while (i > 0) {
        const int up = (i - 1) / 2;
        if (heap[up] <= key) break;
        heap[i] = heap[up];
        i = up;
    }
    heap[i] = key;
}

Uint64 HeapPop()
{
    const Uint64 top = heap[0];
    const Uint64 last = heap[--heapSize];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= heapSize) break;
        if (child + 1 < heapSize && heap[child + 1] < heap[child]) child += 1;
        if (last <= heap[child]) break;
        heap[i] = heap[child];
        i = child;
    }
    heap[i] = last;
    return top;
}

// The tiles this search may enter: no wall, and not blocked.
void MarkOpenTiles(const Uint8* blocked)
{
    static_assert(BorderedCells < 32768, "cells must fit the parent table");
    memset(open, 0, sizeof open);
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r)
            open[Bordered(c, r)] = Pole[c][r].kind != Wall && !(blocked && blocked[CellNumber(c, r)]);
}

// The way back from the goal by its parents, stored start first.
void StorePath(int start, int goal)
{
    int length = 1;
    for (int b = goal; b != start && length < PathCapacity; b = parent[b]) length += 1;
    int b = goal;
    for (int i = length - 1; i >= 0; --i) {
        pathSteps[i] = NumberOf(b);
        b = parent[b];
    }
    pathLength = length;
}

}  // namespace

void ResetPathResult()
{
    memset(pathSteps, 0, sizeof pathSteps);
    pathLength = 0;
}

void FindPath(int start, int goal, const Uint8* blocked)
{
    if (start < 0 || start >= NumberedCells) return;
    if (++search == 0) {   // the numbers wrapped: forget every old mark
        memset(seen, 0, sizeof seen);
        search = 1;
    }
    MarkOpenTiles(blocked);

    const int goalColumn = goal % MapColumns, goalRow = goal / MapColumns;
    // A goal below or outside the map is never entered: no bordered cell.
    const int target = goal >= 0 && goal < GridCellCount ? Bordered(goalColumn, goalRow) : -1;
    auto Estimate = [&](int b) {
        const int dc = b % Stride - 1 - goalColumn, dr = b / Stride - 1 - goalRow;
        return (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr);
    };

    Uint64 arrivals = 0;
    heapSize = 0;
    const int first = Bordered(start % MapColumns, start / MapColumns);
    seen[first] = search;
    cost[first] = 0;
    estimate[first] = Estimate(first);
    HeapPush(Uint64(Uint32(estimate[first])) << 32 | arrivals++ << 16 | Uint64(first));

    while (heapSize > 0) {
        const int current = int(HeapPop() & 0xffff);
        const Sint32 entering = cost[current] + estimate[current];
        for (int k = 0; k < 8; ++k) {
            const int b = current + Neighbour[k];
            if (!open[b] || seen[b] == search) continue;
            seen[b] = search;
            parent[b] = Sint16(current);
            cost[b] = entering;
            estimate[b] = Estimate(b);
            if (b == target) {
                StorePath(first, target);
                return;
            }
            HeapPush(Uint64(Uint32(entering + estimate[b])) << 32 | arrivals++ << 16 | Uint64(b));
        }
    }
}
