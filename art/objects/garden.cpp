// garden.cpp -- the garden's sunflowers, washing line, weather vane, butterflies, pots and blackbird.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Three sunflowers in the raised bed by the house, nodding in the breeze
// (PingPong: frame 0 leans left, the last frame right).
void MakeGardenSunflowers()
{
    Strip(PicGardenSunflowers, [](cairo_t* cr, int, double t) {
        const double base[3] = {14, 37, 60}, height[3] = {40, 44, 38};
        for (int i = 0; i < 3; ++i) {
            // At t = 0 the first factor is -1 and at t = 1 it is +1, so each stem swings evenly
            // about upright. The outer flowers reach 0.16 and 0.26 radians; the middle one gets
            // 0.21 * -0.7 = -0.147 and leans against its neighbours, so the bed doesn't move as
            // one block.
            double sway = (t * 2 - 1) * (0.16 + 0.05 * i) * (i == 1 ? -0.7 : 1.0);
            // The head travels on a circle of radius height[i] round the foot of the stem, so
            // leaning also lowers it. The third flower at full sway moves sin(0.26) * 38, about
            // 9.8 pixels, to the side.
            double bx = base[i], by = 48, hx = bx + std::sin(sway) * height[i], hy = by - std::cos(sway) * height[i];
            cairo_move_to(cr, bx, by);
            // The first control point stands straight above the foot, so the stem leaves the soil
            // upright and bends only higher up.
            cairo_curve_to(cr, bx, by - height[i] * 0.5, hx - std::sin(sway) * 8, hy + 10, hx, hy);
            SetColour(cr, InkLine);
            cairo_set_line_width(cr, 3.6);
            // The path must survive this stroke, because the narrower green one runs along it
            // again and leaves 0.9 of ink on either side.
            cairo_stroke_preserve(cr);
            SetColour(cr, Rgb(70, 130, 50));
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            // two leaves on the stem
            for (int k = 0; k < 2; ++k) {
                // Leaves sit at 35% and 60% of the height, on the straight line from foot to head
                // and not on the curve itself; the two stay close only while the sway is small.
                double ly = by - height[i] * (0.35 + 0.25 * k), lx = bx + std::sin(sway) * height[i] * (0.35 + 0.25 * k);
                double dir = k ? -1 : 1;
                cairo_save(cr);
                cairo_translate(cr, lx, ly);
                cairo_rotate(cr, dir * 0.5 + sway);
                // The centre is as far out as the ellipse is long, so the leaf's inner tip stays
                // on the stem. With the rotation following dir, both leaves droop, the lower to
                // the right and the upper to the left.
                EllipsePath(cr, dir * 5, 0, 5, 2.3);
                cairo_restore(cr);
                InkFill(cr, Rgb(86, 150, 56), 0.8);
            }
            // the head: petals round a brown heart, turned to the sun
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_rotate(cr, sway * 0.6);
            for (int k = 0; k < 12; ++k) {
                double a = k * Pi / 6;
                EllipsePath(cr, std::cos(a) * 5.2, std::sin(a) * 4.6, 2.6, 1.5);
            }
            InkFill(cr, Rgb(252, 200, 40), 0.7);
            for (int k = 0; k < 12; ++k) {
                // 0.26 is about half the 30 degree step between petals, which puts this paler ring
                // into the gaps of the first.
                double a = k * Pi / 6 + 0.26;
                EllipsePath(cr, std::cos(a) * 4.2, std::sin(a) * 3.8, 2.0, 1.2);
            }
            Fill(cr, Rgb(255, 226, 90));
            // The heart comes after both rings because it hides the petals' inner ends.
            EllipsePath(cr, 0, 0, 3.8, 3.4);
            InkFill(cr, Rgb(110, 64, 26), 0.7);
            Circle(cr, -1, -1, 1.2);
            Fill(cr, Rgb(160, 100, 40));
            cairo_restore(cr);
        }
    });
}

// A shirt, a towel, socks and a dress on the line between two T-poles,
// flapping in the wind (Loop).
void MakeGardenWashing()
{
    Strip(PicGardenWashing, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicGardenWashing);
        // One full turn over the strip, so the frame after the last would equal frame 0. Whatever
        // moves here must use whole multiples of phase, or the loop will jump.
        double phase = f * 2 * Pi / p.frameCount;
        double left = 6, right = p.frameWidth - 6, top = 9, foot = p.frameHeight - 2;
        // Height of the line at x, shared by the line, the cloth corners and the pegs so that they
        // stay together. The sag 32 * u * (1 - u) is 0 at the poles and 8 in the middle; the
        // ripple adds up to 1.2 either way, at the poles too.
        auto lineY = [&](double x) {
            double u = (x - left) / (right - left);
            return top + 4 + 8 * 4 * u * (1 - u) + 1.2 * std::sin(phase + u * 5);
        };
        // the poles and their cross-bars
        for (double x : {left, right}) {
            cairo_rectangle(cr, x - 1.5, top - 2, 3, foot - top + 2);
            InkFill(cr, Rgb(150, 150, 150), 0.8);
            cairo_rectangle(cr, x - 5, top - 3, 10, 2.5);
            InkFill(cr, Rgb(170, 170, 170), 0.6);
            EllipsePath(cr, x, foot, 4, 1.5);
            Fill(cr, Rgb(30, 50, 20, 0.6));
        }
        // the line
        cairo_move_to(cr, left, lineY(left));
        for (double x = left; x <= right; x += 3) cairo_line_to(cr, x, lineY(x));
        StrokeRound(cr, Rgb(230, 230, 220), 1);
        // the washing, each piece pegged at two points and waving below
        struct Piece {
            double x, w, h;
            Colour c;
            int kind;   // 0 shirt, 1 towel, 2 sock, 3 dress
        };
        // Positions are fixed frame pixels and do not follow frameWidth: the last towel ends at
        // 138 + 20 = 158. Later pieces are painted over earlier ones where a swaying hem reaches
        // its neighbour.
        const Piece pieces[] = {{18, 26, 24, Rgb(230, 70, 60), 0},  {50, 22, 30, Rgb(90, 160, 230), 1},
                                {78, 8, 14, Rgb(250, 250, 240), 2},  {90, 8, 14, Rgb(250, 220, 80), 2},
                                {104, 28, 34, Rgb(250, 170, 200), 3}, {138, 20, 26, Rgb(120, 200, 130), 1}};
        int i = 0;
        for (const Piece& q : pieces) {
            double x0 = q.x, x1 = q.x + q.w;
            double y0 = lineY(x0), y1 = lineY(x1);
            // The 1.3 radians per piece put neighbours out of step; sway shifts the hems by at
            // most 3.5 pixels.
            double wave = std::sin(phase + i * 1.3), sway = 3.5 * wave;
            // The outline starts with the top edge from left to right. Each branch below carries
            // on down the right side, along the hem and up the left, and closing the path supplies
            // whatever edge is still missing.
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            double bottom = std::max(y0, y1) + q.h;
            if (q.kind == 0) {   // a shirt with sleeves
                // The sleeves take wave with opposite signs, so one tip drops as the other rises.
                cairo_line_to(cr, x1 + 4, y1 + 8 + wave);
                cairo_line_to(cr, x1 - 1, y1 + 10);
                cairo_line_to(cr, x1 - 2 + sway, bottom);
                cairo_line_to(cr, x0 + 2 + sway, bottom);
                cairo_line_to(cr, x0 + 1, y0 + 10);
                cairo_line_to(cr, x0 - 4, y0 + 8 - wave);
            } else if (q.kind == 3) {   // a dress, wider at the hem
                // The hem tilts as it swings: at wave = 1 it is 3.5 pixels to the right, with its
                // right corner 2 higher and its left corner 2 lower.
                cairo_line_to(cr, x1 + 4 + sway, bottom - 2 * wave);
                cairo_curve_to(cr, x1 + sway, bottom + 3, x0 + sway, bottom + 3, x0 - 4 + sway, bottom + 2 * wave);
            } else {
                // Towels and socks share this shape. The sides take half the sway midway and all
                // of it at the hem, so the cloth bends away from its pegs.
                cairo_curve_to(cr, x1 + sway * 0.5, (y1 + bottom) / 2, x1 + sway, bottom - 4, x1 + sway, bottom - 2 * wave);
                cairo_curve_to(cr, (x0 + x1) / 2 + sway, bottom + 2 * wave, (x0 + x1) / 2 + sway, bottom, x0 + sway, bottom + 2 * wave);
                cairo_curve_to(cr, x0 + sway, bottom - 4, x0 + sway * 0.5, (y0 + bottom) / 2, x0, y0);
            }
            cairo_close_path(cr);
            InkFill(cr, q.c, 0.9);
            // a fold of shadow and a stripe on the towels
            cairo_move_to(cr, (x0 + x1) / 2 + sway * 0.3, (y0 + y1) / 2 + 3);
            // Each piece gets the fold, which leans with the cloth by going from 0.3 of the sway
            // at the top to all of it near the hem.
            cairo_line_to(cr, (x0 + x1) / 2 + sway, bottom - 3);
            StrokeRound(cr, Shade(q.c, 0.75), 1.5);
            if (q.kind == 1) Line(cr, x0 + sway * 0.6, bottom - 6, x1 + sway * 0.9, bottom - 6, Shade(q.c, 1.4), 1.6);
            for (double px : {x0 + 2, x1 - 2}) {
                // Pegs read the line's height at their own x, 2 pixels in from the corners, and go
                // on after the cloth so that they grip it from the front.
                cairo_rectangle(cr, px - 1, lineY(px) - 2.5, 2, 4);
                Fill(cr, Rgb(160, 110, 60));
            }
            ++i;
        }
    });
}

// The weather vane on the shed's ridge: a cockerel over the compass arms,
// turning to and fro as the wind shifts (PingPong).
void MakeGardenVane()
{
    Strip(PicGardenVane, [](cairo_t* cr, int, double t) {
        const PictureFile& p = Picture(PicGardenVane);
        double cx = p.frameWidth / 2.0, foot = p.frameHeight - 1;
        // The cosine makes the turn slow down at both ends, where PingPong reverses.
        double turn = std::cos(t * Pi);   // 1 facing left .. -1 facing right
        // the rod
        cairo_rectangle(cr, cx - 1, 10, 2, foot - 10);
        InkFill(cr, Rgb(60, 60, 64), 0.6);
        // compass arms, seen from a little above
        Line(cr, cx - 11, 30, cx + 11, 30, InkLine, 2.6);
        Line(cr, cx - 11, 30, cx + 11, 30, Rgb(90, 90, 96), 1.2);
        Line(cr, cx - 5, 27, cx + 5, 33, InkLine, 2.6);
        Line(cr, cx - 5, 27, cx + 5, 33, Rgb(90, 90, 96), 1.2);
        // the cockerel, its width following the turn
        cairo_save(cr);
        cairo_translate(cr, cx, 14);
        // A negative scale mirrors the bird, so one outline serves both directions. Near the
        // middle the scale is held at 0.12 with its sign kept: at t = 0.5 the cosine is
        // practically 0, and cairo refuses a matrix that can't be inverted and then stops drawing
        // on that context.
        cairo_scale(cr, std::abs(turn) < 0.12 ? (turn < 0 ? -0.12 : 0.12) : turn, 1);
        cairo_move_to(cr, -9, 2);
        cairo_curve_to(cr, -10, -4, -7, -8, -5, -7);   // head
        cairo_line_to(cr, -4, -10);                      // comb
        cairo_line_to(cr, -2, -7);
        cairo_curve_to(cr, 0, -4, 2, -3, 4, -4);         // back
        cairo_curve_to(cr, 6, -11, 11, -9, 10, -3);      // tail
        cairo_curve_to(cr, 9, 2, 6, 4, 2, 4);
        cairo_line_to(cr, 0, 7);
        cairo_line_to(cr, -2, 4);
        cairo_curve_to(cr, -6, 4, -8, 4, -9, 2);
        cairo_close_path(cr);
        // The beak is a second, open subpath: a fill closes it by itself, while a stroke leaves no
        // line on the side towards the head.
        cairo_move_to(cr, -9, -4);
        cairo_line_to(cr, -12, -3);
        cairo_line_to(cr, -9, -2);
        // Restore comes before the fill on purpose. The path keeps its squeezed points, but the
        // outline is inked at normal scale and keeps its width as the bird turns.
        cairo_restore(cr);
        InkFill(cr, Rgb(70, 70, 76), 0.8);
        Circle(cr, cx, 10, 1.5);
        Fill(cr, Rgb(200, 170, 60));
    });
}

// Two butterflies fluttering round each other (Loop).
void MakeGardenButterflies()
{
    Strip(PicGardenButterflies, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicGardenButterflies);
        double a = f * 2 * Pi / p.frameCount;
        struct Fly {
            double phase;
            Colour wing, spot;
        };
        const Fly flies[2] = {{0, Rgb(250, 170, 40), Rgb(120, 40, 20)}, {Pi * 0.85, Rgb(120, 180, 250), Rgb(40, 60, 140)}};
        for (int i = 0; i < 2; ++i) {
            const Fly& b = flies[i];
            // The height runs through two cycles for each one sideways, which makes a figure of
            // eight. A phase of 0.85 * Pi keeps the second butterfly almost opposite the first,
            // and its path lies 8 pixels lower.
            double cx = 30 + std::cos(a + b.phase) * 15, cy = 30 + std::sin(2 * (a + b.phase)) * 9 + (i ? 4 : -4);
            // The absolute cosine repeats every Pi, so a * 2 gives four wing beats per loop, and i
            // sets the two flies out of step.
            double beat = std::abs(std::cos(a * 2 + i));   // 1 open, 0 closed
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, std::sin(a + b.phase) * 0.4);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                // side mirrors the wing pair. The width goes from 1 down to 0.25 and never to 0,
                // which keeps the matrix invertible.
                cairo_scale(cr, side * (0.25 + 0.75 * beat), 1);
                EllipsePath(cr, 3.6, -2.2, 3.8, 3.0);
                EllipsePath(cr, 3.0, 2.6, 2.8, 2.2);
                cairo_restore(cr);
                InkFill(cr, b.wing, 0.7);
                cairo_save(cr);
                // The wings' scale was dropped before inking them, so it is set again for the spot
                // to narrow with its wing.
                cairo_scale(cr, side * (0.25 + 0.75 * beat), 1);
                Circle(cr, 4.2, -2.4, 1.1);
                cairo_restore(cr);
                Fill(cr, b.spot);
            }
            EllipsePath(cr, 0, 0, 0.9, 3.4);
            Fill(cr, InkLine);
            Line(cr, 0, -3, -1.5, -6, InkLine, 0.6);
            Line(cr, 0, -3, 1.5, -6, InkLine, 0.6);
            cairo_restore(cr);
        }
    });
}

// Terracotta pots with red geraniums along the glass porch (Static).
void MakeGardenPots()
{
    Strip(PicGardenPots, [](cairo_t* cr, int, double) {
        // The fixed seed gives the same planting on each run. All pots draw from this one
        // sequence, so adding or removing a call moves the leaves and flowers that come after it.
        ArtRandom rnd(909);
        const PictureFile& p = Picture(PicGardenPots);
        // The number of pots follows the frame's width: at 60 pixels they stand at 10, 30 and 50.
        // Each rim reaches 8 to either side, leaving 4 between neighbours.
        for (double x = 10; x < p.frameWidth - 6; x += 20) {
            double foot = p.frameHeight - 2, top = foot - 11;
            cairo_move_to(cr, x - 7, top);
            cairo_line_to(cr, x + 7, top);
            cairo_line_to(cr, x + 5, foot);
            cairo_line_to(cr, x - 5, foot);
            cairo_close_path(cr);
            InkFill(cr, Rgb(200, 100, 60), 0.8);
            cairo_rectangle(cr, x - 8, top - 2, 16, 3);
            InkFill(cr, Rgb(220, 120, 76), 0.7);
            for (int k = 0; k < 5; ++k) LeafClump(cr, x + rnd.Range(-6, 6), top - rnd.Range(2, 8), rnd.Range(2.5, 3.5), HedgeGreens, 0.8);
            for (int k = 0; k < 4; ++k) {
                double fx = x + rnd.Range(-5, 5), fy = top - rnd.Range(7, 14);
                // 1.256 is about a fifth of a full turn, giving five petals round each flower's
                // centre.
                for (int q = 0; q < 5; ++q) Circle(cr, fx + std::cos(q * 1.256) * 1.6, fy + std::sin(q * 1.256) * 1.6, 1.3);
                InkFill(cr, Rgb(230, 40, 50), 0.5);
            }
        }
    });
}

// A blackbird on the hedge: it hops, looks about and pecks (Loop).
void MakeGardenBlackbird()
{
    Strip(PicGardenBlackbird, [](cairo_t* cr, int f, double) {
        // hop height and head dip through the eight frames
        const double hop[8] = {0, 0, 3, 5, 3, 0, 0, 0};
        // These tables are indexed by frame, so the strip may have no more than eight frames
        // unless they all grow with it.
        const double dip[8] = {0, 0, 0, 0, 0, 0.5, 1, 0.5};
        const double shift[8] = {0, 0, 1, 3, 5, 6, 6, 6};
        double x = 10 + shift[f] - 3, y = 22 - hop[f];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // tail
        cairo_move_to(cr, 5, -3);
        // Only the tail's tip moves, sinking up to 3 pixels with the dip, while its root stays
        // under the body painted next.
        cairo_line_to(cr, 13, -7 + dip[f] * 3);
        cairo_line_to(cr, 13, -4 + dip[f] * 3);
        cairo_close_path(cr);
        InkFill(cr, Rgb(30, 28, 30), 0.7);
        // body
        EllipsePath(cr, 1, -4, 6.5, 4.5);
        InkFill(cr, Rgb(36, 34, 38), 0.8);
        // head, dipping to peck
        double hx = -5 - dip[f] * 2, hy = -8 + dip[f] * 6;
        // At a full dip the head has gone from (-5, -8) to (-7, -2), and the beak's tip drops one
        // pixel more.
        Circle(cr, hx, hy, 3.4);
        InkFill(cr, Rgb(40, 38, 42), 0.8);
        cairo_move_to(cr, hx - 2.5, hy - 0.5);
        cairo_line_to(cr, hx - 6.5, hy + 0.8 + dip[f]);
        cairo_line_to(cr, hx - 2.5, hy + 1.5);
        cairo_close_path(cr);
        InkFill(cr, Rgb(250, 180, 30), 0.5);
        Circle(cr, hx - 0.8, hy - 1, 1.1);
        Fill(cr, Rgb(250, 210, 80));
        Circle(cr, hx - 0.8, hy - 1, 0.5);
        Fill(cr, Rgb(0, 0, 0));
        // a gleam on the back and the legs
        EllipsePath(cr, 0, -6.5, 3, 1);
        Fill(cr, Rgb(110, 110, 130, 0.8));
        // The legs are drawn only with the bird on the ground; in frames 2 to 4 it is in the air.
        // The exact comparison works because hop holds plain table values.
        if (hop[f] == 0) {
            Line(cr, 0, 0, -1, 3, Rgb(200, 150, 40), 1);
            Line(cr, 2, 0, 2, 3, Rgb(200, 150, 40), 1);
        }
        cairo_restore(cr);
    });
}

}  // namespace world
