// canvas.h -- cairo drawing surfaces for the asset generator, and the small
// drawing helpers that several asset families share.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

// One RGBA drawing surface (cairo ARGB32, premultiplied) with its context.
struct Canvas {
    int w = 0;                       // width in pixels
    int h = 0;                       // height in pixels
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// A straight (not premultiplied) RGBA picture, row-major, 4 bytes a pixel.
struct Rgba {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;         // r, g, b, a per pixel
};

Canvas NewCanvas(int w, int h);       // fully transparent
void FreeCanvas(Canvas& c);
Rgba CanvasPixels(Canvas& c);         // un-premultiplied copy of the pixels

// Colour helpers: components 0..1.
struct Colour {
    double r, g, b, a;
};
Colour Rgb(int r, int g, int b, double a = 1.0);
Colour Mix(Colour x, Colour y, double t);      // x at t = 0, y at t = 1
Colour Shade(Colour c, double factor);          // < 1 darker, > 1 lighter
void SetColour(cairo_t* cr, Colour c);
// Fills the current path with a colour.
void Fill(cairo_t* cr, Colour c);

// Fills the whole canvas.
void FillAll(Canvas& c, Colour col);
// Vertical gradient over a rectangle.
void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom);
// Rounded rectangle path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Ellipse path centred at (cx, cy).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Text with the DejaVu fonts (Czech letters render fine): selects the face
// and size with grey antialiasing and slight hinting, the same for every
// family, so text looks alike on every picture.
void SelectFont(cairo_t* cr, double size, bool bold, bool condensed = false);
// Draws UTF-8 text with its left end on the baseline at (x, y).
void DrawText(cairo_t* cr, const char* utf8, double x, double y, double size, bool bold, Colour fill);

// Deterministic pseudo-random numbers for textures and noise (own generator,
// so the output never depends on the C library's rand()).
struct ArtRandom {
    uint64_t state;
    explicit ArtRandom(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t Next();
    double Unit();                      // 0 <= x < 1
    double Range(double lo, double hi); // lo <= x < hi
};
