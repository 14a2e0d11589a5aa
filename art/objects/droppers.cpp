// droppers.cpp -- the birds that bring the bonuses: the magpie in the garden, the barn owl in the attic.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// --- the drop cycle

// The dropper's frame is drawn at the manifest's DropperFrame from the tile
// it was placed on (20 pixels left of and 50 above it), so its tile lies at
// (20..45, 50..75) of the frame. In the frames before DropperDropFrame (7)
// the bird brings a marble and lets it fall; as that frame begins the game
// puts the bonus down on the tile (its orb at 23..42, 51..72 of the frame,
// bobbing by a pixel), and from then on the bird and its shadow keep clear
// of it.
constexpr double DropTileX = DropperFrame.left, DropTileY = DropperFrame.up;
constexpr double BonusOrbX = DropTileX + 12.5, BonusOrbY = DropTileY + 11;

// A glass marble the bird carries: neither red, blue nor green, so it
// does not give away which bonus it will be.
static void Marble(cairo_t* cr, double cx, double cy, double r)
{
    Circle(cr, cx, cy, r + 1);
    Fill(cr, InkLine);
    LitBall(cr, cx, cy, r, Rgb(255, 255, 250), Rgb(232, 222, 240), Rgb(150, 134, 176));
    EllipsePath(cr, cx - r * 0.38, cy - r * 0.42, r * 0.34, r * 0.22);
    Fill(cr, Rgb(255, 255, 255));
}

// A shadow of every other pixel: it reads as shade on lawn and on planks
// alike, and a keyed picture has no half-transparent pixels.
static void DitheredShadow(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c)
{
    cairo_surface_t* dots = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_surface_flush(dots);
    unsigned char* data = cairo_image_surface_get_data(dots);
    int stride = cairo_image_surface_get_stride(dots);
    auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    uint32_t on = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) reinterpret_cast<uint32_t*>(data + y * stride)[x] = ((x + y) % 2) ? 0 : on;
    cairo_surface_mark_dirty(dots);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(dots);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    EllipsePath(cr, cx, cy, rx, ry);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(dots);
}

// How a bird looks, in pixels of its body seen from the side, flying right.
struct BirdLook {
    Colour back, belly, head, wing, patch, tail, gloss, beak, legs, eye;
    double bodyRx, bodyRy, headR, tailLength, tailWidth, wingLength, wingWidth;
    bool owl;   // a big round head with a white face disc
};

// Where a bird is and what it does in one frame.
struct BirdPose {
    double x, y;     // the body's middle in the frame
    int facing;      // +1 flies right, -1 left
    double pitch;    // radians, nose up
    double wing;     // -1 wings up, 0 spread, +1 down
    bool carrying;   // the marble in its feet
    double legs;     // 0 tucked in, 1 reaching down
};

// One wing from the shoulder (sx, sy) in the bird's own coordinates,
// `w` as in BirdPose. The leading edge is the side that faces forward.
static void WingPath(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn)
{
    double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
    double L = b.wingLength * (0.72 + 0.28 * std::abs(w)), W = b.wingWidth;
    double dx = std::cos(phi), dy = std::sin(phi);
    double lx = -dy, ly = dx;
    if (lx < 0) lx = -lx, ly = -ly;
    auto at = [&](double u, double v) { return std::make_pair(sx + dx * u * L + lx * v * W, sy + dy * u * L + ly * v * W); };
    // the leading edge bowed out to the wrist, the primaries fanned into
    // fingers at the tip, the secondaries' straight trailing edge
    const double pts[][2] = {{0, 0.32},     {0.2, 0.5},    {0.45, 0.56},  {0.7, 0.42},   {0.9, 0.2},
                             {1.0, 0.04},   {0.96, -0.06}, {0.89, -0.05}, {0.91, -0.18}, {0.82, -0.17},
                             {0.84, -0.3},  {0.74, -0.28}, {0.75, -0.42}, {0.58, -0.48}, {0.3, -0.5},
                             {0, -0.4}};
    cairo_new_sub_path(cr);
    for (const auto& p : pts) {
        auto [x, y] = at(p[0], p[1]);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The band of flight feathers between u0 and u1 along the wing.
static void WingBand(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn, double u0, double u1)
{
    double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
    double L = b.wingLength * (0.72 + 0.28 * std::abs(w)), W = b.wingWidth;
    double dx = std::cos(phi), dy = std::sin(phi), lx = -dy, ly = dx;
    auto pt = [&](double u, double v) { cairo_line_to(cr, sx + dx * u * L + lx * v * W, sy + dy * u * L + ly * v * W); };
    cairo_new_sub_path(cr);
    pt(u0, 1);
    pt(u1, 1);
    pt(u1, -1);
    pt(u0, -1);
    cairo_close_path(cr);
}

static void DrawWing(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn, double light)
{
    WingPath(cr, b, sx, sy, w, turn);
    InkFill(cr, Shade(b.wing, light), 0.9);
    cairo_save(cr);
    WingPath(cr, b, sx, sy, w, turn);
    cairo_clip(cr);
    if (b.owl) {
        // pale coverts near the body, the flight feathers darker towards
        // their tips, a few fine dark spots
        WingBand(cr, b, sx, sy, w, turn, 0.8, 1.05);
        Fill(cr, Shade(Mix(b.wing, b.gloss, 0.45), light));
        double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
        double L = b.wingLength * (0.72 + 0.28 * std::abs(w));
        for (int k = 0; k < 4; ++k) {
            double u = 0.2 + 0.13 * k, v = (k % 2) ? -0.1 : 0.2;
            Circle(cr, sx + std::cos(phi) * u * L - std::sin(phi) * v * b.wingWidth,
                   sy + std::sin(phi) * u * L + std::cos(phi) * v * b.wingWidth, 0.7);
            Fill(cr, Shade(b.gloss, light));
        }
    } else {
        // the magpie's white primaries with their black tips, the blue
        // sheen on the inner wing
        WingBand(cr, b, sx, sy, w, turn, 0.55, 0.84);
        Fill(cr, Shade(b.patch, light));
        double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
        double L = b.wingLength * (0.72 + 0.28 * std::abs(w));
        Line(cr, sx + std::cos(phi) * L * 0.12, sy + std::sin(phi) * L * 0.12, sx + std::cos(phi) * L * 0.48,
             sy + std::sin(phi) * L * 0.48, Shade(b.gloss, light), 1.4);
    }
    cairo_restore(cr);
    WingPath(cr, b, sx, sy, w, turn);
    StrokeRound(cr, InkLine, 0.9);
}

// The bird, with its legs and whatever it carries.
static void DrawBird(cairo_t* cr, const BirdLook& b, const BirdPose& p)
{
    // the hip in frame coordinates, for the legs that hang straight down
    double hx = b.bodyRx * 0.1, hy = b.bodyRy * 0.7;
    double c = std::cos(p.pitch), s = std::sin(p.pitch);
    double hipX = p.x + p.facing * (hx * c + hy * s), hipY = p.y + (-hx * s + hy * c);
    double shoulderX = b.bodyRx * 0.2, shoulderY = -b.bodyRy * 0.55;

    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.facing, 1);
    cairo_rotate(cr, -p.pitch);
    // the far wing, behind the body and a little darker
    DrawWing(cr, b, shoulderX + 2, shoulderY - 1, p.wing, 0.22, 0.7);
    // the tail
    double tl = b.tailLength, tw = b.tailWidth, tx = -b.bodyRx * 0.55;
    cairo_move_to(cr, tx, -tw * 0.5);
    cairo_line_to(cr, tx - tl - b.bodyRx * 0.45, -tw * 0.85 - 1);
    cairo_curve_to(cr, tx - tl - b.bodyRx * 0.45 - tw * 0.7, -tw * 0.4, tx - tl - b.bodyRx * 0.45 - tw * 0.7, tw * 0.6,
                   tx - tl - b.bodyRx * 0.45, tw * 0.9 - 1);
    cairo_line_to(cr, tx, tw * 0.6);
    cairo_close_path(cr);
    InkFill(cr, b.tail, 0.9);
    if (!b.owl) Line(cr, tx - 2, -0.3, tx - tl - b.bodyRx * 0.3, -0.8, b.gloss, 1.3);
    cairo_restore(cr);

    // legs and the marble they hold, under the body
    if (p.carrying || p.legs > 0) {
        double reach = 5 + 4 * p.legs + (p.carrying ? 2 : 0);
        double footX = hipX + p.facing * p.legs * 3, footY = hipY + reach;
        for (int k = 0; k < 2; ++k) {
            double off = k ? 2.2 : -1.2;
            Line(cr, hipX + off, hipY, footX + off, footY, InkLine, 2.6);
            Line(cr, hipX + off, hipY, footX + off, footY, b.legs, 1.2);
        }
        if (p.carrying) {
            double r = 6.5;
            Marble(cr, footX + 0.5, footY + r * 0.8, r);
            for (int k = 0; k < 2; ++k) {
                double off = k ? 2.2 : -1.2;
                cairo_move_to(cr, footX + off - 2, footY + 2.5);
                cairo_curve_to(cr, footX + off - 1, footY - 0.5, footX + off + 1, footY - 0.5, footX + off + 2, footY + 2.5);
                StrokeRound(cr, InkLine, 1.3);
            }
        }
    }

    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.facing, 1);
    cairo_rotate(cr, -p.pitch);
    // the body: the belly, the back over it
    EllipsePath(cr, 0, 0, b.bodyRx, b.bodyRy);
    InkFill(cr, b.belly, 1.0);
    cairo_save(cr);
    EllipsePath(cr, 0, 0, b.bodyRx, b.bodyRy);
    cairo_clip(cr);
    EllipsePath(cr, -b.bodyRx * 0.15, -b.bodyRy * 0.55, b.bodyRx * 1.05, b.bodyRy * 0.75);
    Fill(cr, b.back);
    cairo_restore(cr);
    // the head
    double hxh = b.bodyRx * 0.82, hyh = -b.bodyRy * (b.owl ? 0.35 : 0.5);
    if (b.owl) {
        // the head turned to look at us: the white heart of its face, two
        // dark eyes and the pale beak between them, upright whatever the
        // body does
        cairo_save(cr);
        cairo_translate(cr, hxh, hyh);
        cairo_rotate(cr, p.pitch);
        cairo_scale(cr, p.facing, 1);
        double r = b.headR;
        Circle(cr, 0, 0, r);
        InkFill(cr, b.head, 1.0);
        cairo_move_to(cr, 0, -r * 0.55);
        cairo_curve_to(cr, -r * 0.35, -r * 0.95, -r * 0.95, -r * 0.75, -r * 0.85, -r * 0.1);
        cairo_curve_to(cr, -r * 0.8, r * 0.45, -r * 0.35, r * 0.85, 0, r * 0.95);
        cairo_curve_to(cr, r * 0.35, r * 0.85, r * 0.8, r * 0.45, r * 0.85, -r * 0.1);
        cairo_curve_to(cr, r * 0.95, -r * 0.75, r * 0.35, -r * 0.95, 0, -r * 0.55);
        cairo_close_path(cr);
        InkFill(cr, Rgb(252, 248, 240), 0.5);
        for (int side = -1; side <= 1; side += 2) {
            EllipsePath(cr, side * r * 0.38, -r * 0.08, r * 0.17, r * 0.2);
            Fill(cr, b.eye);
        }
        cairo_move_to(cr, -r * 0.12, r * 0.1);
        cairo_line_to(cr, r * 0.12, r * 0.1);
        cairo_line_to(cr, 0, r * 0.45);
        cairo_close_path(cr);
        InkFill(cr, b.beak, 0.4);
        cairo_restore(cr);
    } else {
        cairo_move_to(cr, hxh + b.headR * 0.7, hyh - b.headR * 0.35);
        cairo_line_to(cr, hxh + b.headR * 2.0, hyh + b.headR * 0.15);
        cairo_line_to(cr, hxh + b.headR * 0.75, hyh + b.headR * 0.45);
        cairo_close_path(cr);
        InkFill(cr, b.beak, 0.6);
        Circle(cr, hxh, hyh, b.headR);
        InkFill(cr, b.head, 1.0);
        Circle(cr, hxh + b.headR * 0.3, hyh - b.headR * 0.2, b.headR * 0.3);
        Fill(cr, b.eye);
        Circle(cr, hxh + b.headR * 0.38, hyh - b.headR * 0.3, b.headR * 0.12);
        Fill(cr, Rgb(255, 255, 255));
        // the white shoulder patch
        EllipsePath(cr, -b.bodyRx * 0.05, -b.bodyRy * 0.2, b.bodyRx * 0.45, b.bodyRy * 0.28);
        Fill(cr, b.belly);
    }
    // the near wing, in front
    DrawWing(cr, b, shoulderX, shoulderY, p.wing, 0, 1.0);
    cairo_restore(cr);
}

// A little puff thrown up where the marble lands, left and right of the
// bonus: blades of grass in the garden, dust in the attic.
static void LandingPuff(cairo_t* cr, double x, double y, int side, bool grass)
{
    for (int k = 0; k < 3; ++k) {
        double a = (side < 0 ? Pi : 0) + side * (-0.5 - 0.45 * k);
        double x0 = x + std::cos(a) * 1.5, y0 = y + std::sin(a) * 1.5;
        double x1 = x + std::cos(a) * 6.5, y1 = y + std::sin(a) * 5;
        if (grass) {
            Line(cr, x0, y0, x1, y1, InkLine, 2.4);
            Line(cr, x0, y0, x1, y1, Rgb(110, 180, 60), 1.0);
        } else {
            Circle(cr, x1, y1, 1.8 - 0.3 * k);
            InkFill(cr, Rgb(214, 196, 164), 0.5);
        }
    }
}

// The dropper: `poses` for its twelve frames; the marble falls in the frame
// before the drop, the puff shows in the drop frame.
static void Dropper(PictureId id, const BirdLook& look, const BirdPose (&poses)[12], Colour shadow, bool grass)
{
    Strip(id, [&](cairo_t* cr, int f, double) {
        const BirdPose& p = poses[f];
        // its shadow, thrown to the lower right by the sun, grows and
        // darkens as the bird comes down
        double sx = p.x + 16, sy = BonusOrbY + 10;
        DitheredShadow(cr, sx, sy, 9, 3.2, shadow);
        if (f == DropperDropFrame - 1) {
            // the marble dropping on the tile, a streak above it
            Line(cr, BonusOrbX, BonusOrbY - 16, BonusOrbX, BonusOrbY - 8, Rgb(255, 255, 255), 1.2);
            Line(cr, BonusOrbX - 3, BonusOrbY - 14, BonusOrbX - 3, BonusOrbY - 9, Rgb(255, 255, 255), 0.9);
            Marble(cr, BonusOrbX, BonusOrbY - 4, 6.5);
        }
        if (f == DropperDropFrame) {
            LandingPuff(cr, DropTileX - 2, DropTileY + 19, -1, grass);
            LandingPuff(cr, DropTileX + 27, DropTileY + 19, +1, grass);
        }
        DrawBird(cr, look, p);
    });
}

// The magpie that brings the garden's bonuses: it glides in from the upper
// right with a marble in its feet, stops in the air over the tile and
// lets go, then beats away to the upper right.
void MakeGardenMagpie()
{
    const BirdLook look = {Rgb(26, 26, 34), Rgb(250, 250, 246), Rgb(22, 22, 28), Rgb(28, 30, 40), Rgb(248, 248, 244),
                           Rgb(30, 34, 48), Rgb(60, 110, 150), Rgb(46, 46, 52), Rgb(60, 56, 60), Rgb(20, 16, 14),
                           10.5, 5.8, 4.9, 19, 5, 24, 10.5, false};
    const BirdPose poses[12] = {
        {57, 24, -1, -0.25, 0.0, true, 0},   {52, 27, -1, -0.2, 1.0, true, 0},    {47, 31, -1, -0.1, -1.0, true, 0},
        {43, 30, -1, 0.05, 0.8, true, 0.3},  {40, 32, -1, 0.3, -1.0, true, 0.6},  {38, 30, -1, 0.42, 0.3, true, 0.8},
        {37, 32, -1, 0.45, -1.0, false, 1},  {39, 24, -1, 0.25, 1.0, false, 0.6}, {46, 31, 1, 0.2, -0.85, false, 0.2},
        {54, 23, 1, 0.15, 0.9, false, 0},    {61, 21, 1, 0.1, 0.0, false, 0},     {67, 18, 1, 0.05, 1.0, false, 0},
    };
    Dropper(PicGardenMagpie, look, poses, Rgb(24, 52, 20), true);
}

// The barn owl that brings the attic's bonuses: it glides in on wide
// wings, hovers over the tile with its talons down, lets the marble go
// and sails off.
void MakeAtticOwl()
{
    const BirdLook look = {Rgb(196, 130, 58), Rgb(252, 246, 234), Rgb(192, 130, 64), Rgb(186, 122, 56),
                           Rgb(214, 168, 110), Rgb(178, 118, 56), Rgb(90, 58, 34), Rgb(236, 214, 190),
                           Rgb(240, 230, 214), Rgb(20, 12, 10), 9.5, 7.2, 7, 6, 8, 25, 13.5, true};
    const BirdPose poses[12] = {
        {62, 22, -1, -0.2, 0.0, true, 0},    {56, 25, -1, -0.15, 0.1, true, 0},   {50, 32, -1, -0.1, -1.0, true, 0},
        {45, 29, -1, 0.05, 0.9, true, 0.3},  {41, 32, -1, 0.3, -1.0, true, 0.6},  {38, 28, -1, 0.4, 0.2, true, 0.9},
        {37, 32, -1, 0.42, -1.0, false, 1},  {39, 22, -1, 0.25, 1.0, false, 0.7}, {46, 31, 1, 0.2, -0.85, false, 0.2},
        {54, 24, 1, 0.12, 0.6, false, 0},    {61, 22, 1, 0.08, 0.0, false, 0},    {67, 21, 1, 0.05, 0.2, false, 0},
    };
    Dropper(PicAtticOwl, look, poses, Rgb(96, 66, 40), false);
}

}  // namespace world
