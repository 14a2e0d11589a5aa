// paint.cpp -- blending numbers, strokes and colour gradients.
#include "paint.h"

#include <algorithm>

// Blends numbers, strokes paths and builds cairo gradients. The two Set functions get their
// pattern from LinearGradient or RadialGradient and make it the context's source. Stroke and
// StrokeRound use up the current path, while Outline and FillGradient keep it for a further step,
// so their caller has to clear it before starting an unrelated shape.
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

void Stroke(cairo_t* cr, Colour c, double width)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void StrokeRound(cairo_t* cr, Colour c, double width)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, c, width);
}

static void AddStops(cairo_pattern_t* p, ColourStops stops)
{
    for (const ColourStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, ColourStops stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    return p;
}

cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1, ColourStops stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    AddStops(p, stops);
    return p;
}

void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, ColourStops stops)
{
    cairo_pattern_t* p = LinearGradient(x0, y0, x1, y1, stops);
    cairo_set_source(cr, p);
    // The context took its own reference in cairo_set_source, so this drops only the local one;
    // without it each call would leak a pattern.
    cairo_pattern_destroy(p);
}

void SetRadialGradient(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                       ColourStops stops)
{
    cairo_pattern_t* p = RadialGradient(cx0, cy0, r0, cx1, cy1, r1, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width, Colour c)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void FillGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom)
{
    // Equal x at both ends keeps every row one colour. Parts of the path above y0 or below y1 get
    // the plain end colours, as cairo pads gradients by default.
    SetLinearGradient(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_fill_preserve(cr);
}
