// garden_ground.cpp -- the garden's layout, lawn, sand paths and ground details.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// The garden ("m01")

const Rgbf LawnDark = RgbF(120, 178, 62), LawnLight = RgbF(152, 206, 82);
// GardenGround mixes each pair by noise for the sand paths and the lane behind the hedge.
const Rgbf SandA = RgbF(232, 208, 154), SandB = RgbF(214, 184, 128);
// One hash for each flag picks its tone between these two.
const Rgbf FlagA = RgbF(206, 196, 178), FlagB = RgbF(186, 176, 160);

// Sand paths in tile units (centre of a tile = column + 0.5).
const std::vector<std::vector<std::pair<double, double>>> GardenPaths = {
    {{15.5, 2.6}, {15.5, 4.6}, {19.6, 7.8}, {19.4, 10.6}, {17.2, 13.5}, {16.6, 17.0}, {16.5, 20.2}, {16.5, 23.9}},
    {{16.5, 20.2}, {12.0, 21.0}, {6.5, 21.2}, {3.5, 21.6}, {3.5, 23.9}},
    {{16.5, 20.2}, {21.0, 20.4}, {24.5, 21.0}, {24.5, 23.9}},
    {{10.2, 2.6}, {8.8, 4.4}, {5.6, 5.8}, {3.6, 7.6}, {2.4, 10.8}, {3.4, 13.4}, {2.2, 16.8}, {2.2, 19.8}, {3.5, 21.6}},
    {{20.8, 3.0}, {23.0, 5.4}, {26.0, 6.6}, {29.6, 8.2}, {29.6, 10.6}, {26.4, 13.6}, {25.5, 17.0}, {24.5, 21.0}},
};

GardenLayout MakeGardenLayout()
{
    GardenLayout L;
    for (auto& p : GardenPaths) {
        std::vector<std::pair<double, double>> px;
        // Points are scaled to pixels before smoothing, so that the curves and the distances
        // measured from them share one unit: (15.5, 2.6) becomes (387.5, 65) with tiles of 25.
        for (auto [x, y] : p) px.push_back({x * Tile, y * Tile});
        L.paths.push_back(SmoothCurve(px));
    }
    // the pieces of path near each tile, so a pixel looks at a few only
    const double reach = 24;
    // There is one list for each tile, row after row; PathDistance must use the same index.
    L.nearTile.resize(MapColumns * MapRows);
    for (auto& p : L.paths)
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            PathSegment seg{p[i].first, p[i].second, p[i + 1].first, p[i + 1].second};
            // The segment's box is widened by the reach on each side, then turned into tiles: x
            // from 60 to 70 covers 36 to 94, columns 1 to 3. The reach must stay above the
            // greatest distance at which sand can show, about 18.5 (15.5 plus 3 of noise), or
            // paths would be cut off at tile borders.
            int c0 = int((std::min(seg.ax, seg.bx) - reach) / Tile), c1 = int((std::max(seg.ax, seg.bx) + reach) / Tile);
            int r0 = int((std::min(seg.ay, seg.by) - reach) / Tile), r1 = int((std::max(seg.ay, seg.by) + reach) / Tile);
            // The widened box can pass the edge of the map, so its rows and columns are held to
            // the grid.
            for (int r = std::max(0, r0); r <= std::min(MapRows - 1, r1); ++r)
                for (int c = std::max(0, c0); c <= std::min(MapColumns - 1, c1); ++c) L.nearTile[r * MapColumns + c].push_back(seg);
        }
    L.mower = ReadMowerRun();
    return L;
}

// How far a point is from the nearest path's middle (far points: a large number).
static double PathDistance(const GardenLayout& L, double x, double y)
{
    // A point just off the map uses the nearest border tile's list.
    int col = std::clamp(int(x) / Tile, 0, MapColumns - 1), row = std::clamp(int(y) / Tile, 0, MapRows - 1);
    double best = 1e9;
    // Only this tile's list is searched, so the result is exact up to the 24 pixel reach. Farther
    // away it may be too large, and it stays at 1e9 when the list is empty.
    for (const PathSegment& q : L.nearTile[row * MapColumns + col]) {
        double dx = q.bx - q.ax, dy = q.by - q.ay, l2 = dx * dx + dy * dy;
        // t is the nearest place along the segment, held between its ends. From (0, 0) to (10, 0),
        // the point (14, 3) gives 1.4, cut to 1, and a distance of 5. A segment of no length is
        // measured from its first point.
        double t = l2 > 0 ? std::clamp(((x - q.ax) * dx + (y - q.ay) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(x - q.ax - t * dx, y - q.ay - t * dy));
    }
    return best;
}

static bool OnMownStrip(const GardenLayout& L, int col, int row)
{
    // Both end columns belong to the strip; DrawGarden puts the mower's arch in the column just
    // after the last.
    return row == HazardRow && col >= L.mower.firstColumn && col <= L.mower.lastColumn;
}

// The ground of the garden, pixel by pixel: lawn with mowing bands, sand
// paths with soft edges, stone flags along the house.
void GardenGround(Canvas& c, const Grid& g, const GardenLayout& L)
{
    // The layers are worked out from the bottom up: lawn, path, lane, worn earth, flags. Each can
    // cover the one before, so their order matters. Pattern and grain depend only on the pixel's
    // position, not on the order in which pixels are painted.
    PaintPixels(c, [&](int x, int y) {
        int col = x / Tile, row = y / Tile;
        double patch = Fbm(x / 70.0, y / 70.0, 11);
        double streak = Noise(x / 1.6, y / 5.5, 12);
        double grain = HashUnit(x, y, 13);
        // The scaling stretches the noise about its middle for more contrast: 0.5 stays 0.5, while
        // 0.25 becomes 0.125.
        Rgbf lawn = Blend(LawnDark, LawnLight, patch * 1.5 - 0.25);
        // Mowing bands are 50 pixels high and alternate, starting with the darker one at the top.
        double band = ((y / 50) & 1) ? 1.035 : 0.975;
        // On the mower's strip, upright bands 13 pixels wide and stronger in contrast take the
        // place of the wide ones.
        if (OnMownStrip(L, col, row)) band = ((x / 13) & 1) ? 1.12 : 0.97;
        lawn = lawn * (band * (0.9 + 0.18 * streak) * (0.96 + 0.08 * grain));
        // sand paths
        double d = PathDistance(L, x, y);
        // Noise moves the edge in and out by up to about 3 pixels, so the path does not look
        // ruled.
        double edge = d + 6 * (Fbm(x / 9.0, y / 9.0, 14, 2) - 0.5);
        // The limits run backwards, so sand is full at 13 and nearer and gone at 15.5; 14.25 gives
        // half.
        double sand = SmoothStep(15.5, 13.0, edge);
        Rgbf ground = lawn;
        if (sand > 0) {
            Rgbf s = Blend(SandA, SandB, Fbm(x / 30.0, y / 30.0, 15, 3) * 1.4 - 0.2) * (0.95 + 0.09 * HashUnit(x, y, 16));
            // About one grain in forty is darker.
            if (HashUnit(x, y, 17) < 0.025) s = s * 0.8;
            // damp, darker sand at the rim where the grass begins
            s = s * (1.0 - 0.12 * SmoothStep(11.0, 14.5, edge));
            ground = Blend(lawn, s, sand);
        }
        // the sandy lane behind the bottom hedge, where the cats prowl
        // along to its gaps
        if (row == MapRows - 1 && g.Ground(col, row)) {
            // In this row the lane replaces whatever was there, path included. Its noise is
            // stretched to twice the length along x, in the direction of the lane.
            Rgbf s = Blend(SandA, SandB, Fbm(x / 24.0, y / 12.0, 25, 3) * 1.4 - 0.2) * (0.93 + 0.1 * HashUnit(x, y, 26));
            if (HashUnit(x, y, 27) < 0.03) s = s * 0.82;
            ground = s;
        }
        // worn earth where the cats squeeze through the bottom hedge
        if (row == MapRows - 2 && g.Ground(col, row)) {
            // Wear is full within 6 pixels of the tile's middle and fades out by 12.5, half a
            // tile, so the sides of the gap keep the ground beneath.
            double wear = SmoothStep(12.5, 6.0, std::abs(x - (col * Tile + 12.5)) + 3 * (Noise(x / 4.0, y / 4.0, 23) - 0.5));
            ground = Blend(ground, RgbF(150, 118, 80) * (0.9 + 0.2 * HashUnit(x, y, 24)), wear);
        }
        // stone flags behind the house
        if (row >= 1 && row <= L.terraceR1 && col >= L.terraceC0 && col <= L.terraceC1 && g.Ground(col, row)) {
            // Courses are 20 pixels high, counted from the top of row 1, and every other one is
            // shifted by half a flag. fx and fy name the flag, so its base tone is the same all
            // over. At 25 pixels down, fy is 1 and x = 20 gives 34 / 28, flag 1, 6 pixels in from
            // its joint.
            int fy = (y - Tile) / 20, shift = (fy & 1) ? 14 : 0;
            int fx = (x + shift) / 28;
            double jx = (x + shift) % 28, jy = (y - Tile) % 20;
            Rgbf f = Blend(FlagA, FlagB, HashUnit(fx, fy, 18)) * (0.95 + 0.08 * Fbm(x / 6.0, y / 6.0, 19, 2));
            // Offsets are whole pixels, so the joint covers 0 and 1: two pixels on the left and
            // top of each flag.
            bool joint = jx < 1.6 || jy < 1.6;
            if (joint) f = RgbF(132, 124, 106);
            // the flags fray into the lawn on their last row
            double fade = row == L.terraceR1 ? SmoothStep(0.75, 0.25, double((y % Tile)) / Tile + 0.3 * (Noise(x / 7.0, 3.0, 20) - 0.5)) : 1.0;
            // Above the last row the flags cover the ground fully. In that row they thin out from
            // about a quarter to three quarters of the way down, with a ragged edge that varies
            // only along x.
            ground = Blend(ground, f, fade);
        }
        return ground;
    });
}

// Tufts, daisies and clover on the lawn; small stones along the paths.
void GardenFloorDetails(Canvas& c, const Grid& g, const GardenLayout& L)
{
    cairo_t* cr = c.cr;
    // Tufts, flowers and pebbles draw from this one generator in turn, so a change to the tufts
    // also moves the flowers and pebbles.
    ArtRandom rnd(3101);
    // At 13 the sand begins to fade, so tufts and flowers may stand in the soft rim but not on the
    // path proper.
    auto onSand = [&](double x, double y) { return PathDistance(L, x, y) < 13; };
    auto onFlags = [&](double x, double y) {
        int col = int(x) / Tile, row = int(y) / Tile;
        return row >= 1 && row <= L.terraceR1 && col >= L.terraceC0 && col <= L.terraceC1;
    };
    // grass tufts: three or four short blades
    for (int i = 0; i < 2600; ++i) {
        double x = rnd.Range(0, ScreenW), y = rnd.Range(0, ScreenH);
        int col = int(x) / Tile, row = int(y) / Tile;
        // A spot that fails is dropped, not tried again, so 2600 is the number of tries and fewer
        // tufts appear.
        if (g.Wall(col, row) || onSand(x, y) || onFlags(x, y) || OnMownStrip(L, col, row)) continue;
        bool light = rnd.Unit() < 0.5;
        Colour bl = light ? Rgb(170, 214, 96, 0.55) : Rgb(60, 112, 38, 0.5);
        int blades = 3 + int(rnd.Unit() * 2);
        for (int k = 0; k < blades; ++k) {
            // y grows downwards, so -Pi / 2 points up; each blade leans up to 0.6 radians either
            // way.
            double a = -Pi / 2 + rnd.Range(-0.6, 0.6), len = rnd.Range(2.5, 5);
            cairo_move_to(cr, x + k - 1.5, y);
            cairo_line_to(cr, x + k - 1.5 + std::cos(a) * len, y + std::sin(a) * len);
        }
        StrokeRound(cr, bl, 0.9);
    }
    // daisies and clover in small clusters
    for (int i = 0; i < 70; ++i) {
        // The margins are wider than the scatter of 10 and 7 pixels below, so each flower stays on
        // the map and its tile can be looked up.
        double cx = rnd.Range(30, ScreenW - 30), cy = rnd.Range(60, ScreenH - 60);
        bool daisies = rnd.Unit() < 0.6;
        int n = 3 + int(rnd.Unit() * 5);
        for (int k = 0; k < n; ++k) {
            double x = cx + rnd.Range(-10, 10), y = cy + rnd.Range(-7, 7);
            int col = int(x) / Tile, row = int(y) / Tile;
            // Each flower is tested by itself, since a cluster may lie half on a path.
            if (g.Wall(col, row) || onSand(x, y) || onFlags(x, y) || OnMownStrip(L, col, row)) continue;
            if (daisies) {
                // The six petals go into one path and are filled together, then the yellow middle
                // is set on top.
                for (int p = 0; p < 6; ++p) {
                    double a = p * Pi / 3 + rnd.Range(0, 0.3);
                    Circle(cr, x + std::cos(a) * 1.5, y + std::sin(a) * 1.2, 0.9);
                }
                Fill(cr, Rgb(250, 250, 240, 0.9));
                Circle(cr, x, y, 0.8);
                Fill(cr, Rgb(240, 200, 40));
            } else {
                for (int p = 0; p < 3; ++p) {
                    double a = p * 2 * Pi / 3 - Pi / 2;
                    Circle(cr, x + std::cos(a) * 1.4, y + std::sin(a) * 1.4, 1.3);
                }
                Fill(cr, Rgb(70, 130, 46, 0.8));
            }
        }
    }
    // pebbles along the path edges
    for (auto& p : L.paths)
        for (size_t i = 0; i < p.size(); i += 3) {
            if (rnd.Unit() < 0.55) continue;
            // The last point has no next one, so j equals i there; the length is then 0 and the
            // check below skips it before anything is divided by it.
            size_t j = std::min(i + 1, p.size() - 1);
            double dx = p[j].first - p[i].first, dy = p[j].second - p[i].second, l = std::hypot(dx, dy);
            if (l < 1e-6) continue;
            double side = rnd.Unit() < 0.5 ? -1 : 1, off = rnd.Range(11, 14);
            // (-dy, dx) / l is the unit vector square to the path. Where the path runs right, side
            // 1 puts the pebble below it and -1 above, 11 to 14 pixels from the middle, near the
            // sand's edge.
            double x = p[i].first - dy / l * off * side, y = p[i].second + dx / l * off * side;
            int col = int(x) / Tile, row = int(y) / Tile;
            if (g.Wall(col, row) || onFlags(x, y)) continue;
            double rx = rnd.Range(1.4, 2.6), ry = rx * rnd.Range(0.6, 0.9);
            // Shadow, stone and highlight are painted in this order, the shadow low and right and
            // the highlight up and left, to match light from the upper left.
            EllipsePath(cr, x + 0.6, y + 0.8, rx, ry);
            Fill(cr, Rgb(90, 70, 40, 0.35));
            EllipsePath(cr, x, y, rx, ry);
            Fill(cr, Mix(Rgb(196, 186, 170), Rgb(150, 140, 128), rnd.Unit()));
            EllipsePath(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.3);
            Fill(cr, Rgb(255, 255, 255, 0.5));
        }
}

}  // namespace world
