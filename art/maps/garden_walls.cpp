// garden_walls.cpp -- the garden's walls: hedges, trees, the shed, the house and the fence.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Leaves of a hedge or a tree: a clump lit from the top-left.
const Greens TreeGreens = {Rgb(20, 52, 30), Rgb(44, 96, 48), Rgb(104, 156, 70), Rgb(12, 32, 18)};

void LeafClump(cairo_t* cr, double x, double y, double r, const Greens& g, double light)
{
    Circle(cr, x + r * 0.15, y + r * 0.2, r);
    Fill(cr, Mix(g.rim, g.deep, 0.4));
    LitBall(cr, x, y, r, Mix(g.mid, g.light, light), g.mid, g.deep);
}

// Draws a hedge over the tiles of `cells`: a dark body, clumps of leaves
// that stay inside the outer edges, a darker side face where the hedge ends
// towards the bottom of the screen.
void Hedge(cairo_t* cr, const std::function<bool(int, int)>& in, const std::vector<GridCell>& cells, uint64_t seed,
           const Greens& greens)
{
    ArtRandom rnd(seed);
    const double inset = 1.0;
    // the body: each tile, pulled in a little on its outer edges
    for (const GridCell& q : cells) {
        double x0 = q.column * Tile, y0 = q.row * Tile, x1 = x0 + Tile, y1 = y0 + Tile;
        if (!in(q.column - 1, q.row)) x0 += inset;
        if (!in(q.column + 1, q.row)) x1 -= inset;
        if (!in(q.column, q.row - 1)) y0 += inset;
        if (!in(q.column, q.row + 1)) y1 -= inset;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
    Fill(cr, greens.deep);
    // clumps of leaves, top row first so lower ones overlap
    struct Clump {
        double x, y, r, light;
    };
    std::vector<Clump> clumps;
    for (const GridCell& q : cells) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double r = rnd.Range(5.0, 7.2);
                double x = q.column * Tile + 4.5 + j * 8 + rnd.Range(-1.5, 1.5);
                double y = q.row * Tile + 4.5 + i * 8 + rnd.Range(-1.5, 1.5);
                // keep the leaves inside the outer edges
                if (!in(q.column - 1, q.row)) x = std::max(x, q.column * Tile + r - 1.0);
                if (!in(q.column + 1, q.row)) x = std::min(x, q.column * Tile + Tile - r + 1.0);
                if (!in(q.column, q.row - 1)) y = std::max(y, q.row * Tile + r - 1.0);
                if (!in(q.column, q.row + 1)) y = std::min(y, q.row * Tile + Tile - r - 3.0);
                clumps.push_back({x, y, r, rnd.Unit()});
            }
    }
    std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.y < b.y; });
    // the side face along the lower edges
    for (const GridCell& q : cells) {
        if (in(q.column, q.row + 1)) continue;
        double x0 = q.column * Tile + (in(q.column - 1, q.row) ? 0 : inset);
        double x1 = q.column * Tile + Tile - (in(q.column + 1, q.row) ? 0 : inset);
        double y0 = q.row * Tile + Tile - 8, y1 = q.row * Tile + Tile - inset;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        Fill(cr, Mix(greens.deep, greens.rim, 0.5));
        for (double x = x0 + 1.5; x < x1 - 1; x += 2.6) {
            cairo_move_to(cr, x, y1 - 0.5);
            cairo_line_to(cr, x + rnd.Range(-1, 1), y0 + rnd.Range(0, 3));
        }
        StrokeRound(cr, Mix(greens.deep, greens.mid, 0.35), 1.0);
    }
    for (const Clump& k : clumps) LeafClump(cr, k.x, k.y, k.r, greens, k.light);
    // single bright leaves
    for (const GridCell& q : cells)
        for (int i = 0; i < 5; ++i) {
            double x = q.column * Tile + rnd.Range(4, 21), y = q.row * Tile + rnd.Range(3, 17);
            EllipsePath(cr, x, y, 1.6, 0.9);
            Fill(cr, Mix(greens.light, Rgb(230, 240, 160), 0.3));
        }
}

// A fruit tree seen from above, over its 2 x 2 tiles.
void Tree(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    double cx = x0 + w / 2, cy = y0 + h / 2;
    RoundedRect(cr, x0 + 1, y0 + 1, w - 2, h - 2, 13);
    Fill(cr, TreeGreens.rim);
    RoundedRect(cr, x0 + 2, y0 + 2, w - 4, h - 4, 12);
    Fill(cr, TreeGreens.deep);
    struct Lobe {
        double x, y, r;
    };
    std::vector<Lobe> lobes;
    int n = 9;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * Pi / n + rnd.Range(-0.2, 0.2);
        double rad = std::min(w, h) * 0.3;
        // lobes reach into the corners of the square
        double k = 1.0 + 0.25 * std::pow(std::abs(std::sin(2 * a)), 2);
        lobes.push_back({cx + std::cos(a) * rad * k, cy + std::sin(a) * rad * k, std::min(w, h) * rnd.Range(0.2, 0.24)});
    }
    std::sort(lobes.begin(), lobes.end(), [](const Lobe& a, const Lobe& b) { return a.y < b.y; });
    for (const Lobe& l : lobes) {
        double lx = std::clamp(l.x, x0 + l.r - 1, x0 + w - l.r + 1), ly = std::clamp(l.y, y0 + l.r - 1, y0 + h - l.r + 1);
        LeafClump(cr, lx, ly, l.r, TreeGreens, 0.6);
    }
    LeafClump(cr, cx - 1, cy - 1, std::min(w, h) * 0.3, TreeGreens, 0.9);
    // small leaf clusters on top for texture
    for (int i = 0; i < 26; ++i) {
        double a = rnd.Range(0, 2 * Pi), rr = rnd.Range(0, std::min(w, h) * 0.4);
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        LitBall(cr, x, y, rnd.Range(2.5, 4.2), Mix(TreeGreens.mid, TreeGreens.light, 0.9), TreeGreens.mid,
                Mix(TreeGreens.deep, TreeGreens.mid, 0.3));
    }
    // apples
    for (int i = 0; i < 7; ++i) {
        double a = rnd.Range(0, 2 * Pi), rr = rnd.Range(6, std::min(w, h) * 0.38);
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        LitBall(cr, x, y, 2.3, Rgb(255, 140, 110), Rgb(200, 40, 30), Rgb(110, 16, 14));
    }
}

// The tool shed: its shingled roof with the ridge across, and the front
// wall with the door along the bottom.
void Shed(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    const double wallH = 12;
    double roofBottom = y0 + h - wallH, ridge = y0 + (h - wallH) * 0.42;
    // the front wall: sage-green boards, a door and a small window
    cairo_rectangle(cr, x0 + 1, roofBottom, w - 2, wallH - 1);
    Fill(cr, Rgb(66, 92, 74));
    for (double x = x0 + 4; x < x0 + w - 2; x += 5) Line(cr, x, roofBottom + 1, x, y0 + h - 1.5, Rgb(40, 58, 46), 1);
    double dw = 16, dx = x0 + w * 0.68 - dw / 2;
    cairo_rectangle(cr, dx, roofBottom + 1, dw, wallH - 2);
    Fill(cr, Rgb(52, 40, 32));
    cairo_rectangle(cr, dx + 1.5, roofBottom + 2, dw - 3, wallH - 4);
    Fill(cr, Rgb(88, 64, 44));
    Line(cr, dx + 1.5, roofBottom + 2, dx + dw - 1.5, y0 + h - 2.5, Rgb(60, 44, 30), 1.2);
    Circle(cr, dx + dw - 4, roofBottom + wallH / 2, 1);
    Fill(cr, Rgb(220, 200, 120));
    double wx = x0 + w * 0.25;
    cairo_rectangle(cr, wx - 6, roofBottom + 2.5, 12, 6);
    Fill(cr, Rgb(230, 220, 190));
    cairo_rectangle(cr, wx - 5, roofBottom + 3.5, 10, 4);
    Fill(cr, Rgb(52, 70, 92));
    Line(cr, wx, roofBottom + 3.5, wx, roofBottom + 7.5, Rgb(230, 220, 190), 1);
    cairo_rectangle(cr, x0 + 1, y0 + h - 2, w - 2, 1.5);
    Fill(cr, Rgb(30, 30, 26));
    // the roof: two slopes of shingles meeting at the ridge
    auto slope = [&](double top, double bottom, Colour lit, Colour dim, bool upper) {
        cairo_rectangle(cr, x0 + 0.5, top, w - 1, bottom - top);
        FillVerticalGradient(cr, x0 + 0.5, top, w - 1, bottom - top, upper ? dim : lit, upper ? lit : dim);
        int row = 0;
        for (double y = upper ? bottom - 5 : top + 5; upper ? y > top : y < bottom; y += upper ? -5 : 5, ++row) {
            Line(cr, x0 + 1, y, x0 + w - 1, y, Rgb(50, 20, 16, 0.55), 1);
            for (double x = x0 + ((row & 1) ? 4 : 8) + rnd.Range(-1, 1); x < x0 + w - 2; x += 8)
                Line(cr, x, y, x, y + (upper ? 5 : -5), Rgb(50, 20, 16, 0.4), 0.8);
        }
    };
    slope(y0 + 1, ridge, Rgb(150, 74, 58), Rgb(118, 56, 44), true);
    slope(ridge, roofBottom, Rgb(104, 48, 40), Rgb(80, 36, 32), false);
    Line(cr, x0 + 1, ridge, x0 + w - 1, ridge, Rgb(60, 28, 22), 3);
    Line(cr, x0 + 2, ridge - 1, x0 + w - 2, ridge - 1, Rgb(186, 110, 84), 1);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, w - 1, roofBottom - y0);
    StrokeRound(cr, Rgb(40, 18, 14), 1.2);
    // a few moss patches on the shady slope
    for (int i = 0; i < 5; ++i) {
        Circle(cr, rnd.Range(x0 + 6, x0 + w - 6), rnd.Range(ridge + 3, roofBottom - 2), rnd.Range(1.5, 3));
        Fill(cr, Rgb(80, 110, 50, 0.55));
    }
}

// The back of the house along the top: the lowest courses of its brick
// wall, windows, the back door under its awning, the drainpipe.
void HouseWall(cairo_t* cr, const Grid& g, uint64_t seed)
{
    ArtRandom rnd(seed);
    const double h = Tile;
    FillVerticalGradient(cr, 0, 0, ScreenW, h, Rgb(104, 50, 40), Rgb(122, 60, 46));
    // brick courses
    for (int row = 0; row * 6 < h; ++row) {
        double y = row * 6;
        Line(cr, 0, y + 0.5, ScreenW, y + 0.5, Rgb(70, 40, 34), 1);
        for (double x = (row & 1) * 7; x < ScreenW; x += 14) Line(cr, x, y, x, y + 6, Rgb(70, 40, 34), 1);
    }
    for (int i = 0; i < 220; ++i) {
        cairo_rectangle(cr, rnd.Range(0, ScreenW), int(rnd.Range(0, 4)) * 6 + 1, 12, 4);
        Fill(cr, Rgb(rnd.Unit() < 0.5 ? 140 : 90, 60, 44, 0.35));
    }
    // stone base course
    cairo_rectangle(cr, 0, h - 5, ScreenW, 5);
    Fill(cr, Rgb(94, 88, 80));
    Line(cr, 0, h - 5, ScreenW, h - 5, Rgb(56, 52, 46), 1);
    // the awning over the back door: find the shade run below the wall
    int a0 = -1, a1 = -1;
    for (int c = 0; c < MapColumns; ++c)
        if (g.Shade(c, 1)) {
            if (a0 < 0) a0 = c;
            a1 = c;
        }
    auto window = [&](double cx) {
        cairo_rectangle(cr, cx - 13, 0, 26, 15);
        Fill(cr, Rgb(160, 150, 130));
        cairo_rectangle(cr, cx - 11, 0, 22, 13);
        FillVerticalGradient(cr, cx - 11, 0, 22, 13, Rgb(30, 42, 62), Rgb(54, 76, 100));
        Line(cr, cx, 0, cx, 13, Rgb(160, 150, 130), 1.5);
        Line(cr, cx - 11, 6, cx + 11, 6, Rgb(160, 150, 130), 1.2);
        Line(cr, cx - 9, 11, cx - 4, 2, Rgb(255, 255, 255, 0.18), 1.5);
        // a flower box under the sill
        cairo_rectangle(cr, cx - 14, 15, 28, 5);
        Fill(cr, Rgb(80, 50, 32));
        for (int k = 0; k < 7; ++k) {
            Circle(cr, cx - 11 + k * 3.7, 14.5 + rnd.Range(-0.6, 0.6), 1.7);
            Fill(cr, k % 3 == 1 ? Rgb(200, 50, 60) : (k % 3 == 2 ? Rgb(220, 180, 60) : Rgb(50, 96, 44)));
        }
    };
    for (int c = 2; c < MapColumns - 1; c += 6) {
        double cx = c * Tile + Tile / 2.0;
        if (a0 >= 0 && c >= a0 - 1 && c <= a1 + 1) continue;
        if (g.Wall(c, 1)) continue;   // a bay stands there
        window(cx);
    }
    if (a0 >= 0) {
        double dx = (a0 + a1 + 1) * Tile / 2.0;
        // the door
        cairo_rectangle(cr, dx - 11, 0, 22, h - 3);
        Fill(cr, Rgb(50, 34, 26));
        cairo_rectangle(cr, dx - 9, 0, 18, h - 4);
        Fill(cr, Rgb(96, 66, 44));
        Line(cr, dx, 0, dx, h - 4, Rgb(60, 40, 28), 1);
        Circle(cr, dx + 5, h - 12, 1.2);
        Fill(cr, Rgb(230, 200, 110));
        // the doorstep
        cairo_rectangle(cr, dx - 14, h - 4, 28, 4);
        Fill(cr, Rgb(110, 104, 96));
        // the awning's edge: striped canvas with a scalloped hem
        double x0 = a0 * Tile + 2, x1 = (a1 + 1) * Tile - 2;
        for (double x = x0; x < x1; x += 10) {
            cairo_rectangle(cr, x, 0, std::min(5.0, x1 - x), 10);
            Fill(cr, Rgb(150, 40, 36));
            cairo_rectangle(cr, x + 5, 0, std::min(5.0, std::max(0.0, x1 - x - 5)), 10);
            Fill(cr, Rgb(168, 150, 120));
        }
        for (double x = x0; x < x1 - 1; x += 10) {
            cairo_arc(cr, x + 5, 10, 5, 0, Pi);
            Fill(cr, Rgb(150, 40, 36));
        }
        Line(cr, x0, 10, x1, 10, Rgb(90, 24, 20), 1);
    }
    // the eaves' gutter at the very top
    cairo_rectangle(cr, 0, 0, ScreenW, 3);
    Fill(cr, Rgb(60, 64, 70));
    // a drainpipe
    double px = 11 * Tile;
    cairo_rectangle(cr, px - 2.5, 0, 5, h);
    Fill(cr, Rgb(70, 74, 80));
    Line(cr, px - 1.5, 0, px - 1.5, h, Rgb(130, 136, 144), 1);
}

// Something that juts from the house into the garden's first row: a bay
// with its little roof, a glass porch, or the rain barrel.
void HouseBay(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    if (p.Width() == 1 && p.Height() == 1) {
        // the rain barrel: wooden staves and hoops, dark water
        double cx = x0 + w / 2, cy = y0 + h / 2, r = 11;
        Circle(cr, cx + 1, cy + 1.5, r);
        Fill(cr, Rgb(20, 14, 10, 0.5));
        Circle(cr, cx, cy, r);
        Fill(cr, Rgb(100, 64, 38));
        for (int k = 0; k < 12; ++k) {
            double a = k * Pi / 6;
            Line(cr, cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3), cx + std::cos(a) * r, cy + std::sin(a) * r, Rgb(60, 36, 20), 0.8);
        }
        Circle(cr, cx, cy, r);
        StrokeRound(cr, Rgb(50, 52, 56), 1.6);
        Circle(cr, cx, cy, r - 3);
        Fill(cr, Rgb(28, 44, 54));
        EllipsePath(cr, cx - 3, cy - 3, 3, 1.5);
        Fill(cr, Rgb(150, 190, 210, 0.5));
        return;
    }
    bool glass = p.Width() >= 4;   // a wide bay is a glass porch, a narrow one a raised bed
    if (glass) {
        // a glass porch: panes in white frames, the sky in them
        cairo_rectangle(cr, x0 + 1, y0, w - 2, h - 1);
        FillVerticalGradient(cr, x0 + 1, y0, w - 2, h - 1, Rgb(60, 82, 104), Rgb(38, 54, 72));
        for (double x = x0 + 1; x <= x0 + w - 1; x += (w - 2) / std::max(1.0, std::round((w - 2) / 16)))
            Line(cr, x, y0, x, y0 + h - 1, Rgb(170, 170, 160), 1.4);
        Line(cr, x0 + 1, y0 + h / 2, x0 + w - 1, y0 + h / 2, Rgb(170, 170, 160), 1.2);
        for (int k = 0; k < p.Width(); ++k) Line(cr, x0 + k * Tile + 4, y0 + h - 5, x0 + k * Tile + 10, y0 + 3, Rgb(255, 255, 255, 0.25), 2);
        cairo_rectangle(cr, x0 + 1, y0 + h - 3, w - 2, 2.5);
        Fill(cr, Rgb(70, 66, 60));
        // potted plants inside
        for (int k = 0; k < p.Width(); ++k) {
            double px = x0 + k * Tile + 12.5 + rnd.Range(-4, 4);
            LitBall(cr, px, y0 + h - 8, 4, Rgb(110, 160, 70), Rgb(50, 100, 40), Rgb(24, 60, 24));
        }
    } else {
        // a raised flower bed against the wall: a brick rim round dark soil
        // with low plants in it
        cairo_rectangle(cr, x0 + 1, y0, w - 2, h - 1);
        Fill(cr, Rgb(110, 52, 40));
        for (double x = x0 + 1; x < x0 + w - 1; x += 7) {
            Line(cr, x, y0 + h - 6, x, y0 + h - 1, Rgb(70, 34, 28), 0.8);
            Line(cr, x + 3.5, y0, x + 3.5, y0 + 4, Rgb(70, 34, 28), 0.8);
        }
        cairo_rectangle(cr, x0 + 4, y0 + 3, w - 8, h - 9);
        Fill(cr, Rgb(52, 36, 26));
        for (int i = 0; i < int(w / 4); ++i) {
            Circle(cr, rnd.Range(x0 + 5, x0 + w - 5), rnd.Range(y0 + 4, y0 + h - 7), rnd.Range(0.6, 1.4));
            Fill(cr, Rgb(76, 54, 38));
        }
        for (int i = 0; i < int(w / 9); ++i)
            LeafClump(cr, rnd.Range(x0 + 7, x0 + w - 7), rnd.Range(y0 + 6, y0 + h - 9), rnd.Range(2.5, 3.5), HedgeGreens, 0.6);
        cairo_rectangle(cr, x0 + 0.5, y0, w - 1, h - 1);
        StrokeRound(cr, Rgb(40, 22, 18), 1);
        cairo_rectangle(cr, x0 + 4, y0 + 3, w - 8, h - 9);
        StrokeRound(cr, Rgb(60, 28, 22), 1);
    }
}

// The board fence down a side of the garden, with ivy climbing it.
void Fence(cairo_t* cr, int column, int rowTo, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = column * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, x0, 0, Tile, y1);
    Fill(cr, Rgb(84, 58, 38));
    for (double x = x0 + 3; x < x0 + Tile; x += 5) Line(cr, x, 0, x, y1, Rgb(58, 38, 24), 1.1);
    for (double x = x0 + 1.5; x < x0 + Tile; x += 5) Line(cr, x, 0, x, y1, Rgb(116, 84, 56, 0.6), 0.8);
    // posts, and the rails between them
    for (double y = 20; y < y1; y += 75) {
        cairo_rectangle(cr, x0 + 4, y - 5, Tile - 8, 10);
        Fill(cr, Rgb(66, 44, 28));
        cairo_rectangle(cr, x0 + 5, y - 4, Tile - 10, 3);
        Fill(cr, Rgb(130, 96, 62));
    }
    // ivy
    for (int i = 0; i < int(y1 / 9); ++i) {
        double y = rnd.Range(0, y1), x = x0 + rnd.Range(5, Tile - 5);
        if (Fbm(3.0, y / 60.0, uint32_t(seed), 2) < 0.45) continue;
        LeafClump(cr, x, y, rnd.Range(2.6, 4.2), HedgeGreens, rnd.Unit());
    }
    cairo_rectangle(cr, x0 + 0.5, 0, Tile - 1, y1);
    StrokeRound(cr, Rgb(36, 24, 16), 1);
}

}  // namespace world
