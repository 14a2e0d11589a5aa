// pieces.cpp -- a map's wall pieces and the contact shadows at their feet.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Wall pieces: 4-connected groups of wall tiles, found apart from the map's
// border (its outer walls are drawn by themselves).

std::vector<Piece> FindPieces(const Grid& g, const std::function<bool(int, int)>& border)
{
    std::vector<Piece> out;
    std::vector<char> seen(MapColumns * MapRows, 0);
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) {
            if (!g.Wall(c, r) || border(c, r) || seen[r * MapColumns + c]) continue;
            Piece p;
            std::vector<GridCell> stack = {{c, r}};
            seen[r * MapColumns + c] = 1;
            while (!stack.empty()) {
                GridCell q = stack.back();
                stack.pop_back();
                p.cells.push_back(q);
                p.c0 = std::min(p.c0, q.column);
                p.c1 = std::max(p.c1, q.column);
                p.r0 = std::min(p.r0, q.row);
                p.r1 = std::max(p.r1, q.row);
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& k : d) {
                    int nc = q.column + k[0], nr = q.row + k[1];
                    if (nc < 0 || nr < 0 || nc >= MapColumns || nr >= MapRows) continue;
                    if (!g.Wall(nc, nr) || border(nc, nr) || seen[nr * MapColumns + nc]) continue;
                    seen[nr * MapColumns + nc] = 1;
                    stack.push_back({nc, nr});
                }
            }
            std::sort(p.cells.begin(), p.cells.end(),
                      [](const GridCell& a, const GridCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
            out.push_back(p);
        }
    return out;
}

// A soft contact shadow on the ground just right of and below every wall
// tile, where light from the top-left cannot reach.
void WallContactShadows(Canvas& c, const Grid& g, double strength, int reach)
{
    MultiplyPixels(c, [&](int x, int y) {
        int col = x / Tile, row = y / Tile, fx = x % Tile, fy = y % Tile;
        if (g.Wall(col, row)) return Rgbf{1, 1, 1};
        double s = 0;
        if (g.Wall(col - 1, row) && col > 0) s = std::max(s, 1.0 - fx / double(reach));
        if (g.Wall(col, row - 1) && row > 0) s = std::max(s, 1.0 - fy / double(reach));
        if (g.Wall(col - 1, row - 1) && col > 0 && row > 0)
            s = std::max(s, 1.0 - std::hypot(fx, fy) / double(reach));
        s = std::clamp(s, 0.0, 1.0);
        double f = 1.0 - strength * s * s;
        return Rgbf{f, f, f * 1.02};
    });
}

}  // namespace world
