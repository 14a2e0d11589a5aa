// bomb.cpp -- the bomb of the bomb trail, PicBomb.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// The bomb of the bomb trail, lying on its tile

void MakeBomb()
{
    // The parts are painted back to front: shadow, fuse, body, neck, shine, spark. The order
    // matters because later fills hide the ends of earlier ones.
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
    // Keeping the path lets the thinner light stroke run over the same curve, leaving a dark rim
    // of (2.6 - 1.2) / 2 = 0.7 on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Rgb(170, 130, 80));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // body
    CirclePath(cr, cx, cy, r);
    SetColour(cr, Rgb(10, 10, 14));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    // FillLitCircle adds its own circle, so the kept one is dropped first. Its fill hides the
    // inner half of the 1.6 stroke, and 0.8 of rim remains outside r.
    cairo_new_path(cr);
    FillLitCircle(cr, cx, cy, r, Rgb(110, 110, 130), Rgb(44, 44, 54), Rgb(16, 16, 20));
    // neck
    cairo_save(cr);
    // With the origin at the neck's middle, the rotation turns it in place; the neck also covers
    // the foot of the fuse.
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
    // Turned 0.5 radians from the outer star, about half its 60-degree tip spacing, so the yellow
    // tips fall between the orange ones.
    StarPath(cr, sx, sy, 1.9, 0.9, 6, 0.7);
    SetColour(cr, Rgb(255, 236, 90));
    cairo_fill(cr);
    CirclePath(cr, sx, sy, 0.9);
    SetColour(cr, Rgb(255, 255, 230));
    cairo_fill(cr);
    SavePicture(PicBomb, c);
    FreeCanvas(c);
}

}  // namespace effects
