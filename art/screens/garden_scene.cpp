// garden_scene.cpp -- the garden behind the house as the menus show it, with the barn on the hill.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The garden behind the house, as the game menu shows it: the sun over the
// meadows, the red barn up on the hill where the second day waits with its
// crows, the garden's board fence with a cat on it, and the lawn of the
// first day with a sand path to the signpost.

// The red barn up on the hill in daylight, its loft door open and dark:
// the crows' home.
static void DayLoft(cairo_t* cr, double lx, double ly)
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
static void Flower(cairo_t* cr, double x, double y, double stem, Colour petal)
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

}  // namespace screens
