// props.cpp -- the maps seen from above, the fish treats, the sack, the smell, sunbeams, title cards and paw prints.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The maps, seen from above

MapPlate LoadMap(const char* name, Colour below)
{
    Canvas c = DrawMapBackground(name);
    MapPlate m;
    // The plate is 120 pixels taller than the map. The map fills the top and the strip under it
    // ends in the plain colour of below, so a view centred near the map's lower edge still finds
    // something painted there.
    m.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h + 120);
    cairo_t* cr = cairo_create(m.surface);
    cairo_set_source_surface(cr, c.surface, 0, 0);
    cairo_paint(cr);
    FillVerticalGradient(cr, 0, c.h, c.w, 120, Shade(below, 0.85), below);
    ArtRandom rnd(55);
    for (int i = 0; i < 400; ++i) {
        cairo_arc(cr, rnd.Range(0, c.w), c.h + rnd.Range(0, 120), rnd.Range(0.6, 1.4), 0, 2 * Pi);
        Fill(cr, Rgb(120, 96, 60, 0.3));
    }
    // The map's pixels are in m.surface by now, so context and canvas can go; the surface stays
    // alive and passes to the caller in the plate.
    cairo_destroy(cr);
    FreeCanvas(c);
    m.below = below;
    return m;
}

// The transform is left on cr, with no save and restore, so whatever is drawn next is placed in
// map coordinates. At zoom 2, a point 10 pixels right of cx lands 20 pixels right of the frame's
// middle. Zoom must not be 0, as cairo cannot invert such a matrix.
void ViewMap(cairo_t* cr, const MapPlate& m, double cx, double cy, double zoom)
{
    cairo_translate(cr, W / 2.0, H / 2.0);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -cx, -cy);
    cairo_set_source_surface(cr, m.surface, 0, 0);
    // The filter belongs to the source pattern, which the call above makes anew, so it is set
    // after that call and before the paint.
    cairo_pattern_set_filter(cairo_get_source(cr), zoom > 1.6 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

// A fish treat: a little orange fish biscuit.
void Treat(cairo_t* cr, double x, double y, double s, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    EllipsePath(cr, 0, 0, 3.4, 2.0);
    cairo_move_to(cr, 2.6, 0);
    cairo_line_to(cr, 5.2, -2.0);
    cairo_line_to(cr, 5.2, 2.0);
    cairo_close_path(cr);
    SetColour(cr, Rgb(120, 60, 20));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke_preserve(cr);
    Fill(cr, Rgb(236, 146, 52));
    cairo_arc(cr, -1.6, -0.4, 0.55, 0, 2 * Pi);
    Fill(cr, Rgb(60, 30, 10));
    cairo_restore(cr);
}

// The sack of fish treats, carried before the chest.
void Sack(cairo_t* cr, double x, double y, double s, bool torn)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -9, -12);
    cairo_curve_to(cr, -12, 0, -12, 10, -8, 13);
    cairo_line_to(cr, 8, 13);
    cairo_curve_to(cr, 12, 10, 12, 0, 9, -12);
    if (torn) {
        // The torn edge runs back from x 9 to x -9 in steps of 3.6, its height switching between
        // -12 and -8. Closing the path then joins the last point, (-9, -8), to the start.
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 9 - i * 3.6, -12 + (i % 2 ? 4 : 0));
    }
    cairo_close_path(cr);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    Fill(cr, Rgb(222, 200, 150));
    if (!torn) {
        cairo_move_to(cr, -9, -12);
        cairo_line_to(cr, 9, -12);
        Stroke(cr, Rgb(140, 100, 60), 2.4);
    }
    Treat(cr, 0, 3, 1.5, 0);
    cairo_restore(cr);
}

// Wavy ribbons of smell drifting from (x0, y0) towards (x1, y1).
void Smell(cairo_t* cr, double x0, double y0, double x1, double y1, double t, double alpha, double seed)
{
    // (nx, ny) becomes the unit vector across the drift, along which the ribbons wobble. The two
    // ends must differ, since their distance is the divisor.
    double nx = -(y1 - y0), ny = x1 - x0, nl = std::hypot(nx, ny);
    nx /= nl;
    ny /= nl;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        // each wisp: a short wavy stroke whose middle is the most opaque
        double head = std::fmod(t * 0.3 + k / 4.0 + seed, 1.0);
        const double len = 0.12, stepU = len / 10;
        for (int j = 0; j < 10; ++j) {
            double u0 = head - len + j * stepU, u1 = u0 + stepU;
            // Pieces still behind the start are skipped, so a wisp grows out of its source: with
            // the head at 0.05, the first piece drawn is j = 6, at 0.002.
            if (u0 < 0) continue;
            // The first sine fades the whole wisp to nothing at both ends of the way, which hides
            // the jump when head wraps from 1 to 0.
            double a = alpha * std::sin(head * Pi) * std::sin((j + 0.5) / 10 * Pi);
            auto at = [&](double u) {
                double wob = 7 * std::sin(u * 40 + k * 1.7 + seed * 6) + (k - 1.5) * 9;
                return std::make_pair(Lerp(x0, x1, u) + nx * wob, Lerp(y0, y1, u) + ny * wob);
            };
            auto p0 = at(u0), p1 = at(u1);
            cairo_move_to(cr, p0.first, p0.second);
            cairo_line_to(cr, p1.first, p1.second);
            Stroke(cr, Rgb(255, 252, 224, a), 4.0);
        }
    }
}

// Warm beams of dawn falling through the attic's roof.
void Sunbeams(cairo_t* cr, double strength)
{
    for (int i = 0; i < 4; ++i) {
        double x = 90 + i * 190;
        cairo_move_to(cr, x, -20);
        cairo_line_to(cr, x + 60, -20);
        cairo_line_to(cr, x + 260, 640);
        cairo_line_to(cr, x + 150, 640);
        cairo_close_path(cr);
        Fill(cr, Rgb(255, 210, 140, 0.12 * strength));
    }
}

// ---------------------------------------------------------------------------
// Cards

void Card(cairo_t* cr, Colour top, Colour bottom)
{
    FillVerticalGradient(cr, 0, 0, W, H, top, bottom);
    cairo_rectangle(cr, 10.5, 10.5, W - 21, H - 21);
    Stroke(cr, Rgb(255, 255, 255, 0.35), 1);
}

void PawPrint(cairo_t* cr, double x, double y, double s, Colour c)
{
    EllipsePath(cr, x, y, 5 * s, 4.2 * s);
    Fill(cr, c);
    for (int i = 0; i < 4; ++i) {
        // The toes fan from 207 to about 333 degrees; y grows downwards, so they sit above the
        // pad.
        double a = Pi * (1.15 + i * 0.233);
        EllipsePath(cr, x + 7 * s * std::cos(a), y + 6.5 * s * std::sin(a), 2.1 * s, 2.5 * s);
        Fill(cr, c);
    }
}

}  // namespace films
