// scenery.cpp -- the red barn, the bushes and hedges and their greens.
#include "scenery.h"
#include "paint.h"

#include <cmath>

// Paints a barn, a round bush and a hedge in layers from back to front, so the order of the steps
// decides what stays visible. Barn takes its proportions and colours from a BarnLook and leaves
// the loft opening to a callback. RoundBush and SideHedge scatter leaves with an ArtRandom started
// from the caller's seed, so the same seed repeats the same picture; only SideHedge draws on
// HedgeGreens.
const Greens HedgeGreens = {Rgb(22, 56, 24), Rgb(46, 100, 40), Rgb(98, 150, 58), Rgb(14, 34, 16)};

void Barn(cairo_t* cr, double x, double ground, double w, double h, const BarnLook& look, double loftDrop,
          void (*loft)(cairo_t* cr, double lx, double ly))
{
    // Y grows downwards: with ground 200, h 100 and roofShare 0.4 the ridge is at 100 and the
    // eaves at 140.
    const double roofH = h * look.roofShare;
    // the wall under the gable
    cairo_move_to(cr, x, ground);
    cairo_line_to(cr, x, ground - h + roofH);
    cairo_line_to(cr, x + w / 2, ground - h);
    cairo_line_to(cr, x + w, ground - h + roofH);
    cairo_line_to(cr, x + w, ground);
    cairo_close_path(cr);
    FillGradient(cr, ground - h, ground, look.wallTop, look.wallBottom);
    cairo_save(cr);
    // The clip holds the seams and the light to the gable's shape, so seams can simply start at
    // ridge height and the light can be painted everywhere.
    cairo_clip_preserve(cr);
    // the seams of the upright boards
    cairo_set_line_width(cr, look.seamWidth);
    // boardStep must be above 0 or the loop never ends. A wall 100 wide with first 10 and step 20
    // gets seams at 10, 30, 50, 70 and 90.
    for (double bx = x + look.boardFirst; bx < x + w; bx += look.boardStep) {
        cairo_move_to(cr, bx, ground - h);
        cairo_line_to(cr, bx, ground);
    }
    SetColour(cr, look.seam);
    cairo_stroke(cr);
    SetLinearGradient(cr, x, 0, x + w, 0, {{0, look.lightLeft}, {1, look.lightRight}});
    cairo_paint(cr);
    cairo_restore(cr);
    Outline(cr, look.wallRim, look.rim);
    cairo_new_path(cr);
    // the roof's edge
    cairo_move_to(cr, x - look.trimOut, ground - h + roofH + look.trimDown);
    cairo_line_to(cr, x + w / 2, ground - h - look.trimUp);
    cairo_line_to(cr, x + w + look.trimOut, ground - h + roofH + look.trimDown);
    SetColour(cr, look.trim);
    cairo_set_line_width(cr, look.trimWidth);
    // Outline leaves round joins set, so the mitre is needed for a pointed ridge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The callback should leave no path behind, as the door's fill would take it in.
    loft(cr, x + w / 2, ground - h + roofH * loftDrop);
    // the big door with its white cross
    double dw = w * look.doorShareW, dh = h * look.doorShareH, dx = x + (w - dw) / 2, dy = ground - dh;
    const double in = look.crossInset;
    cairo_rectangle(cr, dx, dy, dw, dh);
    SetColour(cr, look.door);
    cairo_fill_preserve(cr);
    Outline(cr, look.doorRim, look.rim);
    cairo_new_path(cr);
    // Both diagonals and the frame go into one path and one stroke, so a translucent colour does
    // not darken where they meet.
    cairo_move_to(cr, dx + in, dy + in);
    cairo_line_to(cr, dx + dw - in, dy + dh - in);
    cairo_move_to(cr, dx + dw - in, dy + in);
    cairo_line_to(cr, dx + in, dy + dh - in);
    cairo_rectangle(cr, dx + in, dy + in, dw - 2 * in, dh - 2 * in);
    SetColour(cr, look.cross);
    cairo_set_line_width(cr, look.crossWidth);
    cairo_stroke(cr);
}

// A round bush of leaves lit from the top-right sun.
void RoundBush(cairo_t* cr, double cx, double cy, double r, uint64_t seed)
{
    ArtRandom rnd(seed);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.35);
    // Dividing by 0.35 cancels the scale for the centre, which lands at cy + r * 0.8, while the
    // circle itself is flattened.
    cairo_arc(cr, cx + r * 0.2, (cy + r * 0.8) / 0.35, r * 1.1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.05, 0.15, 0.02, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        // Angle, distance and radius are drawn in this order; changing it alters the bush for
        // every seed.
        double a = rnd.Range(0, 2 * M_PI), d = rnd.Range(0, r * 0.65);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8, rr = rnd.Range(r * 0.35, r * 0.5);
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        // The small bright circle lies wholly inside the leaf, so the gradient covers the full
        // disc.
        SetRadialGradient(cr, x + rr * 0.35, y - rr * 0.4, rr * 0.1, x, y, rr,
                          {{0, Opaque(0.50, 0.74, 0.30)}, {0.6, Opaque(0.22, 0.48, 0.18)}, {1, Opaque(0.10, 0.28, 0.10)}});
        cairo_fill(cr);
    }
}

// The garden's hedge seen from the side, in the maps' greens (`dawn` 0
// by day to 1 in the dawn light).
void SideHedge(cairo_t* cr, double x0, double x1, double top, double bottom, uint64_t seed, double dawn)
{
    ArtRandom rnd(seed);
    const Greens& day = HedgeGreens;
    // At dawn 0.5 the middle green (46, 100, 40) becomes (48, 85, 45).
    Colour deep = Mix(day.deep, Rgb(24, 36, 34), dawn), mid = Mix(day.mid, Rgb(50, 70, 50), dawn),
           light = Mix(day.light, Rgb(120, 120, 70), dawn);
    // The body starts 6 below the top and leaves make the uneven edge: the first row's crowns fall
    // between top - 3 and top + 4.
    RoundedRect(cr, x0, top + 6, x1 - x0, bottom - top - 6, 8);
    Fill(cr, deep);
    for (double x = x0 + 6; x < x1 - 4; x += 9) {
        for (double y = top + 8; y < bottom - 4; y += 10) {
            double r = rnd.Range(6, 9), cx = x + rnd.Range(-2, 2), cy = y + rnd.Range(-2, 2);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            Fill(cr, mid);
            cairo_arc(cr, cx - r * 0.3, cy - r * 0.35, r * 0.5, 0, 2 * M_PI);
            Fill(cr, Colour{light.r, light.g, light.b, 0.8});
        }
    }
}
