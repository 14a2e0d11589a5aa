// text.cpp -- the screens' text: styles, fitting a width, gradient-filled outlined letters.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Text

double Advance(cairo_t* cr, const char* t, const TextStyle& s)
{
    SelectFont(cr, s.size, s.bold, s.condensed);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t, &e);
    return e.x_advance;
}

// Shrinks the style until the text fits into maxWidth.
TextStyle Fit(cairo_t* cr, const char* t, TextStyle s, double maxWidth)
{
    while (s.size > 6 && Advance(cr, t, s) + 2 * s.outline > maxWidth) s.size -= 0.5;
    return s;
}

// Text with shadow, dark rim and a top-to-bottom gradient fill; anchored at
// its left end on the baseline.
void Text(cairo_t* cr, const char* t, double x, double y, const TextStyle& s)
{
    CheckWords(t);
    cairo_save(cr);
    SelectFont(cr, s.size, s.bold, s.condensed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.shadow > 0) {
        cairo_move_to(cr, x + s.shadow, y + s.shadow * 1.2);
        cairo_text_path(cr, t);
        cairo_set_source_rgba(cr, 0, 0, 0, s.shadowAlpha);
        if (s.outline > 0) {
            cairo_set_line_width(cr, s.outline * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, t);
    if (s.outline > 0) {
        SetColour(cr, s.rim);
        cairo_set_line_width(cr, s.outline * 2);
        cairo_stroke_preserve(cr);
    }
    SetLinearGradient(cr, 0, y - s.size * 0.75, 0, y, {{0, s.top}, {1, s.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void TextCentred(cairo_t* cr, const char* t, double cx, double y, const TextStyle& s)
{
    Text(cr, t, cx - Advance(cr, t, s) / 2, y, s);
}

TextStyle Body(double size, Colour c, bool bold)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.top = s.bottom = c;
    s.shadow = 1.5;
    s.shadowAlpha = 0.6;
    return s;
}

TextStyle Title(double size)
{
    TextStyle s;
    s.size = size;
    s.top = Rgb(255, 240, 170);
    s.bottom = GoldDeep;
    s.outline = std::max(2.0, size / 16);
    s.shadow = std::max(2.0, size / 18);
    return s;
}

}  // namespace screens
