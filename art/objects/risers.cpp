// risers.cpp -- what comes up out of the lawn: the molehill, the tulips and the hedgehog.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// The objects 11 to 13 appear and vanish at once in frame 0, so there they
// show what the map shows at their place, or next to nothing; they come
// out over frames 1 to 5 and are open in the manifest's OpenFrame (6). The
// game never shows the frame after it, which repeats it.

// The mole: a molehill heaves up out of the lawn and the mole pushes its
// head and pink spade paws out of the top to look about.
void MakeGardenMolehill()
{
    Strip(PicGardenMolehill, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // a little loose earth where it will come up
            for (auto [dx, dy] : {std::pair{-3.0, 1.0}, {2.0, -0.5}, {4.5, 1.5}, {-0.5, 2.5}}) {
                Circle(cr, 22 + dx, 30 + dy, 1.1);
                InkFill(cr, Rgb(120, 84, 52), 0.5);
            }
            return;
        }
        const double cx = 22, foot = 30;
        const double radius[8] = {0, 5, 9, 12, 13, 13, 13, 13};
        double r = radius[f], h = r * 0.62;
        ArtRandom rnd(5101);
        // crumbs of fresh soil thrown round it
        for (int k = 0; k < 9; ++k) {
            double a = Pi * (-0.1 + 1.2 * (k + rnd.Range(-0.3, 0.3)) / 9), d = rnd.Range(1.0, 1.25) * r;
            double x = cx + std::cos(a) * d, y = foot + std::sin(a) * d * 0.5;
            double size = rnd.Range(0.9, 1.4);
            if (f >= 2) {
                Circle(cr, x, y, size);
                Fill(cr, Rgb(92, 62, 38));
            }
        }
        // the mound, lit from the top-left
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - r, foot);
        cairo_curve_to(cr, cx - r * 0.8, foot - h, cx - r * 0.3, foot - h * 1.1, cx, foot - h);
        cairo_curve_to(cr, cx + r * 0.35, foot - h * 1.05, cx + r * 0.85, foot - h * 0.8, cx + r, foot);
        cairo_curve_to(cr, cx + r * 0.6, foot + r * 0.3, cx - r * 0.6, foot + r * 0.3, cx - r, foot);
        cairo_close_path(cr);
        InkFill(cr, Rgb(124, 86, 54), 1.0);
        EllipsePath(cr, cx - r * 0.25, foot - h * 0.55, r * 0.5, h * 0.4);
        Fill(cr, Rgb(156, 114, 74));
        for (int k = 0; k < 6; ++k) {
            Circle(cr, cx + rnd.Range(-0.7, 0.7) * r, foot - rnd.Range(0.1, 0.8) * h, rnd.Range(0.7, 1.3));
            Fill(cr, Rgb(96, 64, 40));
        }
        if (f < 4) return;
        // the hole at the top and the mole coming out of it
        double top = foot - h;
        EllipsePath(cr, cx, top + 1.5, 5, 2.2);
        Fill(cr, Rgb(40, 26, 18));
        double rise = f == 4 ? 0 : f == 5 ? 4 : 7;
        // the head: black velvet, a long pink snout pointing up and at us
        if (f >= 5) {
            EllipsePath(cr, cx, top - rise + 3, 5.2, 4.6);
            InkFill(cr, Rgb(52, 48, 56), 0.9);
            EllipsePath(cr, cx - 1.5, top - rise + 1.5, 2, 1.3);
            Fill(cr, Rgb(100, 96, 110));
            Circle(cr, cx - 2.2, top - rise + 2.5, 0.6);
            Circle(cr, cx + 2.2, top - rise + 2.5, 0.6);
            Fill(cr, Rgb(10, 8, 10));
        }
        EllipsePath(cr, cx, top - rise + 6.2, 1.8, 2);
        InkFill(cr, Rgb(236, 140, 150), 0.6);
        if (f >= OpenFrame) {
            // the spade paws on the soil either side
            for (int side = -1; side <= 1; side += 2) {
                EllipsePath(cr, cx + side * 6.5, top + 2.5, 2.8, 1.8);
                InkFill(cr, Rgb(238, 168, 168), 0.6);
                for (int k = -1; k <= 1; ++k) Line(cr, cx + side * (7.5 + 1.6), top + 2.5 + k * 1.1, cx + side * 10.5, top + 2.8 + k * 1.4, InkLine, 0.6);
            }
        }
    });
}

// Three tulips: the leaves push up out of the lawn, the stems grow with
// green buds that colour and open into cups.
void MakeGardenTulips()
{
    Strip(PicGardenTulips, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // the tips of the shoots, like any tuft of the lawn
            for (double x : {12.0, 20.5, 29.0}) Line(cr, x, 47, x + 0.5, 44.5, Rgb(90, 160, 70), 1.4);
            return;
        }
        double g = std::min(1.0, (f + 0.3) / 5.5);   // growth
        double bloom = std::clamp((f - 3) / (OpenFrame - 3.0), 0.0, 1.0);   // full when open
        struct Flower {
            double x, height, lean;
            Colour petal, deep;
        };
        const Flower flowers[3] = {{12, 24, -0.08, Rgb(250, 206, 40), Rgb(216, 150, 20)},
                                   {20.5, 32, 0.02, Rgb(236, 70, 120), Rgb(180, 30, 80)},
                                   {29, 22, 0.1, Rgb(250, 130, 40), Rgb(206, 76, 20)}};
        const double foot = 47;
        for (const Flower& fl : flowers) {
            double hgt = fl.height * g;
            double tx = fl.x + std::sin(fl.lean) * hgt, ty = foot - hgt;
            // two broad leaves from the foot
            for (int side = -1; side <= 1; side += 2) {
                double lh = std::min(12.0, 4 + hgt * 0.5);
                cairo_move_to(cr, fl.x, foot);
                cairo_curve_to(cr, fl.x + side * 5, foot - lh * 0.4, fl.x + side * 4, foot - lh * 0.8, fl.x + side * 2.5, foot - lh);
                cairo_curve_to(cr, fl.x + side * 1.5, foot - lh * 0.6, fl.x + side * 0.5, foot - lh * 0.3, fl.x, foot);
                InkFill(cr, Rgb(90, 160, 70), 0.7);
            }
            if (f < 2) continue;
            cairo_move_to(cr, fl.x, foot);
            cairo_curve_to(cr, fl.x, foot - hgt * 0.5, tx, ty + hgt * 0.3, tx, ty);
            SetColour(cr, InkLine);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            SetColour(cr, Rgb(96, 168, 70));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            if (f < 3) continue;
            // the flower: a bud, then petals that part into a cup
            Colour petal = Mix(Rgb(140, 190, 80), fl.petal, std::min(1.0, bloom * 1.6));
            Colour deep = Mix(Rgb(90, 150, 60), fl.deep, std::min(1.0, bloom * 1.6));
            double open = bloom * bloom;
            double w = 3.2 + 1.6 * open, hh = 5.5;
            cairo_save(cr);
            cairo_translate(cr, tx, ty);
            cairo_rotate(cr, fl.lean);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_rotate(cr, side * 0.55 * open);
                cairo_move_to(cr, 0, 0.5);
                cairo_curve_to(cr, side * w * 1.2, 0, side * w * 1.1, -hh * 0.7, side * w * 0.6, -hh);
                cairo_curve_to(cr, side * w * 0.4, -hh * 0.6, side * 0.4, -hh * 0.4, 0, 0.5);
                InkFill(cr, deep, 0.7);
                cairo_restore(cr);
            }
            // the middle petal in front, and the dark heart once open
            if (open > 0.5) {
                EllipsePath(cr, 0, -hh * 0.5, w * 0.45, hh * 0.35);
                Fill(cr, Rgb(70, 30, 30));
            }
            cairo_move_to(cr, -w * 0.55, -hh * (0.1 + 0.2 * open));
            cairo_curve_to(cr, -w * 0.6, -hh * 0.9, -w * 0.1, -hh * 1.05, 0, -hh * (1.0 - 0.25 * open));
            cairo_curve_to(cr, w * 0.1, -hh * 1.05, w * 0.6, -hh * 0.9, w * 0.55, -hh * (0.1 + 0.2 * open));
            cairo_curve_to(cr, w * 0.3, hh * 0.15, -w * 0.3, hh * 0.15, -w * 0.55, -hh * (0.1 + 0.2 * open));
            InkFill(cr, petal, 0.7);
            EllipsePath(cr, -w * 0.2, -hh * 0.55, w * 0.15, hh * 0.25);
            Fill(cr, Shade(petal, 1.35));
            cairo_restore(cr);
        }
    });
}

// A hedgehog comes out from under the hedge towards us, nose first, and
// sits sniffing the air. Above the hedge's foot it is still hidden.
void MakeGardenHedgehog()
{
    Strip(PicGardenHedgehog, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // only the tip of its nose, at the hedge's foot
            EllipsePath(cr, 20, 11.5, 2, 1.4);
            InkFill(cr, Rgb(20, 14, 12), 0.6);
            return;
        }
        const double hedgeFoot = 10, cx = 20;
        const double out[8] = {0, -4, 1, 7, 12, 16, 19, 19};
        double cy = hedgeFoot - 4 + out[f];   // the middle of its back
        cairo_save(cr);
        cairo_rectangle(cr, 0, hedgeFoot, 40, 40);
        cairo_clip(cr);
        // the spiny back, seen from above and in front
        ArtRandom rnd(5301);
        cairo_new_sub_path(cr);
        for (int k = 0; k <= 24; ++k) {
            double a = Pi + Pi * k / 24.0;
            double r = (k % 2) ? 11 : 13.5;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.75);
        }
        cairo_line_to(cr, cx + 11, cy + 3);
        cairo_curve_to(cr, cx + 6, cy + 6, cx - 6, cy + 6, cx - 11, cy + 3);
        cairo_close_path(cr);
        InkFill(cr, Rgb(104, 84, 66), 0.9);
        for (int k = 0; k < 26; ++k) {
            double a = rnd.Range(Pi * 1.05, Pi * 1.95), d = rnd.Range(3, 10);
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7;
            Line(cr, x, y, x + std::cos(a) * 2.4, y + std::sin(a) * 1.8, Rgb(214, 200, 176), 0.8);
        }
        // the face: pale fur, a pointed snout towards us, black eyes and nose
        double fy = cy + 3 + (f >= OpenFrame ? -1 : 0);
        cairo_move_to(cr, cx - 8, fy - 1);
        cairo_curve_to(cr, cx - 6, fy + 4, cx - 2.5, fy + 7, cx, fy + 8.5);
        cairo_curve_to(cr, cx + 2.5, fy + 7, cx + 6, fy + 4, cx + 8, fy - 1);
        cairo_curve_to(cr, cx + 4, fy + 1, cx - 4, fy + 1, cx - 8, fy - 1);
        cairo_close_path(cr);
        InkFill(cr, Rgb(214, 180, 140), 0.8);
        Circle(cr, cx, fy + 8.5, 1.5);
        Fill(cr, Rgb(20, 14, 12));
        if (f >= 3) {
            Circle(cr, cx - 3, fy + 2.8, 1);
            Circle(cr, cx + 3, fy + 2.8, 1);
            Fill(cr, Rgb(16, 12, 10));
        }
        if (f >= 5) {
            // little front paws
            for (int side = -1; side <= 1; side += 2) {
                EllipsePath(cr, cx + side * 6, fy + 6.5, 1.8, 1.2);
                InkFill(cr, Rgb(150, 110, 90), 0.5);
            }
        }
        cairo_restore(cr);
    });
}

}  // namespace world
