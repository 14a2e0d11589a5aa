// camera.cpp -- the figures' 3-D vectors and turns, and the one three-quarter camera they are seen through.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Vectors

V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Norm(V3 a)
{
    double l = Len(a);
    return l > 1e-12 ? a * (1.0 / l) : V3{0, 0, 1};
}
V3 Lerp(V3 a, V3 b, double t) { return a + (b - a) * t; }

V3 operator*(const M3& m, V3 v) { return m.c0 * v.x + m.c1 * v.y + m.c2 * v.z; }
M3 operator*(const M3& a, const M3& b) { return {a * b.c0, a * b.c1, a * b.c2}; }
M3 Inverse(const M3& m)
{
    V3 r0 = Cross(m.c1, m.c2), r1 = Cross(m.c2, m.c0), r2 = Cross(m.c0, m.c1);
    double k = 1.0 / Dot(m.c0, r0);
    return {V3{r0.x, r1.x, r2.x} * k, V3{r0.y, r1.y, r2.y} * k, V3{r0.z, r1.z, r2.z} * k};
}

// Local frames. Local axes of every actor: x = its right side, y = forward,
// z = up. Pitch turns the nose up, roll tips the right side up.
M3 Pitch(double a) { return {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}; }
M3 Roll(double a) { return {{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}; }
// World: x to the screen's right, y towards the viewer (down the screen),
// z up. Heading 0 looks up the screen, 90 degrees to the right.
M3 Heading(double a) { return {{std::cos(a), std::sin(a), 0}, {std::sin(a), -std::cos(a), 0}, {0, 0, 1}}; }

// ---------------------------------------------------------------- camera

Camera MakeCamera(double ox, double oy, double tiltDeg, double scale)
{
    Camera k;
    k.ox = ox;
    k.oy = oy;
    k.scale = scale;
    k.s = std::sin(tiltDeg * Deg);
    k.c = std::cos(tiltDeg * Deg);
    k.view = {0, k.c, k.s};
    V3 screenUp{0, -k.s, k.c};
    k.light = Norm(V3{-0.62, 0, 0} + screenUp * 0.62 + k.view * 0.55);
    return k;
}

P2 Project(const Camera& k, V3 p) { return {k.ox + k.scale * p.x, k.oy + k.scale * (p.y * k.s - p.z * k.c)}; }
double Depth(const Camera& k, V3 p) { return p.y * k.c + p.z * k.s; }

// ---------------------------------------------------------------- colours

}  // namespace figures
