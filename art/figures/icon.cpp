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
    const FrameRing ring = {32, 32, small ? 31.0 : 30.0, 64, small ? 3.4 : 3.0, !small};
    GoldenFrame(cr, ring, SammySkyTop, SammySkyBottom, [&](cairo_t* inside) {
        // Sammy seen a little from his right, as on the HUD, but closer: the
        // camera's scale makes his head about two thirds of the ring.
        const double scale = small ? 1.95 : 1.75;
        Scene s{MakeCamera(ring.cx, ring.cy + 3.0 + 56.0 * scale, 8, scale), {}};
        SammyPose p;
        p.heading = 197 * Deg;
        AddSammy(s, {}, p);
        s.Render(inside);
    });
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
