// path.cpp -- the grid path search.
//
// The open list is a binary heap ordered by (pathTotal, order of arrival),
// which picks exactly the cell a front-to-back scan of a list kept in
// arrival order would pick: the smallest total, and of equal totals the one
// added first. Whether a cell is open or closed, and which tiles other
// actors hold, are kept as stamps of the current search, so nothing is
// cleared between searches and each membership test is one read. The
// per-cell working values live in the grid's own fields; a start below the
// map, which has no grid record, keeps them in a record of its own.
#include "path/path.h"

#include "actors/actor.h"
#include "world/level.h"

#include <cstring>

Sint32 pathSteps[PathCapacity];
Sint32 pathLength = 0;

namespace {

constexpr int NumberedCells = CellNumber(0, MapRows + 1);   // 800: the grid and row 24

// Neighbours in the order they are visited.
constexpr int NeighbourColumn[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int NeighbourRow[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

Uint32 search = 0;                     // number of the current search
Uint32 reached[NumberedCells];         // == search: the cell was added to the open list
Uint32 closed[NumberedCells];          // == search: the cell was expanded
Uint32 held[GridCellCount];            // == search: another actor holds the tile...
Sint32 holder[GridCellCount];          // ...and this is the lowest such slot
Sint32 arrival[NumberedCells];         // order in which the cell was added
MapCell belowMap;                      // working values of a start in row 24

int heap[GridCellCount + 1];           // open cells, smallest (total, arrival) on top
int heapSize = 0;

MapCell& SearchCell(int n)
{
    if (n >= GridCellCount) return belowMap;
    return Pole[n % MapColumns][n / MapColumns];
}

bool Before(int a, int b)
{
    const Sint32 ta = SearchCell(a).pathTotal, tb = SearchCell(b).pathTotal;
    return ta < tb || (ta == tb && arrival[a] < arrival[b]);
}

void HeapPush(int n)
{
    int i = heapSize++;
    while (i > 0) {
        const int up = (i - 1) / 2;
        if (!Before(n, heap[up])) break;
        heap[i] = heap[up];
        i = up;
    }
    heap[i] = n;
}

int HeapPop()
{
    const int top = heap[0];
    const int last = heap[--heapSize];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= heapSize) break;
        if (child + 1 < heapSize && Before(heap[child + 1], heap[child])) child += 1;
        if (!Before(heap[child], last)) break;
        heap[i] = heap[child];
        i = child;
    }
    heap[i] = last;
    return top;
}

// The tiles the searching actor may not enter because of other actors: the
// lowest slot standing on or stepping into a tile decides, and Sammy's
// tile stays open. A ghost is never blocked.
void MarkHeldTiles(int slot)
{
    const Actor& self = actors[slot];
    if (self.ghost) return;
    for (int i = ActorSlots - 1; i >= 0; --i) {
        const Actor& o = actors[i];
        if (!o.inUse || o.dying || i == self.slot) continue;
        const int tiles[2][2] = {{o.column, o.row}, {o.targetColumn, o.targetRow}};
        for (const auto& t : tiles) {
            if (!InsideMap(t[0], t[1])) continue;
            const int n = CellNumber(t[0], t[1]);
            held[n] = search;   // going down, so the lowest slot is written last
            holder[n] = i;
        }
    }
}

bool Blocked(int n)
{
    return held[n] == search && holder[n] != 0;
}

int Estimate(int n, int goal)
{
    const int dc = n % MapColumns - goal % MapColumns;
    const int dr = n / MapColumns - goal / MapColumns;
    return (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr);
}

// The way back from the goal by its parents, stored start first.
void StorePath(int start, int goal)
{
    int length = 1;
    for (int n = goal; n != start && length < PathCapacity; n = SearchCell(n).pathParent) length += 1;
    int n = goal;
    for (int i = length - 1; i >= 0; --i) {
        pathSteps[i] = n;
        n = SearchCell(n).pathParent;
    }
    pathLength = length;
}

}  // namespace

void ResetPathResult()
{
    memset(pathSteps, 0, sizeof pathSteps);
    pathLength = 0;
}

void FindPath(int start, int goal, int slot)
{
    if (start < 0 || start >= NumberedCells) return;
    if (++search == 0) {   // the stamps wrapped: forget every old one
        memset(reached, 0, sizeof reached);
        memset(closed, 0, sizeof closed);
        memset(held, 0, sizeof held);
        search = 1;
    }
    MarkHeldTiles(slot);

    int arrivals = 0;
    heapSize = 0;
    MapCell& first = SearchCell(start);
    first.pathCost = 0;
    first.pathEstimate = Estimate(start, goal);
    first.pathTotal = first.pathEstimate;
    reached[start] = search;
    arrival[start] = arrivals++;
    HeapPush(start);

    while (heapSize > 0) {
        const int current = HeapPop();
        closed[current] = search;
        const MapCell& from = SearchCell(current);
        const Sint32 cost = from.pathCost + from.pathEstimate;
        const int column = current % MapColumns, row = current / MapColumns;
        for (int k = 0; k < 8; ++k) {
            const int c = column + NeighbourColumn[k], r = row + NeighbourRow[k];
            if (!InsideMap(c, r)) continue;
            const int n = CellNumber(c, r);
            if (closed[n] == search || reached[n] == search) continue;
            MapCell& cell = Pole[c][r];
            if (cell.kind == Wall || Blocked(n)) continue;
            reached[n] = search;
            arrival[n] = arrivals++;
            cell.pathParent = current;
            cell.pathCost = cost;
            cell.pathEstimate = Estimate(n, goal);
            cell.pathTotal = cell.pathCost + cell.pathEstimate;
            if (n == goal) {
                StorePath(start, goal);
                return;
            }
            HeapPush(n);
        }
    }
}
