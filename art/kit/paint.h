// paint.h -- small painting helpers every family uses: blending numbers,
// stroking a path in a colour, and the linear and radial colour gradients.
#pragma once

#include "canvas.h"

#include <initializer_list>

// a at t = 0, b at t = 1.
double Lerp(double a, double b, double t);
// x held to 0..1.
double Clamp01(double x);

// Strokes (and clears) the current path in a colour and a line width.
void Stroke(cairo_t* cr, Colour c, double width);
// The same with round joins and caps, which stay set on the context.
void StrokeRound(cairo_t* cr, Colour c, double width);

// A colour stop of a gradient: the colour at `at` (0..1) along it.
struct ColourStop {
    double at;
    Colour colour;
};
using ColourStops = std::initializer_list<ColourStop>;

// A gradient from (x0, y0) to (x1, y1), and one between two circles, as a
// new pattern the caller destroys (for masks and transformed gradients).
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, ColourStops stops);
cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1, ColourStops stops);
// The same gradients set as the context's source (the context keeps them).
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, ColourStops stops);
void SetRadialGradient(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                       ColourStops stops);
// An opaque stop colour from components 0..1.
inline Colour Opaque(double r, double g, double b) { return {r, g, b, 1.0}; }
inline Colour Opaque(Colour c) { return {c.r, c.g, c.b, 1.0}; }

// Strokes the current path with round joins and keeps it (an outline
// under or over a fill).
void Outline(cairo_t* cr, double width, Colour c);
// Fills the current path, keeping it, with a gradient from `top` at y0 down
// to `bottom` at y1.
void FillGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
