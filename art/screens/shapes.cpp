// shapes.cpp -- the screens' glows, glossy balls, key caps and markers.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Shapes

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

}  // namespace screens
