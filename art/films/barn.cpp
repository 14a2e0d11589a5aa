// barn.cpp -- the barn at dawn with its hay door, the ladder down from it, and crows in flight.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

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

}  // namespace films
