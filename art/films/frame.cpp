// frame.cpp -- a film's eased timing and titles, and one frame of a film: its shots with their black fades.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

double Ease(double x)
{
    x = Clamp01(x);
    return x * x * (3 - 2 * x);
}
// 0 before a, 1 after b, eased between.
double Span(double t, double a, double b) { return Ease((t - a) / (b - a)); }

// Text centred on x with its baseline at y, with a soft dark shadow.
void CentredText(cairo_t* cr, const char* text, double x, double y, double size, bool bold, Colour fill,
                 double shadow)
{
    SelectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    double left = x - e.x_advance / 2;
    if (shadow > 0) DrawText(cr, text, left + size * 0.06, y + size * 0.06, size, bold, Rgb(20, 12, 8, shadow * fill.a));
    DrawText(cr, text, left, y, size, bold, fill);
}

// ---------------------------------------------------------------------------
// Shots and films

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

}  // namespace films
