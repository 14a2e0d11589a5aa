// enemy.cpp -- how cats and crows decide where to step: straight at Sammy
// while they can see him, by the path search when they cannot, and by the
// search again at least every 750 ms even while they see him.
#include "actors/actor.h"

#include "path/path.h"
#include "shell/clock.h"
#include "shell/log.h"
#include "world/level.h"

#include <cmath>
#include <cstring>

namespace {

constexpr Uint32 PlanningInterval = 750;   // ms a straight walk may go on after the last search
constexpr int LongestSight = 64;           // walk steps; the map's diagonal is under 41

// The cell a point of the walk falls in: a fraction above one half rounds
// up, exactly one half stays down.
int Snap(float v)
{
    const int whole = int(v);
    return v - float(whole) > 0.5f ? whole + 1 : whole;
}

// The direction of the whole line, from the signs of its two differences.
int LineDirection(int x0, int y0, int x1, int y1)
{
    if (x0 < x1) return y0 < y1 ? 3 : y0 > y1 ? 1 : 2;
    if (x0 > x1) return y0 < y1 ? 5 : y0 > y1 ? 7 : 6;
    return y0 < y1 ? 4 : y0 > y1 ? 0 : -1;
}

// The direction from a cell to its neighbour: rows first, then columns.
int DirectionToward(int column, int row, int toColumn, int toRow)
{
    int d = -1;
    if (row > toRow)
        d = 0;
    else if (row < toRow)
        d = 4;
    if (toColumn < column)
        d = d == -1 ? 6 : d == 4 ? 5 : 7;
    else if (toColumn > column)
        d = d == -1 ? 2 : d == 4 ? 3 : 1;
    return d;
}

}  // namespace

int LineOfSight(int x0, int y0, int x1, int y1)
{
    float dx = float(x1 - x0), dy = float(y1 - y0);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    float x = float(x0), y = float(y0);
    for (int i = 0; i < LongestSight; ++i) {
        const int c = Snap(x), r = Snap(y);
        if (c == x1 && r == y1) return LineDirection(x0, y0, x1, y1);
        // Cells off the map (row 24, where enemies come in) are open.
        if (CellKindAt(c, r) == Wall) return -1;
        x += dx;
        y += dy;
    }
    return -1;   // never met on a walk between two cells of the map
}

void FindActorPath(int start, int goal, int slot)
{
    static Uint8 held[GridCellCount];      // a lower slot already decided the tile
    static Uint8 blocked[GridCellCount];
    const Actor& self = actors[slot];
    if (self.ghost) {
        FindPath(start, goal, nullptr);
        return;
    }
    memset(held, 0, sizeof held);
    memset(blocked, 0, sizeof blocked);
    for (int i = 0; i < ActorSlots; ++i) {
        const Actor& o = actors[i];
        if (!o.inUse || o.dying || i == self.slot) continue;
        const int tiles[2][2] = {{o.column, o.row}, {o.targetColumn, o.targetRow}};
        for (const auto& t : tiles) {
            if (!InsideMap(t[0], t[1])) continue;
            const int n = CellNumber(t[0], t[1]);
            if (held[n]) continue;   // the lowest slot holding it decides
            held[n] = 1;
            if (i != 0) blocked[n] = 1;
        }
    }
    FindPath(start, goal, blocked);
}

void Actor::EnemyThink()
{
    if (moving) return;
    TimingStart();
    const Uint32 now = GetTicks();
    const Actor& sammy = actors[0];
    const int seen = LineOfSight(column, row, sammy.column, sammy.row);
    if (seen != -1 && now - planTime < PlanningInterval) {
        direction = seen;
    } else {
        planTime = now;
        FindActorPath(CellNumber(column, row), CellNumber(sammy.column, sammy.row), slot);
        // Even a search that failed steers: toward the first step of the
        // last search that succeeded, whoever made it.
        const int next = pathSteps[1];
        direction = DirectionToward(column, row, next % MapColumns, next / MapColumns);
        if (direction == -1) return;   // the next cell is its own
    }
    if (TryStep()) {
        stepTime = now;
        moving = 1;
        stepCount = 0;
    }
    TimingStop();
}
