// numbers.cpp -- the digit strip, PicNumbers.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The digit strip: ten 30 x 40 cells, light digits with a dark rim.

void MakeNumbers()
{
    const int CellW = DigitWidth, CellH = DigitHeight;
    // Where a digit's ink may go inside its cell. The first 6 columns stay
    // clear: a number drawn in a highlight frame or right after a portrait
    // keeps clear of the ring, and the digits of a number stand apart.
    const double inkLeft = 6, inkRight = CellW - 1, inkTop = 2, inkBottom = CellH - 1;
    Canvas c = NewPictureCanvas(PicNumbers);
    cairo_t* cr = c.cr;
    // Find the size at which the tallest and widest digit fit with the rim
    // and the shadow (1 right, 1.5 down).
    const double rim = 2.6;
    double inkW = 0, inkH = 0;
    SelectFont(cr, 100, true, true);
    for (int d = 0; d < 10; ++d) {
        char t[2] = {char('0' + d), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        inkW = std::max(inkW, e.width);
        inkH = std::max(inkH, e.height);
    }
    double size = 100 * std::min((inkRight - inkLeft - 2 * rim - 1) / inkW, (inkBottom - inkTop - 2 * rim - 1.5) / inkH);
    SelectFont(cr, size, true, true);
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);
    double baseline = std::floor(inkTop + rim + zero.height + ((inkBottom - inkTop - 2 * rim - 1.5) - zero.height) / 2);
    for (int d = 0; d < 10; ++d) {
        char t[2] = {char('0' + d), 0};
        cairo_save(cr);
        cairo_rectangle(cr, d * CellW, 0, CellW, CellH);
        cairo_clip(cr);
        SelectFont(cr, size, true, true);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        double room = inkRight - inkLeft - 2 * rim - 1;
        double x = std::floor(d * CellW + inkLeft + rim + (room - e.width) / 2 - e.x_bearing);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // a harder shadow down-right, then the rim, then the fill
        cairo_move_to(cr, x + 1, baseline + 1.5);
        cairo_text_path(cr, t);
        SetColour(cr, Rgb(20, 12, 8));
        cairo_set_line_width(cr, rim * 2);
        cairo_stroke(cr);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, t);
        SetColour(cr, Rgb(40, 26, 18));
        cairo_set_line_width(cr, rim * 2);
        cairo_stroke_preserve(cr);
        FillGradient(cr, baseline - zero.height, baseline, Rgb(255, 255, 250), Rgb(250, 222, 160));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    SavePicture(PicNumbers, c);
    FreeCanvas(c);
}

}  // namespace screens
