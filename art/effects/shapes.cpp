// shapes.cpp -- the effects' outlined fills, circles, stars, twinkles and lit circles.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// Small drawing helpers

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

}  // namespace effects
