// silhouettes.cpp -- cats and crows in silhouette, for the title scenes.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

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
void CrowFlying(cairo_t* cr, double x, double y, double s, Colour c, double flap)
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

}  // namespace screens
