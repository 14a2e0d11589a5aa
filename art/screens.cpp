// screens.cpp -- menus, screens, the digit strip and the cursor: the main
// menu, the game menu with its highlighted items, credits and help, the
// two-player settings screen with its frames and map thumbnails, the screen
// between the two days, the game-over panel and the winner banner.
#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Palette of the screens: warm sand, wood and a dark brown ink.

const Colour Ink = Rgb(38, 24, 16);          // outlines
const Colour Cream = Rgb(255, 244, 214);     // light text
const Colour Gold = Rgb(255, 204, 92);       // titles, highlights
const Colour GoldDeep = Rgb(226, 138, 40);
const Colour SandLight = Rgb(242, 214, 156);
const Colour SandDark = Rgb(214, 168, 104);

// ---------------------------------------------------------------------------
// Text

struct TextStyle {
    double size = 20;
    bool bold = true;
    bool condensed = false;
    Colour top = Cream;          // fill at the cap line
    Colour bottom = Cream;       // fill at the baseline
    double outline = 0;          // dark rim width
    Colour rim = Ink;
    double shadow = 0;           // drop shadow offset (down-right, away from the light)
    double shadowAlpha = 0.5;
};

double Advance(cairo_t* cr, const char* t, const TextStyle& s)
{
    SelectFont(cr, s.size, s.bold, s.condensed);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t, &e);
    return e.x_advance;
}

// Shrinks the style until the text fits into maxWidth.
TextStyle Fit(cairo_t* cr, const char* t, TextStyle s, double maxWidth)
{
    while (s.size > 6 && Advance(cr, t, s) + 2 * s.outline > maxWidth) s.size -= 0.5;
    return s;
}

// Text with shadow, dark rim and a top-to-bottom gradient fill; anchored at
// its left end on the baseline.
void Text(cairo_t* cr, const char* t, double x, double y, const TextStyle& s)
{
    cairo_save(cr);
    SelectFont(cr, s.size, s.bold, s.condensed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.shadow > 0) {
        cairo_move_to(cr, x + s.shadow, y + s.shadow * 1.2);
        cairo_text_path(cr, t);
        cairo_set_source_rgba(cr, 0, 0, 0, s.shadowAlpha);
        if (s.outline > 0) {
            cairo_set_line_width(cr, s.outline * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, t);
    if (s.outline > 0) {
        SetColour(cr, s.rim);
        cairo_set_line_width(cr, s.outline * 2);
        cairo_stroke_preserve(cr);
    }
    SetLinearGradient(cr, 0, y - s.size * 0.75, 0, y, {{0, s.top}, {1, s.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void TextCentred(cairo_t* cr, const char* t, double cx, double y, const TextStyle& s)
{
    Text(cr, t, cx - Advance(cr, t, s) / 2, y, s);
}

TextStyle Body(double size, Colour c = Cream, bool bold = false)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.top = s.bottom = c;
    s.shadow = 1.5;
    s.shadowAlpha = 0.6;
    return s;
}

TextStyle Title(double size)
{
    TextStyle s;
    s.size = size;
    s.top = Rgb(255, 240, 170);
    s.bottom = GoldDeep;
    s.outline = std::max(2.0, size / 16);
    s.shadow = std::max(2.0, size / 18);
    return s;
}

// ---------------------------------------------------------------------------
// Shapes

// The kit's outline, in ink unless told otherwise.
void Outline(cairo_t* cr, double width) { ::Outline(cr, width, Ink); }
using ::Outline;

// A soft round light: colour in the middle fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Colour c)
{
    SetRadialGradient(cr, cx, cy, 0, cx, cy, r, {{0, c}, {1, {c.r, c.g, c.b, 0}}});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A glossy ball lit from the top-left (the bonus colours on the help screen).
void Ball(cairo_t* cr, double cx, double cy, double r, Colour c)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Colour hi = Shade(c, 1.6), lo = Shade(c, 0.55);
    SetRadialGradient(cr, cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r,
                      {{0, Opaque(hi)}, {0.5, Opaque(c)}, {1, Opaque(lo)}});
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    cairo_new_path(cr);
    EllipsePath(cr, cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
}

// A key cap with its label, centred vertically on cy; returns its width.
double KeyCap(cairo_t* cr, const char* label, double x, double cy, double size)
{
    TextStyle s = Body(size, Ink, true);
    s.shadow = 0;
    double tw = Advance(cr, label, s);
    double w = std::max(tw + size * 0.9, size * 1.7), h = size * 1.5;
    RoundedRect(cr, x, cy - h / 2, w, h, size * 0.3);
    FillGradient(cr, cy - h / 2, cy + h / 2, Rgb(252, 246, 232), Rgb(196, 184, 160));
    Outline(cr, 1.6);
    cairo_new_path(cr);
    Text(cr, label, x + (w - tw) / 2, cy + size * 0.36, s);
    return w;
}

// A small triangle marker pointing right (dir = 1) or left (dir = -1).
void Marker(cairo_t* cr, double x, double cy, double size, int dir, Colour c)
{
    cairo_move_to(cr, x, cy - size);
    cairo_line_to(cr, x + dir * size * 1.2, cy);
    cairo_line_to(cr, x, cy + size);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_new_path(cr);
}

// ---------------------------------------------------------------------------
// Creatures in silhouette, for the title scenes

// A sitting cat seen from the side, facing left; (x, y) is where it sits.
void CatSilhouette(cairo_t* cr, double x, double y, double s, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    // body: chest in front, a round haunch behind
    cairo_move_to(cr, -12, 0);
    cairo_curve_to(cr, -14, -10, -13, -22, -8, -30);
    cairo_line_to(cr, 2, -28);
    cairo_curve_to(cr, 10, -22, 16, -12, 15, 0);
    cairo_close_path(cr);
    EllipsePath(cr, 8, -8, 9, 8);          // haunch
    EllipsePath(cr, -7, -35, 9, 8);        // head
    cairo_move_to(cr, -15, -38);           // ears
    cairo_line_to(cr, -14, -50);
    cairo_line_to(cr, -8, -42);
    cairo_close_path(cr);
    cairo_move_to(cr, -5, -42);
    cairo_line_to(cr, 1, -50);
    cairo_line_to(cr, 1.5, -37);
    cairo_close_path(cr);
    EllipsePath(cr, -14, -32, 4, 3);       // muzzle
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_move_to(cr, 14, -2);             // tail along the ground, curling up
    cairo_curve_to(cr, 24, 0, 30, -4, 29, -14);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A crow in flight, wings up; centred on (x, y).
void CrowFlying(cairo_t* cr, double x, double y, double s, Colour c, double flap = 1.0)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 0, 11, 4.5);        // body
    EllipsePath(cr, -11, -1.5, 4.5, 4);    // head
    cairo_move_to(cr, -15, -2.5);          // beak
    cairo_line_to(cr, -21, 0);
    cairo_line_to(cr, -14.5, 1);
    cairo_close_path(cr);
    cairo_move_to(cr, 9, -1);              // tail
    cairo_line_to(cr, 19, -4);
    cairo_line_to(cr, 19, 4);
    cairo_line_to(cr, 9, 2);
    cairo_close_path(cr);
    cairo_move_to(cr, -5, -2);             // wings
    cairo_curve_to(cr, -8, -14 * flap, -16, -18 * flap, -24, -20 * flap);
    cairo_curve_to(cr, -12, -12 * flap, -4, -8 * flap, 3, -2);
    cairo_close_path(cr);
    cairo_move_to(cr, -2, -2);
    cairo_curve_to(cr, 4, -14 * flap, 12, -20 * flap, 20, -22 * flap);
    cairo_curve_to(cr, 12, -12 * flap, 8, -6 * flap, 5, -1);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A crow sitting, facing left; (x, y) is where its feet touch.
void CrowSitting(cairo_t* cr, double x, double y, double s, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    EllipsePath(cr, 1, -10, 8, 9);         // body
    EllipsePath(cr, -5, -21, 5.5, 5.5);    // head
    cairo_move_to(cr, -9, -23);            // beak
    cairo_line_to(cr, -17, -19);
    cairo_line_to(cr, -9, -18);
    cairo_close_path(cr);
    cairo_move_to(cr, 5, -6);              // tail
    cairo_line_to(cr, 16, 2);
    cairo_line_to(cr, 9, -11);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -1, -2);
    cairo_line_to(cr, -2, 0);
    cairo_move_to(cr, 3, -2);
    cairo_line_to(cr, 3, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Textures

// Sand: the colour gradient plus grains and wind ripples.
void Sand(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom, uint64_t seed,
          double grainScale = 1.0)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    FillVerticalGradient(cr, x, y, w, h, top, bottom);
    ArtRandom rnd(seed);
    // ripples: long soft arcs, a light crest over a dark trough
    int ripples = int(w * h / 9000);
    for (int i = 0; i < ripples; ++i) {
        double rx = rnd.Range(x - 40, x + w), ry = rnd.Range(y + 10, y + h);
        double len = rnd.Range(60, 160) * (0.5 + (ry - y) / h);
        double bend = rnd.Range(3, 8);
        cairo_set_line_width(cr, 2.0 * grainScale);
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + len * 0.3, ry - bend, rx + len * 0.7, ry - bend, rx + len, ry);
        cairo_set_source_rgba(cr, 0.45, 0.28, 0.10, 0.10);
        cairo_stroke(cr);
        cairo_move_to(cr, rx, ry - 2);
        cairo_curve_to(cr, rx + len * 0.3, ry - bend - 2, rx + len * 0.7, ry - bend - 2, rx + len, ry - 2);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.14);
        cairo_stroke(cr);
    }
    // grains
    int grains = int(w * h / 60);
    for (int i = 0; i < grains; ++i) {
        double gx = rnd.Range(x, x + w), gy = rnd.Range(y, y + h);
        double d = rnd.Unit();
        if (d < 0.5)
            cairo_set_source_rgba(cr, 0.42, 0.26, 0.10, 0.18 + d * 0.2);
        else
            cairo_set_source_rgba(cr, 1, 0.96, 0.84, 0.12 + (d - 0.5) * 0.3);
        double sz = grainScale * (1 + (rnd.Unit() < 0.15));
        cairo_rectangle(cr, gx, gy, sz, sz);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Wood grain over a filled path-free rectangle: thin wavy darker lines.
void WoodGrain(cairo_t* cr, double x, double y, double w, double h, uint64_t seed, double alpha)
{
    ArtRandom rnd(seed);
    cairo_set_line_width(cr, 1);
    int lines = std::max(2, int(h / 5));
    for (int i = 0; i < lines; ++i) {
        double gy = y + (i + rnd.Range(0.2, 0.8)) * h / lines;
        double amp = rnd.Range(0.4, 1.6), ph = rnd.Range(0, 6.28), wl = rnd.Range(30, 70);
        cairo_move_to(cr, x, gy);
        for (double gx = x; gx <= x + w; gx += 4) cairo_line_to(cr, gx, gy + amp * std::sin(ph + gx / wl * 6.28));
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, alpha * rnd.Range(0.6, 1.2));
        cairo_stroke(cr);
    }
    // a knot now and then
    if (w > 60 && rnd.Unit() < 0.6) {
        double kx = rnd.Range(x + 15, x + w - 15), ky = rnd.Range(y + h * 0.3, y + h * 0.7);
        EllipsePath(cr, kx, ky, 4, 2);
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, alpha * 1.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// One wooden board with a dark rim, grain and a light top-left edge.
void Board(cairo_t* cr, double x, double y, double w, double h, double r, Colour base, uint64_t seed)
{
    RoundedRect(cr, x, y, w, h, r);
    FillGradient(cr, y, y + h, Shade(base, 1.18), Shade(base, 0.78));
    cairo_save(cr);
    cairo_clip(cr);
    WoodGrain(cr, x, y, w, h, seed, 0.22);
    cairo_restore(cr);
    // light on the top and left edges
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2.5, y + h - r);
    cairo_line_to(cr, x + 2.5, y + r);
    cairo_arc(cr, x + r, y + r, r - 2.5, M_PI, 3 * M_PI / 2);
    cairo_line_to(cr, x + w - r, y + 2.5);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, x, y, w, h, r);
    Outline(cr, 2.2);
    cairo_new_path(cr);
}

void Nail(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
    SetColour(cr, Rgb(120, 110, 100));
    cairo_fill_preserve(cr);
    Outline(cr, 1);
    cairo_new_path(cr);
    cairo_arc(cr, x - 0.6, y - 0.6, 0.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// The garden behind the house, as the game menu shows it: the sun over the
// meadows, the red barn up on the hill where the second day waits with its
// crows, the garden's board fence with a cat on it, and the lawn of the
// first day with a sand path to the signpost.

constexpr double WallTop = 212, WallBottom = 292;   // the top and the foot of the fence

// The red barn up on the hill in daylight, its loft door open and dark:
// the crows' home.
void DayLoft(cairo_t* cr, double lx, double ly)
{
    cairo_rectangle(cr, lx - 10, ly - 12, 20, 22);
    SetColour(cr, Rgb(34, 16, 16));
    cairo_fill_preserve(cr);
    Outline(cr, 2, Rgb(236, 226, 210));
    cairo_new_path(cr);
    CrowSitting(cr, lx + 1, ly + 10, 0.6, Rgb(12, 8, 10));
}

const BarnLook DayBarn = {
    0.42, Rgb(200, 70, 50), Rgb(150, 44, 34),          // roof, walls
    8, 9, 1.2, {0.25, 0.05, 0.05, 0.4},                // board seams
    {0, 0, 0.1, 0.2}, {1, 0.9, 0.7, 0.15},             // the sun from the right
    Rgb(60, 24, 20), 2.5,                              // outline
    8, 4, 6, 7, Rgb(70, 60, 64),                       // roof's edge, white trim
    0.44, 0.4, Rgb(130, 38, 30), 2,                    // big door
    3, Rgb(236, 226, 210), 2.2,                        // its cross
};

// A flower on a stem, its head at (x, y).
void Flower(cairo_t* cr, double x, double y, double stem, Colour petal)
{
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 1, y + stem);
    SetColour(cr, Rgb(60, 120, 46));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + std::cos(a) * 3, y + std::sin(a) * 3, 2.6, 0, 2 * M_PI);
    }
    SetColour(cr, petal);
    cairo_fill_preserve(cr);
    Outline(cr, 0.8, Shade(petal, 0.5));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    SetColour(cr, Rgb(250, 220, 80));
    cairo_fill(cr);
}

// The footprints' and the path's line across the lawn to the signpost, t 0..1.
void PathPoint(double t, double& x, double& y)
{
    x = 170 + t * 470 + std::sin(t * 5) * 20;
    y = 590 - t * 60 - std::sin(t * 3.1) * 40;
}

void GardenScene(cairo_t* cr)
{
    FillVerticalGradient(cr, 0, 0, 800, WallTop, Rgb(86, 152, 224), Rgb(200, 228, 246));
    Glow(cr, 590, 56, 170, Rgb(255, 250, 215, 0.7));
    cairo_arc(cr, 590, 56, 32, 0, 2 * M_PI);
    SetColour(cr, Rgb(255, 250, 222));
    cairo_fill(cr);
    auto cloud = [&](double cx, double cy, double s) {
        for (int i = 0; i < 5; ++i) {
            double ox = (i - 2) * 16 * s, oy = (i == 1 || i == 3) ? -8 * s : (i == 2 ? -14 * s : 0);
            cairo_arc(cr, cx + ox, cy + oy, (i == 2 ? 18 : 13) * s, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
        }
        SetColour(cr, Rgb(255, 255, 255, 0.8));
        cairo_fill(cr);
    };
    cloud(300, 56, 1.1);
    cloud(470, 112, 0.8);
    cloud(740, 40, 0.9);

    // the meadows: far hills, then the hill with the barn on the left
    cairo_move_to(cr, 0, 180);
    cairo_curve_to(cr, 160, 150, 300, 196, 440, 176);
    cairo_curve_to(cr, 560, 160, 680, 190, 800, 168);
    cairo_line_to(cr, 800, WallTop + 5);
    cairo_line_to(cr, 0, WallTop + 5);
    cairo_close_path(cr);
    FillGradient(cr, 150, WallTop, Rgb(150, 196, 150), Rgb(120, 176, 110));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 168);
    cairo_curve_to(cr, 80, 156, 160, 170, 230, 200);
    cairo_curve_to(cr, 260, 210, 300, 214, 330, WallTop + 5);
    cairo_line_to(cr, 0, WallTop + 5);
    cairo_close_path(cr);
    FillGradient(cr, 156, WallTop, Rgb(140, 200, 96), Rgb(104, 170, 70));
    cairo_new_path(cr);
    Barn(cr, -34, WallTop - 4, 100, 96, DayBarn, 0.9, DayLoft);
    CrowFlying(cr, 34, 92, 0.55, Rgb(24, 20, 26), 0.9);
    CrowFlying(cr, 20, 60, 0.45, Rgb(24, 20, 26), 0.6);

    // the garden's board fence
    ArtRandom rnd(71);
    for (double x = -4; x < 800; x += 17) {
        double top = WallTop - 6 + rnd.Range(-1.5, 1.5);
        cairo_move_to(cr, x, WallBottom);
        cairo_line_to(cr, x, top + 5);
        cairo_line_to(cr, x + 7.5, top);
        cairo_line_to(cr, x + 15, top + 5);
        cairo_line_to(cr, x + 15, WallBottom);
        cairo_close_path(cr);
        FillGradient(cr, top, WallBottom, Mix(Rgb(196, 140, 88), Rgb(176, 120, 72), rnd.Unit()), Rgb(140, 92, 54));
        Outline(cr, 1.6, Rgb(84, 50, 30));
        cairo_new_path(cr);
        cairo_move_to(cr, x + 11.5, top + 6);
        cairo_line_to(cr, x + 11.5, WallBottom - 2);
        cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (double ry : {WallTop + 18, WallBottom - 22}) {
        cairo_rectangle(cr, 0, ry, 800, 9);
        FillGradient(cr, ry, ry + 9, Rgb(170, 116, 70), Rgb(120, 78, 46));
        Outline(cr, 1.4, Rgb(84, 50, 30));
        cairo_new_path(cr);
    }

    // the lawn, mown in stripes, with the fence's shadow at its foot
    FillVerticalGradient(cr, 0, WallBottom, 800, 600 - WallBottom, Rgb(124, 190, 70), Rgb(92, 158, 52));
    for (int k = -6; k < 20; k += 2) {
        double x0 = k * 60;
        cairo_move_to(cr, x0, 600);
        cairo_line_to(cr, x0 + 60, 600);
        cairo_line_to(cr, x0 + 160, WallBottom);
        cairo_line_to(cr, x0 + 100, WallBottom);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.07);
    cairo_fill(cr);
    for (int i = 0; i < 1400; ++i) {
        double x = rnd.Range(0, 800), y = rnd.Range(WallBottom + 4, 600);
        double len = 2 + (y - WallBottom) / 60;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.Range(-1.5, 1.5), y - len);
        cairo_set_source_rgba(cr, rnd.Unit() < 0.5 ? 0.75 : 0.2, rnd.Unit() < 0.5 ? 0.9 : 0.45, 0.3, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    FillVerticalGradient(cr, 0, WallBottom, 800, 22, Rgb(20, 50, 10, 0.35), Rgb(20, 50, 10, 0));

    // the sand path to the signpost
    cairo_new_path(cr);
    for (int k = -2; k <= 52; ++k) {
        double x, y;
        PathPoint(k / 50.0, x, y);
        if (k == -2) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 50);
    SetColour(cr, Rgb(90, 140, 50));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 44);
    SetColour(cr, SandDark);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 38);
    SetColour(cr, SandLight);
    cairo_stroke(cr);

    // flowers along the fence, bushes and daisies on the lawn
    const Colour petals[4] = {Rgb(240, 80, 90), Rgb(250, 200, 60), Rgb(250, 250, 245), Rgb(190, 110, 230)};
    for (double x = 6; x < 800; x += rnd.Range(10, 22)) {
        if (x > 600 && x < 740) continue;   // the signpost stands there
        Flower(cr, x, WallBottom - rnd.Range(2, 14), rnd.Range(10, 18), petals[int(rnd.Unit() * 4)]);
    }
    // the robotic mower at work, a fresh stripe behind it
    {
        double mx = 360, my = 430;
        cairo_rectangle(cr, mx + 30, my - 12, 210, 26);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 0.12);
        cairo_fill(cr);
        for (int i = 0; i < 16; ++i) {
            double gx = mx + 34 + rnd.Range(0, 16), gy = my + rnd.Range(-10, 6);
            cairo_move_to(cr, gx, gy);
            cairo_line_to(cr, gx + rnd.Range(2, 5), gy + rnd.Range(-3, 3));
            cairo_set_source_rgba(cr, 0.45, 0.75, 0.25, 0.9);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        cairo_save(cr);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, mx + 4, (my + 15) / 0.3, 34, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.05, 0.15, 0.02, 0.35);
        cairo_fill(cr);
        for (double wx : {mx - 18, mx + 20}) {
            cairo_arc(cr, wx, my + 10, 7, 0, 2 * M_PI);
            SetColour(cr, Rgb(40, 40, 44));
            cairo_fill_preserve(cr);
            Outline(cr, 1.5);
            cairo_new_path(cr);
        }
        cairo_move_to(cr, mx - 30, my + 10);
        cairo_curve_to(cr, mx - 30, my - 14, mx - 14, my - 18, mx, my - 18);
        cairo_curve_to(cr, mx + 18, my - 18, mx + 32, my - 12, mx + 32, my + 10);
        cairo_close_path(cr);
        FillGradient(cr, my - 18, my + 10, Rgb(255, 110, 90), Rgb(190, 24, 18));
        Outline(cr, 2.2);
        cairo_new_path(cr);
        cairo_rectangle(cr, mx - 27, my + 1, 56, 6);
        SetColour(cr, Rgb(250, 210, 40));
        cairo_fill(cr);
        for (double sx = mx - 27; sx < mx + 29; sx += 10) {
            cairo_move_to(cr, sx, my + 7);
            cairo_line_to(cr, sx + 5, my + 1);
            cairo_line_to(cr, sx + 9, my + 1);
            cairo_line_to(cr, sx + 4, my + 7);
            cairo_close_path(cr);
        }
        SetColour(cr, Rgb(30, 26, 24));
        cairo_fill(cr);
        cairo_arc(cr, mx - 16, my - 7, 4, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 250, 210));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
        cairo_new_path(cr);
        cairo_arc(cr, mx - 17, my - 7, 1.8, 0, 2 * M_PI);
        SetColour(cr, Rgb(50, 140, 230));
        cairo_fill(cr);
        cairo_move_to(cr, mx - 10, my - 14);
        cairo_curve_to(cr, mx - 2, my - 16, mx + 10, my - 16, mx + 18, my - 12);
        SetColour(cr, Rgb(255, 210, 200));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    RoundBush(cr, 70, 330, 34, 1);
    RoundBush(cr, 500, 320, 26, 2);
    RoundBush(cr, 40, 520, 40, 3);
    for (int i = 0; i < 70; ++i) {
        double x = rnd.Range(0, 600), y = rnd.Range(WallBottom + 30, 600);
        cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 255, 245, 0.9));
        cairo_fill(cr);
        cairo_arc(cr, x, y, 0.7, 0, 2 * M_PI);
        SetColour(cr, Rgb(240, 200, 40));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------
// Main menu: three items on black, one of them highlighted.

void MainMenu(int highlighted, PictureId id)
{
    const int W = Picture(id).width;
    Canvas c = NewPictureCanvas(id);
    cairo_t* cr = c.cr;
    FillAll(c, Rgb(0, 0, 0));
    const double cx = W / 2.0;

    // title with thin rules that fade out into the black
    TextStyle title = Title(40);
    TextCentred(cr, "Sammy", cx, 44, title);
    double tw = Advance(cr, "Sammy", title);
    for (int side = -1; side <= 1; side += 2) {
        double x0 = cx + side * (tw / 2 + 16), x1 = cx + side * (tw / 2 + 190);
        SetLinearGradient(cr, x0, 0, x1, 0, {{0, {Gold.r, Gold.g, Gold.b, 0.9}}, {1, {Gold.r, Gold.g, Gold.b, 0}}});
        cairo_rectangle(cr, std::min(x0, x1), 29, std::fabs(x1 - x0), 2);
        cairo_fill(cr);
        cairo_arc(cr, x0, 30, 3, 0, 2 * M_PI);
        SetColour(cr, Gold);
        cairo_fill(cr);
    }

    const char* items[3] = {"Jeden hráč", "Dva hráči", "Konec"};
    const double centre[3] = {90, 148, 206};
    for (int i = 0; i < 3; ++i) {
        double y = centre[i];
        TextStyle s;
        s.size = 38;
        if (i == highlighted) {
            // a warm bar with a soft halo, drawn whole and then faded out
            // into the black at both ends
            double bx0 = 30, bx1 = W - 30, bh = 48;
            cairo_push_group(cr);
            for (int k = 8; k >= 1; --k) {
                RoundedRect(cr, bx0, y - bh / 2 - k, bx1 - bx0, bh + 2 * k, bh / 2 + k);
                cairo_set_source_rgba(cr, 1, 0.45, 0.15, 0.06);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, bx0, y - bh / 2, bx1 - bx0, bh);
            SetLinearGradient(cr, 0, y - bh / 2, 0, y + bh / 2,
                              {{0, Opaque(1.0, 0.62, 0.25)}, {0.45, Opaque(0.88, 0.30, 0.10)}, {1, Opaque(0.55, 0.12, 0.05)}});
            cairo_fill(cr);
            // bright gold rules on the top and bottom edge
            cairo_rectangle(cr, bx0, y - bh / 2 - 1, bx1 - bx0, 2);
            cairo_rectangle(cr, bx0, y + bh / 2 - 1, bx1 - bx0, 2);
            cairo_set_source_rgb(cr, 1, 0.88, 0.5);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_pattern_t* fade =
                LinearGradient(bx0, 0, bx1, 0, {{0, {0, 0, 0, 0}}, {0.25, {0, 0, 0, 1}}, {0.75, {0, 0, 0, 1}}, {1, {0, 0, 0, 0}}});
            cairo_mask(cr, fade);
            cairo_pattern_destroy(fade);
            s.top = Rgb(255, 255, 240);
            s.bottom = Rgb(255, 222, 120);
            s.outline = 2.5;
            s.rim = Rgb(70, 14, 6);
            s.shadow = 2.5;
            double w = Advance(cr, items[i], s);
            Marker(cr, cx - w / 2 - 44, y, 10, 1, Gold);
            Marker(cr, cx + w / 2 + 44, y, 10, -1, Gold);
        } else {
            s.top = Rgb(214, 196, 160);
            s.bottom = Rgb(160, 138, 100);
            s.outline = 0;
            s.shadow = 0;
        }
        TextCentred(cr, items[i], cx, y + 13.5, s);
    }
    SavePicture(id, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The digit strip: ten 30 x 40 cells, light digits with a dark rim.

void Numbers()
{
    const int CellW = DigitWidth, CellH = DigitHeight;
    // Where a digit's ink may go inside its cell. The first 6 columns stay
    // clear: a number drawn in a highlight frame or right after a portrait
    // keeps clear of the ring, and the digits of a number stand apart.
    const double inkLeft = 6, inkRight = CellW - 1, inkTop = 2, inkBottom = CellH - 1;
    Canvas c = NewPictureCanvas(PicNumbers);
    cairo_t* cr = c.cr;
    // Find the size at which the tallest and widest digit fit with the rim
    // and the shadow (1 right, 1.5 down).
    const double rim = 2.6;
    double inkW = 0, inkH = 0;
    SelectFont(cr, 100, true, true);
    for (int d = 0; d < 10; ++d) {
        char t[2] = {char('0' + d), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        inkW = std::max(inkW, e.width);
        inkH = std::max(inkH, e.height);
    }
    double size = 100 * std::min((inkRight - inkLeft - 2 * rim - 1) / inkW, (inkBottom - inkTop - 2 * rim - 1.5) / inkH);
    SelectFont(cr, size, true, true);
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);
    double baseline = std::floor(inkTop + rim + zero.height + ((inkBottom - inkTop - 2 * rim - 1.5) - zero.height) / 2);
    for (int d = 0; d < 10; ++d) {
        char t[2] = {char('0' + d), 0};
        cairo_save(cr);
        cairo_rectangle(cr, d * CellW, 0, CellW, CellH);
        cairo_clip(cr);
        SelectFont(cr, size, true, true);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        double room = inkRight - inkLeft - 2 * rim - 1;
        double x = std::floor(d * CellW + inkLeft + rim + (room - e.width) / 2 - e.x_bearing);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // a harder shadow down-right, then the rim, then the fill
        cairo_move_to(cr, x + 1, baseline + 1.5);
        cairo_text_path(cr, t);
        SetColour(cr, Rgb(20, 12, 8));
        cairo_set_line_width(cr, rim * 2);
        cairo_stroke(cr);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, t);
        SetColour(cr, Rgb(40, 26, 18));
        cairo_set_line_width(cr, rim * 2);
        cairo_stroke_preserve(cr);
        FillGradient(cr, baseline - zero.height, baseline, Rgb(255, 255, 250), Rgb(250, 222, 160));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    SavePicture(PicNumbers, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The mouse arrow.

void Cursor()
{
    Canvas c = NewPictureCanvas(PicCursor);
    cairo_t* cr = c.cr;
    cairo_translate(cr, 3, 2);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 5.5, 17);
    cairo_line_to(cr, 9.5, 26);
    cairo_line_to(cr, 13.5, 24.5);
    cairo_line_to(cr, 9.5, 15.5);
    cairo_line_to(cr, 16.5, 15.5);
    cairo_close_path(cr);
    FillGradient(cr, 0, 26, Rgb(255, 255, 255), Rgb(220, 214, 200));
    SetColour(cr, Rgb(16, 10, 6));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    SavePicture(PicCursor, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Between the two days: dusk over the garden, the barn waits with its crows.

// The barn at dusk: its loft window lit from inside, that is where the
// crows are.
void DuskLoft(cairo_t* cr, double lx, double ly)
{
    const Colour dark = Rgb(50, 22, 22);
    Glow(cr, lx, ly, 55, Rgb(255, 200, 90, 0.35));
    RoundedRect(cr, lx - 16, ly - 18, 32, 36, 4);
    FillGradient(cr, ly - 18, ly + 18, Rgb(255, 226, 130), Rgb(230, 140, 50));
    Outline(cr, 3, dark);
    cairo_new_path(cr);
    CrowSitting(cr, lx + 2, ly + 17, 1.0, Rgb(20, 12, 16));
}

const Colour DuskWall = Rgb(120, 46, 36);
const BarnLook DuskBarn = {
    0.45, Shade(DuskWall, 1.1), Shade(DuskWall, 0.7),  // roof, walls
    12, 14, 1.5, {0.15, 0.05, 0.05, 0.45},             // board seams
    {1, 0.6, 0.3, 0.25}, {0, 0, 0.1, 0.35},            // dusk light from the sunset on the left
    Rgb(50, 22, 22), 3,                                // outline
    14, 6, 10, 10, Rgb(60, 40, 40),                    // roof's edge
    0.42, 0.38, Rgb(80, 30, 26), 3,                    // big door
    4, Rgb(214, 190, 170), 3,                          // its cross
};

void Intermezzo()
{
    Canvas c = NewPictureCanvas(PicIntermezzo);
    cairo_t* cr = c.cr;
    const double horizon = 400;
    SetLinearGradient(cr, 0, 0, 0, horizon,
                      {{0, Opaque(0.10, 0.09, 0.24)}, {0.45, Opaque(0.36, 0.20, 0.40)}, {0.8, Opaque(0.88, 0.45, 0.30)},
                       {1, Opaque(1.0, 0.72, 0.40)}});
    cairo_paint(cr);
    // first stars
    ArtRandom rnd(909);
    for (int i = 0; i < 70; ++i) {
        double sx = rnd.Range(0, 800), sy = rnd.Range(0, 170), a = rnd.Range(0.3, 0.9);
        cairo_arc(cr, sx, sy, rnd.Range(0.6, 1.4), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.9, a * (1 - sy / 200));
        cairo_fill(cr);
    }
    // the sun going down behind the dunes
    Glow(cr, 170, horizon, 260, Rgb(255, 200, 110, 0.6));
    cairo_arc(cr, 170, horizon - 8, 52, 0, 2 * M_PI);
    SetColour(cr, Rgb(255, 226, 150));
    cairo_fill(cr);
    // dunes
    cairo_move_to(cr, 0, horizon - 10);
    cairo_curve_to(cr, 150, horizon - 40, 300, horizon - 5, 450, horizon - 25);
    cairo_curve_to(cr, 600, horizon - 45, 700, horizon - 10, 800, horizon - 30);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.78, 0.50, 0.32);
    cairo_fill(cr);
    Sand(cr, 0, horizon, 800, 200, Rgb(206, 130, 84), Rgb(104, 58, 50), 4321);
    // the barn, its shadow stretching away from the sunset
    cairo_move_to(cr, 505, horizon + 30);
    cairo_line_to(cr, 705, horizon + 30);
    cairo_line_to(cr, 800, horizon + 52);
    cairo_line_to(cr, 560, horizon + 52);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.15, 0.05, 0.1, 0.35);
    cairo_fill(cr);
    Barn(cr, 505, horizon + 30, 200, 190, DuskBarn, 0.75, DuskLoft);
    // crows circling over the roof
    const double crows[][4] = {{470, 262, 0.9, 1.0}, {560, 215, 0.7, 0.6}, {660, 200, 0.8, 0.35},
                               {745, 250, 0.75, 0.9}, {715, 310, 0.6, 0.5}, {420, 318, 0.55, 0.8}};
    for (auto& k : crows) CrowFlying(cr, k[0], k[1], k[2], Rgb(22, 14, 20), k[3]);
    // Sammy's garden wall in front, at the left
    cairo_move_to(cr, 0, 462);
    cairo_line_to(cr, 330, 462);
    cairo_line_to(cr, 330, 540);
    cairo_line_to(cr, 0, 540);
    cairo_close_path(cr);
    FillGradient(cr, 462, 540, Rgb(160, 88, 62), Rgb(100, 52, 44));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1.5);
    for (int row = 0; row < 4; ++row) {
        double y = 474 + row * 18;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 330, y);
        for (double x = (row & 1) * 24; x < 330; x += 48) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, std::min(y + 18, 540.0));
        }
    }
    cairo_set_source_rgba(cr, 0.2, 0.08, 0.06, 0.45);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 456, 336, 14);
    FillGradient(cr, 456, 470, Rgb(200, 128, 90), Rgb(140, 76, 56));
    Outline(cr, 2, Rgb(50, 24, 20));
    cairo_new_path(cr);
    cairo_rectangle(cr, -4, 470, 334, 74);
    Outline(cr, 2, Rgb(50, 24, 20));
    cairo_new_path(cr);
    CatSilhouette(cr, 250, 456, 1.2, Rgb(30, 16, 18));
    FillVerticalGradient(cr, 0, 500, 800, 100, Rgb(10, 4, 10, 0), Rgb(10, 4, 10, 0.55));

    // the words
    TextStyle big = Title(48);
    TextCentred(cr, "Přežil jsi první den!", 400, 92, big);
    TextStyle line = Body(22, Cream);
    line.outline = 2;
    line.rim = Rgb(30, 16, 30);
    TextCentred(cr, "Kočky ze zahrady utekly. Jenže se stmívá", 400, 146, line);
    TextCentred(cr, "a na půdě staré stodoly už čekají vrány...", 400, 176, line);
    TextStyle next = Title(30);
    next.top = Rgb(255, 250, 230);
    next.bottom = Rgb(255, 190, 110);
    TextCentred(cr, "Den druhý: Půda", 400, 226, next);

    // the way on, on a dark strip at the bottom
    RoundedRect(cr, 190, 540, 420, 44, 22);
    SetColour(cr, Rgb(20, 10, 14, 0.7));
    cairo_fill_preserve(cr);
    Outline(cr, 2, Rgb(255, 204, 92, 0.8));
    cairo_new_path(cr);
    TextStyle go = Body(24, Cream, true);
    go.outline = 2;
    go.rim = Ink;
    TextCentred(cr, "Pokračuj klávesou Enter", 400, 570, go);

    SavePicture(PicIntermezzo, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Game over: a framed panel with the title above and the keys below; the
// band between them is left for the two-player winner display.

void GameOver()
{
    const int W = Picture(PicGameOver).width, H = Picture(PicGameOver).height;
    Canvas c = NewPictureCanvas(PicGameOver);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 2, 2, W - 4, H - 4, 20);
    FillGradient(cr, 2, H - 2, Rgb(104, 40, 30), Rgb(46, 18, 16));
    cairo_set_source_rgba(cr, 0.09, 0.05, 0.04, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // sheen on the upper half
    RoundedRect(cr, 8, 7, W - 16, 60, 15);
    FillGradient(cr, 7, 67, Rgb(255, 220, 180, 0.22), Rgb(255, 220, 180, 0));
    cairo_new_path(cr);
    // gold inner frame
    RoundedRect(cr, 8.5, 8.5, W - 17, H - 17, 14);
    SetColour(cr, Rgb(230, 176, 90));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    TextStyle t = Fit(cr, "KONEC HRY", Title(40), W - 40);
    TextCentred(cr, "KONEC HRY", W / 2.0, 56, t);

    // the band for the winner, a little darker, between two gold rules:
    // it holds the winner's portrait and banner where the game draws them
    const int bandTop = std::min(WinnerPortraitRect.y, WinnerBannerRect.y) - GameOverRect.y - 2;
    const int bandBottom = std::max(WinnerPortraitRect.y + WinnerPortraitRect.h, WinnerBannerRect.y + WinnerBannerRect.h) -
                           GameOverRect.y + 4;
    const int bandSide = std::min(WinnerPortraitRect.x, WinnerBannerRect.x) - GameOverRect.x - 4;
    RoundedRect(cr, bandSide, bandTop, W - 2 * bandSide, bandBottom - bandTop, 8);
    SetColour(cr, Rgb(20, 8, 8, 0.35));
    cairo_fill(cr);
    // cat tracks wandering through it
    for (int k = 0; k < 9; ++k) {
        double px = 30 + k * 31, py = (bandTop + bandBottom) / 2.0 + ((k & 1) ? -9 : 9) + std::sin(k * 0.9) * 6;
        cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.10);
        EllipsePath(cr, px, py + 3, 4.5, 3.8);
        cairo_fill(cr);
        for (int t = 0; t < 4; ++t) {
            double a = -M_PI / 2 + (t - 1.5) * 0.55;
            cairo_arc(cr, px + 7 * std::cos(a), py + 3 + 7.5 * std::sin(a), 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    for (double y : {bandTop - 1.0, bandBottom + 1.0}) {
        SetLinearGradient(cr, 14, 0, W - 14, 0, {{0, {1, 0.8, 0.4, 0}}, {0.5, {1, 0.82, 0.45, 0.95}}, {1, {1, 0.8, 0.4, 0}}});
        cairo_rectangle(cr, 14, y - 1, W - 28, 2);
        cairo_fill(cr);
    }

    // the keys: a cap and what it does, each row centred
    TextStyle hint = Body(18, Cream, true);
    auto row = [&](const char* key, const char* what, double cy) {
        TextStyle probe = Body(15, Ink, true);
        double capW = std::max(Advance(cr, key, probe) + 15 * 0.9, 15 * 1.7);
        double gap = 8, total = capW + gap + Advance(cr, what, hint);
        double x = (W - total) / 2;
        KeyCap(cr, key, x, cy, 15);
        Text(cr, what, x + capW + gap, cy + 6.5, hint);
    };
    row("Enter", "– znovu", 163);
    row("Esc", "– menu", 192);

    SavePicture(PicGameOver, c);
    FreeCanvas(c);
}

// The winner's banner: a gold ribbon with swallowtail ends.
void WinnerBanner()
{
    const int W = Picture(PicWinner).width;
    Canvas c = NewPictureCanvas(PicWinner);
    cairo_t* cr = c.cr;
    // tails behind the ribbon
    for (int side = -1; side <= 1; side += 2) {
        double x0 = side < 0 ? 2 : W - 2, x1 = side < 0 ? 26 : W - 26;
        cairo_move_to(cr, x0, 7);
        cairo_line_to(cr, x1, 7);
        cairo_line_to(cr, x1, 28);
        cairo_line_to(cr, x0, 28);
        cairo_line_to(cr, x0 - side * 7, 17.5);
        cairo_close_path(cr);
        FillGradient(cr, 7, 28, Rgb(210, 140, 40), Rgb(150, 84, 24));
        Outline(cr, 2);
        cairo_new_path(cr);
    }
    RoundedRect(cr, 14, 2, W - 28, 24, 3);
    FillGradient(cr, 2, 26, Rgb(255, 232, 140), Rgb(220, 150, 40));
    Outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 5.5);
    cairo_line_to(cr, W - 17, 5.5);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // little stars either side of the word
    auto star = [&](double sx, double sy, double r) {
        for (int k = 0; k < 10; ++k) {
            double a = -M_PI / 2 + k * M_PI / 5, rr = (k & 1) ? r * 0.45 : r;
            if (k == 0)
                cairo_move_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
            else
                cairo_line_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        SetColour(cr, Rgb(255, 250, 220));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2, Rgb(150, 70, 20));
        cairo_new_path(cr);
    };
    star(34, 14.5, 6);
    star(W - 34, 14.5, 6);
    TextStyle s;
    s.size = 17.5;
    s.top = Rgb(150, 30, 20);
    s.bottom = Rgb(90, 14, 10);
    s.outline = 0;
    s.shadow = 0;
    // a light emboss under the letters
    TextStyle emboss = s;
    emboss.top = emboss.bottom = Rgb(255, 246, 200, 0.8);
    double w = Advance(cr, "VÍTĚZ!", s);
    Text(cr, "VÍTĚZ!", W / 2.0 - w / 2 + 0.8, 22.8, emboss);
    Text(cr, "VÍTĚZ!", W / 2.0 - w / 2, 22, s);
    SavePicture(PicWinner, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The game menu: the garden, the title and a signpost with four boards.

// The items' labels; their rectangles are the game's bar rectangles, where
// the highlighted bar pictures are drawn over the background.
const char* const GameMenuLabels[4] = {"Hrát", "Autoři", "Nápověda", "Zpět"};
constexpr int ItemX = GameMenuBarRects[0].x, ItemW = GameMenuBarRects[0].w;

// The small picture on a board: a pencil for the credits, a question mark
// for help, a bent arrow for back.
void ItemIcon(cairo_t* cr, int item, double cx, double cy, bool lit)
{
    Colour fill = lit ? Rgb(255, 250, 225) : Rgb(246, 228, 190);
    if (item == 1) {   // pencil
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -18, -6, 28, 12);
        SetColour(cr, lit ? Rgb(255, 210, 70) : Rgb(230, 180, 60));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_rectangle(cr, -24, -6, 6, 12);
        SetColour(cr, Rgb(230, 110, 120));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, -6);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 10, 6);
        cairo_close_path(cr);
        SetColour(cr, Rgb(240, 210, 160));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 18, -2);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 18, 2);
        SetColour(cr, Ink);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (item == 2) {   // question mark in a ring
        cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
        SetColour(cr, lit ? Rgb(90, 150, 230) : Rgb(70, 120, 190));
        cairo_fill_preserve(cr);
        Outline(cr, 2.2);
        cairo_new_path(cr);
        TextStyle q = Body(28, fill, true);
        q.outline = 1.5;
        q.shadow = 0;
        TextCentred(cr, "?", cx, cy + 10, q);
    } else if (item == 3) {   // arrow bending back to the left
        cairo_new_path(cr);
        cairo_arc(cr, cx + 2, cy + 4, 14, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, cx - 6, cy + 18);
        cairo_line_to(cr, cx - 6, cy + 10);
        cairo_arc_negative(cr, cx + 2, cy + 4, 6, M_PI / 2, -M_PI / 2);
        cairo_line_to(cr, cx - 6, cy - 2);
        cairo_line_to(cr, cx - 6, cy + 4);
        cairo_line_to(cr, cx - 20, cy - 6);
        cairo_line_to(cr, cx - 6, cy - 16);
        cairo_line_to(cr, cx - 6, cy - 10);
        cairo_close_path(cr);
        SetColour(cr, fill);
        cairo_fill_preserve(cr);
        Outline(cr, 2.2);
        cairo_new_path(cr);
    }
}

void MenuBoard(cairo_t* cr, int i, bool lit)
{
    const ScreenRect& m = GameMenuBarRects[i];
    const char* label = GameMenuLabels[i];
    double x = m.x + 4, y = m.y + 4, w = m.w - 8, h = m.h - 8;
    if (lit) {
        // a warm glow inside the item's own rectangle
        cairo_save(cr);
        cairo_rectangle(cr, m.x, m.y, m.w, m.h);
        cairo_clip(cr);
        for (int k = 4; k >= 1; --k) {
            RoundedRect(cr, x - k, y - k, w + 2 * k, h + 2 * k, 8 + k);
            cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.22);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    Board(cr, x, y, w, h, 7, lit ? Rgb(226, 160, 74) : Rgb(166, 108, 58), 500 + i);
    if (lit) {
        RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 5);
        SetColour(cr, Rgb(255, 240, 170, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Nail(cr, x + 8, y + 8);
    Nail(cr, x + w - 8, y + 8);
    if (h > 50) {
        Nail(cr, x + 8, y + h - 8);
        Nail(cr, x + w - 8, y + h - 8);
    }
    TextStyle s;
    s.size = 26;
    s.outline = 2.2;
    s.shadow = 2;
    if (lit) {
        s.top = Rgb(255, 255, 240);
        s.bottom = Rgb(255, 226, 110);
        s.rim = Rgb(90, 24, 8);
    } else {
        s.top = Rgb(252, 238, 206);
        s.bottom = Rgb(222, 196, 150);
        s.rim = Ink;
    }
    s = Fit(cr, label, s, w - 34);
    double cx = m.x + m.w / 2.0;
    double baseline = (i == 0) ? m.y + m.h / 2.0 + 9 : m.y + m.h - 18;
    if (i > 0) ItemIcon(cr, i, cx, (y + 4 + baseline - 24) / 2 + 2, lit);
    TextCentred(cr, label, cx, baseline, s);
    if (lit) {
        double tw = Advance(cr, label, s);
        double my = baseline - 9;
        Marker(cr, std::max(x + 6.0, cx - tw / 2 - 16), my, 6, 1, Rgb(255, 250, 220));
        Marker(cr, std::min(x + w - 6.0, cx + tw / 2 + 16), my, 6, -1, Rgb(255, 250, 220));
    }
}

// The whole game menu picture, with one board lit (or none for -1).
void DrawGameMenu(Canvas& c, int lit)
{
    cairo_t* cr = c.cr;
    GardenScene(cr);
    // title
    TextStyle t = Title(120);
    t.outline = 6;
    t.shadow = 6;
    TextCentred(cr, "Sammy", 300, 146, t);
    TextStyle sub = Body(22, Cream, true);
    sub.outline = 2.5;
    sub.rim = Rgb(70, 36, 20);
    TextCentred(cr, "kočky, vrány a jeden kluk", 300, 184, sub);
    // a cat on the wall and crows over the garden
    CatSilhouette(cr, 568, WallTop - 6, 1.5, Rgb(44, 30, 32));
    CrowFlying(cr, 560, 64, 1.2, Rgb(30, 24, 30), 0.8);
    CrowSitting(cr, 112, WallTop - 6, 1.5, Rgb(30, 24, 30));
    // a boy's footprints along the sand path to the signpost
    for (int k = 0; k < 14; ++k) {
        double t = k / 13.0, fx, fy;
        PathPoint(t, fx, fy);
        double side = (k & 1) ? 5 : -5;
        cairo_save(cr);
        cairo_translate(cr, fx, fy + side);
        cairo_rotate(cr, -0.25);
        EllipsePath(cr, 0, 0, 6, 3.2);
        cairo_set_source_rgba(cr, 0.45, 0.27, 0.10, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // the signpost: a post into the sand, the boards nailed onto it
    double px = ItemX + ItemW / 2.0 - 9;
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    EllipsePath(cr, px + 24, 560 / 0.3, 40, 20);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.3);
    cairo_fill(cr);
    Board(cr, px, 100, 18, 462, 3, Rgb(130, 84, 46), 77);
    // a cap board above the items
    Board(cr, ItemX + 20, 104, ItemW - 40, 28, 5, Rgb(150, 96, 52), 78);
    TextStyle cap = Body(15, Cream, true);
    cap.outline = 1.5;
    TextCentred(cr, "MENU", ItemX + ItemW / 2.0, 124, cap);
    for (int i = 0; i < 4; ++i) MenuBoard(cr, i, i == lit);
}

void GameMenu()
{
    Canvas bg = NewPictureCanvas(PicMenuBackground);
    DrawGameMenu(bg, -1);
    SavePicture(PicMenuBackground, bg);
    FreeCanvas(bg);
    // Each highlighted item is cut from the whole picture drawn with that
    // item lit, so it matches the background pixel for pixel around it.
    for (int i = 0; i < 4; ++i) {
        Canvas full = NewPictureCanvas(PicMenuBackground);
        DrawGameMenu(full, i);
        const ScreenRect& m = GameMenuBarRects[i];
        Canvas bar = NewPictureCanvas(PictureId(PicMenuBar1 + i));
        cairo_set_source_surface(bar.cr, full.surface, -m.x, -m.y);
        cairo_paint(bar.cr);
        SavePicture(PictureId(PicMenuBar1 + i), bar);
        FreeCanvas(bar);
        FreeCanvas(full);
    }
}

// ---------------------------------------------------------------------------
// Screens with a large panel over the dimmed garden: credits, help and the
// two-player settings.

void PanelScreen(Canvas& c, const char* title, double x, double y, double w, double h)
{
    cairo_t* cr = c.cr;
    GardenScene(cr);
    cairo_set_source_rgba(cr, 0.06, 0.03, 0.02, 0.55);
    cairo_paint(cr);
    RoundedRect(cr, x + 4, y + 6, w, h, 22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 22);
    FillGradient(cr, y, y + h, Rgb(84, 52, 34, 0.95), Rgb(48, 28, 20, 0.95));
    Outline(cr, 4, Rgb(20, 10, 6));
    cairo_new_path(cr);
    RoundedRect(cr, x + 8, y + 8, w - 16, h - 16, 15);
    SetColour(cr, Rgb(230, 176, 90, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle t = Title(46);
    TextCentred(cr, title, 400, y + 66, t);
}

void SectionHead(cairo_t* cr, const char* t, double x, double y)
{
    TextStyle s = Body(22, Gold, true);
    s.top = Rgb(255, 226, 140);
    s.bottom = Rgb(240, 170, 70);
    Text(cr, t, x, y, s);
    double w = Advance(cr, t, s);
    SetLinearGradient(cr, x, 0, x + w + 200, 0, {{0, {1, 0.8, 0.4, 0.8}}, {1, {1, 0.8, 0.4, 0}}});
    cairo_rectangle(cr, x, y + 6, w + 200, 1.5);
    cairo_fill(cr);
}

void BackHint(cairo_t* cr, double y)
{
    TextStyle s = Body(17, Rgb(230, 210, 170), true);
    double capEsc = std::max(Advance(cr, "Esc", Body(14, Ink, true)) + 14 * 0.9, 14 * 1.7);
    double capEnter = std::max(Advance(cr, "Enter", Body(14, Ink, true)) + 14 * 0.9, 14 * 1.7);
    const char* rest = "– zpět";
    double total = capEsc + 6 + Advance(cr, ",", s) + 6 + capEnter + 8 + Advance(cr, rest, s);
    double x = 400 - total / 2;
    x += KeyCap(cr, "Esc", x, y - 6, 14) + 2;
    Text(cr, ",", x, y, s);
    x += Advance(cr, ",", s) + 10;
    x += KeyCap(cr, "Enter", x, y - 6, 14) + 8;
    Text(cr, rest, x, y, s);
}

void Credits()
{
    Canvas c = NewPictureCanvas(PicCredits);
    cairo_t* cr = c.cr;
    PanelScreen(c, "Autoři", 70, 30, 660, 540);

    TextStyle line = Body(19, Cream);
    TextStyle strong = Body(19, Cream, true);
    double y = 150;
    SectionHead(cr, "Hra", 120, y);
    y += 34;
    Text(cr, "Sammy – malá akční hra o klukovi, který musí", 120, y, line);
    y += 26;
    Text(cr, "přežít den mezi kočkami a vránami.", 120, y, line);
    y += 44;
    SectionHead(cr, "Vyrobili", 120, y);
    y += 34;
    const char* roles[][2] = {{"Program:", "naše malé herní studio"},
                              {"Grafika a zvuky:", "naše malé herní studio"},
                              {"Testování:", "celé studio a kamarádi"}};
    for (auto& r : roles) {
        Text(cr, r[0], 120, y, strong);
        Text(cr, r[1], 320, y, line);
        y += 26;
    }
    y += 18;
    SectionHead(cr, "Nástroje", 120, y);
    y += 34;
    const char* tools[][2] = {{"SDL", "okna, klávesnice, obraz a zvuk"},
                              {"cairo", "kreslení veškeré grafiky"},
                              {"DejaVu", "písma v menu a na obrazovkách"}};
    for (auto& r : tools) {
        Text(cr, r[0], 120, y, strong);
        Text(cr, r[1], 320, y, line);
        y += 26;
    }
    // a cat and a crow watching from the corner of the panel
    CatSilhouette(cr, 655, 220, 1.3, Rgb(230, 176, 90, 0.35));
    CrowSitting(cr, 600, 220, 1.4, Rgb(230, 176, 90, 0.35));
    TextStyle thanks = Body(20, Gold, true);
    TextCentred(cr, "Děkujeme, že hraješ!", 400, 508, thanks);
    BackHint(cr, 546);
    SavePicture(PicCredits, c);
    FreeCanvas(c);
}

void Help()
{
    Canvas c = NewPictureCanvas(PicHelp);
    cairo_t* cr = c.cr;
    PanelScreen(c, "Nápověda", 40, 20, 720, 560);
    TextStyle line = Body(17, Cream);
    TextStyle strong = Body(17, Cream, true);
    const double L = 80;
    double y = 128;
    SectionHead(cr, "Cíl hry", L, y);
    y += 30;
    Text(cr, "Jeden hráč:", L, y, strong);
    Text(cr, "přežij dva dny, každý trvá 5 minut.", L + 112, y, line);
    y += 14;
    // the two days, each with a small picture of its map
    struct Day {
        const char* map;
        const char* title;
        const char* who;
    };
    const Day days[2] = {{"m01", "1. den: zahrada", "za domem číhají kočky"}, {"m02", "2. den: půda", "ve stodole útočí vrány"}};
    for (int i = 0; i < 2; ++i) {
        double x = L + 112 + i * 262, pw = 64, ph = 48;
        Canvas map = DrawMapBackground(days[i].map);
        cairo_save(cr);
        RoundedRect(cr, x, y, pw, ph, 5);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, pw / map.w, ph / map.h);
        cairo_set_source_surface(cr, map.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        FreeCanvas(map);
        RoundedRect(cr, x, y, pw, ph, 5);
        Outline(cr, 2, Rgb(230, 176, 90));
        cairo_new_path(cr);
        Text(cr, days[i].title, x + pw + 10, y + 20, strong);
        Text(cr, days[i].who, x + pw + 10, y + 41, Body(15, Rgb(236, 222, 190)));
    }
    y += 48 + 26;
    Text(cr, "Dva hráči:", L, y, strong);
    Text(cr, "Sammy proti Teddymu na jedné klávesnici.", L + 112, y, line);
    y += 22;
    Text(cr, "Kdo první dosáhne limitu smrtí, prohrál.", L + 112, y, line);

    y += 36;
    SectionHead(cr, "Ovládání", L, y);
    y += 32;
    const char* keys[][2] = {{"← ↑ → ↓", "Sammy"}, {"W A S D", "Teddy"}, {"Esc", "menu"}};
    const char* keys2[][2] = {{"F1", "mřížka"}, {"F9", "snímek obrazovky"}};
    double ky = y;
    for (auto& k : keys) {
        double w = KeyCap(cr, k[0], L, ky - 6, 15);
        Text(cr, k[1], L + std::max(w, 100.0) + 12, ky, line);
        ky += 28;
    }
    ky = y;
    for (auto& k : keys2) {
        double w = KeyCap(cr, k[0], 420, ky - 6, 15);
        Text(cr, k[1], 420 + std::max(w, 40.0) + 12, ky, line);
        ky += 28;
    }
    y += 3 * 28 + 10;
    SectionHead(cr, "Bonusy", L, y);
    y += 32;
    struct Bonus {
        Colour c;
        const char* name;
        const char* what;
    };
    const Bonus bonuses[3] = {
        {Rgb(220, 40, 36), "Červený:", "bomby, které vybuchují řetězově"},
        {Rgb(50, 110, 230), "Modrý:", "duch – rychlý, nedotknutelný, dotykem ochromí"},
        {Rgb(50, 180, 60), "Zelený:", "smrtící dotyk"},
    };
    for (const Bonus& b : bonuses) {
        Ball(cr, L + 12, y - 6, 11, b.c);
        Text(cr, b.name, L + 34, y, strong);
        Text(cr, b.what, L + 124, y, line);
        y += 28;
    }
    BackHint(cr, 548);
    SavePicture(PicHelp, c);
    FreeCanvas(c);
}

// A simple portrait head for the settings screen: Sammy in his red cap.
void SammyHead(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 4, 26, 0, 2 * M_PI);
    SetRadialGradient(cr, -8, -4, 2, 0, 4, 28, {{0, Opaque(1.0, 0.86, 0.72)}, {1, Opaque(0.86, 0.62, 0.48)}});
    cairo_fill_preserve(cr);
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    // cap
    cairo_arc(cr, 0, -2, 26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillGradient(cr, -28, 0, Rgb(240, 70, 50), Rgb(170, 26, 20));
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -2);
    cairo_curve_to(cr, -40, -2, -44, 4, -42, 6);
    cairo_line_to(cr, 4, 2);
    cairo_line_to(cr, 4, -2);
    cairo_close_path(cr);
    SetColour(cr, Rgb(190, 34, 26));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    // eyes and smile
    for (double ex : {-9.0, 9.0}) {
        EllipsePath(cr, ex, 8, 3, 4);
        SetColour(cr, Ink);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 14, 10, 0.2 * M_PI, 0.8 * M_PI);
    cairo_set_line_width(cr, 2.2 / s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Teddy: a brown bear head with round ears and his green scarf.
void TeddyHead(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    const Colour fur = Rgb(160, 104, 60);
    for (double ex : {-20.0, 20.0}) {
        cairo_arc(cr, ex, -18, 10, 0, 2 * M_PI);
        SetColour(cr, fur);
        cairo_fill_preserve(cr);
        Outline(cr, 2.5 / s);
        cairo_new_path(cr);
        cairo_arc(cr, ex, -18, 5, 0, 2 * M_PI);
        SetColour(cr, Rgb(220, 170, 120));
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 2, 26, 0, 2 * M_PI);
    SetRadialGradient(cr, -8, -6, 2, 0, 2, 28, {{0, Opaque(0.78, 0.54, 0.34)}, {1, Opaque(0.50, 0.31, 0.17)}});
    cairo_fill_preserve(cr);
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 12, 11, 8);
    SetColour(cr, Rgb(226, 186, 140));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8 / s);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 8, 4, 3);
    SetColour(cr, Ink);
    cairo_fill(cr);
    for (double ex : {-10.0, 10.0}) {
        cairo_arc(cr, ex, -3, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // scarf
    RoundedRect(cr, -24, 24, 48, 10, 5);
    SetColour(cr, Rgb(60, 160, 70));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2 / s);
    cairo_new_path(cr);
    cairo_rectangle(cr, 10, 30, 9, 16);
    SetColour(cr, Rgb(48, 136, 58));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2 / s);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A recessed dark well where the game draws into the screen.
void Well(cairo_t* cr, double x, double y, double w, double h, double r)
{
    RoundedRect(cr, x, y, w, h, r);
    FillGradient(cr, y, y + h, Rgb(18, 10, 8), Rgb(40, 24, 18));
    Outline(cr, 2, Rgb(10, 5, 4));
    cairo_new_path(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    cairo_move_to(cr, x + 2, y + h - 1);
    cairo_line_to(cr, x + w - 1, y + h - 1);
    cairo_line_to(cr, x + w - 1, y + 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y + h + 1);
    cairo_line_to(cr, x + w - r, y + h + 1);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void MultiSettings()
{
    Canvas c = NewPictureCanvas(PicSettings);
    cairo_t* cr = c.cr;
    PanelScreen(c, "Dva hráči", 40, 20, 720, 570);

    // the two players either side
    SammyHead(cr, 150, 250, 1.6);
    TeddyHead(cr, 650, 250, 1.6);
    TextStyle name = Body(24, Cream, true);
    name.outline = 2;
    TextCentred(cr, "Sammy", 150, 336, name);
    TextCentred(cr, "Teddy", 650, 336, name);
    TextStyle keys = Body(15, Rgb(230, 210, 170));
    TextCentred(cr, "šipky", 150, 358, keys);
    TextCentred(cr, "W A S D", 650, 358, keys);

    TextStyle label = Body(20, Rgb(255, 226, 140), true);
    // The wells and the button lie exactly where the game draws the number,
    // the thumbnail and the highlight frames; arrows either side say that
    // Left and Right change them.
    auto sideArrows = [&](const ScreenRect& r) {
        Marker(cr, r.x - 14, r.y + r.h / 2.0, 9, -1, Gold);
        Marker(cr, r.x + r.w + 14, r.y + r.h / 2.0, 9, 1, Gold);
    };
    const ScreenRect& limit = LimitWellRect;
    TextCentred(cr, "Počet smrtí", limit.x + limit.w / 2.0, limit.y - 9, label);
    Well(cr, limit.x, limit.y, limit.w, limit.h, 10);
    sideArrows(limit);
    const ScreenRect& map = MapWellRect;
    TextCentred(cr, "Mapa", map.x + map.w / 2.0, map.y - 9, label);
    Well(cr, map.x, map.y, map.w, map.h, 10);
    sideArrows(map);

    // hints
    TextStyle hint = Body(17, Cream, false);
    TextCentred(cr, "←/→ změna,  ↑/↓ výběr,  Enter start,  Esc zpět", 400, 470, hint);

    // start button, filling the rectangle its highlight frame goes round
    const ScreenRect& b = StartButtonRect;
    RoundedRect(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 10);
    FillGradient(cr, b.y, b.y + b.h, Rgb(120, 200, 90), Rgb(44, 120, 40));
    Outline(cr, 2.5);
    cairo_new_path(cr);
    RoundedRect(cr, b.x + 6, b.y + 5, b.w - 12, 22, 8);
    FillGradient(cr, b.y + 5, b.y + 27, Rgb(255, 255, 255, 0.35), Rgb(255, 255, 255, 0));
    cairo_new_path(cr);
    TextStyle st = Body(24, Rgb(255, 255, 240), true);
    st.outline = 2;
    st.rim = Rgb(20, 50, 16);
    TextCentred(cr, "Start", b.x + b.w / 2.0, b.y + b.h / 2.0 + 9, st);

    SavePicture(PicSettings, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// The selection frames of the settings screen: a bright rounded ring, the
// inside left transparent.

void SliderFrame(PictureId id)
{
    const int w = Picture(id).width, h = Picture(id).height;
    Canvas c = NewPictureCanvas(id);
    cairo_t* cr = c.cr;
    // Thin enough that the digits of the death limit, drawn over it, stay
    // inside: the inside begins 5.5 pixels in.
    const double ring = 3.0;
    double r = 10;
    // dark rim outside and inside, bright ring between
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    RoundedRect(cr, 0.5 + ring + 2, 0.5 + ring + 2, w - 1 - 2 * (ring + 2), h - 1 - 2 * (ring + 2), r - ring - 2);
    SetColour(cr, Rgb(60, 24, 6));
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1);
    RoundedRect(cr, 1.5 + ring, 1.5 + ring, w - 3 - 2 * ring, h - 3 - 2 * ring, r - 1 - ring);
    SetLinearGradient(cr, 0, 0, 0, h, {{0, Opaque(1.0, 0.98, 0.75)}, {0.5, Opaque(1.0, 0.82, 0.30)}, {1, Opaque(0.95, 0.58, 0.12)}});
    cairo_fill(cr);
    // a glint in the top-left corner, where the light comes from
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_arc(cr, r, r, r - 3.7, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    SavePicture(id, c);
    FreeCanvas(c);
}

// ---------------------------------------------------------------------------
// Map thumbnails: each map's own background, drawn from its grid as the game
// shows it, scaled down to the well's width, with the map's name.

void Thumbnail(cairo_t* cr, double ox, const char* map, const char* name)
{
    const double w = Picture(PicMapThumbnails).frameWidth, h = Picture(PicMapThumbnails).frameHeight;
    Canvas bg = DrawMapBackground(map);
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, w, h);
    cairo_clip(cr);
    // the whole width of the map, a strip of its top and bottom rows cut off
    double scale = w / bg.w;
    cairo_save(cr);
    cairo_translate(cr, ox, (h - bg.h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, bg.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    FreeCanvas(bg);
    // a soft vignette so the edges sit well inside the frame
    SetRadialGradient(cr, ox + w / 2, h / 2, 50, ox + w / 2, h / 2, 120, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.3}}});
    cairo_rectangle(cr, ox, 0, w, h);
    cairo_fill(cr);
    // name label
    TextStyle s = Body(13, Cream, true);
    s.shadow = 0;
    double lw = Advance(cr, name, s) + 16;
    RoundedRect(cr, ox + w / 2 - lw / 2, 94, lw, 18, 9);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, 0.78);
    cairo_fill(cr);
    TextCentred(cr, name, ox + w / 2, 108, s);
    // rounded corners in the dark of the well, to match the selection frame
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, ox, 0, w, h);
    RoundedRect(cr, ox + 0.5, 0.5, w - 1, h - 1, 12);
    SetColour(cr, Rgb(22, 13, 10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void MapThumbnails()
{
    Canvas c = NewPictureCanvas(PicMapThumbnails);
    Thumbnail(c.cr, 0, "m01", "Zahrada");
    Thumbnail(c.cr, Picture(PicMapThumbnails).frameWidth, "m02", "Půda");
    SavePicture(PicMapThumbnails, c);
    FreeCanvas(c);
}

}  // namespace

void MakeScreens()
{
    MainMenu(0, PicMainMenu1);
    MainMenu(1, PicMainMenu2);
    MainMenu(2, PicMainMenu3);
    Numbers();
    Cursor();
    Intermezzo();
    GameOver();
    WinnerBanner();
    GameMenu();
    Credits();
    Help();
    MultiSettings();
    SliderFrame(PicSmallFrame);
    SliderFrame(PicLargeFrame);
    MapThumbnails();
}
