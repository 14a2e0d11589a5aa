// canvas.cpp -- cairo surfaces, colours, shapes and text for the asset generator.
#include "canvas.h"

#include "asset.h"
#include "paint.h"

#include <algorithm>
#include <cmath>

// Creates and frees cairo image surfaces, draws colours, shapes and text on them, and copies the
// result out as straight RGBA. A canvas owns its surface and context from creation until it is
// freed. The path helpers only append to the context's current path, which a later fill or stroke
// consumes, while the colour helpers replace its source. The random generator stands apart and
// depends only on its own state.
Canvas NewCanvas(int w, int h)
{
    Canvas c;
    c.w = w;
    c.h = h;
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    c.cr = cairo_create(c.surface);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_GOOD);
    return c;
}

void FreeCanvas(Canvas& c)
{
    if (c.cr) cairo_destroy(c.cr);
    if (c.surface) cairo_surface_destroy(c.surface);
    // Nulls both pointers, so freeing the same canvas twice does nothing the second time.
    c = Canvas();
}

Rgba CanvasPixels(Canvas& c)
{
    // Cairo may hold back drawing; without the flush the raw bytes read below could be out of
    // date.
    cairo_surface_flush(c.surface);
    Rgba out;
    out.w = c.w;
    out.h = c.h;
    out.px.resize(size_t(c.w) * c.h * 4);
    const unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    for (int y = 0; y < c.h; ++y) {
        // Rows are stepped by cairo's stride in bytes, which may exceed w * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < c.w; ++x) {
            uint32_t p = row[x];
            int a = (p >> 24) & 255, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = &out.px[(size_t(y) * c.w + x) * 4];
            // Keeps the divisions below from dividing by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: r = 64 at a = 128 gives (16320 + 64) / 128 = 128.
            o[0] = uint8_t(std::min(255, (r * 255 + a / 2) / a));
            o[1] = uint8_t(std::min(255, (g * 255 + a / 2) / a));
            o[2] = uint8_t(std::min(255, (b * 255 + a / 2) / a));
            o[3] = uint8_t(a);
        }
    }
    return out;
}

Colour Rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

Colour Mix(Colour x, Colour y, double t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Colour Shade(Colour c, double f)
{
    auto cl = [](double v) { return std::clamp(v, 0.0, 1.0); };
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f, c.a};
    double t = f - 1.0;
    // Moves each component towards white by f - 1: 0.4 at f = 1.5 becomes 0.4 + 0.6 * 0.5 = 0.7.
    return {cl(c.r + (1 - c.r) * t), cl(c.g + (1 - c.g) * t), cl(c.b + (1 - c.b) * t), c.a};
}

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Fill(cairo_t* cr, Colour c)
{
    SetColour(cr, c);
    cairo_fill(cr);
}

void FillAll(Canvas& c, Colour col)
{
    cairo_save(c.cr);
    // SOURCE replaces alpha too; with the default OVER, a translucent colour would blend with the
    // old pixels.
    cairo_set_operator(c.cr, CAIRO_OPERATOR_SOURCE);
    SetColour(c.cr, col);
    cairo_paint(c.cr);
    cairo_restore(c.cr);
}

void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom)
{
    cairo_rectangle(cr, x, y, w, h);
    SetLinearGradient(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius so opposite corners cannot overlap: 20 x 10 with r = 8 uses 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before any stroke keeps the line width even, as the path stays put but the scale
    // goes. Neither radius may be zero, since cairo rejects a singular matrix.
    cairo_restore(cr);
}

void SelectFont(cairo_t* cr, double size, bool bold, bool condensed)
{
    cairo_select_font_face(cr, condensed ? "DejaVu Sans Condensed" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

void DrawText(cairo_t* cr, const char* utf8, double x, double y, double size, bool bold, Colour fill)
{
    CheckWords(utf8);
    SelectFont(cr, size, bold);
    cairo_move_to(cr, x, y);
    SetColour(cr, fill);
    cairo_show_text(cr, utf8);
    // Drops the current point that cairo leaves after the text, so the next path starts afresh.
    cairo_new_path(cr);
}

uint32_t ArtRandom::Next()
{
    // PCG32 (XSH RR)
    uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// Dividing by 2^32 keeps even the largest draw below 1.
double ArtRandom::Unit() { return Next() / 4294967296.0; }
double ArtRandom::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
