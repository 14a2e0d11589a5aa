// attic.cpp -- the wooden attic of the barn ("m02"), drawn whole.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {


void DrawAttic(Canvas& c, const Grid& g)
{
    std::vector<ObjectLine> objects = ReadObjects("m02");
    AtticFloor(c, g, objects);
    AtticFloorDetails(c, g);
    std::vector<float> shade = TileMask([&](int col, int row) { return g.Shade(col, row); }, 2);
    MultiplyPixels(c, [&](int x, int y) {
        double s = shade[size_t(y) * ScreenW + x];
        if (s <= 0) return Rgbf{1, 1, 1};
        // the rafters' shadows fall across it in darker bands
        double rafter = SmoothStep(3, 0, std::abs(std::fmod(x + 75 - 18.5, 50.0) - 25) - 5);
        // and it deepens where the roof comes down low to the floor
        double low = std::clamp(std::min(y, ScreenH - y) / 75.0, 0.0, 1.0);
        return Blend(Rgbf{1, 1, 1}, RoofShadow * ((1.05 - 0.14 * rafter) * (0.9 + 0.14 * low)), s);
    });
    WallContactShadows(c, g, 0.3, 5);
    ClosedFloorThings(c.cr, objects);

    cairo_t* cr = c.cr;
    auto border = [&](int col, int row) { return row == 0 || ((col == 0 || col == MapColumns - 1) && g.Wall(col, row)); };
    Eaves(cr, 0, 0, true, 61);
    int lastGable = 0;
    while (lastGable + 1 < MapRows && g.Wall(0, lastGable + 1)) ++lastGable;
    GableWall(cr, 0, lastGable, 62);
    lastGable = 0;
    while (lastGable + 1 < MapRows && g.Wall(MapColumns - 1, lastGable + 1)) ++lastGable;
    GableWall(cr, MapColumns - 1, lastGable, 63);

    std::vector<Piece> pieces = FindPieces(g, border);
    // the chimney is the square piece nearest the middle
    int chimney = -1;
    double best = 1e9;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (!(p.Filled() && p.Width() == 2 && p.Height() == 2)) continue;
        double d = std::hypot((p.c0 + 1) - MapColumns / 2.0, (p.r0 + 1) - MapRows / 2.0);
        if (d < best) best = d, chimney = int(i);
    }
    // single tiles standing in a row of three or more are the posts under a
    // purlin; a lone one is a crate
    int singles[MapRows] = {};
    for (const Piece& p : pieces)
        if (p.cells.size() == 1) singles[p.r0] += 1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        uint64_t seed = 700 + 13 * i;
        bool line = p.Filled() && (p.Width() == 1 || p.Height() == 1);
        bool touchesEaves = p.r0 <= 2;
        if (int(i) == chimney)
            Chimney(cr, p, seed);
        else if (p.cells.size() == 1 && !touchesEaves && singles[p.r0] >= 3)
            Timber(cr, p, seed);                    // a post
        else if (line && std::max(p.Width(), p.Height()) >= 3 && !touchesEaves)
            Timber(cr, p, seed);                    // a beam
        else if (p.Filled() && p.cells.size() >= 4)
            HayStack(cr, p, seed);
        else if (line && p.cells.size() == 2 && ((p.c0 * 7 + p.r0 * 3) % 3 != 0))
            HayBale(cr, p.c0 * Tile, p.r0 * Tile, p.Width() * Tile, p.Height() * Tile, seed);
        else
            for (const GridCell& q : p.cells) Crate(cr, q.column * Tile, q.row * Tile, Tile, seed + q.column * 31 + q.row);
    }
}

}  // namespace world
