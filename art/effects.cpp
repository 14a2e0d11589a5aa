// effects.cpp -- bonuses, status bars, bombs, explosions and blood: the
// pictures of the things that happen on the map rather than the actors.
//
// Everything here is keyed: drawn on a transparent canvas with bold dark
// outlines, so the thresholded edges stay clean on sand and on planks.
// Light comes from the top-left, like on the characters.
#include "kit/asset.h"
#include "kit/paint.h"
#include "families.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Tile = 25;

// ---------------------------------------------------------------------------
// Small drawing helpers

// Runs `draw` for one frame of a sheet: the origin moved to the frame's
// top-left corner and everything clipped to the frame.
template <class F>
void InFrame(Canvas& c, int x, int y, int w, int h, F draw)
{
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, w, h);
    cairo_clip(c.cr);
    cairo_translate(c.cr, x, y);
    draw(c.cr);
    cairo_restore(c.cr);
}

// Strokes the current path in `rim` (half of the stroke lands outside) and
// then fills it in `fill`. Works for unions of overlapping shapes too: the
// inner half of every stroke is covered by the fill.
void OutlineFill(cairo_t* cr, Colour fill, Colour rim, double rimWidth)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, rim);
    cairo_set_line_width(cr, rimWidth * 2);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
}

// A star with `points` tips, the first one pointing at `rotation` (radians,
// 0 = up).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation + Pi * i / points;
        double r = (i % 2) ? inner : outer;
        double x = cx + std::sin(a) * r, y = cy - std::cos(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A four-pointed twinkle: the glint on shiny things.
void Twinkle(cairo_t* cr, double cx, double cy, double size, Colour col)
{
    if (size < 0.6) return;
    StarPath(cr, cx, cy, size, size * 0.28, 4, 0);
    SetColour(cr, col);
    cairo_fill(cr);
}

// A radial gradient with the light spot up and to the left of the centre.
void FillLitCircle(cairo_t* cr, double cx, double cy, double r, Colour light, Colour mid, Colour dark)
{
    CirclePath(cr, cx, cy, r);
    SetRadialGradient(cr, cx - r * 0.35, cy - r * 0.4, 0, cx, cy, r, {{0, light}, {0.5, mid}, {1, dark}});
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// Bonuses: glossy orbs with the power's symbol, lying on the tile

struct BonusLook {
    Colour base;     // the orb's colour
    Colour dark;     // its outline and symbol rim
};

const BonusLook BonusLooks[3] = {
    {Rgb(222, 44, 36), Rgb(74, 10, 8)},     // red: bomb trail
    {Rgb(54, 116, 232), Rgb(12, 26, 82)},   // blue: ghost
    {Rgb(20, 168, 92), Rgb(4, 50, 26)},     // green: deadly touch
};

// Red: a little black bomb with a burning fuse; the spark flickers.
void BombSymbol(cairo_t* cr, double cx, double cy, int frame)
{
    double bx = cx - 0.8, by = cy + 1.3;
    // fuse
    cairo_move_to(cr, bx + 2.2, by - 3.0);
    cairo_curve_to(cr, bx + 3.0, by - 4.6, bx + 4.6, by - 4.4, bx + 4.4, by - 6.2);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.10);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // body
    CirclePath(cr, bx, by, 4.0);
    OutlineFill(cr, Rgb(30, 28, 34), Rgb(40, 6, 6), 0.5);
    // neck
    cairo_save(cr);
    cairo_translate(cr, bx + 2.3, by - 2.7);
    cairo_rotate(cr, Pi / 4);
    cairo_rectangle(cr, -1.4, -1.0, 2.8, 2.0);
    cairo_set_source_rgb(cr, 0.30, 0.30, 0.36);
    cairo_fill(cr);
    cairo_restore(cr);
    // shine on the bomb
    EllipsePath(cr, bx - 1.5, by - 1.6, 1.2, 0.8);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.85);
    cairo_fill(cr);
    // spark
    double flicker = (frame % 2) ? 2.6 : 3.3;
    StarPath(cr, bx + 4.4, by - 6.4, flicker, flicker * 0.45, 5, frame * 0.7);
    cairo_set_source_rgb(cr, 1.0, 0.78, 0.15);
    cairo_fill(cr);
    CirclePath(cr, bx + 4.4, by - 6.4, 1.0);
    cairo_set_source_rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

// Blue: a little white ghost with big eyes and a ragged tail.
void GhostSymbol(cairo_t* cr, double cx, double cy, Colour rim)
{
    double top = cy - 5.0, hem = cy + 4.6, r = 4.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top + r, r, Pi, 2 * Pi);
    cairo_curve_to(cr, cx + r, cy + 1.5, cx + r + 0.6, hem - 1.0, cx + r + 0.9, hem);   // right tail tip
    cairo_curve_to(cr, cx + 3.0, hem - 1.3, cx + 2.2, hem - 1.6, cx + 1.6, hem - 1.4);
    cairo_line_to(cr, cx + 0.2, hem + 0.4);                                            // middle tip
    cairo_curve_to(cr, cx - 0.6, hem - 1.2, cx - 1.4, hem - 1.6, cx - 2.0, hem - 1.4);
    cairo_line_to(cr, cx - r - 0.6, hem - 0.2);                                       // left tip
    cairo_curve_to(cr, cx - r, hem - 2.0, cx - r, cy + 1.0, cx - r, top + r);
    cairo_close_path(cr);
    OutlineFill(cr, Rgb(248, 250, 255), rim, 0.7);
    // eyes, looking to the left, and a little "oo" mouth
    EllipsePath(cr, cx - 1.9, cy - 1.1, 1.1, 1.5);
    EllipsePath(cr, cx + 1.3, cy - 1.1, 1.1, 1.5);
    SetColour(cr, Rgb(16, 22, 70));
    cairo_fill(cr);
    CirclePath(cr, cx - 0.3, cy + 1.8, 0.75);
    cairo_fill(cr);
}

// Green: a little white skull over crossed bones, whose knobbed ends stick
// out at the four corners, so its outline is an X and not the ghost's
// round one.
void SkullSymbol(cairo_t* cr, double cx, double cy, Colour rim)
{
    // the bones, rimmed, then the skull over their middle
    auto bones = [&](double width, double knob) {
        for (int side = -1; side <= 1; side += 2) {
            double x0 = cx - 5.4, y0 = cy - 4.6 * side + 1.0, x1 = cx + 5.4, y1 = cy + 4.6 * side + 1.0;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
            nx /= len;
            ny /= len;
            for (auto [ex, ey] : {std::pair{x0, y0}, {x1, y1}})
                for (int k = -1; k <= 1; k += 2) CirclePath(cr, ex + nx * k * 1.0, ey + ny * k * 1.0, knob);
            cairo_fill(cr);
        }
    };
    SetColour(cr, rim);
    bones(3.0, 1.7);
    SetColour(cr, Rgb(250, 250, 238));
    bones(1.6, 1.0);
    CirclePath(cr, cx, cy - 1.4, 3.9);
    RoundedRect(cr, cx - 2.4, cy + 0.6, 4.8, 3.2, 0.9);
    OutlineFill(cr, Rgb(250, 250, 238), rim, 0.7);
    // eye sockets and nose
    CirclePath(cr, cx - 1.6, cy - 1.3, 1.2);
    CirclePath(cr, cx + 1.6, cy - 1.3, 1.2);
    SetColour(cr, Rgb(10, 36, 20));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 0.1);
    cairo_line_to(cr, cx - 0.7, cy + 1.2);
    cairo_line_to(cr, cx + 0.7, cy + 1.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // teeth
    cairo_set_line_width(cr, 0.6);
    for (double tx : {-1.1, 0.0, 1.1}) {
        cairo_move_to(cr, cx + tx, cy + 2.2);
        cairo_line_to(cr, cx + tx, cy + 3.7);
    }
    cairo_set_source_rgb(cr, 0.35, 0.40, 0.32);
    cairo_stroke(cr);
}

// One frame of a bonus. Over the ten frames the orb bobs by a pixel, its glow
// breathes, a shine sweeps across it and then a glint twinkles on its rim.
void DrawBonus(cairo_t* cr, int kind, int frame)
{
    const BonusLook& look = BonusLooks[kind];
    double phase = 2 * Pi * frame / 10.0;
    double bob = std::round(std::sin(phase));   // 0, 1, 1, 1, 1, 0, -1, ...
    double cx = 12.5, cy = 11.0 - bob;
    double r = 9.0;
    double glow = 1.0 + 0.14 * std::cos(phase);

    CirclePath(cr, cx, cy, r + 0.2);
    OutlineFill(cr, look.dark, look.dark, 0.7);
    FillLitCircle(cr, cx, cy, r - 0.4, Shade(look.base, 1.0 + 0.55 * glow), Shade(look.base, glow),
                  Shade(look.base, 0.55 * glow));

    // the sweeping shine, clipped to the orb
    cairo_save(cr);
    CirclePath(cr, cx, cy, r - 0.4);
    cairo_clip(cr);
    double u = -13.0 + frame * 4.0;   // off the orb at frame 0 and from frame 6 on
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Pi / 5);
    cairo_translate(cr, u, 0);
    cairo_rectangle(cr, -1.6, -14, 3.2, 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, 2.6, -14, 1.2, 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    // the symbol
    if (kind == 0) BombSymbol(cr, cx, cy, frame);
    if (kind == 1) GhostSymbol(cr, cx, cy + 0.3, look.dark);
    if (kind == 2) SkullSymbol(cr, cx, cy, look.dark);

    // specular highlight
    cairo_save(cr);
    cairo_translate(cr, cx - 4.6, cy - 4.8);
    cairo_rotate(cr, -Pi / 4);
    EllipsePath(cr, 0, 0, 2.3, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);

    // the glint, frames 6 to 9
    double s = frame >= 5 ? std::sin(Pi * (frame - 5) / 5.0) : 0.0;
    Twinkle(cr, cx + 6.3, cy - 6.0, 4.2 * s, Rgb(255, 255, 235));
}

void MakeBonuses()
{
    Canvas c = NewPictureCanvas(PicBonuses);
    for (int kind = 0; kind < 3; ++kind)
        for (int f = 0; f < 10; ++f)
            InFrame(c, f * Tile, kind * Tile, Tile, Tile, [&](cairo_t* cr) { DrawBonus(cr, kind, f); });
    SavePicture(PicBonuses, c);
    FreeCanvas(c);
}

// The shadow under a bonus; the game draws it half-transparent 10 pixels
// lower, so the oval lands under the orb at the bottom of the tile.
void MakeBonusShadow()
{
    Canvas c = NewPictureCanvas(PicBonusShadow);
    EllipsePath(c.cr, 12.5, 12.5, 10.0, 4.0);
    SetColour(c.cr, Rgb(16, 14, 12));
    cairo_fill(c.cr);
    SavePicture(PicBonusShadow, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Status bars over a player's head

// The bar's frame, its trough, and the fill, which keeps a one-pixel dark
// margin inside the trough. Whole-pixel edges keep the thresholded
// outlines straight.
constexpr double BarX = 0, BarY = 4, BarW = 75, BarH = 17;
constexpr double TroughX = 3, TroughY = 7, TroughW = 69, TroughH = 11;
constexpr double FillX = 4, FillY = 8, FillW = 67, FillH = 9;

void MakeBarBackground()
{
    Canvas c = NewPictureCanvas(PicBarBack);
    cairo_t* cr = c.cr;
    // dark outer edge
    RoundedRect(cr, BarX, BarY, BarW, BarH, BarH / 2);
    SetColour(cr, Rgb(24, 20, 28));
    cairo_fill(cr);
    // light metal rim, lit from above
    RoundedRect(cr, BarX + 1, BarY + 1, BarW - 2, BarH - 2, (BarH - 2) / 2);
    SetLinearGradient(cr, 0, BarY, 0, BarY + BarH,
                      {{0.0, Opaque(0.97, 0.96, 0.90)}, {0.45, Opaque(0.78, 0.76, 0.73)}, {1.0, Opaque(0.50, 0.48, 0.50)}});
    cairo_fill(cr);
    // the trough, darker at the top where the rim shades it
    RoundedRect(cr, TroughX, TroughY, TroughW, TroughH, TroughH / 2);
    SetLinearGradient(cr, 0, TroughY, 0, TroughY + TroughH,
                      {{0.0, Opaque(0.04, 0.03, 0.06)}, {0.6, Opaque(0.12, 0.11, 0.15)}, {1.0, Opaque(0.22, 0.21, 0.26)}});
    cairo_fill(cr);
    SavePicture(PicBarBack, c);
    FreeCanvas(c);
}

// One frame of a bar fill: a glossy tube with slanted stripes that crawl to
// the right (one stripe period in ten frames) and a few sparkles riding
// along, so the pattern loops and looks the same wherever the bar is cut.
void DrawBarFill(cairo_t* cr, int kind, int frame)
{
    Colour base = BonusLooks[kind].base;
    // the opaque tube, with a dark edge of its own colour
    RoundedRect(cr, FillX, FillY, FillW, FillH, FillH / 2);
    SetColour(cr, Shade(base, 0.38));
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, FillX + 1, FillY + 1, FillW - 2, FillH - 2, (FillH - 2) / 2);
    cairo_clip(cr);
    FillVerticalGradient(cr, 0, FillY + 1, 75, FillH - 2, Shade(base, 1.4), Shade(base, 0.62));
    // stripes
    const double period = 10;
    double shift = frame * period / 10;
    for (double x = -20 + shift; x < 90; x += period) {
        cairo_move_to(cr, x, FillY + FillH);
        cairo_line_to(cr, x + 4, FillY + FillH);
        cairo_line_to(cr, x + 4 + FillH * 0.8, FillY);
        cairo_line_to(cr, x + FillH * 0.8, FillY);
        cairo_close_path(cr);
    }
    SetColour(cr, Rgb(255, 255, 255, 0.28));
    cairo_fill(cr);
    // gloss along the top
    RoundedRect(cr, FillX + 3, FillY + 2, FillW - 6, 1.6, 0.8);
    SetColour(cr, Rgb(255, 255, 255, 0.6));
    cairo_fill(cr);
    // sparkles: 25 px apart, moving 2.5 px a frame
    for (int i = 0; i < 4; ++i) {
        double x = FillX + 6 + i * 25 + frame * 2.5;
        if (x > FillX + FillW - 3) x -= 100;
        if (x < FillX + 3) continue;
        double size = 2.4 + 0.8 * std::sin(2 * Pi * (frame / 10.0 + i * 0.37));
        Twinkle(cr, x, FillY + 3.5 + (i % 2), size, Rgb(255, 255, 240));
    }
    cairo_restore(cr);
}

void MakeBarFill()
{
    Canvas c = NewPictureCanvas(PicBars);
    for (int kind = 0; kind < 3; ++kind)
        for (int f = 0; f < 10; ++f)
            InFrame(c, f * 75, kind * 25, 75, 25, [&](cairo_t* cr) { DrawBarFill(cr, kind, f); });
    SavePicture(PicBars, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The bomb of the bomb trail, lying on its tile

void MakeBombMark()
{
    Canvas c = NewCanvas(Tile, Tile);
    cairo_t* cr = c.cr;
    double cx = 11.0, cy = 15.0, r = 7.2;
    // flat shadow on the floor, thrown to the bottom-right
    EllipsePath(cr, cx + 1.8, cy + 5.9, 8.6, 2.5);
    SetColour(cr, Rgb(30, 26, 22));
    cairo_fill(cr);
    // fuse
    cairo_move_to(cr, cx + 4.2, cy - 5.6);
    cairo_curve_to(cr, cx + 5.2, cy - 9.0, cx + 8.8, cy - 7.4, cx + 9.4, cy - 11.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb(30, 20, 12));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    SetColour(cr, Rgb(170, 130, 80));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // body
    CirclePath(cr, cx, cy, r);
    SetColour(cr, Rgb(10, 10, 14));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    cairo_new_path(cr);
    FillLitCircle(cr, cx, cy, r, Rgb(110, 110, 130), Rgb(44, 44, 54), Rgb(16, 16, 20));
    // neck
    cairo_save(cr);
    cairo_translate(cr, cx + 4.3, cy - 5.0);
    cairo_rotate(cr, Pi / 4);
    RoundedRect(cr, -2.4, -1.6, 4.8, 3.2, 0.6);
    OutlineFill(cr, Rgb(120, 122, 134), Rgb(10, 10, 14), 0.6);
    cairo_restore(cr);
    // shine
    cairo_save(cr);
    cairo_translate(cr, cx - 3.0, cy - 3.2);
    cairo_rotate(cr, -Pi / 4);
    EllipsePath(cr, 0, 0, 2.2, 1.2);
    SetColour(cr, Rgb(225, 228, 240));
    cairo_fill(cr);
    cairo_restore(cr);
    // spark
    double sx = cx + 9.5, sy = cy - 11.4;
    StarPath(cr, sx, sy, 3.1, 1.3, 6, 0.2);
    OutlineFill(cr, Rgb(255, 150, 20), Rgb(150, 40, 0), 0.5);
    StarPath(cr, sx, sy, 1.9, 0.9, 6, 0.7);
    SetColour(cr, Rgb(255, 236, 90));
    cairo_fill(cr);
    CirclePath(cr, sx, sy, 0.9);
    SetColour(cr, Rgb(255, 255, 230));
    cairo_fill(cr);
    SavePicture(PicBomb, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The explosion of one tile: 14 frames of 96 x 96, the tile at (36, 33)

constexpr double ExCx = 48.5, ExCy = 45.5;

// A lumpy cloud: a middle ball and a ring of lobes, fixed for the whole
// animation so the fireball and the smoke keep their shape as they change.
struct Lobe {
    double angle, dist, radius;
};

std::vector<Lobe> MakeLobes(uint64_t seed, int count)
{
    ArtRandom rnd(seed);
    std::vector<Lobe> lobes;
    for (int i = 0; i < count; ++i)
        lobes.push_back({2 * Pi * (i + rnd.Range(-0.2, 0.2)) / count, rnd.Range(0.48, 0.62), rnd.Range(0.40, 0.52)});
    return lobes;
}

// The cloud's path at size `size` (its outer radius is about that).
void CloudPath(cairo_t* cr, const std::vector<Lobe>& lobes, double cx, double cy, double size, double squash = 1.0)
{
    CirclePath(cr, cx, cy, size * 0.62);
    for (const Lobe& l : lobes)
        CirclePath(cr, cx + std::cos(l.angle) * l.dist * size, cy + std::sin(l.angle) * l.dist * size * squash,
                   l.radius * size);
}

struct Puff {
    double angle, dist, radius, rise, drift, life;   // life: the share of the smoke's time it lasts
};

// One explosion frame's look.
struct BlastStep {
    double fire;    // fireball size, 0 = none
    double heat;    // 1 = white hot, 0 = dull red
    double smoke;   // how far the smoke has gone: 0 = none yet, 1 = gone
    double rays;    // length of the flash rays, 0 = none
};

const BlastStep BlastSteps[14] = {
    {14, 1.00, 0.00, 28},   // flash
    {24, 1.00, 0.00, 38},
    {32, 1.00, 0.00, 24},
    {37, 0.95, 0.00, 0},
    {40, 0.85, 0.00, 0},   // peak
    {40, 0.70, 0.05, 0},
    {33, 0.52, 0.14, 0},
    {25, 0.38, 0.24, 0},
    {17, 0.24, 0.35, 0},
    {10, 0.12, 0.46, 0},
    {4, 0.05, 0.58, 0},
    {0, 0.00, 0.70, 0},
    {0, 0.00, 0.82, 0},
    {0, 0.00, 0.93, 0},
};

void DrawFireball(cairo_t* cr, const std::vector<Lobe>& lobes, double size, double heat)
{
    if (size <= 0) return;
    double cy = ExCy - (1 - heat) * 4;   // the fire rises a little as it burns out
    const Colour outline = Rgb(92, 18, 8);
    Colour red = Mix(Rgb(150, 30, 16), Rgb(218, 44, 18), heat);
    Colour orange = Mix(Rgb(214, 82, 20), Rgb(252, 138, 24), heat);
    Colour yellow = Rgb(255, 222, 64);
    Colour white = Rgb(255, 252, 220);
    CloudPath(cr, lobes, ExCx, cy, size);
    OutlineFill(cr, red, outline, 1.6);
    CloudPath(cr, lobes, ExCx - size * 0.04, cy - size * 0.05, size * (0.60 + 0.18 * heat));
    SetColour(cr, orange);
    cairo_fill(cr);
    if (heat > 0.15) {
        CloudPath(cr, lobes, ExCx - size * 0.06, cy - size * 0.08, size * 0.62 * heat);
        SetColour(cr, yellow);
        cairo_fill(cr);
    }
    if (heat > 0.5) {
        CloudPath(cr, lobes, ExCx - size * 0.08, cy - size * 0.1, size * 0.38 * (heat - 0.3) / 0.7);
        SetColour(cr, white);
        cairo_fill(cr);
    }
}

// The burst of rays of the first frames.
void DrawFlashRays(cairo_t* cr, double length, double core)
{
    if (length <= 0) return;
    StarPath(cr, ExCx, ExCy, length, core * 0.8, 12, 0.13);
    OutlineFill(cr, Rgb(255, 196, 40), Rgb(150, 50, 10), 1.3);
    StarPath(cr, ExCx, ExCy, length * 0.72, core * 0.6, 12, 0.13);
    SetColour(cr, Rgb(255, 246, 170));
    cairo_fill(cr);
}

// Smoke: grey puffs that roll outward, rise and shrink until they are wisps.
void DrawSmoke(cairo_t* cr, const std::vector<Puff>& puffs, double t)
{
    if (t <= 0 || t >= 1) return;
    struct P {
        double x, y, r;
    };
    std::vector<P> at;
    for (const Puff& p : puffs) {
        double age = t / p.life;
        if (age >= 1) continue;
        double d = p.dist * (0.8 + 0.3 * t) * 40;
        double r = p.radius * 40 * std::pow(1.0 - age, 0.6) * (1 - 0.3 * t);
        if (r < 1.5) continue;
        at.push_back({ExCx + std::cos(p.angle) * d + p.drift * t * 6,
                      ExCy + std::sin(p.angle) * d * 0.85 - p.rise * t * 16 - 2, r});
    }
    // one outline and body for all puffs, so overlapping puffs read as one
    // cloud; then a lit top-left and a shaded underside on each puff
    Colour dark = Mix(Rgb(70, 60, 58), Rgb(96, 90, 90), t);
    Colour mid = Mix(Rgb(110, 98, 92), Rgb(150, 146, 146), t);
    Colour light = Mix(Rgb(160, 150, 142), Rgb(200, 198, 198), t);
    for (const P& p : at) CirclePath(cr, p.x, p.y, p.r);
    OutlineFill(cr, mid, Rgb(36, 30, 30), 1.4);
    for (const P& p : at) CirclePath(cr, p.x - p.r * 0.12, p.y - p.r * 0.14, p.r * 0.74);
    SetColour(cr, light);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    for (const P& p : at) CirclePath(cr, p.x, p.y, p.r);
    cairo_clip(cr);
    for (const P& p : at) CirclePath(cr, p.x + p.r * 0.35, p.y + p.r * 0.55, p.r * 0.6);
    SetColour(cr, Mix(mid, dark, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

struct Ember {
    double angle, speed, size, life;
};

// Hot bits flying out of the blast and cooling from yellow to red.
void DrawEmbers(cairo_t* cr, const std::vector<Ember>& embers, int frame)
{
    if (frame < 3) return;
    double t = frame - 3;
    for (const Ember& e : embers) {
        if (t > e.life) continue;
        double d = 24 + e.speed * t;
        double x = ExCx + std::cos(e.angle) * d, y = ExCy + std::sin(e.angle) * d * 0.85 + 0.12 * t * t;
        double age = t / e.life;
        double r = e.size * (1 - 0.45 * age);
        Colour hot = Mix(Rgb(255, 236, 90), Rgb(230, 70, 20), age);
        CirclePath(cr, x, y, r);
        OutlineFill(cr, hot, Rgb(90, 20, 6), 0.8);
    }
}

void MakeExplosion()
{
    const int frames = 14, size = 96;
    std::vector<Lobe> lobes = MakeLobes(1201, 9);
    std::vector<Puff> puffs;
    {
        ArtRandom rnd(1202);
        // a ring of puffs round the edge and a few filling the middle
        for (int i = 0; i < 10; ++i)
            puffs.push_back({2 * Pi * (i + rnd.Range(-0.25, 0.25)) / 10, rnd.Range(0.55, 0.7), rnd.Range(0.32, 0.42),
                             rnd.Range(0.6, 1.2), rnd.Range(-1, 1), rnd.Range(0.62, 0.86)});
        for (int i = 0; i < 5; ++i)
            puffs.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 5, rnd.Range(0.12, 0.3), rnd.Range(0.36, 0.44),
                             rnd.Range(1.0, 1.4), rnd.Range(-0.5, 0.5), rnd.Range(0.8, 1.0)});
    }
    std::vector<Ember> embers;
    {
        ArtRandom rnd(1203);
        for (int i = 0; i < 14; ++i)
            embers.push_back({2 * Pi * (i + rnd.Range(0, 0.8)) / 14, rnd.Range(1.3, 1.9), rnd.Range(1.5, 2.4),
                              rnd.Range(4.5, 10.5)});
    }
    Canvas c = NewCanvas(frames * size, size);
    for (int f = 0; f < frames; ++f)
        InFrame(c, f * size, 0, size, size, [&](cairo_t* cr) {
            const BlastStep& s = BlastSteps[f];
            DrawFlashRays(cr, s.rays, s.fire);
            DrawSmoke(cr, puffs, s.smoke);
            DrawEmbers(cr, embers, f);   // under the fireball: they show once they fly out of it
            DrawFireball(cr, lobes, s.fire, s.heat);
        });
    SavePicture(PicExplosion, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Blood: a splat that bursts out of the dying actor and settles on the floor

constexpr double BloodCx = 42.5, BloodCy = 55.5;
constexpr double Squash = 0.78;   // the floor seen at a slight angle

struct Spike {
    double angle, length, width;
};
struct Drop {
    double angle, dist, size;
};

void MakeBlood()
{
    const int frames = 7, size = 100;
    // How far the splash has got in each frame, and how much it has settled.
    const double reach[frames] = {0.3, 0.58, 0.82, 0.95, 1.0, 1.0, 1.0};
    const double pool[frames] = {9, 13, 16, 18, 19, 19.8, 20.4};

    std::vector<Lobe> lobes;
    std::vector<Spike> spikes;
    std::vector<Drop> drops;
    {
        ArtRandom rnd(1302);
        for (int i = 0; i < 9; ++i)
            lobes.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 9, rnd.Range(0.4, 0.66), rnd.Range(0.3, 0.5)});
        for (int i = 0; i < 11; ++i)
            spikes.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 11, rnd.Range(24, 38), rnd.Range(2.2, 3.8)});
        for (int i = 0; i < 26; ++i)
            drops.push_back({2 * Pi * (i + rnd.Range(0, 1)) / 26, rnd.Range(20, 42), rnd.Range(0.9, 2.7)});
    }

    const Colour rim = Rgb(66, 0, 6);
    const Colour body = Rgb(156, 8, 18);
    const Colour bright = Rgb(206, 22, 30);
    const Colour gloss = Rgb(255, 196, 196);

    Canvas c = NewCanvas(frames * size, size);
    for (int f = 0; f < frames; ++f)
        InFrame(c, f * size, 0, size, size, [&](cairo_t* cr) {
            double k = reach[f];
            double settle = std::max(0.0, (f - 3) / 3.0);   // 0 while flying, 1 at the end
            auto px = [&](double a, double d) { return BloodCx + std::cos(a) * d; };
            auto py = [&](double a, double d) { return BloodCy + std::sin(a) * d * Squash; };
            // spikes and drops start at the pool's edge and fly out with it
            auto spikeLength = [&](const Spike& s) { return pool[f] + (s.length - 20) * k; };
            auto dropDistance = [&](const Drop& d) { return pool[f] * 0.8 + (d.dist - 16) * k; };

            // The splat's shape: the pool, the tapering spikes with a blob at
            // their tips, and the loose drops. Built as one path so one
            // outline goes round all of it.
            auto shape = [&](double grow) {
                double pr = pool[f] + grow;
                CloudPath(cr, lobes, BloodCx, BloodCy, pr, Squash);
                for (const Spike& s : spikes) {
                    double len = spikeLength(s);
                    double w = s.width * (1 - 0.25 * settle) + grow;
                    double nx = -std::sin(s.angle), ny = std::cos(s.angle) * Squash;
                    double bx = px(s.angle, pr * 0.5), by = py(s.angle, pr * 0.5);
                    double tx = px(s.angle, len), ty = py(s.angle, len);
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, bx + nx * w, by + ny * w);
                    cairo_line_to(cr, tx + nx * w * 0.35, ty + ny * w * 0.35);
                    cairo_line_to(cr, tx - nx * w * 0.35, ty - ny * w * 0.35);
                    cairo_line_to(cr, bx - nx * w, by - ny * w);
                    cairo_close_path(cr);
                    EllipsePath(cr, tx, ty, w * 0.75, w * 0.75 * Squash);
                }
                for (const Drop& d : drops) {
                    double dist = dropDistance(d);
                    double x = px(d.angle, dist), y = py(d.angle, dist);
                    double r = d.size * (1 + 0.2 * settle) + grow * 0.6;
                    if (f < 3) {
                        // still flying: a streak pointing back at the middle
                        double tail = (1 - k) * 10 + 2;
                        double bx = px(d.angle, dist - tail), by = py(d.angle, dist - tail);
                        double nx = -std::sin(d.angle) * r * 0.7, ny = std::cos(d.angle) * Squash * r * 0.7;
                        cairo_new_sub_path(cr);
                        cairo_move_to(cr, x + nx, y + ny);
                        cairo_line_to(cr, bx, by);
                        cairo_line_to(cr, x - nx, y - ny);
                        cairo_close_path(cr);
                    }
                    EllipsePath(cr, x, y, r, r * (f < 3 ? 1.0 : Squash));
                }
            };

            shape(0);
            OutlineFill(cr, body, rim, 1.1);

            // brighter, wetter middle
            CloudPath(cr, lobes, BloodCx - 1.2, BloodCy - 1.2, pool[f] * 0.72, Squash);
            SetColour(cr, bright);
            cairo_fill(cr);
            // glossy highlights: a curved streak along the pool's lit edge,
            // a dot beside it, and a spot on the bigger drops
            double pr = pool[f];
            cairo_save(cr);
            cairo_translate(cr, BloodCx - 1.2, BloodCy - 1.2);
            cairo_scale(cr, 1, Squash);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, pr * 0.5, Pi * 1.08, Pi * 1.42);
            cairo_restore(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, std::max(1.6, pr * 0.12));
            SetColour(cr, gloss);
            cairo_stroke(cr);
            CirclePath(cr, BloodCx + pr * 0.02, BloodCy - pr * 0.46, std::max(0.9, pr * 0.07));
            cairo_fill(cr);
            for (const Drop& d : drops) {
                if (d.size < 1.7 || f < 3 || d.dist < 24) continue;
                double dist = dropDistance(d);
                double r = d.size * (1 + 0.2 * settle);
                CirclePath(cr, px(d.angle, dist) - r * 0.35, py(d.angle, dist) - r * 0.35, r * 0.32);
                SetColour(cr, gloss);
                cairo_fill(cr);
            }
            for (const Spike& s : spikes) {
                if (f < 2) break;
                double len = spikeLength(s);
                double w = s.width * (1 - 0.25 * settle);
                CirclePath(cr, px(s.angle, len) - w * 0.25, py(s.angle, len) - w * 0.25, w * 0.22);
                SetColour(cr, Mix(gloss, bright, 0.3));
                cairo_fill(cr);
            }
        });
    SavePicture(PicBlood, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Paralysis: stars circling above the head, with little blue sparks

void MakeParalysed()
{
    Canvas c = NewPictureCanvas(PicParalysed);
    cairo_t* cr = c.cr;
    const double cx = 12.5, cy = 13.0, rx = 8.4, ry = 4.0;
    const Colour starFill = Rgb(255, 222, 40), starRim = Rgb(120, 66, 0);

    // the orbit: a thin light ring, its back half drawn first
    auto orbit = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, Rgb(120, 80, 0));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke_preserve(cr);
        SetColour(cr, Rgb(255, 240, 150));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    };
    const double angles[3] = {Pi * 0.5, Pi * (0.5 + 2.0 / 3), Pi * (0.5 + 4.0 / 3)};
    auto star = [&](double a) {
        double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        double depth = (std::sin(a) + 1) / 2;   // 1 at the front
        double r = 3.6 + 1.6 * depth;
        StarPath(cr, x, y, r, r * 0.45, 5, 0.15);
        OutlineFill(cr, Mix(Rgb(230, 180, 30), starFill, depth), starRim, 0.8);
        StarPath(cr, x - r * 0.12, y - r * 0.12, r * 0.45, r * 0.22, 5, 0.15);
        SetColour(cr, Rgb(255, 250, 200));
        cairo_fill(cr);
    };
    orbit(Pi, 2 * Pi);
    for (double a : angles)
        if (std::sin(a) < 0) star(a);
    orbit(0, Pi);
    for (double a : angles)
        if (std::sin(a) >= 0) star(a);

    // electric zig-zags at both sides, lower down, beside the head
    auto bolt = [&](double x, double y, double dir) {
        static const double shape[7][2] = {{0, 0}, {3.6, 0}, {2.2, 3.6}, {4.8, 3.6}, {0.6, 10.5}, {1.6, 5.6}, {-0.6, 5.6}};
        cairo_new_sub_path(cr);
        for (const auto& pt : shape) cairo_line_to(cr, x + pt[0] * dir, y + pt[1]);
        cairo_close_path(cr);
        OutlineFill(cr, Rgb(150, 225, 255), Rgb(16, 30, 96), 0.8);
        cairo_move_to(cr, x + 1.0 * dir, y + 0.8);
        cairo_line_to(cr, x + 0.3 * dir, y + 4.4);
        SetColour(cr, Rgb(255, 255, 255));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    };
    bolt(1.8, 23.0, 1);
    bolt(23.2, 26.0, -1);
    SavePicture(PicParalysed, c);
    FreeCanvas(c);
}

}  // namespace

void MakeEffects()
{
    MakeBonuses();
    MakeBonusShadow();
    MakeBarBackground();
    MakeBarFill();
    MakeBombMark();
    MakeExplosion();
    MakeBlood();
    MakeParalysed();
}
