// plain_path.cpp -- the plain path search (see plain_path.h).
//
// It keeps its per-cell values in tables of its own, numbered like the
// cells and long enough for a start in row 24 (cells 768-799), so that it
// shares nothing with the game's search but the grid's kinds and the actors.
#include "plain_path.h"

#include "actors/actor.h"
#include "world/level.h"

#include <cstdlib>

Sint32 plainPathSteps[PlainListSize];
Sint32 plainPathLength = 0;

namespace {

constexpr int Numbered = 800;

Sint32 openList[PlainListSize];
int openCount = 0;
// One more than the grid: a start in row 24 is expanded too, so a search
// from below that reaches every tile of an open map closes 769 cells.
Sint32 closedList[PlainListSize + 1];
int closedCount = 0;
Sint32 work[PlainListSize];
int workCount = 0;

Sint32 total[Numbered];
Sint32 cost[Numbered];
Sint32 estimate[Numbered];
Sint32 parent[Numbered];

bool InList(const Sint32* list, int count, int n)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == n) return true;
    return false;
}

}  // namespace

void PlainFindPath(int start, int goal, int slot)
{
    // 1. Empty lists.
    openCount = closedCount = workCount = 0;
    for (int i = 0; i < PlainListSize; ++i) openList[i] = work[i] = -1;
    for (int& n : closedList) n = -1;
    // 2. Every tile's estimate.
    for (int n = 0; n < PlainListSize; ++n)
        estimate[n] = std::abs(n % 32 - goal % 32) + std::abs(n / 32 - goal / 32);
    // 3. The start.
    cost[start] = 0;
    estimate[start] = std::abs(start % 32 - goal % 32) + std::abs(start / 32 - goal / 32);
    total[start] = cost[start] + estimate[start];
    openList[openCount++] = start;
    // 4. Expand the best open cell until the goal is added. The neighbours'
    // order is written out here rather than taken from the game, so that a
    // wrong order in the game's table shows as a difference.
    static const int dc[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static const int dr[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    while (openCount > 0) {
        int best = 0;
        for (int i = 1; i < openCount; ++i)
            if (total[openList[i]] < total[openList[best]]) best = i;
        const int current = openList[best];
        for (int i = best; i < openCount - 1; ++i) openList[i] = openList[i + 1];
        openList[--openCount] = -1;
        closedList[closedCount++] = current;
        for (int k = 0; k < 8; ++k) {
            const int c = current % 32 + dc[k], r = current / 32 + dr[k];
            if (c < 0 || c > 31 || r < 0 || r > 23) continue;
            const int n = r * 32 + c;
            if (InList(closedList, closedCount, n)) continue;
            if (Pole[c][r].kind == Wall) continue;
            const int who = actors[slot].OccupantOf(c, r);
            if (who != -1 && who != 0) continue;
            if (InList(openList, openCount, n)) continue;
            openList[openCount++] = n;
            parent[n] = current;
            cost[n] = cost[current] + estimate[current];
            total[n] = cost[n] + estimate[n];
            if (n == goal) {
                for (int p = goal;; p = parent[p]) {
                    work[workCount++] = p;
                    if (p == start) break;
                }
                plainPathLength = workCount;
                for (int i = 0; i < workCount; ++i) plainPathSteps[i] = work[workCount - 1 - i];
                return;
            }
        }
    }
}
