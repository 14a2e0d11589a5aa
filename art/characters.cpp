// characters.cpp -- Sammy, Teddy, cats and crows, portraits and bodies.
//
// Every actor is a little puppet of ellipsoids, limbs and flat plates placed
// in 3-D and seen through one fixed three-quarter camera. One drawing
// function per character then gives all eight directions and every walk
// frame, and the directions always agree with each other. Markings (caps,
// eyes, dungarees, stripes) are regions on the ellipsoids, cut by planes, so
// they turn and hide with the body. Everything gets a dark outline because
// the game keys the pictures with a hard alpha threshold.
#include "kit/asset.h"
#include "kit/paint.h"
#include "families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;

// ---------------------------------------------------------------- vectors

struct V3 {
    double x = 0, y = 0, z = 0;
};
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

// 3 x 3 matrix stored by columns.
struct M3 {
    V3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};
};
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

struct P2 {
    double x, y;
};

// An orthographic camera tilted `tilt` above the horizon, looking up the
// screen. (ox, oy) is where the world origin lands inside the frame.
struct Camera {
    double ox = 0, oy = 0, scale = 1, s = 0, c = 1;
    V3 view;   // towards the viewer
    V3 light;  // towards the light: top-left and a little from the front
};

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

const Colour Ink = Rgb(38, 24, 20);
constexpr double OuterLine = 1.8;  // outline outside the whole figure
constexpr double InnerLine = 1.1;  // lines between overlapping parts

// ---------------------------------------------------------------- rig

// Where an actor stands: local (right, forward, up) to world, turning
// around `pivot`.
struct Rig {
    V3 origin;
    M3 rot;
    V3 pivot;
    V3 P(V3 l) const { return origin + rot * (l - pivot); }
    V3 D(V3 l) const { return rot * l; }
};

// An ellipsoid: centre and three (scaled) axes in the world.
struct Ell {
    V3 c;
    M3 m;
};

// Ellipsoid in the rig's local frame; radii along its own axes, which are
// the local axes turned by `frame`.
Ell MakeEll(const Rig& r, V3 centre, double rx, double ry, double rz, const M3& frame = M3())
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

void EllPath(cairo_t* cr, const Camera& k, const Ell& e)
{
    cairo_matrix_t m = EllMatrix(k, e);
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
}

P2 ProjectUnit(const Camera& k, const Ell& e, V3 u) { return Project(k, e.c + e.m * u); }

// A region on an ellipsoid: the points u of its unit sphere with u.a > h.
struct HS {
    V3 a;
    double h;
};
HS Disc(V3 dir, double radius) { return {Norm(dir), std::cos(radius)}; }
HS NotDisc(V3 dir, double radius) { return {-Norm(dir), -std::cos(radius)}; }
HS Above(V3 a, double h) { return {Norm(a), h}; }
HS Below(V3 a, double h) { return {-Norm(a), -h}; }

// Builds the screen path of the visible part of a region. Returns false
// when none of it can be seen. Fill it with the even-odd rule.
bool RegionPath(cairo_t* cr, const Camera& k, const Ell& e, HS hs)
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

// A coloured marking: the intersection of a few regions.
struct Patch {
    std::vector<HS> hs;
    Colour col;
    bool line = false;  // thin dark border
};

// An ellipsoid part with its markings.
struct Blob {
    Ell e;
    Colour col;
    std::vector<Patch> patches;
    Colour sheen{1, 1, 1, 1};  // highlight colour
    double shine = 1.0;        // strength of the shading
    Colour line = Ink;         // the line where it overlaps other parts
};

// Clips to the intersection of regions; false if it is empty.
bool ClipRegions(cairo_t* cr, const Camera& k, const Ell& e, const std::vector<HS>& hs, int skip = -1)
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

void DrawPatch(cairo_t* cr, const Camera& k, const Ell& e, const Patch& p)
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
void ShadeEll(cairo_t* cr, const Camera& k, const Ell& e, Colour sheen, double shine)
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

Blob B(const Ell& e, Colour col, std::vector<Patch> patches = {}, Colour sheen = {1, 1, 1, 1}, double shine = 1.0)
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

// A limb: a round-capped tube along a few points.
struct Limb {
    std::vector<V3> pts;
    double r;
    Colour col;
    Colour ringCol{0, 0, 0, 0};  // stripes along the limb (a tabby tail)
    double ring = 0;             // stripe length in pixels, 0 for none
};

void LimbPath(cairo_t* cr, const Camera& k, const Limb& l, double dx = 0, double dy = 0)
{
    for (size_t i = 0; i < l.pts.size(); ++i) {
        P2 p = Project(k, l.pts[i]);
        if (i == 0) cairo_move_to(cr, p.x + dx, p.y + dy);
        else cairo_line_to(cr, p.x + dx, p.y + dy);
    }
}

void DrawLimb(cairo_t* cr, const Camera& k, const Limb& l, int pass)
{
    double w = 2 * l.r * k.scale;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (pass == 0) {
        LimbPath(cr, k, l);
        SetColour(cr, Ink);
        cairo_set_line_width(cr, w + 2 * OuterLine);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    LimbPath(cr, k, l);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, w + 2 * InnerLine * 0.8);
    cairo_stroke(cr);
    LimbPath(cr, k, l);
    SetColour(cr, l.col);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    if (l.ring > 0) {
        double dash[2] = {l.ring, l.ring};
        cairo_set_dash(cr, dash, 2, l.ring * 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        LimbPath(cr, k, l);
        SetColour(cr, l.ringCol);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    LimbPath(cr, k, l, 0.2 * w, 0.2 * w);
    SetColour(cr, Colour{0.05, 0.02, 0.1, 0.25});
    cairo_set_line_width(cr, 0.34 * w);
    cairo_stroke(cr);
    LimbPath(cr, k, l, -0.18 * w, -0.2 * w);
    SetColour(cr, Colour{1, 1, 1, 0.30});
    cairo_set_line_width(cr, 0.26 * w);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A flat plate (ears, beaks, wings, tail feathers): the outline of the
// projected points, or their convex hull.
struct Plate {
    std::vector<V3> pts;
    Colour col;
    bool hull = false;
    std::vector<V3> inner;  // a marking drawn when the front faces us
    Colour innerCol{0, 0, 0, 0};
    V3 front;               // which way the front faces (world)
    std::vector<std::vector<V3>> lines;  // feather lines
    Colour lineCol{0, 0, 0, 0};
};

std::vector<P2> Hull(std::vector<P2> p)
{
    std::sort(p.begin(), p.end(), [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<P2> h(2 * p.size());
    size_t n = 0;
    auto cross = [](P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i < p.size(); ++i) {
        while (n >= 2 && cross(h[n - 2], h[n - 1], p[i]) <= 0) --n;
        h[n++] = p[i];
    }
    for (size_t i = p.size() - 1, t = n + 1; i > 0; --i) {
        while (n >= t && cross(h[n - 2], h[n - 1], p[i - 1]) <= 0) --n;
        h[n++] = p[i - 1];
    }
    h.resize(n - 1);
    return h;
}

void PolyPath(cairo_t* cr, const Camera& k, const std::vector<V3>& pts, bool hull)
{
    std::vector<P2> p;
    for (V3 v : pts) p.push_back(Project(k, v));
    if (hull) p = Hull(p);
    for (size_t i = 0; i < p.size(); ++i) {
        if (i == 0) cairo_move_to(cr, p[i].x, p[i].y);
        else cairo_line_to(cr, p[i].x, p[i].y);
    }
    cairo_close_path(cr);
}

void DrawPlate(cairo_t* cr, const Camera& k, const Plate& pl, int pass)
{
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (pass == 0) {
        PolyPath(cr, k, pl.pts, pl.hull);
        InkSilhouette(cr);
        cairo_restore(cr);
        return;
    }
    PolyPath(cr, k, pl.pts, pl.hull);
    SetColour(cr, pl.col);
    cairo_fill_preserve(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    if (!pl.inner.empty() && Dot(pl.front, k.view) > 0.05) {
        PolyPath(cr, k, pl.inner, false);
        SetColour(cr, pl.innerCol);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& ln : pl.lines) {
        for (size_t i = 0; i < ln.size(); ++i) {
            P2 p = Project(k, ln[i]);
            if (i == 0) cairo_move_to(cr, p.x, p.y);
            else cairo_line_to(cr, p.x, p.y);
        }
        SetColour(cr, pl.lineCol);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    SetLinearGradient(cr, x0, y0, x1, y1, {{0, {1, 1, 1, 0.28}}, {0.5, {1, 1, 1, 0.0}}, {1, {0.05, 0.02, 0.1, 0.28}}});
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PolyPath(cr, k, pl.pts, pl.hull);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, InnerLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- scene

// The parts of one frame, drawn back to front after a first pass that lays
// down the outline of the whole figure.
struct Scene {
    Camera cam;
    struct Item {
        double depth;
        std::function<void(cairo_t*, int)> draw;
    };
    std::vector<Item> items;

    void Add(double depth, std::function<void(cairo_t*, int)> f) { items.push_back({depth, std::move(f)}); }
    void AddBlob(const Blob& b, double depth)
    {
        Camera k = cam;
        Add(depth, [k, b](cairo_t* cr, int pass) { DrawBlob(cr, k, b, pass); });
    }
    void AddBlob(const Blob& b) { AddBlob(b, Depth(cam, b.e.c)); }
    void AddLimb(const Limb& l, double bias = 0)
    {
        Camera k = cam;
        V3 mid = Lerp(l.pts.front(), l.pts.back(), 0.5);
        Add(Depth(cam, mid) + bias, [k, l](cairo_t* cr, int pass) { DrawLimb(cr, k, l, pass); });
    }
    void AddPlate(const Plate& p, double depth)
    {
        Camera k = cam;
        Add(depth, [k, p](cairo_t* cr, int pass) { DrawPlate(cr, k, p, pass); });
    }
    void Render(cairo_t* cr)
    {
        for (Item& it : items) it.draw(cr, 0);
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
        for (Item& it : items) it.draw(cr, 1);
    }
};

// Depth of a part fixed onto a parent: just in front of the parent when it
// sits on the side we see, just behind it otherwise.
double ChildDepth(const Camera& k, V3 parent, V3 child, double margin = 0.2)
{
    V3 off = child - parent;
    return Depth(k, parent) + (off.y > -margin * Len(off) ? 0.01 : -0.01) + 0.001 * off.y;
}
// The same for a part fixed onto a part that is itself fixed onto another.
double GrandchildDepth(double parentDepth, V3 parent, V3 child, double margin = 0.2)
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

// One frame of a two-legged walk.
struct Stride {
    double swing[2] = {0, 0};  // foot forward, -1..1, left and right
    double lift[2] = {0, 0};   // foot off the ground, 0..1
    double bob = 0;            // body up and down
    double phase = 0;
    bool walking = false;
};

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

// ---------------------------------------------------------------- Sammy

const Colour Skin = Rgb(250, 204, 164);
const Colour CapRed = Rgb(214, 42, 36);
const Colour Shirt = Rgb(246, 246, 240);
const Colour Denim = Rgb(56, 98, 186);
const Colour Shoe = Rgb(128, 74, 38);
const Colour Hair = Rgb(124, 72, 34);

enum class Mood { Happy, Hurt, Dead, Ghost };

// Sammy's face and head markings, in the head's unit sphere.
std::vector<Patch> SammyFace(Mood mood, bool cap, V3 light)
{
    std::vector<Patch> p;
    // Hair at the back and sides under the cap (all over when the cap is off).
    if (cap) p.push_back({{Below({0, 1, 0}, -0.12), Above({0, 0, 1}, -0.5)}, Hair});
    else p.push_back({{Above({0, -0.45, 1}, 0.05)}, Hair, true});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.47, 0.86, 0.1});
        V3 up{0, 0, 1};
        if (mood == Mood::Dead) {
            // X eyes
            V3 t1 = Norm(V3{1, 0, 1}), t2 = Norm(V3{1, 0, -1});
            for (V3 t : {t1, t2}) {
                V3 n = Norm(Cross(eye, t));
                p.push_back({{Disc(eye, 0.17), Above(n, -0.045), Below(n, 0.045)}, Rgb(40, 20, 20)});
            }
            continue;
        }
        if (mood == Mood::Hurt && side == 1)  // a black eye
            p.push_back({{Disc(eye, 0.27)}, Rgb(140, 80, 150, 0.75)});
        if (mood == Mood::Ghost) {
            p.push_back({{Disc(eye + up * 0.05, 0.12)}, Rgb(30, 30, 60)});
            p.push_back({{Disc(eye - up * 0.05, 0.12)}, Rgb(30, 30, 60)});
        } else {
            p.push_back({{Disc(eye + up * 0.06, 0.13)}, Rgb(34, 22, 20)});
            p.push_back({{Disc(eye - up * 0.06, 0.13)}, Rgb(34, 22, 20)});
            p.push_back({{Disc(Norm(eye + (light - eye) * 0.09), 0.04)}, Rgb(255, 255, 255)});
        }
        if (mood == Mood::Hurt && side == 1)  // swollen lid
            p.push_back({{Disc(eye, 0.16), Above(up, Dot(eye, up) - 0.01)}, Rgb(200, 140, 170), true});
        // Eyebrows: sad ones lean up towards the nose.
        V3 brow = Norm(eye + up * 0.25);
        V3 tilt = mood == Mood::Hurt ? Norm(up + V3{-sd * 0.9, 0, 0}) : up;
        p.push_back({{Disc(brow, 0.12), NotDisc(Norm(brow - tilt * 0.05), 0.12)}, Hair});
        // Rosy cheeks.
        p.push_back({{Disc(Norm({sd * 0.55, 0.78, -0.25}), 0.13)}, Rgb(240, 120, 110, 0.45)});
    }
    V3 m0 = Norm({0, 0.87, -0.5});
    V3 up{0, 0, 1};
    if (mood == Mood::Happy)
    {
        p.push_back({{Disc(m0, 0.3), NotDisc(Norm(m0 + up * 0.13), 0.3)}, Rgb(130, 36, 36)});
        // The corners of the grin curl up the cheeks; they keep the smile
        // visible when he is seen from the side.
        for (int side = -1; side <= 1; side += 2)
            p.push_back({{Disc(Norm({side * 0.36, 0.82, -0.36}), 0.075)}, Rgb(130, 36, 36)});
    }
    else if (mood == Mood::Hurt)
        p.push_back({{Disc(Norm(m0 - up * 0.12), 0.2), NotDisc(Norm(m0 - up * 0.19), 0.2)}, Rgb(110, 30, 30)});
    else if (mood == Mood::Ghost)
        p.push_back({{Disc(Norm(m0 - up * 0.03), 0.1)}, Rgb(30, 30, 60)});
    else
        p.push_back({{Disc(m0, 0.12), Below(up, Dot(m0, up) + 0.02)}, Rgb(110, 30, 30)});
    return p;
}

// Sammy: the head only (the portraits use it too), `hc` the head centre.
void AddSammyHead(Scene& s, const Rig& r, V3 hc, Mood mood, bool cap)
{
    Blob head = B(MakeEll(r, hc, 12.5, 12, 12), Skin, {});
    M3 inv = Inverse(head.e.m);
    head.patches = SammyFace(mood, cap, Norm(inv * s.cam.light));
    if (cap) head.patches.push_back({{Above({0, -0.3, 0.95}, 0.4)}, CapRed, true});
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    // Nose and ears.
    Blob nose = B(MakeEll(r, hc + V3{0, 12.4, -1.4}, 2.1, 2.3, 1.9), Skin);
    nose.line = Shade(Skin, 0.62);
    s.AddBlob(nose, ChildDepth(s.cam, head.e.c, nose.e.c));
    for (int side = -1; side <= 1; side += 2) {
        Blob ear = B(MakeEll(r, hc + V3{side * 12.0, -0.5, -1.5}, 1.7, 2.6, 3.4), Skin);
        ear.patches.push_back({{Disc({double(side), 0.3, 0}, 0.5)}, Rgb(230, 160, 130)});
        s.AddBlob(ear, ChildDepth(s.cam, head.e.c, ear.e.c));
    }
    if (mood == Mood::Dead) {  // the tongue
        Blob tongue = B(MakeEll(r, hc + V3{1.5, 11.2, -5.8}, 1.7, 1.3, 2.4, Pitch(-30 * Deg)), Rgb(236, 110, 120));
        s.AddBlob(tongue, ChildDepth(s.cam, head.e.c, tongue.e.c));
    }
    if (!cap) return;
    // The cap's brim and button.
    // The brim sticks well out, its dark underside shows from the side.
    Blob brim = B(MakeEll(r, hc + V3{0, 11.0, 7.2}, 8.4, 6.4, 1.5, Pitch(4 * Deg)), Shade(CapRed, 0.9));
    brim.patches.push_back({{Below({0, 0, 1}, 0.15)}, Shade(CapRed, 0.5)});
    brim.patches.push_back({{Above({0, 1, 0}, 0.55), Above({0, 0, 1}, 0.15)}, Shade(CapRed, 1.12)});
    s.AddBlob(brim, ChildDepth(s.cam, head.e.c, brim.e.c));
    Blob button = B(MakeEll(r, hc + V3{0, -0.5, 12.2}, 1.8, 1.8, 1.2), CapRed);
    s.AddBlob(button, ChildDepth(s.cam, head.e.c, button.e.c, 1.0));
}

struct SammyPose {
    double heading = 0;
    Stride st;
    Mood mood = Mood::Happy;
    bool cap = true;
    double hover = 0;     // the ghost floats
    double headTurn = 0;  // the head turns this much more than the body
    M3 lie;               // bodies lie down
    bool lying = false;
};

void AddSammy(Scene& s, V3 origin, const SammyPose& pose)
{
    bool ghost = pose.mood == Mood::Ghost;
    Rig r{origin, Heading(pose.heading) * pose.lie, {0, 0, pose.lying ? 30.0 : 0.0}};
    const Stride& st = pose.st;
    double bob = st.bob + pose.hover;
    // Legs and shoes.
    if (!ghost) {
        for (int i = 0; i < 2; ++i) {
            double sd = i == 0 ? -1 : 1;
            double spread = pose.lying ? 3.5 : 0;
            V3 hip{sd * 4.6, 0, 22 + bob};
            V3 ankle{sd * (4.4 + spread), st.swing[i] * 6.5, 5.2 + st.lift[i] * 3.2};
            V3 knee = Lerp(hip, ankle, 0.5) + V3{sd * spread * 0.3, 1.2 + st.lift[i] * 2.0, 0};
            Limb leg{{r.P(hip), r.P(knee), r.P(ankle)}, 4.4, Denim};
            Blob shoe = B(MakeEll(r, ankle + V3{0, 1.9, -2.5}, 3.7, 5.6, 3.0), Shoe);
            shoe.patches.push_back({{Below({0, 0, 1}, -0.35)}, Rgb(70, 40, 24)});
            shoe.patches.push_back({{Disc({0, 0.9, 0.5}, 0.45)}, Shade(Shoe, 1.25)});
            Camera k = s.cam;
            s.Add(Depth(k, Lerp(leg.pts.front(), leg.pts.back(), 0.5)), [k, leg, shoe](cairo_t* cr, int pass) {
                DrawLimb(cr, k, leg, pass);
                DrawBlob(cr, k, shoe, pass);
            });
        }
    }
    // Body: white T-shirt under blue dungarees with a bib and straps.
    V3 tc{0, 0, 33 + bob};
    Blob torso = B(MakeEll(r, tc, 10, 7.6, 12.5), Shirt);
    torso.patches.push_back({{Below({0, 0, 1}, -0.22)}, Denim});
    torso.patches.push_back({{Above({0, 1, 0}, 0.2), Below({1, 0, 0}, 0.5), Above({1, 0, 0}, -0.5), Below({0, 0, 1}, 0.5)},
                             Denim});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        torso.patches.push_back({{Above({sd, 0, 0}, 0.3), Below({sd, 0, 0}, 0.52), Above({0, 0, 1}, -0.25)}, Denim});
        torso.patches.push_back({{Disc({sd * 0.42, 0.82, 0.42}, 0.1)}, Rgb(250, 210, 70), true});
    }
    torso.patches.push_back({{Above({0, 1, 0}, 0.3), Below({1, 0, 0}, 0.24), Above({1, 0, 0}, -0.24),
                              Below({0, 0, 1}, 0.3), Above({0, 0, 1}, 0.02)},
                             Shade(Denim, 0.82), true});
    double td = Depth(s.cam, torso.e.c);
    s.AddBlob(torso, td);
    // Ghost: a wavy tail instead of legs.
    if (ghost) {
        Camera k = s.cam;
        cairo_matrix_t m = EllMatrix(k, torso.e);
        double hw = m.xx * 0.92;
        P2 top = Project(k, torso.e.c);
        P2 bottom = Project(k, r.P({0, 0, 2 + bob}));
        V3 back = r.D({0, -1, 0});
        double trail = -0.0 + back.x * 7 * k.scale + std::sin(st.phase) * 2.0;
        double wave = st.phase;
        s.Add(td - 2, [=](cairo_t* cr, int pass) {
            double by = bottom.y, bx = top.x + trail;
            cairo_move_to(cr, top.x - hw, top.y);
            cairo_curve_to(cr, top.x - hw, top.y + (by - top.y) * 0.55, bx - hw * 0.7, by - 6, bx - hw * 0.6, by);
            // The hem is one soft wave that rolls along as he floats, like
            // a sheet or a flame; no points to it.
            double left = bx - hw * 0.6, right = bx + hw * 0.6;
            const int n = 24;
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n;
                double y = by + 2.0 * std::sin(Pi * t) * std::sin(2 * Pi * 1.5 * t + wave);
                cairo_line_to(cr, left + (right - left) * t, y);
            }
            cairo_curve_to(cr, bx + hw * 0.7, by - 6, top.x + hw, top.y + (by - top.y) * 0.55, top.x + hw, top.y);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (pass == 0) {
                InkSilhouette(cr);
                return;
            }
            cairo_save(cr);
            SetColour(cr, Shirt);
            cairo_fill_preserve(cr);
            cairo_clip_preserve(cr);
            SetLinearGradient(cr, top.x - hw, 0, top.x + hw, 0, {{0, {1, 1, 1, 0.2}}, {1, {0.1, 0.1, 0.3, 0.35}}});
            cairo_fill_preserve(cr);
            cairo_restore(cr);
            SetColour(cr, Ink);
            cairo_set_line_width(cr, InnerLine);
            cairo_stroke(cr);
        });
    }
    // Arms swing against the legs.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        V3 sh{sd * 9.4, 0, 41.5 + bob};
        V3 hand, elbow;
        if (ghost) {
            hand = {sd * 7.5, 11, 37 + bob};
            elbow = {sd * 10.5, 6, 38 + bob};
        } else if (pose.lying) {
            hand = {sd * 21, 0, 52};
            elbow = {sd * 16, 0, 46};
        } else {
            double sw = st.swing[1 - i];
            hand = {sd * 12.4, sw * 6.0, 26.5 + bob + std::fabs(sw) * 1.0};
            elbow = Lerp(sh, hand, 0.5) + V3{sd * 0.9, 1.0, 0};
        }
        Limb arm{{r.P(sh), r.P(elbow), r.P(hand)}, 2.6, Skin};
        Limb sleeve{{r.P(sh), r.P(Lerp(sh, elbow, 0.6))}, 3.6, Shirt};
        Blob fist = B(MakeEll(r, hand, 3.1, 3.1, 3.1), Skin);
        Camera k = s.cam;
        double d = Depth(k, r.P(Lerp(sh, hand, 0.5))) + 0.8;
        s.Add(d, [k, arm, sleeve, fist](cairo_t* cr, int pass) {
            DrawLimb(cr, k, arm, pass);
            DrawBlob(cr, k, fist, pass);
            DrawLimb(cr, k, sleeve, pass);
        });
    }
    V3 hc{0, 0.5, 56 + bob};
    double t = pose.headTurn;
    Rig hr{r.P(hc), r.rot * M3{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}, hc};
    AddSammyHead(s, hr, hc, pose.mood, pose.cap);
}

// ---------------------------------------------------------------- Teddy

const Colour Fur = Rgb(170, 108, 56);
const Colour Tan = Rgb(232, 192, 136);
const Colour Scarf = Rgb(46, 156, 72);

void AddTeddy(Scene& s, V3 origin, double heading, const Stride& st)
{
    Rig r{origin, Heading(heading), {}};
    double bob = st.bob;
    Colour furCol = Fur;
    // Stubby legs with big feet.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        V3 hip{sd * 5.2, 0, 20 + bob};
        V3 ankle{sd * 5.3, st.swing[i] * 6.0, 5.5 + st.lift[i] * 3.0};
        V3 knee = Lerp(hip, ankle, 0.5) + V3{0, 1.0 + st.lift[i] * 1.5, 0};
        s.AddLimb({{r.P(hip), r.P(knee), r.P(ankle)}, 5.0, furCol});
        Blob foot = B(MakeEll(r, ankle + V3{0, 1.8, -2.4}, 4.4, 6.2, 3.6), furCol);
        foot.patches.push_back({{Disc({0, 1, -0.3}, 0.62)}, Tan, true});
        s.AddBlob(foot);
    }
    // Round tummy with a light belly.
    V3 tc{0, 0, 32 + bob};
    Blob torso = B(MakeEll(r, tc, 11, 9.6, 12.8), furCol);
    torso.patches.push_back({{Disc({0, 1, -0.2}, 0.62)}, Tan, true});
    double td = Depth(s.cam, torso.e.c);
    s.AddBlob(torso, td);
    Blob tail = B(MakeEll(r, tc + V3{0, -9.4, -7}, 3.2, 3.2, 3.2), furCol);
    s.AddBlob(tail, ChildDepth(s.cam, torso.e.c, tail.e.c));
    // Green scarf round the neck with one end hanging down.
    Blob collar = B(MakeEll(r, {0, 0.6, 43.8 + bob}, 10.6, 10.0, 3.6), Scarf);
    collar.patches.push_back({{Above({0, 0, 1}, -0.18), Below({0, 0, 1}, 0.18)}, Shade(Scarf, 1.35)});
    s.AddBlob(collar, Depth(s.cam, collar.e.c) + 0.5);
    double flap = st.walking ? std::sin(st.phase) * 1.2 : 0;
    Limb end{{r.P({-4.5, 7.8, 42.5 + bob}), r.P({-6.4, 9.6 - flap, 37 + bob}), r.P({-6.0, 9.2 - flap * 1.5, 31.5 + bob})},
             2.4, Scarf, Shade(Scarf, 1.35), 2.2};
    s.AddLimb(end, 0.6);
    // Arms.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        double sw = st.swing[1 - i];
        V3 sh{sd * 9.6, 0, 40 + bob};
        V3 hand{sd * 13.2, sw * 5.5, 29 + bob + std::fabs(sw)};
        Limb arm{{r.P(sh), r.P(Lerp(sh, hand, 0.5) + V3{sd * 0.8, 0.6, 0}), r.P(hand)}, 3.8, furCol};
        Blob paw = B(MakeEll(r, hand, 4.0, 4.0, 4.0), furCol);
        paw.patches.push_back({{Disc({0, 0.4, -1}, 0.7)}, Tan});
        Camera k = s.cam;
        double d = Depth(k, r.P(Lerp(sh, hand, 0.5))) + 0.8;
        s.Add(d, [k, arm, paw](cairo_t* cr, int pass) {
            DrawLimb(cr, k, arm, pass);
            DrawBlob(cr, k, paw, pass);
        });
    }
    // Head: round ears, light muzzle with a dark nose, beady eyes.
    V3 hc{0, 0.6, 55 + bob};
    Blob head = B(MakeEll(r, hc, 13.2, 12.4, 12.6), furCol);
    M3 inv = Inverse(head.e.m);
    V3 light = Norm(inv * s.cam.light);
    for (int side = -1; side <= 1; side += 2) {
        V3 eye = Norm({side * 0.42, 0.8, 0.42});
        head.patches.push_back({{Disc(eye, 0.12)}, Rgb(26, 16, 14)});
        head.patches.push_back({{Disc(Norm(eye + (light - eye) * 0.1), 0.045)}, Rgb(255, 255, 255)});
        V3 brow = Norm(eye + V3{0, 0, 0.2});
        head.patches.push_back({{Disc(brow, 0.1), NotDisc(Norm(brow - V3{0, 0, 0.04}), 0.1)}, Shade(Fur, 0.55)});
    }
    s.AddBlob(head);
    for (int side = -1; side <= 1; side += 2) {
        // Plump, nearly round ears, so they stay round from the side too;
        // the light inside is a cup facing forwards.
        Blob ear = B(MakeEll(r, hc + V3{side * 7.9, -0.6, 11.4}, 4.6, 4.1, 4.6, Roll(side * -35 * Deg)), furCol);
        ear.patches.push_back({{Disc({0, 1, 0.1}, 0.62)}, Tan, true});
        s.AddBlob(ear, ChildDepth(s.cam, head.e.c, ear.e.c, 0.3));
    }
    Blob muzzle = B(MakeEll(r, hc + V3{0, 10.0, -4.9}, 6.0, 4.8, 4.0), Tan);
    muzzle.patches.push_back(
        {{Above({0, 1, 0}, 0.5), Below({1, 0, 0}, 0.07), Above({1, 0, 0}, -0.07), Below({0, 0, 1}, 0.1), Above({0, 0, 1}, -0.5)},
         Rgb(60, 34, 24)});
    V3 m0 = Norm({0, 0.8, -0.45});
    muzzle.patches.push_back({{Disc(m0, 0.4), NotDisc(Norm(m0 + V3{0, 0, 0.1}), 0.4)}, Rgb(60, 34, 24)});
    double md = ChildDepth(s.cam, head.e.c, muzzle.e.c);
    s.AddBlob(muzzle, md);
    Blob nose = B(MakeEll(r, hc + V3{0, 14.0, -2.9}, 2.9, 1.8, 1.9), Rgb(52, 30, 24));
    s.AddBlob(nose, GrandchildDepth(md, muzzle.e.c, nose.e.c));
}

// ---------------------------------------------------------------- cat

const Colour Ginger = Rgb(232, 140, 52);
const Colour GingerDark = Rgb(176, 84, 26);
const Colour Cream = Rgb(250, 230, 190);

// One frame of the cat's trot: diagonal legs move together.
struct CatPose {
    double heading = 0;
    double phase = 0;
    double amp = 0;   // 0 stands
    double headTurn = 0;  // the head turns this much more than the body
    bool dead = false;
};

void AddCat(Scene& s, V3 origin, const CatPose& cp)
{
    M3 rot = Heading(cp.heading);
    // A dead cat lies on the side that shows us its belly and face.
    double fall = std::sin(cp.heading) > 0.01 ? 1 : -1;
    if (cp.dead) rot = rot * Roll(fall * 90 * Deg);
    Rig r{origin, rot, {0, 0, cp.dead ? 12.0 : 0.0}};
    double p = cp.phase, a = cp.amp;
    double bob = a * 0.8 * std::fabs(std::cos(p));
    auto stripes = [](std::vector<Patch>& ps, V3 axis, std::initializer_list<double> at, double width, V3 top, double topH) {
        for (double t : at) ps.push_back({{Above(axis, t - width), Below(axis, t + width), Above(top, topH)}, GingerDark});
    };
    // Legs: front pair and hind pair, diagonal partners in step.
    for (int i = 0; i < 4; ++i) {
        bool front = i < 2;
        double sd = (i % 2 == 0) ? -1 : 1;
        double ph = p + ((front == (sd < 0)) ? 0 : Pi);
        double sw = a * std::sin(ph), lf = a * std::max(0.0, std::cos(ph));
        std::vector<V3> pts;
        V3 paw;
        if (cp.dead) {
            // Stiff legs splayed out, front ones forward and hind ones back,
            // the upper and lower leg of a pair at different angles.
            double fy = front ? 10 : -10, reach = front ? 1 : -1;
            double ang = (front ? 38 : 44) * Deg + sd * 16 * Deg;
            V3 dir{0, reach * std::sin(ang), -std::cos(ang)};
            V3 hip{sd * 3.6, fy, 13};
            V3 joint = hip + dir * 6.5 + V3{0, -reach * 1.2, 0};
            paw = joint + dir * 6.0 + V3{0, reach * 1.6, 0};
            pts = {hip, joint, paw};
        } else if (front) {
            paw = {sd * 3.8, 10 + sw * 5.5, 1.8 + lf * 3.0};
            pts = {{sd * 3.8, 9.5, 15 + bob}, {sd * 3.9, 9 + sw * 2.5, 8 + lf * 1.5}, paw};
        } else {
            paw = {sd * 4.4, -10 + sw * 5.5, 1.8 + lf * 3.0};
            pts = {{sd * 4.4, -10, 14 + bob}, {sd * 4.5, -7 + sw * 2.5, 9 + lf}, {sd * 4.4, -12 + sw * 4, 4.5 + lf * 2}, paw};
        }
        std::vector<V3> wp;
        for (V3 v : pts) wp.push_back(r.P(v));
        Limb leg{wp, 2.5, Ginger};
        Blob pawb = B(MakeEll(r, paw + V3{0, 0.8, 0}, 2.6, 3.3, 2.0), Cream);
        Camera k = s.cam;
        double d = Depth(k, r.P(Lerp(pts.front(), paw, 0.5)));
        s.Add(d, [k, leg, pawb](cairo_t* cr, int pass) {
            DrawLimb(cr, k, leg, pass);
            DrawBlob(cr, k, pawb, pass);
        });
    }
    // Tail: up and curling, swaying with the trot; limp on the dead cat.
    {
        double sway = a * std::sin(p) * 3.0;
        std::vector<V3> t;
        if (cp.dead) t = {{0, -14, 17}, {0, -22, 15}, {0, -29, 13}, {0, -33, 16}};
        else t = {{0, -14, 19 + bob}, {1 + sway * 0.4, -21, 21 + bob}, {4 + sway, -26, 25 + bob}, {8 + sway * 1.3, -27, 30 + bob}, {11 + sway * 1.2, -24, 32 + bob}};
        std::vector<V3> wt;
        for (V3 v : t) wt.push_back(r.P(v));
        s.AddLimb({wt, 2.3, Ginger, GingerDark, 2.6}, -0.5);
    }
    // Body with tabby stripes and a cream belly.
    V3 bc{0, -1, 17 + bob};
    Blob body = B(MakeEll(r, bc, 8.0, 15, 7.8, Pitch(3 * Deg)), Ginger);
    body.patches.push_back({{Below({0, 0, 1}, -0.45)}, Cream});
    stripes(body.patches, Norm({0, 1, 0.25}), {-0.62, -0.32, -0.02, 0.28}, 0.07, {0, 0, 1}, -0.25);
    s.AddBlob(body);
    for (int side = -1; side <= 1; side += 2) {
        Blob haunch = B(MakeEll(r, {side * 4.3, -9, 15.5 + bob}, 3.6, 6.4, 6.6, Pitch(-10 * Deg)), Ginger);
        stripes(haunch.patches, {0, 1, 0.6}, {-0.2, 0.25}, 0.08, {0, 0, 1}, -0.4);
        s.AddBlob(haunch, ChildDepth(s.cam, body.e.c, haunch.e.c, 0.9) + 0.002 * side);
        Blob shoulder = B(MakeEll(r, {side * 3.9, 9.5, 16 + bob}, 3.2, 4.6, 5.6), Ginger);
        s.AddBlob(shoulder, ChildDepth(s.cam, body.e.c, shoulder.e.c, 0.9));
    }
    Blob neck = B(MakeEll(r, {0, 11.5, 21 + bob}, 5.2, 5.6, 6.8, Pitch(35 * Deg)), Ginger);
    neck.patches.push_back({{Disc({0, 1, -0.4}, 0.8)}, Cream});
    s.AddBlob(neck);
    // Head: a round skull with a short muzzle standing out in front of it,
    // so that from the side the head shows a snout with the nose at its tip
    // and a chin below; slit eyes under angry lids, set far enough round the
    // sides to show in profile; ears that are little pyramids, so they keep
    // a triangle's outline from every side.
    double nod = a * 0.6 * std::sin(2 * p);
    V3 hc{0, 16, 26.5 + bob + nod};
    // The living cat's head is drawn a little big, so the face reads, and
    // turns `headTurn` further than the body.
    // The dead cat turns its face up to show the crossed-out eyes.
    // It is a little bigger, and drawn over the body, so it reads from every
    // side.
    // The face looks up at us, the ears lean towards the top of the screen.
    const double turn = cp.headTurn, hs = 1.12;
    M3 hf{{hs * std::cos(turn), -hs * std::sin(turn), 0}, {hs * std::sin(turn), hs * std::cos(turn), 0}, {0, 0, hs}};
    if (cp.dead) {
        M3 toLocal = Inverse(rot);
        V3 view = toLocal * s.cam.view, screenUp = toLocal * V3{0, -1, 0}, fwd{0, 1, 0};
        V3 f = Norm(fwd * 0.4 + view);
        V3 u = fwd * 0.6 + screenUp;
        u = Norm(u - f * Dot(u, f));
        hf = M3{Cross(f, u) * 1.15, f * 1.15, u * 1.15};
    }
    auto H = [&](V3 v) { return hc + hf * v; };   // a point of the head
    size_t headFrom = s.items.size();
    Blob head = B(MakeEll(r, hc, 8.8, 7.8, 7.4, hf), Ginger);
    V3 up{0, 0, 1};
    // A cream throat and lower cheeks.
    head.patches.push_back({{Below(Norm({0, -0.35, 1}), -0.5)}, Cream});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.6, 0.62, 0.44});
        if (cp.dead) {
            head.patches.push_back({{Disc(eye, 0.24)}, Rgb(250, 240, 210), true});
            for (V3 t : {Norm(V3{1, 0, 1}), Norm(V3{1, 0, -1})}) {
                V3 n = Norm(Cross(eye, t));
                head.patches.push_back({{Disc(eye, 0.22), Above(n, -0.065), Below(n, 0.065)}, Rgb(40, 20, 20)});
            }
        } else {
            head.patches.push_back({{Disc(eye, 0.32)}, Rgb(206, 232, 58), true});
            V3 side3{1, 0, 0};
            V3 lat = Norm(side3 - eye * Dot(side3, eye));
            head.patches.push_back({{Disc(eye + lat * 0.2, 0.27), Disc(eye - lat * 0.2, 0.27)}, Rgb(20, 16, 12)});
            V3 lidN = Norm(up + V3{-sd * 0.95, 0, 0});
            head.patches.push_back({{Disc(eye, 0.35), Above(lidN, Dot(eye, lidN) + 0.08)}, GingerDark, true});
        }
        // Two tabby bars on each cheek, behind the eye.
        V3 bar = Norm({0, 1, -0.7});
        for (double t : {-0.42, -0.12})
            head.patches.push_back({{Above(bar, t - 0.07), Below(bar, t + 0.07), Above({sd, 0, 0}, 0.62)}, GingerDark});
    }
    // The "M" on the forehead.
    for (double x : {-0.26, 0.0, 0.26})
        head.patches.push_back({{Above({1, 0, 0}, x - 0.05), Below({1, 0, 0}, x + 0.05), Above({0, 0, 1}, 0.5), Above({0, 1, 0}, -0.3)},
                                GingerDark});
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    V3 headW = head.e.c;
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        // Base: inner front, outer front, back; then the tip.
        V3 b0 = H({sd * 1.8, 2.2, 6.6}), b1 = H({sd * 6.4, 1.2, 4.6}), b2 = H({sd * 4.2, -3.4, 5.4}), tip = H({sd * 5.0, -0.8, 13.8});
        V3 cen = (b0 + b1 + tip) * (1.0 / 3);
        auto in = [&](V3 v) { return r.P(Lerp(cen, v, 0.6)); };
        Plate ear;
        ear.hull = true;
        ear.pts = {r.P(b0), r.P(b1), r.P(b2), r.P(tip)};
        ear.col = Ginger;
        ear.inner = {in(b0), in(tip), in(b1)};
        ear.innerCol = Rgb(240, 150, 150);
        ear.front = r.D(Norm(Cross(b1 - b0, tip - b0)));
        if (Dot(ear.front, r.D(hf * V3{0, 1, 0})) < 0) ear.front = -ear.front;
        // Behind the skull, which hides its base, unless it is the near ear
        // of a side view: then in front, or the skull would hide all of it.
        double facing = Dot(Norm(r.D(hf * V3{sd, 0, 0})), V3{0, 1, 0});
        s.AddPlate(ear, hd + (facing > 0.5 ? 0.015 : -0.02) + 0.001 * facing);
    }
    // Muzzle: ginger over the bridge of the nose, cream below, with two
    // whisker pads, a pink nose at its tip, a small chin, whiskers, a fang.
    Blob muzzle = B(MakeEll(r, H({0, 7.0, -3.1}), 3.7, 3.5, 2.7, hf), Cream);
    muzzle.patches.push_back({{Above(Norm({0, 0.3, 1}), 0.45)}, Ginger});
    double md = ChildDepth(s.cam, headW, muzzle.e.c);
    Blob chin = B(MakeEll(r, H({0, 6.6, -5.6}), 2.3, 2.2, 1.6, hf), Cream);
    chin.line = Shade(Cream, 0.55);
    s.AddBlob(chin, md - 0.0005);
    s.AddBlob(muzzle, md);
    for (int side = -1; side <= 1; side += 2) {
        Blob pad = B(MakeEll(r, H({side * 1.7, 8.8, -3.6}), 2.1, 1.8, 1.7, hf), Cream);
        pad.line = Shade(Cream, 0.55);   // soft lines, so the little muzzle does not fill with ink
        s.AddBlob(pad, GrandchildDepth(md, muzzle.e.c, pad.e.c));
    }
    Blob nose = B(MakeEll(r, H({0, 10.1, -1.6}), 1.5, 1.1, 1.0, hf), Rgb(232, 120, 130));
    s.AddBlob(nose, GrandchildDepth(md, muzzle.e.c, nose.e.c) + 0.0003);
    if (cp.dead) {
        Blob tongue = B(MakeEll(r, H({1.1, 9.2, -6.0}), 1.5, 1.4, 2.3, hf * Pitch(-30 * Deg)), Rgb(236, 110, 120));
        s.AddBlob(tongue, GrandchildDepth(md, muzzle.e.c, tongue.e.c) + 0.0004);
    } else {
        Plate fang;
        fang.pts = {r.P(H({-1.6, 9.5, -4.6})), r.P(H({-0.6, 9.6, -4.6})), r.P(H({-1.1, 9.5, -6.4}))};
        fang.col = Rgb(255, 255, 250);
        if (Dot(r.D(hf * V3{0, 1, 0}), s.cam.view) > 0.2) s.AddPlate(fang, GrandchildDepth(md, muzzle.e.c, r.P(H({0, 9.5, -4.5}))) + 0.0004);
    }
    // Whiskers fanning out of the pads, each side in front of the head or
    // behind it, so the far ones only show where they stick out.
    for (int side = -1; side <= 1; side += 2) {
        Camera k = s.cam;
        std::vector<std::pair<V3, V3>> ws;
        for (int j = 0; j < 3; ++j) {
            V3 from = H({side * 3.7, 9.0, -3.2 + j * 0.8});
            V3 to = H({side * 10.5, 10.0 - j * 1.6, -5.0 + j * 1.8});
            ws.push_back({r.P(from), r.P(to)});
        }
        s.Add(ChildDepth(s.cam, headW, r.P(H({side * 6.0, 8.0, -3.0}))) + 0.005, [k, ws](cairo_t* cr, int pass) {
            if (pass == 0) return;
            cairo_save(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (auto& w : ws) {
                P2 a = Project(k, w.first), b = Project(k, w.second);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
            SetColour(cr, Rgb(40, 30, 26, 0.9));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    }
    if (cp.dead)
        for (size_t i = headFrom; i < s.items.size(); ++i) s.items[i].depth += 40;
}

// ---------------------------------------------------------------- crow

// The crow is black, but black on dark attic planks only reads through its
// gloss: blue-grey sheen on the head, the back and the wing edges, and a
// pale eye and a horn-coloured beak that show from the front.
const Colour Feather = Rgb(52, 54, 70);
const Colour FeatherDark = Rgb(36, 37, 50);
const Colour Sheen = Rgb(150, 172, 224);
const Colour SheenBright = Rgb(206, 220, 250);
const Colour Beak = Rgb(218, 204, 138);
const Colour CrowLeg = Rgb(132, 126, 132);

struct CrowPose {
    double heading = 0;
    double hop = 0;      // height of the hop
    double crouch = 0;   // knees bent before and after a hop
    double wings = 0;    // 0 folded, 1 spread
    double flap = 0;     // wing beat, -1..1
    double tilt = 0;     // body pitch
};

Colour Alpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

// Glossy feathers: a crisp highlight where the light falls and a thin bright
// rim along the lit edge of the outline, so the parts separate.
void Gloss(Blob& b, const Camera& k, double spot, double rim)
{
    M3 inv = Inverse(b.e.m);
    V3 w = Norm(inv * k.view), l = Norm(inv * k.light);
    V3 side = Norm(l - w * Dot(l, w));
    b.patches.push_back({{Below(w, 0.5), Above(side, 0.25)}, Alpha(Sheen, 0.42 * rim)});
    b.patches.push_back({{Below(w, 0.3), Above(side, 0.55)}, Alpha(SheenBright, 0.55 * rim)});
    V3 hi = Norm(l + w * 0.6);
    b.patches.push_back({{Disc(hi, spot)}, Alpha(Sheen, 0.45)});
    b.patches.push_back({{Disc(Norm(hi + side * 0.12), spot * 0.45)}, Alpha(SheenBright, 0.65)});
}

void AddCrow(Scene& s, V3 origin, const CrowPose& cp)
{
    Rig r{origin, Heading(cp.heading), {}};
    double lift = cp.hop - cp.crouch * 2.0;
    double legLen = 10 - cp.crouch * 2.0 - cp.hop * 0.25;
    V3 up{0, 0, 1};
    // Legs and toes: light grey, so they show against the planks.
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 hip{sd * 2.8, 0.5, 11 + lift};
        V3 foot{sd * 3.2, 1.2, std::max(0.6, 11 + lift - legLen)};
        V3 knee = Lerp(hip, foot, 0.5) + V3{0, -1.4 - cp.crouch * 1.5, 0};
        Limb leg{{r.P(hip), r.P(knee), r.P(foot)}, 0.8, CrowLeg};
        std::vector<Limb> toes;
        for (double ang : {-34.0, 0.0, 34.0, 180.0}) {
            double len = ang == 180 ? 2.6 : 3.8;
            V3 tip = foot + V3{std::sin(ang * Deg) * len, std::cos(ang * Deg) * len, -0.4};
            toes.push_back({{r.P(foot), r.P(tip)}, 0.55, CrowLeg});
        }
        Camera k = s.cam;
        s.AddLimb(leg);
        s.Add(Depth(k, r.P(foot)), [k, toes](cairo_t* cr, int pass) {
            for (const Limb& t : toes) DrawLimb(cr, k, t, pass);
        });
    }
    // Tail: a fan of feathers sticking out behind.
    {
        Plate tail;
        M3 tp = Pitch(cp.tilt);
        // Drawn from a short fan, stretched back to a crow's long tail.
        auto T = [&](V3 v) { return r.P(tp * V3{v.x, -8 + (v.y + 8) * 1.3, v.z} + V3{0, 0, 17 + lift}); };
        tail.pts = {T({-3, -8, -1}), T({-5.8, -17, -4}), T({-3.8, -19.5, -4.6}), T({-1.6, -18.4, -4.4}), T({0, -20, -4.9}),
                    T({1.6, -18.4, -4.4}), T({3.8, -19.5, -4.6}), T({5.8, -17, -4}), T({3, -8, -1})};
        tail.col = Feather;
        tail.lines = {{T({0, -9, -1.3}), T({0, -19, -4.7})}, {T({-1.6, -9, -1.3}), T({-3.8, -18.6, -4.4})},
                      {T({1.6, -9, -1.3}), T({3.8, -18.6, -4.4})}};
        tail.lineCol = Alpha(Sheen, 0.9);
        s.AddPlate(tail, Depth(s.cam, T({0, -13, -2.5})));
    }
    // Body.
    V3 bc{0, -1, 17 + lift};
    Blob body = B(MakeEll(r, bc, 7.4, 11, 8, Pitch(cp.tilt + 18 * Deg)), Feather, {}, Sheen, 1.0);
    body.patches.push_back({{Below({0, 0, 1}, -0.5), Above({0, 1, 0}, -0.2)}, Rgb(66, 68, 84)});
    Gloss(body, s.cam, 0.42, 1.0);
    double bd = Depth(s.cam, body.e.c);
    s.AddBlob(body, bd);
    // Wings: folded over the upper sides of the back, where they show from
    // behind and stand out at the flanks from the front; spread and beating
    // during the hop.
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        double o = std::clamp(cp.wings, 0.0, 1.0);
        V3 root{sd * 6.2, 3.0, 22.6 + lift};
        V3 Lf = Norm({sd * 0.1, -1, -0.34}), Wf = Norm({-sd * 0.8, -0.1, 0.6});
        double beat = cp.flap * 0.5;
        V3 Lo = Norm({sd * std::cos(beat), -0.35, 0.25 + std::sin(beat)});
        V3 Wo = Norm({0, 1, 0.15});
        V3 L = Norm(Lerp(Lf, Lo, o));
        V3 W = Norm(Lerp(Wf, Wo, o));
        W = Norm(W - L * Dot(W, L));
        auto at = [&](double l, double w) { return r.P(root + L * l + W * w); };
        std::vector<std::pair<double, double>> shape = {
            {0, 2.4}, {5, 3.8}, {11, 3.2}, {17.5, 0.6}, {15.6, -1.3}, {13.7, -0.6}, {11.8, -2.6}, {9.9, -1.7},
            {8.0, -3.6}, {6.1, -2.7}, {4.2, -4.4}, {2.2, -3.5}, {0, -3.8}};
        Plate wing;
        for (auto& q : shape) wing.pts.push_back(at(q.first, q.second));
        wing.col = FeatherDark;
        // The leading edge catches the light; the long feathers show as
        // sheen lines.
        wing.lines = {{at(0.6, 2.0), at(5, 3.2), at(11, 2.6), at(16.6, 0.6)},
                      {at(2.4, 0.4), at(9.5, -0.2), at(14.6, -0.6)},
                      {at(2.0, -1.8), at(8.0, -2.6)}};
        wing.lineCol = Alpha(Sheen, 0.95);
        V3 mid = Lerp(at(0, 0), at(10, 0), 0.5);
        s.AddPlate(wing, ChildDepth(s.cam, body.e.c, mid, 0.1) + 0.5 * sd * r.D({1, 0, 0}).y);
    }
    // Head with a strong beak and pale, beady eyes set well forward.
    V3 hc{0, 8.6, 28.8 + lift};
    Blob head = B(MakeEll(r, hc, 6.4, 6.8, 6.3), Feather, {}, Sheen, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.64, 0.62, 0.34});
        head.patches.push_back({{Disc(eye, 0.33)}, Rgb(236, 236, 222), true});
        head.patches.push_back({{Disc(Norm(eye + V3{0, 0.06, 0}), 0.14)}, Rgb(10, 10, 14)});
        V3 lidN = Norm(up + V3{0, 0.9, 0});
        head.patches.push_back({{Disc(eye, 0.37), Above(lidN, Dot(eye, lidN) + 0.2)}, Feather});
    }
    Gloss(head, s.cam, 0.36, 1.0);
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    Plate beak;
    beak.hull = true;
    beak.pts = {r.P(hc + V3{0, 5.0, 2.4}), r.P(hc + V3{-2.8, 5.4, -0.4}), r.P(hc + V3{2.8, 5.4, -0.4}),
                r.P(hc + V3{0, 5.2, -3.1}), r.P(hc + V3{0, 15.0, -2.9})};
    beak.col = Beak;
    beak.lines = {{r.P(hc + V3{0, 5.5, -1.1}), r.P(hc + V3{0, 14.2, -2.8})}};
    beak.lineCol = Rgb(96, 84, 50, 0.9);
    s.AddPlate(beak, ChildDepth(s.cam, head.e.c, r.P(hc + V3{0, 8, -1}), 0.1));
}

// ---------------------------------------------------------------- sheets

void MakePlayerSheets()
{
    const int W = Picture(PicSammy).frameWidth, H = Picture(PicSammy).frameHeight;
    auto sheet = [&](const std::function<void(Scene&, double, int)>& draw) {
        Canvas c = NewPictureCanvas(PicSammy);
        DrawSheet(c, W, H, 7, 8, [&](cairo_t* cr, int frame, int dir) {
            Scene s{MakeCamera(35.5, 73.0, 24, 1.0), {}};
            draw(s, dir * 45 * Deg, frame);
            s.Render(cr);
        });
        return c;
    };
    // In the side views Sammy's head turns a little towards us, so that his
    // face shows.
    auto headTurn = [](double h) { return 22 * Deg * std::sin(h); };
    Canvas sammy = sheet([&](Scene& s, double h, int f) {
        SammyPose p;
        p.heading = h;
        p.headTurn = headTurn(h);
        p.st = PlayerStride(f);
        AddSammy(s, {}, p);
    });
    SavePicture(PicSammy, sammy);
    MakeDark(sammy);
    SavePicture(PicSammyDark, sammy);
    FreeCanvas(sammy);

    Canvas teddy = sheet([](Scene& s, double h, int f) { AddTeddy(s, {}, h, PlayerStride(f)); });
    SavePicture(PicTeddy, teddy);
    MakeDark(teddy);
    SavePicture(PicTeddyDark, teddy);
    FreeCanvas(teddy);

    Canvas ghost = sheet([&](Scene& s, double h, int f) {
        SammyPose p;
        p.heading = h;
        p.headTurn = headTurn(h);
        p.st = PlayerStride(f);
        p.mood = Mood::Ghost;
        double ph = f == 6 ? 0 : p.st.phase;
        p.hover = 2.5 + 1.2 * std::sin(ph);
        p.st.bob = 0;
        AddSammy(s, {}, p);
    });
    // Pale blue-white all over, a light blue outline and a glowing rim.
    MapPixels(ghost, [](double& r, double& g, double& b) {
        double l = std::pow((0.3 * r + 0.59 * g + 0.11 * b) / 255.0, 0.6);
        r = 84 + (244 - 84) * l;
        g = 124 + (252 - 124) * l;
        b = 206 + (255 - 206) * l;
    });
    GlowRim(ghost, W, H, Rgb(200, 236, 255));
    SavePicture(PicGhost, ghost);
    FreeCanvas(ghost);
}

void MakeEnemySheets()
{
    const int S = 125;
    double scale = 1.0;
    auto sheet = [&](const std::function<void(Scene&, double, int)>& draw) {
        Canvas c = NewPictureCanvas(PicCat);
        DrawSheet(c, S, S, 8, 8, [&](cairo_t* cr, int dir, int frame) {
            Scene s{MakeCamera(60.5, 76.0, 30, scale), {}};
            draw(s, dir * 45 * Deg, frame);
            s.Render(cr);
        });
        return c;
    };
    scale = 1.3;
    Canvas cat = sheet([](Scene& s, double h, int f) {
        CatPose p;
        p.heading = h;
        // Turned a little towards us in the side views, so the face shows.
        p.headTurn = 22 * Deg * std::sin(h);
        if (f > 0) {
            p.phase = 2 * Pi * (f - 1) / 7.0;
            p.amp = 1;
        }
        AddCat(s, {}, p);
    });
    SavePicture(PicCat, cat);
    MakeDark(cat);
    SavePicture(PicCatDark, cat);
    FreeCanvas(cat);

    // The crow as big as the cat; it hops low, so that the raised wings
    // stay inside the frame.
    scale = 1.75;
    Canvas crow = sheet([](Scene& s, double h, int f) {
        CrowPose p;
        p.heading = h;
        if (f > 0) {
            double ph = 2 * Pi * (f - 1) / 7.0;
            double air = std::sin(ph);
            p.hop = 4 * std::max(0.0, air);
            p.crouch = std::max(0.0, -air);
            p.wings = std::max(0.0, air) * 1.1 + 0.15;
            p.flap = std::cos(ph * 2);
            p.tilt = -8 * Deg * air;
        }
        AddCrow(s, {}, p);
    });
    SavePicture(PicCrow, crow);
    MakeDark(crow);
    SavePicture(PicCrowDark, crow);
    FreeCanvas(crow);
}

// A splash of blood on the ground: a few overlapping ellipses.
void DrawBloodPool(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed)
{
    ArtRandom rnd(seed);
    std::vector<std::array<double, 4>> blobs;
    blobs.push_back({cx, cy, rx, ry});
    for (int i = 0; i < 7; ++i) {
        double a = rnd.Range(0, 2 * Pi), d = rnd.Range(0.45, 0.95);
        double r = rnd.Range(0.25, 0.45);
        blobs.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, rx * r, ry * r * 1.1});
    }
    for (int i = 0; i < 5; ++i) {
        double a = rnd.Range(0, 2 * Pi), d = rnd.Range(1.15, 1.45), r = rnd.Range(1.2, 2.0);
        blobs.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, r, r * 0.85});
    }
    for (auto& b : blobs) EllipsePath(cr, b[0], b[1], b[2], b[3]);
    SetColour(cr, Rgb(70, 8, 10));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, Rgb(168, 18, 24));
    cairo_fill(cr);
    for (auto& b : blobs) EllipsePath(cr, b[0] + b[2] * 0.15, b[1] + b[3] * 0.2, b[2] * 0.8, b[3] * 0.7);
    SetColour(cr, Rgb(128, 10, 16));
    cairo_fill(cr);
    EllipsePath(cr, cx - rx * 0.35, cy - ry * 0.35, rx * 0.18, ry * 0.12);
    SetColour(cr, Rgb(240, 120, 120, 0.8));
    cairo_fill(cr);
}

void MakeBodies()
{
    // A player lying on his back, arms spread, the cap knocked off nearby.
    {
        Canvas c = NewPictureCanvas(PicPlayerBody);
        cairo_t* cr = c.cr;
        DrawBloodPool(cr, 32, 35, 12, 8.5, 71);
        Scene s{MakeCamera(31, 36, 62, 0.66), {}};
        SammyPose p;
        p.heading = 225 * Deg;
        p.lying = true;
        p.lie = Pitch(90 * Deg);
        p.mood = Mood::Dead;
        p.cap = false;
        AddSammy(s, {0, 0, 7}, p);
        // The cap on the ground.
        Rig cr0{{-26, -20, 0}, Heading(70 * Deg), {}};
        Blob dome = B(MakeEll(cr0, {0, 0, 0.5}, 6.5, 6.5, 5.5), CapRed);
        Blob brim = B(MakeEll(cr0, {0, 7.5, 0.3}, 6.2, 5.0, 1.0), Shade(CapRed, 0.86));
        s.AddBlob(brim, -100);
        s.AddBlob(dome, -99);
        s.Render(cr);
        SavePicture(PicPlayerBody, c);
        FreeCanvas(c);
    }
    // A dead cat on its side, one per direction.
    {
        const int S = Picture(PicEnemyBody).frameWidth;
        Canvas c = NewPictureCanvas(PicEnemyBody);
        DrawSheet(c, S, S, 8, 1, [&](cairo_t* cr, int dir, int) {
            DrawBloodPool(cr, 45, 50, 15, 8.5, 100 + dir);
            Scene s{MakeCamera(45, 50, 60, 0.8), {}};
            CatPose p;
            p.heading = dir * 45 * Deg;
            p.dead = true;
            AddCat(s, {0, 0, 7.5}, p);
            s.Render(cr);
        });
        SavePicture(PicEnemyBody, c);
        FreeCanvas(c);
    }
}

// ---------------------------------------------------------------- portraits

// The round frame of a portrait; `inside` draws what shows through it.
void Portrait(PictureId id, Colour bgTop, Colour bgBottom, const std::function<void(cairo_t*)>& inside)
{
    Canvas c = NewPictureCanvas(id);
    cairo_t* cr = c.cr;
    // The ring ends 55 pixels in from the left, so that the countdown drawn
    // beside the health column (whose first digit lies under the portrait's
    // last columns) stays clear of it.
    const double cx = 28, cy = 30, R = 26.0;
    EllipsePath(cr, cx, cy, R + 1.0, R + 1.0);
    SetColour(cr, Ink);
    cairo_fill(cr);
    cairo_save(cr);
    EllipsePath(cr, cx, cy, R - 2.4, R - 2.4);
    cairo_clip(cr);
    FillVerticalGradient(cr, 0, 0, 60, 60, bgTop, bgBottom);
    // The busts are drawn for a ring of 28.2 round (30, 30).
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, R / 28.2, R / 28.2);
    cairo_translate(cr, -30, -30);
    inside(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    // The ring: golden, lit from the top-left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 1.0, 0, 2 * Pi);
    SetLinearGradient(cr, 4, 4, 56, 56,
                      {{0, Opaque(1.0, 0.9, 0.55)}, {0.5, Opaque(0.85, 0.62, 0.22)}, {1, Opaque(0.55, 0.34, 0.1)}});
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, R - 2.6, 0, 2 * Pi);
    SetColour(cr, Colour{Ink.r, Ink.g, Ink.b, 0.8});
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    SavePicture(id, c);
    FreeCanvas(c);
}

void SammyBust(cairo_t* cr, Mood mood)
{
    Scene s{MakeCamera(30, 114, 8, 1.5), {}};
    SammyPose p;
    p.heading = 197 * Deg;
    p.mood = mood;
    AddSammy(s, {}, p);
    s.Render(cr);
}

void MakePortraits()
{
    Portrait(PicHudSammy, Rgb(150, 210, 250), Rgb(80, 150, 220), [](cairo_t* cr) { SammyBust(cr, Mood::Happy); });
    Portrait(PicHudTeddy, Rgb(180, 230, 160), Rgb(90, 170, 100), [](cairo_t* cr) {
        Scene s{MakeCamera(30, 112, 8, 1.5), {}};
        AddTeddy(s, {}, 197 * Deg, Stride());
        s.Render(cr);
    });
    Portrait(PicHudSammyBlood, Rgb(150, 210, 250), Rgb(80, 150, 220), [](cairo_t* cr) {
        SammyBust(cr, Mood::Hurt);
        // A sticking plaster on the forehead, blood running down the cheek
        // and a few splashes.
        cairo_save(cr);
        cairo_translate(cr, 40.5, 25.5);
        cairo_rotate(cr, 0.55);
        RoundedRect(cr, -6, -2.2, 12, 4.4, 2.2);
        SetColour(cr, Ink);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke_preserve(cr);
        SetColour(cr, Rgb(236, 196, 150));
        cairo_fill(cr);
        cairo_rectangle(cr, -2, -2.2, 4, 4.4);
        SetColour(cr, Rgb(250, 236, 214));
        cairo_fill(cr);
        cairo_restore(cr);
        Colour blood = Rgb(190, 16, 24), bloodDark = Rgb(110, 6, 12);
        cairo_move_to(cr, 37.2, 28);
        cairo_curve_to(cr, 38.4, 31, 37, 34, 38, 38);
        cairo_curve_to(cr, 38.5, 40, 40.6, 40, 40.6, 37.6);
        cairo_curve_to(cr, 40.6, 34, 41.4, 31, 39.8, 27.5);
        cairo_close_path(cr);
        SetColour(cr, bloodDark);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke_preserve(cr);
        SetColour(cr, blood);
        cairo_fill(cr);
        ArtRandom rnd(9);
        for (int i = 0; i < 14; ++i) {
            double x = rnd.Range(8, 52), y = rnd.Range(45, 57), r = rnd.Range(0.8, 2.4);
            EllipsePath(cr, x, y, r, r * rnd.Range(0.7, 1.0));
            SetColour(cr, bloodDark);
            cairo_fill_preserve(cr);
            SetColour(cr, blood);
            cairo_set_line_width(cr, 0.01);
            cairo_fill(cr);
        }
        EllipsePath(cr, 17, 49, 4.5, 3.2);
        EllipsePath(cr, 43, 50, 3.5, 2.6);
        EllipsePath(cr, 12.5, 38, 1.3, 1.1);
        EllipsePath(cr, 44, 33, 1.0, 0.9);
        SetColour(cr, blood);
        cairo_fill(cr);
    });
}

}  // namespace

void MakeCharacters()
{
    MakePlayerSheets();
    MakeEnemySheets();
    MakeBodies();
    MakePortraits();
}

// ---------------------------------------------------------------- films

namespace {

// A walk at any phase (in turns), the same gait as the sheets' frames 1-5.
Stride ContinuousStride(double walk)
{
    Stride s;
    if (walk < 0) return s;
    double p = 2 * Pi * walk;
    s.walking = true;
    s.phase = p;
    s.swing[0] = std::sin(p);
    s.swing[1] = -std::sin(p);
    s.lift[0] = std::max(0.0, std::cos(p));
    s.lift[1] = std::max(0.0, -std::cos(p));
    s.bob = 1.2 * std::fabs(std::cos(p)) - 0.6;
    return s;
}

}  // namespace

void DrawSammyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 24, scale), {}};
    SammyPose p;
    p.heading = headingDeg * Deg;
    p.headTurn = 22 * Deg * std::sin(p.heading);
    p.st = ContinuousStride(walk);
    AddSammy(s, {}, p);
    s.Render(cr);
}

void DrawTeddyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 24, scale), {}};
    AddTeddy(s, {}, headingDeg * Deg, ContinuousStride(walk));
    s.Render(cr);
}

void DrawCatFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 30, 1.3 * scale), {}};
    CatPose p;
    p.heading = headingDeg * Deg;
    p.headTurn = 22 * Deg * std::sin(p.heading);
    if (walk >= 0) {
        p.phase = 2 * Pi * walk;
        p.amp = 1;
    }
    AddCat(s, {}, p);
    s.Render(cr);
}

void DrawCrowFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double wings, double flap, double hop)
{
    Scene s{MakeCamera(x, y, 30, 1.75 * scale), {}};
    CrowPose p;
    p.heading = headingDeg * Deg;
    p.wings = wings;
    p.flap = flap;
    p.hop = hop;
    p.tilt = -8 * Deg * std::min(1.0, hop / 4);
    AddCrow(s, {}, p);
    s.Render(cr);
}
