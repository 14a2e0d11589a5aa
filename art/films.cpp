// films.cpp -- the two films, drawn frame by frame with the game's own
// figures and places, with their synthesised soundtracks, encoded by
// ffmpeg into MPEG-1 system streams that smpeg plays; and the stripe the
// game shows under a film, with the subtitles on it.
//
// The intro: Sammy moves into the house with the garden, drops a sack of
// fish treats on the lawn, and every cat of the neighbourhood smells them.
// The outro: the crows give up at dawn, Sammy climbs down from the barn,
// walks home to Teddy, and the fed cats doze in the garden.
//
// A film is a list of shots, each a drawing function of its own time. The
// soundtrack is mixed from a little tune and the game's own effects, placed
// on the shots' action. Both go to ffmpeg through a pipe (frames) and a
// WAV file (sound) with a fixed command line, one thread and bit-exact
// flags, so a build makes the same bytes every time. The gallery gets a
// contact sheet of each film read back from the encoded file.
#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int W = FilmWidth, H = FilmHeight;
constexpr int Fps = FilmFramesPerSecond;
constexpr int AudioRate = 44100;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

double Ease(double x)
{
    x = Clamp01(x);
    return x * x * (3 - 2 * x);
}
// 0 before a, 1 after b, eased between.
double Span(double t, double a, double b) { return Ease((t - a) / (b - a)); }

const Colour Ink = Rgb(38, 24, 20);

// Text centred on x with its baseline at y, with a soft dark shadow.
void CentredText(cairo_t* cr, const char* text, double x, double y, double size, bool bold, Colour fill,
                 double shadow = 0.6)
{
    SelectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    double left = x - e.x_advance / 2;
    if (shadow > 0) DrawText(cr, text, left + size * 0.06, y + size * 0.06, size, bold, Rgb(20, 12, 8, shadow * fill.a));
    DrawText(cr, text, left, y, size, bold, fill);
}

// ---------------------------------------------------------------------------
// The open air, seen from the side

void Sky(cairo_t* cr, double dawn)
{
    Colour top = Mix(Rgb(92, 160, 228), Rgb(58, 70, 138), dawn);
    Colour low = Mix(Rgb(188, 224, 248), Rgb(250, 176, 112), dawn);
    FillVerticalGradient(cr, -2000, 0, 6000, 190, top, low);
    cairo_rectangle(cr, -2000, 190, 6000, 80);
    Fill(cr, low);
}

void Sun(cairo_t* cr, double x, double y, double r, double dawn)
{
    Colour glow = Mix(Rgb(255, 250, 210), Rgb(255, 200, 120), dawn);
    SetRadialGradient(cr, x, y, r * 0.5, x, y, r * 3.2,
                      {{0, {glow.r, glow.g, glow.b, 0.55}}, {1, {glow.r, glow.g, glow.b, 0}}});
    cairo_arc(cr, x, y, r * 3.2, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * Pi);
    Fill(cr, Mix(Rgb(255, 244, 170), Rgb(255, 214, 120), dawn));
}

void Cloud(cairo_t* cr, double x, double y, double s, double dawn)
{
    const double puffs[][3] = {{0, 0, 1.0}, {-0.9, 0.25, 0.7}, {0.9, 0.2, 0.75}, {-0.4, -0.45, 0.7}, {0.45, -0.35, 0.65}};
    Colour shade = Mix(Rgb(206, 222, 240), Rgb(230, 150, 140), dawn);
    Colour lit = Mix(Rgb(255, 255, 255), Rgb(255, 222, 190), dawn);
    for (auto& p : puffs) {
        cairo_arc(cr, x + p[0] * 20 * s, y + p[1] * 14 * s + 3 * s, p[2] * 18 * s, 0, 2 * Pi);
        Fill(cr, shade);
    }
    for (auto& p : puffs) {
        cairo_arc(cr, x + p[0] * 20 * s - 2 * s, y + p[1] * 14 * s, p[2] * 16 * s, 0, 2 * Pi);
        Fill(cr, lit);
    }
}

// Rolling hills and the ground: grass with a pavement strip in front.
void Ground(cairo_t* cr, double groundY, double dawn)
{
    Colour far = Mix(Rgb(120, 176, 96), Rgb(96, 104, 110), dawn);
    cairo_move_to(cr, -2000, groundY - 30);
    for (double x = -2000; x <= 4000; x += 40) cairo_line_to(cr, x, groundY - 34 - 12 * std::sin(x * 0.011) - 6 * std::sin(x * 0.031));
    cairo_line_to(cr, 4000, groundY);
    cairo_line_to(cr, -2000, groundY);
    cairo_close_path(cr);
    Fill(cr, far);
    FillVerticalGradient(cr, -2000, groundY - 12, 6000, 14, Mix(Rgb(112, 172, 62), Rgb(104, 130, 70), dawn),
                         Mix(Rgb(142, 200, 80), Rgb(128, 150, 84), dawn));
    FillVerticalGradient(cr, -2000, groundY, 6000, 60, Mix(Rgb(226, 206, 160), Rgb(214, 176, 140), dawn),
                         Mix(Rgb(204, 180, 128), Rgb(170, 136, 110), dawn));
    cairo_rectangle(cr, -2000, groundY, 6000, 2);
    Fill(cr, Rgb(150, 128, 90, 0.6));
    ArtRandom rnd(77);
    for (int i = 0; i < 260; ++i) {
        double x = rnd.Range(-1000, 3000), y = groundY + 4 + rnd.Range(0, 50);
        cairo_arc(cr, x, y, rnd.Range(0.6, 1.6), 0, 2 * Pi);
        Fill(cr, Rgb(150, 120, 80, 0.35));
    }
}

// The family's house from the street: brick walls, a tiled roof, windows
// with flower boxes, the striped awning over a door that opens (0..1).
void House(cairo_t* cr, double x0, double groundY, double doorOpen, double dawn)
{
    const double w = 330, wallTop = groundY - 140;
    Colour brick = Mix(Rgb(170, 72, 52), Rgb(150, 70, 64), dawn), mortar = Mix(Rgb(112, 52, 40), Rgb(96, 50, 50), dawn);
    // chimney and roof
    cairo_rectangle(cr, x0 + w - 90, wallTop - 92, 26, 60);
    Fill(cr, Shade(brick, 0.85));
    cairo_rectangle(cr, x0 + w - 94, wallTop - 96, 34, 8);
    Fill(cr, Rgb(90, 80, 76));
    cairo_move_to(cr, x0 - 16, wallTop + 4);
    cairo_line_to(cr, x0 + 40, wallTop - 70);
    cairo_line_to(cr, x0 + w - 40, wallTop - 70);
    cairo_line_to(cr, x0 + w + 16, wallTop + 4);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    Fill(cr, Mix(Rgb(122, 48, 38), Rgb(100, 50, 56), dawn));
    for (double y = wallTop - 70; y < wallTop + 4; y += 9) {
        cairo_move_to(cr, x0 - 20, y);
        cairo_line_to(cr, x0 + w + 20, y);
        Stroke(cr, Rgb(70, 26, 22, 0.7), 1.2);
        for (double x = x0 - 20 + (int((y - wallTop) / 9) & 1) * 7; x < x0 + w + 20; x += 14) {
            cairo_arc(cr, x, y + 1, 7, 0, Pi);
            Stroke(cr, Rgb(150, 70, 56, 0.5), 1);
        }
    }
    cairo_restore(cr);
    // brick wall
    cairo_rectangle(cr, x0, wallTop, w, groundY - wallTop);
    Fill(cr, brick);
    for (int row = 0; wallTop + row * 7 < groundY; ++row) {
        double y = wallTop + row * 7;
        cairo_move_to(cr, x0, y + 0.5);
        cairo_line_to(cr, x0 + w, y + 0.5);
        Stroke(cr, mortar, 1);
        for (double x = x0 + (row & 1) * 8; x < x0 + w; x += 16) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 7);
            Stroke(cr, mortar, 1);
        }
    }
    FillVerticalGradient(cr, x0, wallTop, w, 14, Rgb(0, 0, 0, 0.3), Rgb(0, 0, 0, 0));
    cairo_rectangle(cr, x0, groundY - 10, w, 10);
    Fill(cr, Rgb(94, 88, 80));
    // windows with flower boxes
    auto window = [&](double cx, double cy) {
        cairo_rectangle(cr, cx - 30, cy - 30, 60, 52);
        Fill(cr, Rgb(236, 232, 220));
        FillVerticalGradient(cr, cx - 25, cy - 25, 50, 42, Mix(Rgb(40, 60, 90), Rgb(70, 60, 90), dawn),
                             Mix(Rgb(90, 130, 170), Rgb(200, 140, 110), dawn));
        cairo_rectangle(cr, cx - 1.5, cy - 25, 3, 42);
        Fill(cr, Rgb(236, 232, 220));
        cairo_rectangle(cr, cx - 25, cy - 6, 50, 3);
        Fill(cr, Rgb(236, 232, 220));
        cairo_move_to(cr, cx - 20, cy + 10);
        cairo_line_to(cr, cx - 6, cy - 20);
        Stroke(cr, Rgb(255, 255, 255, 0.25), 4);
        cairo_rectangle(cr, cx - 34, cy + 22, 68, 10);
        Fill(cr, Rgb(120, 78, 44));
        ArtRandom rnd{uint64_t(cx)};
        for (int i = 0; i < 9; ++i) {
            double fx = cx - 30 + i * 7.5, fy = cy + 20 + rnd.Range(-3, 1);
            cairo_arc(cr, fx, fy + 4, 4, 0, 2 * Pi);
            Fill(cr, Rgb(60, 130, 50));
            cairo_arc(cr, fx, fy, 3.2, 0, 2 * Pi);
            Fill(cr, i % 3 == 1 ? Rgb(250, 220, 60) : Rgb(224, 40, 50));
        }
    };
    window(x0 + 62, groundY - 84);
    window(x0 + w - 62, groundY - 84);
    // the door under its awning
    double dx = x0 + w / 2 - 24, dy = groundY - 92;
    cairo_rectangle(cr, dx - 6, dy - 6, 60, 98);
    Fill(cr, Rgb(236, 232, 220));
    cairo_rectangle(cr, dx, dy, 48, 92);
    Fill(cr, Rgb(40, 28, 22));
    FillVerticalGradient(cr, dx, dy + 40, 48, 52, Rgb(120, 90, 60, 0), Rgb(220, 180, 120, 0.35 * doorOpen));
    double pw = 48 * (1 - 0.82 * doorOpen);
    cairo_rectangle(cr, dx, dy, pw, 92);
    Fill(cr, Rgb(52, 118, 84));
    if (pw > 12) {
        cairo_rectangle(cr, dx + pw * 0.15, dy + 10, pw * 0.7, 30);
        Stroke(cr, Rgb(30, 80, 56), 2);
        cairo_rectangle(cr, dx + pw * 0.15, dy + 50, pw * 0.7, 32);
        Stroke(cr, Rgb(30, 80, 56), 2);
        cairo_arc(cr, dx + pw - 7, dy + 48, 2.6, 0, 2 * Pi);
        Fill(cr, Rgb(230, 200, 90));
    }
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, dx - 14 + i * 9.5, dy - 24);
        cairo_line_to(cr, dx - 14 + (i + 1) * 9.5, dy - 24);
        cairo_line_to(cr, dx - 14 + (i + 1) * 9.5 + 2, dy - 8);
        cairo_line_to(cr, dx - 14 + i * 9.5 + 2, dy - 8);
        cairo_close_path(cr);
        Fill(cr, i % 2 ? Rgb(250, 246, 236) : Rgb(214, 44, 40));
    }
    for (int i = 0; i < 8; ++i) {
        cairo_arc(cr, dx - 14 + i * 9.5 + 6.5, dy - 8, 4.75, 0, Pi);
        Fill(cr, i % 2 ? Rgb(250, 246, 236) : Rgb(214, 44, 40));
    }
    if (dawn > 0) {
        cairo_rectangle(cr, x0 - 20, wallTop - 100, w + 40, groundY - wallTop + 100);
        Fill(cr, Rgb(60, 30, 90, 0.18 * dawn));
    }
}

// The moving van, with boxes at its open back.
void Van(cairo_t* cr, double x, double groundY)
{
    RoundedRect(cr, x, groundY - 86, 150, 72, 6);
    Fill(cr, Rgb(244, 240, 226));
    cairo_rectangle(cr, x, groundY - 40, 150, 4);
    Fill(cr, Rgb(214, 44, 40));
    CentredText(cr, "STĚHOVÁNÍ", x + 75, groundY - 52, 15, true, Rgb(60, 98, 170), 0);
    cairo_move_to(cr, x + 150, groundY - 14);
    cairo_line_to(cr, x + 150, groundY - 70);
    cairo_line_to(cr, x + 176, groundY - 70);
    cairo_line_to(cr, x + 196, groundY - 44);
    cairo_line_to(cr, x + 198, groundY - 14);
    cairo_close_path(cr);
    Fill(cr, Rgb(60, 98, 170));
    cairo_move_to(cr, x + 158, groundY - 64);
    cairo_line_to(cr, x + 174, groundY - 64);
    cairo_line_to(cr, x + 188, groundY - 46);
    cairo_line_to(cr, x + 158, groundY - 46);
    cairo_close_path(cr);
    Fill(cr, Rgb(170, 210, 236));
    for (double wx : {x + 34, x + 168}) {
        cairo_arc(cr, wx, groundY - 12, 13, 0, 2 * Pi);
        Fill(cr, Rgb(40, 40, 44));
        cairo_arc(cr, wx, groundY - 12, 5, 0, 2 * Pi);
        Fill(cr, Rgb(170, 170, 176));
    }
    // boxes on the pavement behind it
    const double boxes[][3] = {{-40, 0, 26}, {-66, 0, 22}, {-52, -24, 20}};
    for (auto& b : boxes) {
        cairo_rectangle(cr, x + b[0], groundY + 4 + b[1] - b[2], b[2] * 1.2, b[2]);
        Fill(cr, Rgb(196, 150, 96));
        cairo_rectangle(cr, x + b[0] + b[2] * 0.5, groundY + 4 + b[1] - b[2], b[2] * 0.2, b[2]);
        Fill(cr, Rgb(230, 210, 160));
    }
}

// The barn at dawn: red planks, a big door, the open hay door up in the
// gable and the ladder up to it.
void Barn(cairo_t* cr, double x0, double groundY)
{
    const double w = 240, wallTop = groundY - 130, ridge = wallTop - 66;
    cairo_move_to(cr, x0 - 14, wallTop + 6);
    cairo_line_to(cr, x0 + w / 2, ridge);
    cairo_line_to(cr, x0 + w + 14, wallTop + 6);
    cairo_close_path(cr);
    Fill(cr, Rgb(70, 60, 70));
    cairo_move_to(cr, x0, wallTop + 6);
    cairo_line_to(cr, x0 + w / 2, ridge + 12);
    cairo_line_to(cr, x0 + w, wallTop + 6);
    cairo_line_to(cr, x0 + w, groundY);
    cairo_line_to(cr, x0, groundY);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    Fill(cr, Rgb(150, 62, 46));
    ArtRandom rnd(31);
    for (double x = x0; x < x0 + w; x += 12) {
        cairo_rectangle(cr, x, ridge, 12, groundY - ridge);
        Fill(cr, Rgb(int(rnd.Range(130, 160)), 58, 44, 0.6));
        cairo_move_to(cr, x + 0.5, ridge);
        cairo_line_to(cr, x + 0.5, groundY);
        Stroke(cr, Rgb(80, 30, 24), 1);
    }
    FillVerticalGradient(cr, x0, ridge, w, groundY - ridge, Rgb(255, 170, 90, 0.25), Rgb(40, 20, 40, 0.25));
    cairo_restore(cr);
    // big door
    cairo_rectangle(cr, x0 + 60, groundY - 96, 120, 96);
    Fill(cr, Rgb(120, 48, 36));
    cairo_rectangle(cr, x0 + 60, groundY - 96, 120, 96);
    Stroke(cr, Rgb(236, 226, 210), 4);
    for (int s : {0, 1}) {
        double l = x0 + 60 + s * 60;
        cairo_move_to(cr, l, groundY - 96);
        cairo_line_to(cr, l + 60, groundY);
        cairo_move_to(cr, l + 60, groundY - 96);
        cairo_line_to(cr, l, groundY);
        Stroke(cr, Rgb(236, 226, 210), 3);
    }
    // the hay door, open
    double hx = x0 + w / 2 - 24, hy = wallTop - 20;
    cairo_rectangle(cr, hx - 3, hy - 3, 54, 54);
    Fill(cr, Rgb(236, 226, 210));
    cairo_rectangle(cr, hx, hy, 48, 48);
    Fill(cr, Rgb(34, 22, 20));
    cairo_move_to(cr, hx, hy + 48);
    for (double x = hx; x <= hx + 48; x += 4) cairo_line_to(cr, x, hy + 38 + 4 * std::sin(x));
    cairo_line_to(cr, hx + 48, hy + 48);
    cairo_close_path(cr);
    Fill(cr, Rgb(214, 180, 80));
    cairo_rectangle(cr, hx + 48, hy, 16, 48);
    Fill(cr, Rgb(120, 48, 36));
    cairo_rectangle(cr, hx + 48, hy, 16, 48);
    Stroke(cr, Rgb(236, 226, 210), 2);
}

// The ladder from the hay door down to the ground.
void Ladder(cairo_t* cr, double x, double top, double groundY)
{
    for (double s : {-14.0, 14.0}) {
        cairo_move_to(cr, x + s, top);
        cairo_line_to(cr, x + s * 1.25, groundY + 2);
        Stroke(cr, Rgb(120, 86, 52), 4);
    }
    for (double y = top + 8; y < groundY; y += 16) {
        double k = (y - top) / (groundY - top), half = 14 * (1 + 0.25 * k);
        cairo_move_to(cr, x - half, y);
        cairo_line_to(cr, x + half, y);
        Stroke(cr, Rgb(150, 110, 66), 3);
    }
}

// A crow in the sky: the game's crow with spread, beating wings.
void FlyingCrow(cairo_t* cr, double x, double y, double scale, double heading, double t, double seed)
{
    double beat = std::sin(t * 2 * Pi * 3.2 + seed);
    DrawCrowFigure(cr, x, y, scale, heading, 1.1, beat, 6);
}

// ---------------------------------------------------------------------------
// The maps, seen from above

// A map's background, painted in as a film camera sees it: centre (cx, cy)
// of the map at the middle of the film, `zoom` film pixels per map pixel.
// The map lies on a larger field of its own edges, so a camera near an
// edge never shows emptiness. Leaves the map's coordinates set.
struct MapPlate {
    cairo_surface_t* surface = nullptr;
    Colour below;         // what lies below the map's bottom edge
};

MapPlate LoadMap(const char* name, Colour below)
{
    Canvas c = DrawMapBackground(name);
    MapPlate m;
    m.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h + 120);
    cairo_t* cr = cairo_create(m.surface);
    cairo_set_source_surface(cr, c.surface, 0, 0);
    cairo_paint(cr);
    FillVerticalGradient(cr, 0, c.h, c.w, 120, Shade(below, 0.85), below);
    ArtRandom rnd(55);
    for (int i = 0; i < 400; ++i) {
        cairo_arc(cr, rnd.Range(0, c.w), c.h + rnd.Range(0, 120), rnd.Range(0.6, 1.4), 0, 2 * Pi);
        Fill(cr, Rgb(120, 96, 60, 0.3));
    }
    cairo_destroy(cr);
    FreeCanvas(c);
    m.below = below;
    return m;
}

void ViewMap(cairo_t* cr, const MapPlate& m, double cx, double cy, double zoom)
{
    cairo_translate(cr, W / 2.0, H / 2.0);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -cx, -cy);
    cairo_set_source_surface(cr, m.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), zoom > 1.6 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

// A fish treat: a little orange fish biscuit.
void Treat(cairo_t* cr, double x, double y, double s, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    EllipsePath(cr, 0, 0, 3.4, 2.0);
    cairo_move_to(cr, 2.6, 0);
    cairo_line_to(cr, 5.2, -2.0);
    cairo_line_to(cr, 5.2, 2.0);
    cairo_close_path(cr);
    SetColour(cr, Rgb(120, 60, 20));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke_preserve(cr);
    Fill(cr, Rgb(236, 146, 52));
    cairo_arc(cr, -1.6, -0.4, 0.55, 0, 2 * Pi);
    Fill(cr, Rgb(60, 30, 10));
    cairo_restore(cr);
}

// The sack of fish treats, carried before the chest.
void Sack(cairo_t* cr, double x, double y, double s, bool torn)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -9, -12);
    cairo_curve_to(cr, -12, 0, -12, 10, -8, 13);
    cairo_line_to(cr, 8, 13);
    cairo_curve_to(cr, 12, 10, 12, 0, 9, -12);
    if (torn) {
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 9 - i * 3.6, -12 + (i % 2 ? 4 : 0));
    }
    cairo_close_path(cr);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    Fill(cr, Rgb(222, 200, 150));
    if (!torn) {
        cairo_move_to(cr, -9, -12);
        cairo_line_to(cr, 9, -12);
        Stroke(cr, Rgb(140, 100, 60), 2.4);
    }
    Treat(cr, 0, 3, 1.5, 0);
    cairo_restore(cr);
}

// Wavy ribbons of smell drifting from (x0, y0) towards (x1, y1).
void Smell(cairo_t* cr, double x0, double y0, double x1, double y1, double t, double alpha, double seed)
{
    double nx = -(y1 - y0), ny = x1 - x0, nl = std::hypot(nx, ny);
    nx /= nl;
    ny /= nl;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        // each wisp: a short wavy stroke whose middle is the most opaque
        double head = std::fmod(t * 0.3 + k / 4.0 + seed, 1.0);
        const double len = 0.12, stepU = len / 10;
        for (int j = 0; j < 10; ++j) {
            double u0 = head - len + j * stepU, u1 = u0 + stepU;
            if (u0 < 0) continue;
            double a = alpha * std::sin(head * Pi) * std::sin((j + 0.5) / 10 * Pi);
            auto at = [&](double u) {
                double wob = 7 * std::sin(u * 40 + k * 1.7 + seed * 6) + (k - 1.5) * 9;
                return std::make_pair(Lerp(x0, x1, u) + nx * wob, Lerp(y0, y1, u) + ny * wob);
            };
            auto p0 = at(u0), p1 = at(u1);
            cairo_move_to(cr, p0.first, p0.second);
            cairo_line_to(cr, p1.first, p1.second);
            Stroke(cr, Rgb(255, 252, 224, a), 4.0);
        }
    }
}

// Warm beams of dawn falling through the attic's roof.
void Sunbeams(cairo_t* cr, double strength)
{
    for (int i = 0; i < 4; ++i) {
        double x = 90 + i * 190;
        cairo_move_to(cr, x, -20);
        cairo_line_to(cr, x + 60, -20);
        cairo_line_to(cr, x + 260, 640);
        cairo_line_to(cr, x + 150, 640);
        cairo_close_path(cr);
        Fill(cr, Rgb(255, 210, 140, 0.12 * strength));
    }
}

// ---------------------------------------------------------------------------
// Cards

void Card(cairo_t* cr, Colour top, Colour bottom)
{
    FillVerticalGradient(cr, 0, 0, W, H, top, bottom);
    cairo_rectangle(cr, 10.5, 10.5, W - 21, H - 21);
    Stroke(cr, Rgb(255, 255, 255, 0.35), 1);
}

void PawPrint(cairo_t* cr, double x, double y, double s, Colour c)
{
    EllipsePath(cr, x, y, 5 * s, 4.2 * s);
    Fill(cr, c);
    for (int i = 0; i < 4; ++i) {
        double a = Pi * (1.15 + i * 0.233);
        EllipsePath(cr, x + 7 * s * std::cos(a), y + 6.5 * s * std::sin(a), 2.1 * s, 2.5 * s);
        Fill(cr, c);
    }
}

// ---------------------------------------------------------------------------
// Shots and films

struct Shot {
    double start, end;                                  // seconds in the film
    std::function<void(cairo_t*, double)> draw;         // gets the time since the shot's start
};

// A sound placed on the soundtrack.
struct Cue {
    int sound;          // sound number of the game's effects
    double at;          // seconds
    double gain;        // 1 = the game's level
    double pan;         // -1 left .. 1 right
};

// One note of the tune.
struct Note {
    double at, length;  // seconds
    int midi;           // pitch
    double level;
    int voice;          // 0 melody, 1 pad, 2 bass
};

struct Film {
    const char* name;
    std::vector<Shot> shots;
    std::vector<Cue> cues;
    std::vector<Note> tune;
    double length;      // seconds
};

// Black fades at both ends of every shot.
constexpr double FadeTime = 0.45;

void DrawFrame(cairo_t* cr, const Film& f, double t)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const Shot& s : f.shots) {
        if (t < s.start || t >= s.end) continue;
        double local = t - s.start;
        cairo_save(cr);
        s.draw(cr, local);
        cairo_restore(cr);
        double fade = std::min({1.0, local / FadeTime, (s.end - t) / FadeTime});
        if (fade < 1) {
            cairo_set_source_rgba(cr, 0, 0, 0, 1 - Ease(fade));
            cairo_paint(cr);
        }
    }
}

// ---------------------------------------------------------------- the intro

MapPlate garden;
MapPlate attic;

// Where the sack bursts, and how each treat flies from there: made once
// before the frames are drawn, read by every shot that shows the treats.
struct TreatFlight {
    double angle, reach, flight, height, spin;
};
std::vector<TreatFlight> treats;
const std::vector<std::pair<double, double>> sackPath = {{410, 110}, {416, 160}, {426, 206}, {438, 250}};
constexpr double SackWalkDelay = 0.3, SackWalkSpeed = 36, TripAt = 4.0;

void MakeTreats()
{
    ArtRandom rnd(11);
    treats.clear();
    for (int i = 0; i < 60; ++i) {
        TreatFlight t;
        t.angle = rnd.Range(-Pi, Pi);
        t.reach = rnd.Range(12, 90);
        t.flight = rnd.Range(0.5, 0.9);
        t.height = 28 * (1 - 0.3 * rnd.Unit());
        t.spin = rnd.Range(0, 2 * Pi);
        treats.push_back(t);
    }
}

// Sammy walks along a list of points at `speed` pixels a second; returns
// where he is at time t and his heading, and the walk phase.
struct Walker {
    double x, y, heading, phase;
    bool walking;
};
Walker WalkPath(const std::vector<std::pair<double, double>>& pts, double t, double speed, double stepsPerPixel = 1 / 34.0)
{
    double d = std::max(0.0, t) * speed;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double dx = pts[i + 1].first - pts[i].first, dy = pts[i + 1].second - pts[i].second, l = std::hypot(dx, dy);
        double heading = std::atan2(dx, -dy) * 180 / Pi;
        if (d <= l || i + 2 == pts.size()) {
            double u = l > 0 ? std::min(1.0, d / l) : 1;
            bool walking = d < l;
            double total = std::max(0.0, t) * speed;
            return {pts[i].first + dx * u, pts[i].second + dy * u, heading, walking ? total * stepsPerPixel : -1, walking};
        }
        d -= l;
    }
    return {pts[0].first, pts[0].second, 180, -1, false};
}

// The treats in flight `since` seconds after the sack burst at (x, y);
// they lie where they fell from then on.
void TreatsFrom(cairo_t* cr, double x, double y, double since, int count = 60)
{
    for (int i = 0; i < count && i < int(treats.size()); ++i) {
        const TreatFlight& t = treats[size_t(i)];
        double u = Clamp01(since / t.flight);
        double bx = x + std::sin(t.angle) * t.reach * u, by = y + 10 + std::cos(t.angle) * t.reach * 0.6 * u;
        Treat(cr, bx, by - t.height * std::sin(u * Pi), 1.1, t.spin + u * 6);
    }
}

Film Intro()
{
    Film f;
    f.name = "intro";
    // 0: the title card
    f.shots.push_back({0.0, 4.0, [](cairo_t* cr, double t) {
        Card(cr, Rgb(120, 190, 240), Rgb(250, 230, 170));
        Sun(cr, 430, 70, 22, 0);
        Cloud(cr, 80 + 8 * t, 60, 1.0, 0);
        Cloud(cr, 330 - 6 * t, 44, 0.7, 0);
        FillVerticalGradient(cr, 0, 196, W, 60, Rgb(132, 196, 74), Rgb(96, 160, 56));
        for (int i = 0; i < 7; ++i) {
            double appear = Clamp01((t - 0.8 - i * 0.25) / 0.2);
            PawPrint(cr, 40 + i * 70, 232 - (i % 2) * 12, 1.1, Rgb(70, 110, 40, 0.7 * appear));
        }
        double rise = Span(t, 0.2, 1.2);
        CentredText(cr, "SAMMY", W / 2.0, 128 + 14 * (1 - rise), 64, true, Rgb(255, 250, 236, rise));
        CentredText(cr, "a kočky ze sousedství", W / 2.0, 166, 22, true, Rgb(96, 62, 30, Span(t, 1.0, 1.8)), 0);
        DrawSammyFigure(cr, 70, 228, 1.1, 160, -1);
        DrawCatFigure(cr, 452, 226, 0.9, 200, -1);
    }});
    // 1: the street; Sammy walks from the van to the door, which opens
    f.shots.push_back({4.0, 10.0, [](cairo_t* cr, double t) {
        const double groundY = 212;
        double pan = Lerp(0, 250, Span(t, 0.3, 4.6));
        cairo_translate(cr, -pan, 0);
        Sky(cr, 0);
        Sun(cr, 560 + pan * 0.8, 46, 18, 0);
        Cloud(cr, 120 + pan * 0.6 + 6 * t, 52, 0.9, 0);
        Cloud(cr, 520 + pan * 0.6 + 4 * t, 34, 0.6, 0);
        Ground(cr, groundY, 0);
        SideHedge(cr, 280, 330, groundY - 44, groundY, 3, 0);
        SideHedge(cr, 680, 760, groundY - 44, groundY, 5, 0);
        double door = Span(t, 4.6, 5.2);
        House(cr, 340, groundY, door, 0);
        Van(cr, -60, groundY + 8);
        // Sammy: from the van to the door (x 505), then turns to it and goes in
        double x = Lerp(110, 505, Clamp01((t - 0.2) / 4.2));
        bool walking = t > 0.2 && t < 4.4;
        double heading = t < 4.4 ? 90 : 0;
        double inside = Span(t, 5.2, 5.9);
        if (inside < 1) {
            cairo_push_group(cr);
            DrawSammyFigure(cr, x, groundY + 26 - 12 * inside, 1.25 - 0.2 * inside, heading, walking ? (t - 0.2) * 2.4 : -1);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 1 - inside);
        }
    }});
    // 2: the garden; he carries the sack down the path, trips, it bursts
    f.shots.push_back({10.0, 17.0, [](cairo_t* cr, double t) {
        double zoom = Lerp(1.9, 1.45, Span(t, 0, 6.5));
        Walker w = WalkPath(sackPath, std::min(t, TripAt) - SackWalkDelay, SackWalkSpeed);
        ViewMap(cr, garden, 420, w.y - 25, zoom);
        double trip = t - TripAt;
        // the treats: spread from the sack in arcs and settle on the lawn
        if (trip > 0) TreatsFrom(cr, w.x, w.y, trip);
        double tilt = trip > 0 ? 0.45 * std::sin(Clamp01(trip / 0.9) * Pi) : 0;
        cairo_save(cr);
        cairo_translate(cr, w.x, w.y);
        cairo_rotate(cr, tilt);
        cairo_translate(cr, -w.x, -w.y);
        bool walking = w.walking && trip < 0;
        DrawSammyFigure(cr, w.x, w.y, 1.0, trip > 1.2 ? 200 : 180, walking ? w.phase : -1);
        if (trip < 0) Sack(cr, w.x + 1, w.y - 24, 0.9, false);
        cairo_restore(cr);
        if (trip > 0) {
            double u = Clamp01(trip / 0.5);
            Sack(cr, w.x + 8 + 14 * u, w.y + 4 - 16 * std::sin(u * Pi) + 10 * u, 0.9, true);
        }
        // a bump of stars over his head
        if (trip > 0.2 && trip < 2.2) {
            for (int i = 0; i < 3; ++i) {
                double a = trip * 5 + i * 2 * Pi / 3;
                double sx = w.x + 12 * std::cos(a), sy = w.y - 58 + 4 * std::sin(a);
                cairo_save(cr);
                cairo_translate(cr, sx, sy);
                for (int k = 0; k < 5; ++k) {
                    double b = k * 2 * Pi / 5 - Pi / 2;
                    cairo_line_to(cr, 3.4 * std::cos(b), 3.4 * std::sin(b));
                    cairo_line_to(cr, 1.4 * std::cos(b + Pi / 5), 1.4 * std::sin(b + Pi / 5));
                }
                cairo_close_path(cr);
                Fill(cr, Rgb(255, 230, 60));
                cairo_restore(cr);
            }
        }
    }});
    // 3: the smell drifts through the hedge gaps; cats come along the lane
    f.shots.push_back({17.0, 23.0, [](cairo_t* cr, double t) {
        double cy = Lerp(300, 565, Span(t, 0.8, 4.0));
        ViewMap(cr, garden, 400, cy, 1.28);
        Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
        TreatsFrom(cr, burst.x, burst.y, 10);
        for (int g = 0; g < 3; ++g) {
            double gx = EnemyOnlyCellsM01[g].column * TILE + TILE / 2.0, gy = EnemyOnlyCellsM01[g].row * TILE + TILE / 2.0;
            Smell(cr, burst.x, burst.y, gx, gy + 70, t, 1.0, g * 0.37);
        }
        // cats trot in along the lane below the hedge, each to its gap
        const double lane = 640;
        for (int i = 0; i < 5; ++i) {
            double start = 1.6 + i * 0.6;
            double from = i % 2 ? 860 : -60;
            double to = EnemyOnlyCellsM01[i % 3].column * TILE + TILE / 2.0 + (i / 3) * 40 * (i % 2 ? 1 : -1);
            double u = Clamp01((t - start) / 2.6);
            double x = Lerp(from, to, Ease(u));
            bool walking = u > 0 && u < 1;
            double heading = walking ? (to > from ? 90 : 270) : 0;
            DrawCatFigure(cr, x, lane - (i % 2) * 8, 1.0, heading, walking ? t * 2.2 : -1);
        }
    }});
    // 4: the hedge from the garden side: cats' faces peek through the gaps
    f.shots.push_back({23.0, 28.5, [](cairo_t* cr, double t) {
        double pan = Lerp(0, 40, Span(t, 0, 5.5));
        double zoom = Lerp(1.0, 1.12, Span(t, 0, 5.5));
        cairo_translate(cr, W / 2.0, H / 2.0);
        cairo_scale(cr, zoom, zoom);
        cairo_translate(cr, -W / 2.0 - pan, -H / 2.0);
        Sky(cr, 0.1);
        Ground(cr, 150, 0);
        cairo_rectangle(cr, -100, 200, 800, 70);
        Fill(cr, Rgb(204, 180, 128));
        const double gaps[3] = {90, 290, 470};
        for (int i = 0; i < 3; ++i) {
            double appear = Span(t, 0.6 + i * 1.1, 1.3 + i * 1.1);
            // each one bobs and leans a little as it sniffs
            double sniff = appear * std::sin(t * 3.1 + i * 2.0);
            double x = gaps[i] + 24 + 1.5 * sniff, y = 240 + 44 * (1 - appear) + 2 * sniff;
            DrawCatFigure(cr, x, y, 1.9, 180 + 12 * sniff, -1);
            // eyes glinting
            if (appear > 0.9 && std::fmod(t + i * 0.7, 2.0) < 0.25) {
                cairo_arc(cr, x - 6, y - 60, 2.2, 0, 2 * Pi);
                Fill(cr, Rgb(255, 255, 255, 0.8));
            }
        }
        double edges[] = {-60, gaps[0], gaps[0] + 48, gaps[1], gaps[1] + 48, gaps[2], gaps[2] + 48, 700};
        for (int i = 0; i < 4; ++i) SideHedge(cr, edges[i * 2], edges[i * 2 + 1], 120, 236, 20 + i, 0.05);
        FillVerticalGradient(cr, -100, 226, 800, 40, Rgb(130, 190, 74), Rgb(110, 170, 60));
    }});
    // 5: the whole garden: Sammy in the middle, cats at all three gaps
    f.shots.push_back({28.5, 32.5, [](cairo_t* cr, double t) {
        double u = Span(t, 0, 3.4);
        double zoom = Lerp(1.8, 0.68, u);
        double sx = SammyStart.column * TILE + 12.5, sy = SammyStart.row * TILE + 20;
        ViewMap(cr, garden, Lerp(sx, 400, u), Lerp(sy - 20, 412, u), zoom);
        Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
        TreatsFrom(cr, burst.x, burst.y, 10);
        DrawSammyFigure(cr, sx, sy, 1.0, 180, -1);
        for (int g = 0; g < 3; ++g) {
            double gx = EnemyOnlyCellsM01[g].column * TILE + TILE / 2.0, gy = EnemyOnlyCellsM01[g].row * TILE + 30;
            DrawCatFigure(cr, gx, gy, 1.0, 0, -1);
        }
        cairo_identity_matrix(cr);
        double a = Span(t, 1.6, 2.4);
        RoundedRect(cr, W / 2.0 - 110, 18, 220, 40, 8);
        Fill(cr, Rgb(30, 20, 14, 0.55 * a));
        CentredText(cr, "1. den: zahrada", W / 2.0, 46, 24, true, Rgb(255, 244, 210, a));
    }});
    f.length = 32.5;

    // steps to the door, the door, steps in the garden, the fall, the cats
    for (double s = 4.5; s < 8.4; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, Lerp(-0.6, 0.3, (s - 4.5) / 4)});
    f.cues.push_back({SfxStepWood + 1, 8.65, 0.7, 0.2});
    f.cues.push_back({SfxStepWood + 3, 8.95, 0.5, 0.2});
    for (double s = 10.4; s < 14.0; s += 0.47) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, 0});
    f.cues.push_back({SfxSammyHit, 14.02, 0.9, 0});
    f.cues.push_back({SfxPickupRed, 14.2, 0.45, 0.1});
    f.cues.push_back({SfxCatSpawn, 18.4, 0.7, -0.7});
    f.cues.push_back({SfxCatSpawn, 19.5, 0.6, 0.7});
    f.cues.push_back({SfxCatDeath, 20.6, 0.55, -0.4});
    f.cues.push_back({SfxCatSpawn, 21.5, 0.6, 0.5});
    f.cues.push_back({SfxCatSpawn, 23.8, 0.75, -0.6});
    f.cues.push_back({SfxCatSpawn, 24.9, 0.75, 0.1});
    f.cues.push_back({SfxCatSpawn, 26.0, 0.75, 0.6});
    f.cues.push_back({SfxCatAttack, 30.3, 0.55, 0});

    // the tune: C major while he moves in, A minor once the cats smell
    // the fish, back to C for the day to begin
    const double beat = 0.6;
    const int happyChords[][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}};
    const int happyTune[] = {72, 76, 79, 76, 77, 76, 74, 72, 74, 77, 79, 77, 76, 74, 72, -1};
    const int sneakChords[][3] = {{57, 60, 64}, {62, 65, 69}, {64, 68, 71}, {57, 60, 64}};
    const int sneakTune[] = {69, -1, 72, 69, 74, -1, 72, 71, 68, -1, 71, 68, 69, -1, -1, -1};
    for (int bar = 0; bar < 14; ++bar) {
        double t0 = 0.2 + bar * 4 * beat;
        bool sneak = t0 >= 16.6 && t0 < 28.0;
        bool last = t0 >= 28.0;
        const int* chord = sneak ? sneakChords[bar % 4] : last ? happyChords[0] : happyChords[bar % 4];
        for (int k = 0; k < 3; ++k) f.tune.push_back({t0, 4 * beat, chord[k], 0.05, 1});
        f.tune.push_back({t0, beat * 1.5, chord[0] - 24, 0.16, 2});
        f.tune.push_back({t0 + 2 * beat, beat * 1.5, chord[sneak ? 0 : 2] - 24, 0.13, 2});
        const int* tune = sneak ? sneakTune : happyTune;
        for (int n = 0; n < 4; ++n) {
            int midi = tune[(bar % 4) * 4 + n];
            if (midi < 0 || last) continue;
            f.tune.push_back({t0 + n * beat, beat * (sneak ? 0.5 : 0.9), midi, sneak ? 0.09 : 0.11, 0});
        }
    }
    f.tune.push_back({29.0, 3.2, 72, 0.09, 0});
    f.tune.push_back({29.0, 3.2, 76, 0.07, 0});
    return f;
}

// ---------------------------------------------------------------- the outro

Film Outro()
{
    Film f;
    f.name = "outro";
    // 0: dawn card
    f.shots.push_back({0.0, 3.5, [](cairo_t* cr, double t) {
        Card(cr, Rgb(58, 70, 138), Rgb(250, 176, 112));
        Sun(cr, W / 2.0, 250, 40, 1);
        CentredText(cr, "Svítání", W / 2.0, 118, 52, true, Rgb(255, 244, 226, Span(t, 0.2, 1.0)));
        CentredText(cr, "pět minut na půdě je za ním", W / 2.0, 152, 20, true, Rgb(255, 236, 210, Span(t, 0.9, 1.6)));
        for (int i = 0; i < 3; ++i) FlyingCrow(cr, 80 + i * 60 + 30 * t, 60 + i * 14 - 4 * t, 0.5, 90, t, i);
    }});
    // 1: the attic at dawn: the crows take off round Sammy and leave
    f.shots.push_back({3.5, 10.0, [](cairo_t* cr, double t) {
        double zoom = Lerp(1.5, 1.05, Span(t, 0, 6.0));
        const double sx = 462, sy = 262;
        ViewMap(cr, attic, sx, Lerp(sy - 30, sy, Span(t, 0, 6)), zoom);
        Sunbeams(cr, Span(t, 0, 3));
        const double crows[][2] = {{-70, -30}, {70, -40}, {-100, 40}, {110, 30}, {-30, 80}, {50, 90}};
        for (int i = 0; i < 6; ++i) {
            double cx = sx + crows[i][0], cy = sy + crows[i][1];
            double heading = std::atan2(-crows[i][0], crows[i][1]) * 180 / Pi + 180;
            double off = t - (1.0 + i * 0.55);
            if (off < 0) {
                double hop = std::max(0.0, std::sin(t * 5 + i)) * 2;
                DrawCrowFigure(cr, cx, cy, 0.8, heading, 0.1, 0, hop);
            } else {
                // away over the bottom edge, rising
                double x = cx + off * 40 * (i % 2 ? 1 : -1), y = cy + off * off * 90 + off * 60;
                FlyingCrow(cr, x, y, 0.8 + 0.25 * Clamp01(off), 180, t, i);
            }
        }
        DrawSammyFigure(cr, sx, sy, 1.0, t < 4.5 ? 180 : 180 + 30 * std::sin((t - 4.5) * 2), -1);
    }});
    // 2: the barn outside: crows burst from the hay door, Sammy climbs down
    f.shots.push_back({10.0, 17.0, [](cairo_t* cr, double t) {
        const double groundY = 214;
        Sky(cr, 1);
        Sun(cr, 430, 178, 26, 1);
        Cloud(cr, 90 + 3 * t, 50, 0.8, 1);
        Ground(cr, groundY, 1);
        Barn(cr, 140, groundY);
        // the hay door's middle and its sill, as Barn() draws them
        const double hx = 140 + 120, hy = groundY - 150;
        Ladder(cr, hx, hy + 46, groundY);
        for (int i = 0; i < 5; ++i) {
            double off = t - (0.3 + i * 0.35);
            if (off < 0) continue;
            double x = hx + 20 + off * (64 + 14 * i), y = hy + 40 - off * (2 + 9 * i) + 8 * std::sin(off * 3 + i * 2);
            FlyingCrow(cr, x, y, std::max(0.3, 0.85 - off * 0.12), 90, t, i);
        }
        // Sammy: at the hay door, then down the ladder, then off to the right
        double down = Span(t, 3.2, 6.0);
        if (t > 2.4) {
            double appear = Span(t, 2.4, 3.0);
            double x = hx, y = Lerp(hy + 44, groundY + 8, down) + 10 * (1 - appear);
            double heading = down > 0 && down < 1 ? 0 : 180;
            if (t > 6.1) heading = 90;
            double walk = down > 0 && down < 1 ? t * 1.6 : t > 6.1 ? t * 2.4 : -1;
            x += t > 6.1 ? (t - 6.1) * 40 : 0;
            cairo_save(cr);
            if (down <= 0) {
                cairo_rectangle(cr, hx - 40, 0, 80, hy + 47);
                cairo_clip(cr);
            }
            DrawSammyFigure(cr, x, y, 1.1, heading, walk);
            cairo_restore(cr);
        }
    }});
    // 3: home: Sammy walks up the street to the house, Teddy waits there
    f.shots.push_back({17.0, 24.0, [](cairo_t* cr, double t) {
        const double groundY = 212;
        double pan = Lerp(0, 260, Span(t, 0, 5.0));
        cairo_translate(cr, -pan, 0);
        Sky(cr, 0.55);
        Sun(cr, 200 + pan * 0.85, 110, 22, 0.6);
        Cloud(cr, 380 + pan * 0.6, 46, 0.7, 0.5);
        Ground(cr, groundY, 0.45);
        SideHedge(cr, 280, 330, groundY - 44, groundY, 3, 0.4);
        SideHedge(cr, 680, 760, groundY - 44, groundY, 5, 0.4);
        House(cr, 340, groundY, 0, 0.45);
        double x = Lerp(20, 470, Clamp01(t / 5.4));
        bool walking = t < 5.4;
        double hop = t > 5.4 ? 6 * std::fabs(std::sin((t - 5.4) * 7)) : 0;
        DrawTeddyFigure(cr, 560, groundY + 26 - hop, 1.25, t > 5.4 ? 250 : 200, -1);
        DrawSammyFigure(cr, x, groundY + 26, 1.25, walking ? 90 : 110, walking ? t * 2.4 : -1);
    }});
    // 4: the garden: the cats doze round the treats; one comes to Sammy
    f.shots.push_back({24.0, 29.5, [](cairo_t* cr, double t) {
        double zoom = Lerp(1.5, 1.35, Span(t, 0, 5.5));
        ViewMap(cr, garden, 460, 262, zoom);
        Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
        TreatsFrom(cr, burst.x, burst.y, 10, 24);
        const double cats[][3] = {{370, 262, 120}, {400, 318, 30}, {470, 322, 320}};
        for (int i = 0; i < 3; ++i) DrawCatFigure(cr, cats[i][0], cats[i][1], 1.0, cats[i][2], -1);
        Walker s = WalkPath({{630, 250}, {566, 252}}, t - 0.2, 30);
        DrawSammyFigure(cr, s.x, s.y, 1.0, s.walking ? s.heading : 235, s.phase);
        double u = Clamp01((t - 2.6) / 1.6);
        double cx = Lerp(470, 520, u), cy = Lerp(276, 266, u);
        DrawCatFigure(cr, cx, cy, 1.0, u <= 0 ? 250 : u < 1 ? 60 : 80, u > 0 && u < 1 ? t * 2 : -1);
        // little hearts over the cat that found him
        if (t > 4.2) {
            double a = Clamp01((t - 4.2) / 0.4);
            for (int k = 0; k < 2; ++k) {
                double hx = 514 + k * 12, hy = 228 - (t - 4.2) * 10 - k * 6;
                cairo_move_to(cr, hx, hy + 3);
                cairo_curve_to(cr, hx - 6, hy - 2, hx - 3, hy - 7, hx, hy - 3);
                cairo_curve_to(cr, hx + 3, hy - 7, hx + 6, hy - 2, hx, hy + 3);
                Fill(cr, Rgb(230, 60, 80, a));
            }
        }
    }});
    // 5: the end
    f.shots.push_back({29.5, 33.5, [](cairo_t* cr, double t) {
        Card(cr, Rgb(40, 30, 24), Rgb(90, 60, 36));
        for (int i = 0; i < 6; ++i) PawPrint(cr, 60 + i * 80, 226 - (i % 2) * 10, 1.0, Rgb(255, 230, 180, 0.18));
        CentredText(cr, "Konec", W / 2.0, 130, 60, true, Rgb(255, 240, 210, Span(t, 0.2, 1.0)));
        CentredText(cr, "Děkujeme, že jste hráli!", W / 2.0, 170, 20, true, Rgb(255, 230, 190, Span(t, 1.0, 1.8)));
        DrawSammyFigure(cr, 90, 236, 1.0, 150, -1);
        DrawTeddyFigure(cr, 420, 236, 1.0, 210, -1);
    }});
    f.length = 33.5;

    f.cues.push_back({SfxCrowSpawn, 4.4, 0.7, -0.5});
    for (int i = 0; i < 6; ++i) f.cues.push_back({i % 2 ? SfxCrowSpawn : SfxCrowDeath, 4.5 + i * 0.55, 0.65, (i % 2) ? 0.5 : -0.5});
    for (int i = 0; i < 3; ++i) f.cues.push_back({SfxCrowSpawn, 10.3 + i * 0.6, 0.8 - 0.15 * i, 0.2 + 0.25 * i});
    for (double s = 13.3; s < 15.9; s += 0.45) f.cues.push_back({SfxStepWood + int(s * 10) % 4, s, 0.55, -0.1});
    for (double s = 16.2; s < 17.0; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.4, 0.3});
    for (double s = 17.3; s < 22.3; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, Lerp(-0.5, 0.2, (s - 17) / 5)});
    f.cues.push_back({SfxPickupGreen, 22.5, 0.4, 0.3});
    for (double s = 24.3; s < 26.2; s += 0.47) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.4, 0});
    f.cues.push_back({SfxCatSpawn, 26.9, 0.6, 0.2});
    f.cues.push_back({SfxPickupBlue, 30.0, 0.45, 0});

    // a quiet morning tune in G, slower
    const double beat = 0.7;
    const int chords[][3] = {{55, 59, 62}, {62, 66, 69}, {52, 55, 59}, {60, 64, 67}};
    const int tune[] = {74, 71, 74, 79, 78, 74, 76, 78, 79, 76, 71, 76, 76, 72, 74, -1};
    for (int bar = 0; bar < 12; ++bar) {
        double t0 = 0.2 + bar * 4 * beat;
        bool last = t0 > 29;
        const int* chord = last ? chords[0] : chords[bar % 4];
        for (int k = 0; k < 3; ++k) f.tune.push_back({t0, 4 * beat, chord[k], 0.05, 1});
        f.tune.push_back({t0, beat * 2, chord[0] - 12, 0.15, 2});
        f.tune.push_back({t0 + 2 * beat, beat * 2, chord[2] - 24, 0.12, 2});
        if (bar >= 1 && !last)
            for (int n = 0; n < 4; ++n) {
                int midi = tune[(bar % 4) * 4 + n];
                if (midi >= 0) f.tune.push_back({t0 + n * beat, beat * 1.1, midi, 0.1, 0});
            }
    }
    f.tune.push_back({29.8, 3.5, 55, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 59, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 62, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 79, 0.08, 0});
    f.tune.push_back({29.8, 3.5, 43, 0.14, 2});
    return f;
}

// ---------------------------------------------------------------------------
// The soundtrack

struct Stereo {
    std::vector<double> l, r;
    explicit Stereo(size_t n) : l(n, 0.0), r(n, 0.0) {}
};

// The game's effects at their own level (the loudest 50 ms brought to the
// level the sound writer gives them), up-sampled to the film's rate.
std::vector<double> Levelled(const std::vector<float>& s)
{
    double loudest = LoudestWindow(s);
    double gain = loudest > 1e-6 ? SoundLevel / loudest : 0;
    const int up = AudioRate / SoundRate;   // 2
    std::vector<double> out(s.size() * up);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i / up;
        double u = double(i % up) / up;
        double a = s[k], b = k + 1 < s.size() ? s[k + 1] : 0.0;
        out[i] = std::tanh((a + (b - a) * u) * gain * 1.1) / 1.1;
    }
    return out;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void AddNote(Stereo& mix, const Note& n)
{
    size_t start = size_t(n.at * AudioRate), len = size_t((n.length + 0.6) * AudioRate);
    double f = NoteHz(n.midi), ph = 0;
    double pan = n.voice == 0 ? 0.15 : n.voice == 1 ? -0.2 : 0;
    for (size_t i = 0; i < len && start + i < mix.l.size(); ++i) {
        double t = double(i) / AudioRate, v = 0, env = 0;
        ph += 2 * Pi * f / AudioRate;
        if (n.voice == 0) {
            // a soft music-box pluck
            env = (1 - std::exp(-t / 0.006)) * std::exp(-t / (0.25 + n.length * 0.3));
            v = std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph);
        } else if (n.voice == 1) {
            // a warm pad that swells in and out
            double rel = std::max(0.0, t - n.length);
            env = Clamp01(t / 0.35) * std::exp(-rel / 0.25);
            v = std::sin(ph) + 0.3 * std::sin(2 * ph + 0.4 * std::sin(t * 5)) + 0.1 * std::sin(3 * ph);
        } else {
            env = (1 - std::exp(-t / 0.01)) * std::exp(-t / 0.4);
            v = std::sin(ph) + 0.2 * std::sin(2 * ph);
        }
        v *= env * n.level;
        mix.l[start + i] += v * (1 - pan) * 0.5 * 2 * 0.75;
        mix.r[start + i] += v * (1 + pan) * 0.5 * 2 * 0.75;
    }
}

std::vector<int16_t> Soundtrack(const Film& f, const std::vector<std::vector<float>>& effects)
{
    size_t n = size_t(f.length * AudioRate);
    Stereo mix(n);
    for (const Note& note : f.tune) AddNote(mix, note);
    for (const Cue& c : f.cues) {
        std::vector<double> s = Levelled(effects[size_t(c.sound)]);
        size_t start = size_t(c.at * AudioRate);
        double gl = c.gain * std::sqrt((1 - c.pan) / 2) * std::sqrt(2.0), gr = c.gain * std::sqrt((1 + c.pan) / 2) * std::sqrt(2.0);
        for (size_t i = 0; i < s.size() && start + i < n; ++i) {
            mix.l[start + i] += s[i] * gl;
            mix.r[start + i] += s[i] * gr;
        }
    }
    // Fades at both ends, a soft limiter, 16 bits interleaved.
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / AudioRate;
        double fade = std::min({1.0, t / 0.3, (f.length - t) / 0.8});
        double l = std::tanh(mix.l[i] * fade * 1.1) / 1.1, r = std::tanh(mix.r[i] * fade * 1.1) / 1.1;
        pcm[i * 2] = int16_t(std::lround(std::clamp(l, -1.0, 1.0) * 32000));
        pcm[i * 2 + 1] = int16_t(std::lround(std::clamp(r, -1.0, 1.0) * 32000));
    }
    return pcm;
}

// ---------------------------------------------------------------------------
// Encoding

// A path quoted for the shell: inside single quotes, each quote closed,
// escaped and opened again.
std::string Quoted(const std::string& path)
{
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void Encode(const Film& f, const std::vector<std::vector<float>>& effects)
{
    std::string wav = GalleryFile(std::string(f.name) + "-soundtrack.wav");
    std::string mpg = GfxFile(std::string(f.name) + ".mpg");
    if (!WriteWav16(wav, Soundtrack(f, effects), AudioRate, 2)) Fail("cannot write " + wav);
    // The command line smpeg is known to play: MPEG-1 video and MP2 sound
    // in a system stream with an explicit mux rate. One thread and the
    // bit-exact flags make the bytes the same on every run.
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", W, H);
    std::string cmd = std::string("ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1") +
                      " -f rawvideo -pix_fmt rgb24 -s " + size + " -r " + std::to_string(Fps) + " -i -" +
                      " -i " + Quoted(wav) +
                      " -map 0:v -map 1:a -threads 1 -c:v mpeg1video -b:v 1200k -maxrate 1500k -bufsize 1000k -g 12 -bf 2" +
                      " -c:a mp2 -b:a 128k -ac 2 -ar 44100" +
                      " -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact" +
                      " -f mpeg -muxrate 2000000 " + Quoted(mpg);
    FILE* pipe = popen(cmd.c_str(), "w");
    if (!pipe) Fail("cannot start ffmpeg");
    // Frames are drawn a batch at a time on several threads, each frame on
    // its own canvas, and sent in order while the next batch is drawn:
    // every frame depends on its time only, so the bytes do not depend on
    // the number of threads.
    const int batch = 32;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::vector<uint8_t>> buffers[2] = {
        std::vector<std::vector<uint8_t>>(batch, std::vector<uint8_t>(size_t(W) * H * 3)),
        std::vector<std::vector<uint8_t>>(batch, std::vector<uint8_t>(size_t(W) * H * 3))};
    std::thread writer;
    bool writeFailed = false;
    int frames = int(std::lround(f.length * Fps));
    for (int first = 0; first < frames; first += batch) {
        int n = std::min(batch, frames - first);
        std::vector<std::vector<uint8_t>>& rgb = buffers[(first / batch) % 2];
        std::vector<std::thread> pool;
        for (int k = 0; k < threads; ++k)
            pool.emplace_back([&, k] {
                Canvas c = NewCanvas(W, H);
                for (int i = k; i < n; i += threads) {
                    DrawFrame(c.cr, f, double(first + i) / Fps);
                    cairo_surface_flush(c.surface);
                    const unsigned char* data = cairo_image_surface_get_data(c.surface);
                    int stride = cairo_image_surface_get_stride(c.surface);
                    for (int y = 0; y < H; ++y) {
                        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
                        for (int x = 0; x < W; ++x) {
                            uint32_t p = row[x];
                            uint8_t* o = &rgb[size_t(i)][(size_t(y) * W + x) * 3];
                            o[0] = uint8_t(p >> 16);
                            o[1] = uint8_t(p >> 8);
                            o[2] = uint8_t(p);
                        }
                    }
                }
                FreeCanvas(c);
            });
        for (std::thread& t : pool) t.join();
        if (writer.joinable()) writer.join();
        writer = std::thread([&rgb, n, pipe, &writeFailed] {
            for (int i = 0; i < n; ++i)
                if (std::fwrite(rgb[size_t(i)].data(), 1, rgb[size_t(i)].size(), pipe) != rgb[size_t(i)].size())
                    writeFailed = true;
        });
    }
    if (writer.joinable()) writer.join();
    if (writeFailed) Fail("ffmpeg stopped taking frames");
    if (pclose(pipe) != 0) Fail("ffmpeg could not encode " + mpg);
    std::remove(wav.c_str());
}

// The gallery's contact sheet: two frames of every shot (a third and two
// thirds into it), read back from the encoded file, each labelled with its
// time.
void ContactSheet(const Film& f)
{
    std::string mpg = GfxFile(std::string(f.name) + ".mpg");
    std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -i " + Quoted(mpg) +
                      " -f rawvideo -pix_fmt rgb24 -";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) Fail("cannot start ffmpeg to read " + mpg);
    const int cols = 4, rows = int(f.shots.size() * 2 + cols - 1) / cols, pad = 8, head = 30, label = 18;
    const int sheetW = cols * (W + pad) + pad, sheetH = head + rows * (H + label + pad) + pad;
    Canvas sheet = NewCanvas(sheetW, sheetH);
    FillAll(sheet, Rgb(40, 40, 48));
    int frames = int(std::lround(f.length * Fps));
    std::vector<int> wanted;
    for (const Shot& s : f.shots)
        for (double part : {1 / 3.0, 2 / 3.0}) wanted.push_back(int(std::lround(Lerp(s.start, s.end, part) * Fps)));
    std::vector<uint8_t> rgb(size_t(W) * H * 3);
    int got = 0, k = 0;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    while (std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size()) {
        if (k < int(wanted.size()) && got == wanted[size_t(k)]) {
            cairo_surface_flush(frame);
            unsigned char* data = cairo_image_surface_get_data(frame);
            int stride = cairo_image_surface_get_stride(frame);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
                    reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] =
                        0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                }
            cairo_surface_mark_dirty(frame);
            int cx = pad + (k % cols) * (W + pad), cy = head + (k / cols) * (H + label + pad);
            cairo_set_source_surface(sheet.cr, frame, cx, cy + label);
            cairo_paint(sheet.cr);
            char text[64];
            double s = double(got) / Fps;
            std::snprintf(text, sizeof text, "%d:%05.2f  (frame %d)", int(s) / 60, std::fmod(s, 60.0), got);
            DrawText(sheet.cr, text, cx, cy + 13, 12, false, Rgb(255, 240, 120));
            ++k;
        }
        ++got;
    }
    pclose(pipe);
    cairo_surface_destroy(frame);
    if (got != frames) Fail(mpg + ": read back " + std::to_string(got) + " frames, made " + std::to_string(frames));
    char title[160];
    std::snprintf(title, sizeof title, "%s.mpg   %d x %d, %d fps, %d frames (%.1f s), decoded by ffmpeg", f.name, W, H, Fps,
                  frames, f.length);
    DrawText(sheet.cr, title, pad, 20, 14, true, Rgb(235, 235, 235));
    std::string out = GalleryFile(std::string(f.name) + ".mpg.png");
    cairo_surface_flush(sheet.surface);
    if (cairo_surface_write_to_png(sheet.surface, out.c_str()) != CAIRO_STATUS_SUCCESS) Fail("cannot write " + out);
    FreeCanvas(sheet);
}

}  // namespace

// The stripe under a film: a dark walnut board with a fine brass frame and
// the sprocket holes of a film strip along both edges; the middle, where
// the subtitles stand, is kept plain and darkest.
void MakeFilmStripe()
{
    Canvas c = NewPictureCanvas(PicFilmStripe);
    cairo_t* cr = c.cr;
    const int w = c.w, h = c.h;
    FillVerticalGradient(cr, 0, 0, w, h, Rgb(44, 30, 22), Rgb(30, 20, 15));
    // wood grain: long faint streaks
    ArtRandom rnd(2024);
    for (int i = 0; i < 70; ++i) {
        double y = rnd.Range(0, h), amp = rnd.Range(0.5, 3), ph = rnd.Range(0, 6);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 20) cairo_line_to(cr, x, y + amp * std::sin(x * 0.01 + ph));
        Stroke(cr, rnd.Unit() < 0.5 ? Rgb(70, 48, 32, 0.22) : Rgb(20, 12, 8, 0.3), rnd.Range(0.6, 2));
    }
    // the text band darkened towards the middle
    SetLinearGradient(cr, 0, 40, 0, 160,
                      {{0, {0.04, 0.02, 0.01, 0.0}}, {0.25, {0.04, 0.02, 0.01, 0.5}}, {0.75, {0.04, 0.02, 0.01, 0.5}},
                       {1, {0.04, 0.02, 0.01, 0.0}}});
    cairo_rectangle(cr, 0, 40, w, 120);
    cairo_fill(cr);
    // film-strip edges with sprocket holes
    for (double y : {6.0, h - 22.0}) {
        cairo_rectangle(cr, 0, y, w, 16);
        Fill(cr, Rgb(16, 11, 8));
        for (double x = 10; x < w; x += 28) {
            RoundedRect(cr, x, y + 4, 14, 8, 2);
            Fill(cr, Rgb(74, 56, 40));
        }
    }
    // the fine brass frame
    cairo_rectangle(cr, 3.5, 28.5, w - 7, h - 57);
    Stroke(cr, Rgb(176, 136, 72, 0.8), 1);
    cairo_rectangle(cr, 6.5, 31.5, w - 13, h - 63);
    Stroke(cr, Rgb(120, 90, 48, 0.5), 1);
    // a shadow under the film above
    FillVerticalGradient(cr, 0, 0, w, 8, Rgb(0, 0, 0, 0.6), Rgb(0, 0, 0, 0));
    SavePicture(PicFilmStripe, c);
    FreeCanvas(c);
}

void MakeFilms()
{
    MakeTreats();
    garden = LoadMap("m01", Rgb(222, 198, 146));
    attic = LoadMap("m02", Rgb(60, 48, 44));
    std::vector<std::vector<float>> effects = SoundEffects();
    const Film films[FilmCount] = {Intro(), Outro()};
    for (int id = 0; id < FilmCount; ++id) {
        const Film& f = films[id];
        if (f.length < filmFiles[id].minSeconds || f.length > filmFiles[id].maxSeconds)
            Fail(std::string(f.name) + ": " + std::to_string(f.length) + " s is outside the manifest's length");
        Encode(f, effects);
        ContactSheet(f);
    }
    cairo_surface_destroy(garden.surface);
    cairo_surface_destroy(attic.surface);
}
