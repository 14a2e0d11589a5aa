// barn.cpp -- the barn at dawn with its hay door, the ladder down from it, and crows in flight.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The open hay door up in the gable, its middle at (lx, ly): a dark
// opening with hay on its sill and the leaf swung open to the right.
static void HayDoor(cairo_t* cr, double lx, double ly)
{
    const double hx = lx - 24, hy = ly - 24;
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

// The barn of the second day as the menu and the intermezzo show it, at
// dawn: the sun low on the right, the hay door open for the ladder.
const BarnLook DawnBarnLook = {
    72.0 / 196, Rgb(160, 66, 48), Rgb(128, 50, 38),    // roof, walls
    12, 12, 1.0, {0.31, 0.12, 0.09, 0.6},              // board seams
    {0.16, 0.08, 0.16, 0.3}, {1, 0.67, 0.35, 0.25},    // the dawn from the right
    Rgb(50, 22, 22), 3,                                // outline
    14, 6, 10, 10, Rgb(70, 60, 70),                    // roof's edge
    0.5, 96.0 / 196, Rgb(120, 48, 36), 3,              // big door
    4, Rgb(236, 226, 210), 3,                          // its cross
};

// The barn at dawn, 240 wide and 196 up to the ridge, its left foot at
// (x0, groundY); the hay door's middle is 120 to the right of x0 and 126 up.
void DawnBarn(cairo_t* cr, double x0, double groundY)
{
    ::Barn(cr, x0, groundY, 240, 196, DawnBarnLook, 70.0 / 72, HayDoor);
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
