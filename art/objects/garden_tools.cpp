// garden_tools.cpp -- the garden's hose reel and the mower on its strip.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// A green garden hose coiled on its reel on the house wall (Static).
void MakeGardenHose()
{
    Strip(PicGardenHose, [](cairo_t* cr, int, double) {
        double cx = 12.5, cy = 13;
        cairo_rectangle(cr, cx - 2, 2, 4, 6);
        InkFill(cr, Rgb(110, 110, 116), 0.6);
        Circle(cr, cx, cy, 10);
        InkFill(cr, Rgb(60, 130, 60), 0.9);
        for (double r = 3; r < 10; r += 2.2) {
            Circle(cr, cx, cy, r);
            StrokeRound(cr, Rgb(30, 80, 34), 0.9);
        }
        Circle(cr, cx, cy, 2.5);
        InkFill(cr, Rgb(230, 180, 40), 0.6);
        // the hose's end hanging down with its nozzle
        cairo_move_to(cr, cx + 8, cy + 5);
        cairo_curve_to(cr, cx + 12, cy + 10, cx + 6, cy + 14, cx + 4, 27);
        StrokeRound(cr, InkLine, 3.6);
        cairo_move_to(cr, cx + 8, cy + 5);
        cairo_curve_to(cr, cx + 12, cy + 10, cx + 6, cy + 14, cx + 4, 27);
        StrokeRound(cr, Rgb(60, 130, 60), 1.8);
        cairo_rectangle(cr, cx + 2, 25, 4, 4);
        InkFill(cr, Rgb(240, 150, 30), 0.6);
    });
}

// The robotic mower: red and bright, with a spinning blade under it and
// grass flying behind, driving left along row 12. In each frame it is
// drawn on exactly the tiles the game's danger zone covers in that frame.
void MakeGardenMower()
{
    MowerRun run = ReadMowerRun();
    Strip(PicGardenMower, [&](cairo_t* cr, int f, double) {
        const std::vector<int>& hit = run.hitColumns[f];
        if (hit.empty()) return;
        // the hit tiles, relative to the object's corner
        double x0 = hit.front() * Tile - run.x, x1 = (hit.back() + 1) * Tile - run.x;
        double y0 = HazardRow * Tile - run.y, y1 = y0 + Tile;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        double w = x1 - x0, spin = f * 0.9;
        // cut grass flying out behind (to the right) and a dark under-shadow
        ArtRandom rnd(1000 + f);
        for (int i = 0; i < 14; ++i) {
            double gx = x1 - rnd.Range(1, 9), gy = y0 + rnd.Range(5, Tile - 3);
            Line(cr, gx, gy, gx + rnd.Range(1, 3), gy + rnd.Range(-2, 2), Rgb(110, 190, 60), 1.3);
        }
        RoundedRect(cr, x0 + 1, y0 + 13, w - 2, 11, 5);
        Fill(cr, Rgb(20, 30, 14));
        // wheels, their treads turning with the frame
        for (double wx : {x0 + 8.0, x1 - 9.0}) {
            Circle(cr, wx, y0 + 19, 5);
            InkFill(cr, Rgb(40, 40, 44), 0.8);
            for (int k = 0; k < 3; ++k) {
                double a = spin + k * 2 * Pi / 3;
                Line(cr, wx, y0 + 19, wx + std::cos(a) * 4, y0 + 19 + std::sin(a) * 4, Rgb(110, 110, 116), 1);
            }
        }
        // the shell: a low dome, red with a black-and-yellow warning band
        cairo_move_to(cr, x0 + 2, y0 + 18);
        cairo_curve_to(cr, x0 + 2, y0 + 4, x0 + 10, y0 + 2, x0 + w * 0.5, y0 + 2);
        cairo_curve_to(cr, x1 - 8, y0 + 2, x1 - 2, y0 + 5, x1 - 2, y0 + 18);
        cairo_close_path(cr);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke_preserve(cr);
        SetLinearGradient(cr, 0, y0 + 2, 0, y0 + 18, {{0, Opaque(1.0, 0.45, 0.35)}, {1, Opaque(0.72, 0.08, 0.06)}});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_rectangle(cr, x0 + 3, y0 + 13, w - 6, 4);
        cairo_clip_preserve(cr);
        Fill(cr, Rgb(250, 210, 40));
        for (double sx = x0 + 3 - std::fmod(f * 3.0, 8.0); sx < x1; sx += 8) {
            cairo_move_to(cr, sx, y0 + 17);
            cairo_line_to(cr, sx + 4, y0 + 13);
            cairo_line_to(cr, sx + 7, y0 + 13);
            cairo_line_to(cr, sx + 3, y0 + 17);
            cairo_close_path(cr);
        }
        Fill(cr, Rgb(30, 26, 24));
        cairo_restore(cr);
        // the spinning blade showing through the vent on top
        EllipsePath(cr, x0 + w * 0.55, y0 + 8, 7, 3);
        InkFill(cr, Rgb(60, 60, 66), 0.7);
        for (int k = 0; k < 2; ++k) {
            double a = spin * 1.7 + k * Pi;
            Line(cr, x0 + w * 0.55 - std::cos(a) * 6, y0 + 8 - std::sin(a) * 2.5, x0 + w * 0.55 + std::cos(a) * 6,
                 y0 + 8 + std::sin(a) * 2.5, Rgb(230, 230, 236), 1.4);
        }
        // the face at the front (left): a glowing eye and a bumper
        EllipsePath(cr, x0 + 9, y0 + 9, 3.2, 2.4);
        InkFill(cr, Rgb(255, 250, 200), 0.7);
        Circle(cr, x0 + 8.2, y0 + 9, 1.2);
        Fill(cr, (f & 2) ? Rgb(60, 200, 255) : Rgb(40, 120, 220));
        Line(cr, x0 + 2, y0 + 19, x0 + 2, y0 + 12, Rgb(60, 60, 64), 2);
        // a highlight along the dome
        cairo_move_to(cr, x0 + 8, y0 + 5);
        cairo_curve_to(cr, x0 + 14, y0 + 3.5, x0 + w * 0.4, y0 + 3.5, x0 + w * 0.45, y0 + 4);
        StrokeRound(cr, Rgb(255, 200, 190), 1.2);
        cairo_restore(cr);
    });
}

// --- the attic

}  // namespace world
