// walk.h -- a test player's way about the map: the tiles a player may
// enter, the bonuses where they lie, and the first step of a shortest walk.
// Shared by the journey's player and the one that makes recorded games.
#pragma once

#include "actors/actor.h"
#include "world/bonus.h"
#include "world/level.h"

#include <functional>
#include <utility>
#include <vector>

inline bool Walkable(int c, int r)
{
    return InsideMap(c, r) && Pole[c][r].kind != Wall && Pole[c][r].kind != EnemyOnly;
}

// An active bonus lies on the tile (of the kind, unless -1).
inline bool BonusAt(int c, int r, int kind = -1)
{
    for (const Bonus& b : bonuses)
        if (b.active == 1 && b.x / TILE == c && b.y / TILE == r && (kind < 0 || b.bonusKind == kind)) return true;
    return false;
}

// The first direction of a shortest walk in eight directions from (c, r) to
// a tile for which `goal` holds, over tiles a player may enter and `avoid`
// does not refuse; -1 when there is none or he is on one.
inline int FirstStep(int c, int r, const std::function<bool(int, int)>& goal,
                     const std::function<bool(int, int)>& avoid = [](int, int) { return false; })
{
    if (goal(c, r)) return -1;
    int firstDir[MapColumns][MapRows];
    for (auto& col : firstDir)
        for (int& v : col) v = -2;
    std::vector<std::pair<int, int>> queue = {{c, r}};
    firstDir[c][r] = -1;
    for (size_t i = 0; i < queue.size(); ++i) {
        const auto [qc, qr] = queue[i];
        for (int d = 0; d < 8; ++d) {
            const int nc = qc + DirectionColumn[d], nr = qr + DirectionRow[d];
            if (!Walkable(nc, nr) || firstDir[nc][nr] != -2 || avoid(nc, nr)) continue;
            firstDir[nc][nr] = firstDir[qc][qr] == -1 ? d : firstDir[qc][qr];
            if (goal(nc, nr)) return firstDir[nc][nr];
            queue.push_back({nc, nr});
        }
    }
    return -1;
}
