// cursor.cpp -- the mouse arrow, PicCursor.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The mouse arrow.

void MakeCursor()
{
    Canvas c = NewPictureCanvas(PicCursor);
    cairo_t* cr = c.cr;
    // Moves the tip in from the canvas edge, since half of the 2 pixel outline falls outside the
    // shape.
    cairo_translate(cr, 3, 2);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 5.5, 17);
    cairo_line_to(cr, 9.5, 26);
    cairo_line_to(cr, 13.5, 24.5);
    cairo_line_to(cr, 9.5, 15.5);
    cairo_line_to(cr, 16.5, 15.5);
    cairo_close_path(cr);
    FillGradient(cr, 0, 26, Rgb(255, 255, 255), Rgb(220, 214, 200));
    SetColour(cr, Rgb(16, 10, 6));
    cairo_set_line_width(cr, 2);
    // Round joins keep the outline from growing spikes at the sharp corners. The stroke reuses the
    // path that was just filled.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    SavePicture(PicCursor, c);
    FreeCanvas(c);
}

}  // namespace screens
