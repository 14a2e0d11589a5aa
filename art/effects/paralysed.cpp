// paralysed.cpp -- the stars circling over a paralysed player, PicParalysed.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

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
        // The scale turns a unit circle into the ellipse. It is undone before stroking, since
        // otherwise the pen would be stretched too and the line would vary in width.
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
    // A third of a turn apart, starting at the front: the sines are 1, -0.5 and -0.5, so one star
    // is in front and two are behind.
    const double angles[3] = {Pi * 0.5, Pi * (0.5 + 2.0 / 3), Pi * (0.5 + 4.0 / 3)};
    auto star = [&](double a) {
        double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        double depth = (std::sin(a) + 1) / 2;   // 1 at the front
        // The front star gets r = 5.2; the two behind have depth 0.25 and so r = 4.0, with a
        // duller fill.
        double r = 3.6 + 1.6 * depth;
        StarPath(cr, x, y, r, r * 0.45, 5, 0.15);
        OutlineFill(cr, Mix(Rgb(230, 180, 30), starFill, depth), starRim, 0.8);
        StarPath(cr, x - r * 0.12, y - r * 0.12, r * 0.45, r * 0.22, 5, 0.15);
        SetColour(cr, Rgb(255, 250, 200));
        cairo_fill(cr);
    };
    // Cairo's y runs down, so Pi to 2 Pi is the upper, far half. Painting far arc, far stars, near
    // arc, near star makes the ring pass behind and in front correctly.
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
        // After the new sub-path there is no current point, so the first line_to acts as a
        // move_to. `dir` mirrors only x, and the bolt hangs down from y.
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
    // Mirrored, this bolt spans x from 23.2 - 4.8 = 18.4 to 23.2 + 0.6 = 23.8.
    bolt(23.2, 26.0, -1);
    SavePicture(PicParalysed, c);
    FreeCanvas(c);
}

}  // namespace effects
