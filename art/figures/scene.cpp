// scene.cpp -- a figure's parts drawn in depth order, sheets of frames, their dark and glowing variants, and the walk.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Scene

// Depth of a part fixed onto a parent: just in front of the parent when it
// sits on the side we see, just behind it otherwise.
double ChildDepth(const Camera& k, V3 parent, V3 child, double margin)
{
    V3 off = child - parent;
    return Depth(k, parent) + (off.y > -margin * Len(off) ? 0.01 : -0.01) + 0.001 * off.y;
}
// The same for a part fixed onto a part that is itself fixed onto another.
double GrandchildDepth(double parentDepth, V3 parent, V3 child, double margin)
{
    V3 off = child - parent;
    return parentDepth + (off.y > -margin * Len(off) ? 0.001 : -0.001) + 0.0001 * off.y;
}

// ---------------------------------------------------------------- sheets

// Draws every frame of a sheet, each clipped to its own cell.
void DrawSheet(Canvas& c, int cellW, int cellH, int cols, int rows, const std::function<void(cairo_t*, int, int)>& frame)
{
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            cairo_save(c.cr);
            cairo_rectangle(c.cr, col * cellW + 1, row * cellH + 1, cellW - 2, cellH - 2);
            cairo_clip(c.cr);
            cairo_translate(c.cr, col * cellW, row * cellH);
            frame(c.cr, col, row);
            cairo_restore(c.cr);
        }
}

// Pixel pass over a canvas: `f` gets straight r, g, b (0..255) of every
// visible pixel and may change them.
void MapPixels(Canvas& c, const std::function<void(double&, double&, double&)>& f)
{
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    for (int y = 0; y < c.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < c.w; ++x) {
            uint32_t p = row[x];
            int a = (p >> 24) & 255;
            if (a == 0) continue;
            double r = ((p >> 16) & 255) * 255.0 / a, g = ((p >> 8) & 255) * 255.0 / a, b = (p & 255) * 255.0 / a;
            f(r, g, b);
            auto pm = [&](double v) { return uint32_t(std::clamp(std::lround(v * a / 255.0), 0L, long(a))); };
            row[x] = (uint32_t(a) << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
        }
    }
    cairo_surface_mark_dirty(c.surface);
}

// The shade versions: darker and a little bluish.
void MakeDark(Canvas& c)
{
    MapPixels(c, [](double& r, double& g, double& b) {
        r = r * 0.50 + 4;
        g = g * 0.54 + 8;
        b = b * 0.66 + 22;
    });
}

// Sets a one-pixel pale rim round every figure (the ghost's glow), never
// across the border of a cell.
void GlowRim(Canvas& c, int cellW, int cellH, Colour glow)
{
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    auto alpha = [&](int x, int y) { return (reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] >> 24) & 255; };
    std::vector<uint8_t> rim(size_t(c.w) * c.h, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (alpha(x, y) >= 128) continue;
            int cx = x / cellW, cy = y / cellH;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= c.w || ny >= c.h) continue;
                    if (nx / cellW != cx || ny / cellH != cy) continue;
                    if (alpha(nx, ny) >= 128) near = true;
                }
            if (near) rim[size_t(y) * c.w + x] = 1;
        }
    uint32_t v = 0xFF000000u | (uint32_t(glow.r * 255) << 16) | (uint32_t(glow.g * 255) << 8) | uint32_t(glow.b * 255);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (rim[size_t(y) * c.w + x]) reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] = v;
    cairo_surface_mark_dirty(c.surface);
}

// ---------------------------------------------------------------- gaits

// Players: frame 6 stands, 1-5 are the walk cycle, 0 a small step.
Stride PlayerStride(int frame)
{
    Stride s;
    if (frame == 6) return s;
    double amp = 1.0, p;
    if (frame == 0) {
        amp = 0.55;
        p = Pi / 2;
    } else {
        p = 2 * Pi * (frame - 1) / 5.0;
    }
    s.walking = true;
    s.phase = p;
    s.swing[0] = amp * std::sin(p);
    s.swing[1] = -amp * std::sin(p);
    s.lift[0] = amp * std::max(0.0, std::cos(p));
    s.lift[1] = amp * std::max(0.0, -std::cos(p));
    s.bob = amp * (1.2 * std::fabs(std::cos(p)) - 0.6);
    return s;
}

}  // namespace figures
