// limbs_plates.cpp -- round-capped limbs and flat plates (ears, beaks, wings, tails).
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// The shift is added after projection, so it moves the line on the page whichever way the limb
// points. A stroke uses up the path, so DrawLimb lays it again before each one.
static void LimbPath(cairo_t* cr, const Camera& k, const Limb& l, double dx = 0, double dy = 0)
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
        // A stroke widens to both sides, hence twice the outline. Scene::Render runs pass 0 for
        // every part before any pass 1, so the fills cover this ink except around the whole
        // figure.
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
        // The dashes start half a ring in, so a ring of 2.6 gives a first stripe of 1.3, then gaps
        // and stripes of 2.6. The caps must be butt here, since round ones would lengthen each
        // dash by half the limb's width at both ends and close the gaps.
        cairo_set_dash(cr, dash, 2, l.ring * 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        LimbPath(cr, k, l);
        SetColour(cr, l.ringCol);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    // The shade lies towards the lower right, the highlight towards the upper left. Even across a
    // diagonal limb the shade reaches only 0.28 w + 0.17 w = 0.45 w from the middle, inside the
    // edge at 0.5 w.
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

// Monotone chain: sorted by x, then y, the points are walked forth and back, dropping each one
// that makes no strict turn, which also removes duplicates and points along an edge.
static std::vector<P2> Hull(std::vector<P2> p)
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
    // The way back starts at the last point but one, and `t` keeps it from popping points of the
    // first chain.
    for (size_t i = p.size() - 1, t = n + 1; i > 0; --i) {
        while (n >= t && cross(h[n - 2], h[n - 1], p[i - 1]) <= 0) --n;
        h[n++] = p[i - 1];
    }
    // The second chain ends on the starting point again, so that copy is dropped.
    h.resize(n - 1);
    return h;
}

static void PolyPath(cairo_t* cr, const Camera& k, const std::vector<V3>& pts, bool hull)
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
    // The box must be read before the clip, which consumes the path; its corners later span the
    // gradient.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    // A plate that leaves `front` at zero gets a dot product of 0, so its inner marking is not
    // drawn.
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
    // This lifts the clip, which would otherwise cut off the outer half of the outline.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PolyPath(cr, k, pl.pts, pl.hull);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, InnerLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace figures
