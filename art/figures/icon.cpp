// icon.cpp -- the desktop icon: Sammy's head, cap and grin in the round
// golden frame of his HUD portrait, drawn afresh at every size the
// manifest lists rather than scaled from one picture.
#include "figures/figures.h"

#include <iterator>

namespace figures {

// The icon at `size` pixels, laid out on a square of 64 units. The head
// fills most of the ring, so that at 48 pixels his cap and face still
// read; the smallest sizes drop the ring's inner line and let the head
// stand a little larger.
static void DrawIcon(Canvas& c, int size)
{
    cairo_t* cr = c.cr;
    const double unit = size / 64.0;
    const bool small = size < 32;
    cairo_scale(cr, unit, unit);
    const double cx = 32, cy = 32, R = small ? 31.0 : 30.0;
    EllipsePath(cr, cx, cy, R + 1.0, R + 1.0);
    SetColour(cr, Ink);
    cairo_fill(cr);
    cairo_save(cr);
    EllipsePath(cr, cx, cy, R - 2.4, R - 2.4);
    cairo_clip(cr);
    FillVerticalGradient(cr, 0, 0, 64, 64, Rgb(150, 210, 250), Rgb(80, 150, 220));
    // Sammy seen a little from his right, as on the HUD, but closer: the
    // camera's scale makes his head about two thirds of the ring.
    const double scale = small ? 1.95 : 1.75;
    Scene s{MakeCamera(cx, cy + 3.0 + 56.0 * scale, 8, scale), {}};
    SammyPose p;
    p.heading = 197 * Deg;
    AddSammy(s, {}, p);
    s.Render(cr);
    cairo_restore(cr);
    // The ring: golden, lit from the top-left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 1.0, 0, 2 * Pi);
    SetLinearGradient(cr, 4, 4, 60, 60,
                      {{0, Opaque(1.0, 0.9, 0.55)}, {0.5, Opaque(0.85, 0.62, 0.22)}, {1, Opaque(0.55, 0.34, 0.1)}});
    cairo_set_line_width(cr, small ? 3.4 : 3.0);
    cairo_stroke(cr);
    if (small) return;
    cairo_arc(cr, cx, cy, R - 2.6, 0, 2 * Pi);
    SetColour(cr, Colour{Ink.r, Ink.g, Ink.b, 0.8});
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

}  // namespace figures

void MakeIcons()
{
    for (int size : iconSizes) {
        Canvas c = NewCanvas(size, size);
        figures::DrawIcon(c, size);
        SaveIcon(c);
        FreeCanvas(c);
    }
    CheckEveryIconMade();
}
