// texture.cpp -- value noise, fractal noise and painting a canvas pixel by pixel.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Noise and pixels

static uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
double HashUnit(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / 16777216.0; }
double SmoothStep(double e0, double e1, double v)
{
    double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Smooth value noise in 0..1.
double Noise(double x, double y, uint32_t seed)
{
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    double c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// A few octaves of noise, 0..1.
double Fbm(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0, amp = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 101) * amp;
        total += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
    }
    return sum / total;
}

Rgbf operator*(Rgbf a, double s) { return {a.r * s, a.g * s, a.b * s}; }
Rgbf operator*(Rgbf a, Rgbf b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgbf Blend(Rgbf a, Rgbf b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgbf RgbF(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Fills the whole canvas pixel by pixel.
void PaintPixels(Canvas& c, const std::function<Rgbf(int, int)>& colour)
{
    PixelAccess px(c);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) px.Set(x, y, colour(x, y));
    cairo_surface_mark_dirty(c.surface);
}

// Multiplies every pixel by a factor that may vary over the picture.
void MultiplyPixels(Canvas& c, const std::function<Rgbf(int, int)>& factor)
{
    PixelAccess px(c);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) px.Set(x, y, px.Get(x, y) * factor(x, y));
    cairo_surface_mark_dirty(c.surface);
}

// 1 on the tiles `inside` picks, 0 elsewhere, its edges against other
// tiles softened over `feather` pixels on both sides (so each tile keeps its
// mean): a mask for shadows that lie exactly on their tiles.
std::vector<float> TileMask(const std::function<bool(int, int)>& inside, int feather)
{
    std::vector<float> m(size_t(ScreenW) * ScreenH), tmp(m.size());
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) m[size_t(y) * ScreenW + x] = inside(x / Tile, y / Tile) ? 1.f : 0.f;
    if (feather <= 0) return m;
    // a box blur along x, then along y
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -feather; k < feather; ++k) {
                    int xx = pass == 0 ? std::clamp(x + k, 0, ScreenW - 1) : x;
                    int yy = pass == 1 ? std::clamp(y + k, 0, ScreenH - 1) : y;
                    sum += m[size_t(yy) * ScreenW + xx];
                    n += 1;
                }
                tmp[size_t(y) * ScreenW + x] = sum / n;
            }
        m.swap(tmp);
    }
    return m;
}

}  // namespace world
