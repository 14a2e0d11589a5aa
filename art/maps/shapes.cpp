// shapes.cpp -- circles, lines, lit balls and smooth curves of the maps and their objects.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Shapes

void Circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    StrokeRound(cr, c, width);
}

// A ball lit from the top-left: a radial gradient from `light` through
// `mid` to `dark`.
void LitBall(cairo_t* cr, double cx, double cy, double r, Colour light, Colour mid, Colour dark)
{
    Circle(cr, cx, cy, r);
    SetRadialGradient(cr, cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05, {{0, light}, {0.55, mid}, {1, dark}});
    cairo_fill(cr);
}

// Smooth curve through points (Catmull-Rom), sampled every few pixels.
std::vector<std::pair<double, double>> SmoothCurve(const std::vector<std::pair<double, double>>& pts)
{
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        auto p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        double len = std::hypot(p2.first - p1.first, p2.second - p1.second);
        int steps = std::max(2, int(len / 3));
        for (int s = 0; s < steps; ++s) {
            double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            auto cm = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cm(p0.first, p1.first, p2.first, p3.first), cm(p0.second, p1.second, p2.second, p3.second)});
        }
    }
    out.push_back(pts.back());
    return out;
}

}  // namespace world
