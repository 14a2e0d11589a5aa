// textures.cpp -- sand, wood grain, boards and nails of the screens.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Textures

// Sand: the colour gradient plus grains and wind ripples.
void Sand(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom, uint64_t seed,
          double grainScale)
{
    cairo_save(cr);
    // Ripples may begin 40 left of the area and run past its right side; the clip cuts them off at
    // the edges.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    FillVerticalGradient(cr, x, y, w, h, top, bottom);
    // Ripples and grains share this one sequence, so an added, dropped or reordered draw changes
    // everything drawn after it for the same seed.
    ArtRandom rnd(seed);
    // ripples: long soft arcs, a light crest over a dark trough
    int ripples = int(w * h / 9000);
    for (int i = 0; i < ripples; ++i) {
        double rx = rnd.Range(x - 40, x + w), ry = rnd.Range(y + 10, y + h);
        // Ripples lengthen towards the bottom, as if nearer: the factor goes from about 0.5 at the
        // top to 1.5 at the foot, so a draw of 100 gives 50 to 150.
        double len = rnd.Range(60, 160) * (0.5 + (ry - y) / h);
        double bend = rnd.Range(3, 8);
        cairo_set_line_width(cr, 2.0 * grainScale);
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + len * 0.3, ry - bend, rx + len * 0.7, ry - bend, rx + len, ry);
        cairo_set_source_rgba(cr, 0.45, 0.28, 0.10, 0.10);
        cairo_stroke(cr);
        cairo_move_to(cr, rx, ry - 2);
        cairo_curve_to(cr, rx + len * 0.3, ry - bend - 2, rx + len * 0.7, ry - bend - 2, rx + len, ry - 2);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.14);
        cairo_stroke(cr);
    }
    // grains
    int grains = int(w * h / 60);
    for (int i = 0; i < grains; ++i) {
        double gx = rnd.Range(x, x + w), gy = rnd.Range(y, y + h);
        // One draw picks both tone and strength: below 0.5 a dark grain of opacity 0.18 to 0.28,
        // otherwise a light one of 0.12 to 0.27.
        double d = rnd.Unit();
        if (d < 0.5)
            cairo_set_source_rgba(cr, 0.42, 0.26, 0.10, 0.18 + d * 0.2);
        else
            cairo_set_source_rgba(cr, 1, 0.96, 0.84, 0.12 + (d - 0.5) * 0.3);
        // The comparison counts as 0 or 1, so about 15 percent of the grains are twice as large.
        double sz = grainScale * (1 + (rnd.Unit() < 0.15));
        cairo_rectangle(cr, gx, gy, sz, sz);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Wood grain over a filled path-free rectangle: thin wavy darker lines.
static void WoodGrain(cairo_t* cr, double x, double y, double w, double h, uint64_t seed, double alpha)
{
    ArtRandom rnd(seed);
    cairo_set_line_width(cr, 1);
    int lines = std::max(2, int(h / 5));
    for (int i = 0; i < lines; ++i) {
        // Each line stays in the middle 60 percent of its own band: with h = 20 there are 4 bands
        // of 5, and the first line lies between y + 1 and y + 4.
        double gy = y + (i + rnd.Range(0.2, 0.8)) * h / lines;
        double amp = rnd.Range(0.4, 1.6), ph = rnd.Range(0, 6.28), wl = rnd.Range(30, 70);
        cairo_move_to(cr, x, gy);
        for (double gx = x; gx <= x + w; gx += 4) cairo_line_to(cr, gx, gy + amp * std::sin(ph + gx / wl * 6.28));
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, alpha * rnd.Range(0.6, 1.2));
        cairo_stroke(cr);
    }
    // a knot now and then
    if (w > 60 && rnd.Unit() < 0.6) {
        // The width check above keeps this range the right way round, with the knot at least 15
        // from either end.
        double kx = rnd.Range(x + 15, x + w - 15), ky = rnd.Range(y + h * 0.3, y + h * 0.7);
        EllipsePath(cr, kx, ky, 4, 2);
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, alpha * 1.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// One wooden board with a dark rim, grain and a light top-left edge.
void Board(cairo_t* cr, double x, double y, double w, double h, double r, Colour base, uint64_t seed)
{
    RoundedRect(cr, x, y, w, h, r);
    FillGradient(cr, y, y + h, Shade(base, 1.18), Shade(base, 0.78));
    cairo_save(cr);
    // The clip is made from the rounded rectangle still standing as the current path, and it uses
    // that path up. The restore lifts the clip again, so only the grain is confined.
    cairo_clip(cr);
    WoodGrain(cr, x, y, w, h, seed, 0.22);
    cairo_restore(cr);
    // light on the top and left edges
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2.5, y + h - r);
    cairo_line_to(cr, x + 2.5, y + r);
    // Shares its centre with the board's corner but is 2.5 smaller in radius, so the light keeps
    // an even distance from the edge; r has to be above 2.5.
    cairo_arc(cr, x + r, y + r, r - 2.5, M_PI, 3 * M_PI / 2);
    cairo_line_to(cr, x + w - r, y + 2.5);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The clip and the stroke have consumed the earlier path, so the shape is built again for the
    // rim, which goes on last, over the ends of the grain.
    RoundedRect(cr, x, y, w, h, r);
    Outline(cr, 2.2);
    cairo_new_path(cr);
}

// The white glint sits 0.6 up and left of the centre, agreeing with the light on a board's top and
// left edges.
void Nail(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
    SetColour(cr, Rgb(120, 110, 100));
    cairo_fill_preserve(cr);
    Outline(cr, 1);
    cairo_new_path(cr);
    cairo_arc(cr, x - 0.6, y - 0.6, 0.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

}  // namespace screens
