// intermezzo.cpp -- the screen between the two days, PicIntermezzo: the barn at dusk.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Between the two days: dusk over the garden, the barn waits with its crows.

// The barn at dusk: its loft window lit from inside, that is where the
// crows are.
static void DuskLoft(cairo_t* cr, double lx, double ly)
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

void MakeIntermezzo()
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
    TextCentred(cr, Say("Přežil jsi první den!", "You survived day one!"), 400, 92, big);
    TextStyle line = Body(22, Cream);
    line.outline = 2;
    line.rim = Rgb(30, 16, 30);
    TextCentred(cr, Say("Kočky ze zahrady utekly. Jenže se stmívá", "The cats have fled the garden. But night falls,"), 400, 146, line);
    TextCentred(cr, Say("a na půdě staré stodoly už čekají vrány...", "and in the old barn's attic the crows are waiting..."), 400, 176, line);
    TextStyle next = Title(30);
    next.top = Rgb(255, 250, 230);
    next.bottom = Rgb(255, 190, 110);
    TextCentred(cr, Say("Den druhý: Půda", "Day two: the attic"), 400, 226, next);

    // the way on, on a dark strip at the bottom
    RoundedRect(cr, 190, 540, 420, 44, 22);
    SetColour(cr, Rgb(20, 10, 14, 0.7));
    cairo_fill_preserve(cr);
    Outline(cr, 2, Rgb(255, 204, 92, 0.8));
    cairo_new_path(cr);
    TextStyle go = Body(24, Cream, true);
    go.outline = 2;
    go.rim = Ink;
    TextCentred(cr, Say("Pokračuj klávesou Enter", "Press Enter to go on"), 400, 570, go);

    SavePicture(PicIntermezzo, c);
    FreeCanvas(c);
}

}  // namespace screens
