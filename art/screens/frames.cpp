// frames.cpp -- the settings screen's selection frames, PicSmallFrame and PicLargeFrame.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The selection frames of the settings screen: a bright rounded ring, the
// inside left transparent.

void SliderFrame(PictureId id)
{
    const int w = Picture(id).width, h = Picture(id).height;
    Canvas c = NewPictureCanvas(id);
    cairo_t* cr = c.cr;
    // Thin enough that the digits of the death limit, drawn over it, stay
    // inside: the inside begins 5.5 pixels in.
    const double ring = 3.0;
    double r = 10;
    // dark rim outside and inside, bright ring between
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    RoundedRect(cr, 0.5 + ring + 2, 0.5 + ring + 2, w - 1 - 2 * (ring + 2), h - 1 - 2 * (ring + 2), r - ring - 2);
    SetColour(cr, Rgb(60, 24, 6));
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1);
    RoundedRect(cr, 1.5 + ring, 1.5 + ring, w - 3 - 2 * ring, h - 3 - 2 * ring, r - 1 - ring);
    SetLinearGradient(cr, 0, 0, 0, h, {{0, Opaque(1.0, 0.98, 0.75)}, {0.5, Opaque(1.0, 0.82, 0.30)}, {1, Opaque(0.95, 0.58, 0.12)}});
    cairo_fill(cr);
    // a glint in the top-left corner, where the light comes from
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_arc(cr, r, r, r - 3.7, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    SavePicture(id, c);
    FreeCanvas(c);
}

void MakeSmallFrame() { SliderFrame(PicSmallFrame); }
void MakeLargeFrame() { SliderFrame(PicLargeFrame); }

}  // namespace screens
