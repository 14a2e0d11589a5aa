// garden.cpp -- the sunny garden behind the house ("m01"), drawn whole.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

void DrawGarden(Canvas& c, const Grid& g)
{
    GardenLayout L = MakeGardenLayout();
    GardenGround(c, g, L);
    GardenFloorDetails(c, g, L);
    // the cool shadow of trees and awnings: every shaded tile brought to
    // the same depth whatever it lies on (lawn, sand or flags), its edge
    // frayed like leaves, a few flecks of sunlight coming through
    // The mask counts the trees and walls that cast a shadow as shaded too,
    // so blurring and cutting it at one half rounds the shadow's free
    // corners but leaves its edges on the tile borders.
    auto casts = [&](int col, int row) {
        if (g.Shade(col, row)) return true;
        if (!g.Wall(col, row)) return false;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (g.Shade(col + dc, row + dr) && col + dc >= 0 && col + dc < MapColumns && row + dr >= 0 && row + dr < MapRows) return true;
        return false;
    };
    std::vector<float> shade = TileMask(casts, 5);
    std::vector<float> luma(size_t(ScreenW) * ScreenH);
    {
        PixelAccess px(c);
        std::vector<float> raw(luma.size());
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                Rgbf p = px.Get(x, y);
                raw[size_t(y) * ScreenW + x] = float(0.299 * p.r + 0.587 * p.g + 0.114 * p.b);
            }
        // the local brightness, blurred over about a tile
        const int R = 10;
        std::vector<float> tmp(luma.size());
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                for (int k = -R; k <= R; ++k) sum += raw[size_t(y) * ScreenW + std::clamp(x + k, 0, ScreenW - 1)];
                tmp[size_t(y) * ScreenW + x] = sum / (2 * R + 1);
            }
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                for (int k = -R; k <= R; ++k) sum += tmp[size_t(std::clamp(y + k, 0, ScreenH - 1)) * ScreenW + x];
                luma[size_t(y) * ScreenW + x] = sum / (2 * R + 1);
            }
    }
    const double tintLuma = 0.299 * GardenShadow.r + 0.587 * GardenShadow.g + 0.114 * GardenShadow.b;
    MultiplyPixels(c, [&](int x, int y) {
        double m = shade[size_t(y) * ScreenW + x];
        if (m <= 0 || g.Wall(x / Tile, y / Tile)) return Rgbf{1, 1, 1};
        double s = m >= 1 ? 1 : SmoothStep(0.38, 0.62, m + 0.3 * (Noise(x / 3.0, y / 3.0, 22) - 0.5));
        double fleck = SmoothStep(0.70, 0.78, Fbm(x / 7.0, y / 7.0, 21, 3));
        s *= 1.0 - 0.4 * fleck;
        double depth = GardenShadeLuma / std::max(0.2, double(luma[size_t(y) * ScreenW + x]));
        Rgbf dark = GardenShadow * (depth / tintLuma);
        return Blend(Rgbf{1, 1, 1}, dark, s);
    });
    WallContactShadows(c, g, 0.35, 5);

    cairo_t* cr = c.cr;
    const int bottomBand = MapRows - 2;   // the thick hedge along the bottom
    auto border = [&](int col, int row) { return row == 0 || col == 0 || col == MapColumns - 1 || row >= bottomBand; };
    HouseWall(cr, g, 41);
    // the hedge along the bottom, with the cats' gaps in it
    {
        std::vector<GridCell> cells;
        for (int r = bottomBand; r < MapRows; ++r)
            for (int col = 0; col < MapColumns; ++col)
                if (g.Wall(col, r)) cells.push_back({col, r});
        auto in = [&](int col, int r) { return r >= bottomBand && (r >= MapRows || (col >= 0 && col < MapColumns && g.Wall(col, r)) || col < 0 || col >= MapColumns); };
        Hedge(cr, in, cells, 43, HedgeGreens);
    }
    for (int side = 0; side < 2; ++side) {
        int col = side ? MapColumns - 1 : 0;
        int rowTo = bottomBand - 1;
        Fence(cr, col, rowTo, 44 + side);
    }
    std::vector<Piece> pieces = FindPieces(g, border);
    int k = 0;
    for (const Piece& p : pieces) {
        uint64_t seed = 500 + 17 * k++;
        auto in = [&](int col, int r) { return p.Has(col, r); };
        if (p.r0 == 1 && p.Height() == 1)
            HouseBay(cr, p, seed);   // against the house
        else if (p.Width() == 2 && p.Height() == 2 && p.Filled())
            Tree(cr, p, seed);
        else if (p.Filled() && p.Width() >= 3 && p.Height() >= 2)
            Shed(cr, p, seed);
        else
            Hedge(cr, in, p.cells, seed, HedgeGreens);
    }
    // the mower's way out of the hedge at the end of its strip: a dark arch
    // low in the hedge
    int exitCol = L.mower.lastColumn + 1;
    if (g.Wall(exitCol, HazardRow)) {
        double x = exitCol * Tile, y = HazardRow * Tile;
        cairo_move_to(cr, x, y + Tile - 2);
        cairo_line_to(cr, x, y + 9);
        cairo_curve_to(cr, x + 4, y + 4, x + 12, y + 4, x + 15, y + 9);
        cairo_line_to(cr, x + 15, y + Tile - 2);
        cairo_close_path(cr);
        Fill(cr, Rgb(12, 22, 10));
    }
}

}  // namespace world
