// rig.cpp -- a figure's ellipsoids, the markings cut on them by planes, and their shading.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Rig

// Ellipsoid in the rig's local frame; radii along its own axes, which are
// the local axes turned by `frame`.
Ell MakeEll(const Rig& r, V3 centre, double rx, double ry, double rz, const M3& frame)
{
    M3 f = frame;
    return {r.P(centre), {r.D(f.c0 * rx), r.D(f.c1 * ry), r.D(f.c2 * rz)}};
}

// Screen matrix that maps the unit disc onto the ellipsoid's outline.
cairo_matrix_t EllMatrix(const Camera& k, const Ell& e)
{
    auto row = [&](V3 a) { return P2{k.scale * a.x, k.scale * (a.y * k.s - a.z * k.c)}; };
    P2 a = row(e.m.c0), b = row(e.m.c1), d = row(e.m.c2);
    double s11 = a.x * a.x + b.x * b.x + d.x * d.x;
    double s12 = a.x * a.y + b.x * b.y + d.x * d.y;
    double s22 = a.y * a.y + b.y * b.y + d.y * d.y;
    double l11 = std::sqrt(std::max(1e-9, s11));
    double l21 = s12 / l11;
    double l22 = std::sqrt(std::max(1e-9, s22 - l21 * l21));
    P2 c = Project(k, e.c);
    cairo_matrix_t m;
    cairo_matrix_init(&m, l11, l21, 0, l22, c.x, c.y);
    return m;
}

static void EllPath(cairo_t* cr, const Camera& k, const Ell& e)
{
    cairo_matrix_t m = EllMatrix(k, e);
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
}

static P2 ProjectUnit(const Camera& k, const Ell& e, V3 u) { return Project(k, e.c + e.m * u); }

HS Disc(V3 dir, double radius) { return {Norm(dir), std::cos(radius)}; }
HS NotDisc(V3 dir, double radius) { return {-Norm(dir), -std::cos(radius)}; }
HS Above(V3 a, double h) { return {Norm(a), h}; }
HS Below(V3 a, double h) { return {-Norm(a), -h}; }

// Builds the screen path of the visible part of a region. Returns false
// when none of it can be seen. Fill it with the even-odd rule.
static bool RegionPath(cairo_t* cr, const Camera& k, const Ell& e, HS hs)
{
    V3 a = Norm(hs.a);
    double h = std::clamp(hs.h, -0.9999, 0.9999);
    V3 w = Norm(Inverse(e.m) * k.view);  // the pole that faces the viewer
    V3 e1 = Norm(std::fabs(a.x) < 0.8 ? Cross(a, V3{1, 0, 0}) : Cross(a, V3{0, 1, 0}));
    V3 e2 = Cross(a, e1);
    double rho = std::sqrt(1 - h * h);
    double aw = Dot(a, w), e1w = Dot(e1, w), e2w = Dot(e2, w);
    double A = std::hypot(e1w, e2w);
    auto circle = [&](double t) { return a * h + (e1 * std::cos(t) + e2 * std::sin(t)) * rho; };
    const int N = 28;
    auto ring = [&]() {
        for (int i = 0; i <= N; ++i) {
            P2 p = ProjectUnit(k, e, circle(2 * Pi * i / N));
            if (i == 0) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, p.x, p.y);
            } else {
                cairo_line_to(cr, p.x, p.y);
            }
        }
        cairo_close_path(cr);
    };
    if (h * aw - rho * A >= 0) {            // the whole border is visible
        if (Dot(-w, a) > h) EllPath(cr, k, e);  // the region wraps round the back
        ring();
        return true;
    }
    if (h * aw + rho * A <= 0) {            // the whole border is hidden
        if (Dot(w, a) > h) {
            EllPath(cr, k, e);
            return true;
        }
        return false;
    }
    double t0 = std::atan2(e2w, e1w);
    double delta = std::acos(std::clamp(-h * aw / (rho * A), -1.0, 1.0));
    cairo_new_sub_path(cr);
    for (int i = 0; i <= N; ++i) {
        P2 p = ProjectUnit(k, e, circle(t0 - delta + 2 * delta * i / N));
        if (i == 0) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
    }
    // Back along the outline of the ellipsoid, through the region.
    V3 s1 = Norm(std::fabs(w.x) < 0.8 ? Cross(w, V3{1, 0, 0}) : Cross(w, V3{0, 1, 0}));
    V3 s2 = Cross(w, s1);
    V3 q1 = circle(t0 - delta), q2 = circle(t0 + delta);
    double b1 = std::atan2(Dot(q1, s2), Dot(q1, s1));
    double b2 = std::atan2(Dot(q2, s2), Dot(q2, s1));
    double d = b1 - b2;
    while (d < 0) d += 2 * Pi;
    while (d >= 2 * Pi) d -= 2 * Pi;
    double mid = b2 + d / 2;
    if (Dot(s1 * std::cos(mid) + s2 * std::sin(mid), a) < h) d -= 2 * Pi;
    for (int i = 1; i <= N; ++i) {
        double b = b2 + d * i / N;
        P2 p = ProjectUnit(k, e, s1 * std::cos(b) + s2 * std::sin(b));
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    return true;
}

// Clips to the intersection of regions; false if it is empty.
static bool ClipRegions(cairo_t* cr, const Camera& k, const Ell& e, const std::vector<HS>& hs, int skip = -1)
{
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (size_t i = 0; i < hs.size(); ++i) {
        if (int(i) == skip) continue;
        if (!RegionPath(cr, k, e, hs[i])) {
            cairo_new_path(cr);
            return false;
        }
        cairo_clip(cr);
    }
    return true;
}

static void DrawPatch(cairo_t* cr, const Camera& k, const Ell& e, const Patch& p)
{
    cairo_save(cr);
    if (ClipRegions(cr, k, e, p.hs)) {
        SetColour(cr, p.col);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    if (!p.line) return;
    for (size_t i = 0; i < p.hs.size(); ++i) {
        cairo_save(cr);
        if (ClipRegions(cr, k, e, p.hs, int(i)) && RegionPath(cr, k, e, p.hs[i])) {
            SetColour(cr, Colour{Ink.r, Ink.g, Ink.b, 0.75});
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

// Soft round shading: a highlight towards the light, darker away from it.
static void ShadeEll(cairo_t* cr, const Camera& k, const Ell& e, Colour sheen, double shine)
{
    V3 q = Norm(Inverse(e.m) * k.light);
    P2 h = ProjectUnit(k, e, q);
    cairo_matrix_t m = EllMatrix(k, e), im = m;
    cairo_matrix_invert(&im);
    double hx = h.x, hy = h.y;
    cairo_matrix_transform_point(&im, &hx, &hy);
    double r = std::hypot(hx, hy);
    if (r > 0.7) {
        hx *= 0.7 / r;
        hy *= 0.7 / r;
    }
    // A crisp shadow side first, so the forms read at this small size.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (RegionPath(cr, k, e, Below(q, -0.05))) {
        SetColour(cr, Colour{0.05, 0.03, 0.1, 0.16 * shine});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_pattern_t* p = RadialGradient(hx, hy, 0, 0, 0, 1.0,
                                        {{0.0, {sheen.r, sheen.g, sheen.b, 0.50 * shine}},
                                         {0.25, {sheen.r, sheen.g, sheen.b, 0.16 * shine}},
                                         {0.55, {0, 0, 0, 0.0}},
                                         {0.85, {0.05, 0.02, 0.1, 0.16 * shine}},
                                         {1.0, {0.05, 0.02, 0.1, 0.32 * shine}}});
    cairo_pattern_set_matrix(p, &im);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

Blob B(const Ell& e, Colour col, std::vector<Patch> patches, Colour sheen, double shine)
{
    Blob b;
    b.e = e;
    b.col = col;
    b.patches = std::move(patches);
    b.sheen = sheen;
    b.shine = shine;
    return b;
}

// The outline pass of a part: the current path filled in ink and grown by
// the outer line, so the figure gets one dark rim all round.
void InkSilhouette(cairo_t* cr)
{
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 2 * OuterLine);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void DrawBlob(cairo_t* cr, const Camera& k, const Blob& b, int pass)
{
    if (pass == 0) {
        EllPath(cr, k, b.e);
        InkSilhouette(cr);
        return;
    }
    cairo_save(cr);
    EllPath(cr, k, b.e);
    SetColour(cr, b.col);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (const Patch& p : b.patches) DrawPatch(cr, k, b.e, p);
    ShadeEll(cr, k, b.e, b.sheen, b.shine);
    cairo_restore(cr);
    EllPath(cr, k, b.e);
    SetColour(cr, b.line);
    cairo_set_line_width(cr, InnerLine);
    cairo_stroke(cr);
}

}  // namespace figures
