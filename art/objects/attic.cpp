// attic.cpp -- the attic's lantern, spider, fan, pigeons, dust, cartwheel and mouse.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// A storm lantern on its chain, swinging from the rafters (PingPong).
void MakeAtticLantern()
{
    Strip(PicAtticLantern, [](cairo_t* cr, int, double t) {
        const PictureFile& p = Picture(PicAtticLantern);
        // The angle runs from -0.28 to 0.28 radians as t goes from 0 to 1, with the lantern
        // hanging straight down at t = 0.5. Only t moves it, as the frame number goes unused.
        double angle = (t * 2 - 1) * 0.28;
        double px = p.frameWidth / 2.0, py = 0, len = 34;
        // The lantern's hook lies 34 pixels from the pivot at the top middle of the frame. At the
        // full 0.28 it is about 9.4 pixels to the side and 32.7 down.
        double lx = px + std::sin(angle) * len, ly = py + std::cos(angle) * len;
        // the chain, link by link
        for (double u = 0; u < 1; u += 0.12) {
            double cx = px + std::sin(angle) * len * u, cy = py + std::cos(angle) * len * u;
            EllipsePath(cr, cx, cy, 1.2, 2);
            StrokeRound(cr, Rgb(70, 66, 60), 1);
        }
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        // Cairo turns positive angles clockwise on the screen, so the minus sign makes the
        // lantern's own y axis run on along the chain. Everything up to the restore is placed on
        // that axis.
        cairo_rotate(cr, -angle);
        // the bail, the cap, the glass with its flame, the base
        cairo_arc(cr, 0, 4, 6, Pi, 2 * Pi);
        StrokeRound(cr, InkLine, 1.2);
        cairo_rectangle(cr, -5, 2, 10, 4);
        InkFill(cr, Rgb(150, 40, 30), 0.8);
        EllipsePath(cr, 0, 12, 5.5, 7);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 1.6);
        // The path is kept for the gradient fill, which then covers the inner half of the ink and
        // leaves a rim 0.8 pixels wide outside the glass.
        cairo_stroke_preserve(cr);
        SetRadialGradient(cr, 0, 13, 1, 0, 12, 7,
                          {{0, Opaque(1, 1, 0.85)}, {0.5, Opaque(1, 0.82, 0.35)}, {1, Opaque(0.85, 0.5, 0.15)}});
        cairo_fill(cr);
        Line(cr, -5, 12, 5, 12, Rgb(150, 40, 30), 0.8);
        Line(cr, 0, 6, 0, 19, Rgb(150, 40, 30), 0.8);
        EllipsePath(cr, 0, 14, 1.4, 2.4);
        Fill(cr, Rgb(255, 150, 40));
        cairo_rectangle(cr, -6, 18, 12, 4);
        InkFill(cr, Rgb(150, 40, 30), 0.8);
        cairo_restore(cr);
    });
}

// A spider letting itself down on its thread and climbing back (PingPong).
void MakeAtticSpider()
{
    Strip(PicAtticSpider, [](cairo_t* cr, int f, double t) {
        const PictureFile& p = Picture(PicAtticSpider);
        // The body travels from 8 pixels below the top to 10 above the bottom. The lowest foot
        // reaches a little over 6 pixels below y, so it stays inside the frame at t = 1.
        double cx = p.frameWidth / 2.0, y = 8 + t * (p.frameHeight - 18);
        Line(cr, cx, 0, cx, y - 3, Rgb(235, 235, 240), 0.9);
        // legs, four a side, twitching
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 4; ++k) {
                // Odd and even frames tilt the legs by 0.08 either way, and the factor side makes
                // the left legs rise while the right ones sink. The angle only feeds the knee's
                // height; its distance from the body is fixed.
                double a = (k - 1.5) * 0.45 + (f % 2 ? 0.08 : -0.08) * side;
                double kx = cx + side * 4.5, ky = y + std::sin(a) * 4 - 2;
                cairo_move_to(cr, cx + side * 1.5, y);
                cairo_line_to(cr, kx, ky);
                cairo_line_to(cr, cx + side * 7, ky + 4 + k * 0.5);
                StrokeRound(cr, Rgb(30, 24, 20), 1);
            }
        EllipsePath(cr, cx, y + 1, 3, 3.6);
        InkFill(cr, Rgb(60, 44, 36), 0.6);
        Circle(cr, cx, y - 2.8, 2);
        InkFill(cr, Rgb(70, 52, 40), 0.6);
        Circle(cr, cx - 0.8, y - 3.2, 0.5);
        Circle(cr, cx + 0.8, y - 3.2, 0.5);
        Fill(cr, Rgb(255, 90, 60));
        Circle(cr, cx - 0.8, y + 0.2, 0.8);
        Fill(cr, Rgb(200, 180, 150, 0.8));
    });
}

// The round vent fan in the gable wall, turning in the draught (Loop).
void MakeAtticFan()
{
    Strip(PicAtticFan, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticFan);
        double cx = p.frameWidth / 2.0, cy = p.frameHeight / 2.0, rx = 9, ry = 20;
        EllipsePath(cr, cx, cy, rx + 2.5, ry + 2.5);
        InkFill(cr, Rgb(120, 110, 100), 0.9);
        EllipsePath(cr, cx, cy, rx, ry);
        Fill(cr, Rgb(255, 246, 210));   // daylight behind the blades
        // Four equal blades look the same after a quarter turn, so the whole strip covers just
        // that quarter and the frame after the last would match frame 0. With 6 frames each step
        // would be 15 degrees. Another number of blades needs this divisor, the loop and the
        // spacing below changed together.
        double a0 = f * (2 * Pi / 4) / p.frameCount;
        for (int k = 0; k < 4; ++k) {
            double a = a0 + k * Pi / 2;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
            // Each blade spans 0.6 of the 1.57 radians to the next one, and the rest shows the
            // daylight. Scaling by rx and ry keeps the tips on the oval rim as they turn.
            cairo_line_to(cr, cx + std::cos(a + 0.6) * rx, cy + std::sin(a + 0.6) * ry);
            cairo_close_path(cr);
            InkFill(cr, Rgb(100, 96, 92), 0.6);
        }
        EllipsePath(cr, cx, cy, 2, 3.5);
        InkFill(cr, Rgb(60, 56, 54), 0.6);
    });
}

// Two pigeons on the stored beam, bobbing and turning their heads (Loop).
void MakeAtticPigeons()
{
    Strip(PicAtticPigeons, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticPigeons);
        for (int i = 0; i < 2; ++i) {
            // The second bird runs 2.1 radians, about a third of the loop, ahead of the first, so
            // they don't nod together.
            double phase = f * 2 * Pi / p.frameCount + i * 2.1;
            double x = 20 + i * 34, foot = p.frameHeight - 4;
            // Cutting off the negative half of the sine rests the head for half the loop. In the
            // other half it dips by up to 3 pixels, as y grows downwards.
            double bob = std::max(0.0, std::sin(phase)) * 3;
            int dir = i == 0 ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, x, foot);
            // Mirroring the second bird makes the two face each other. The parts below are drawn
            // for a bird facing right with its feet at y = 0.
            cairo_scale(cr, dir, 1);
            // tail, body, wing, head on its bobbing neck
            cairo_move_to(cr, -6, -7);
            cairo_line_to(cr, -14, -5);
            cairo_line_to(cr, -13, -2);
            cairo_close_path(cr);
            InkFill(cr, Rgb(90, 94, 110), 0.7);
            EllipsePath(cr, -1, -8, 8, 6);
            InkFill(cr, Rgb(150, 156, 172), 0.8);
            EllipsePath(cr, -3, -8, 5, 3.5);
            Fill(cr, Rgb(118, 122, 140));
            Line(cr, -6, -7, -1, -6, Rgb(60, 60, 70), 1);
            double hx = 7 + bob * 0.6, hy = -15 + bob;
            // The neck follows the head by only 0.4 of the bob, so it bridges the gap between the
            // still body and the moving head.
            EllipsePath(cr, 4, -12 + bob * 0.4, 3.5, 4.5);
            InkFill(cr, Rgb(110, 160, 140), 0.7);   // the green-violet neck
            Circle(cr, hx, hy, 3.4);
            InkFill(cr, Rgb(130, 136, 154), 0.7);
            cairo_move_to(cr, hx + 2.8, hy - 0.5);
            cairo_line_to(cr, hx + 6, hy + 0.6);
            cairo_line_to(cr, hx + 2.8, hy + 1.2);
            cairo_close_path(cr);
            InkFill(cr, Rgb(220, 190, 150), 0.4);
            Circle(cr, hx + 0.8, hy - 0.8, 1);
            Fill(cr, Rgb(240, 120, 40));
            Line(cr, -1, -2, -2, 0, Rgb(220, 100, 100), 1.2);
            Line(cr, 2, -2, 2, 0, Rgb(220, 100, 100), 1.2);
            cairo_restore(cr);
        }
    });
}

// Dust sparkling in the sunbeam that falls through a gap in the roof
// (Loop): the motes drift slowly down and across.
void MakeAtticDust()
{
    Strip(PicAtticDust, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticDust);
        // The generator starts afresh from the same seed in every frame, so mote i gets the same
        // start, speed and phase each time. All its numbers must be drawn before the skip below,
        // or the motes after it would change from frame to frame.
        ArtRandom rnd(4242);
        for (int i = 0; i < 110; ++i) {
            double x = rnd.Range(0, p.frameWidth), y = rnd.Range(0, p.frameHeight), speed = rnd.Range(0.5, 1.5);
            double ph = rnd.Range(0, 2 * Pi);
            double u = f / double(p.frameCount);
            double mx = x + std::sin(ph + u * 2 * Pi) * 4 + 0.3 * (p.frameHeight - y) * 0.05;
            // The 0.25 and the 4 cancel, so speed counts frame heights fallen per cycle. In a
            // frame 100 high, y = 80 with speed 1 at u = 0.5 gives 130, which wraps to 30.
            double my = std::fmod(y + u * p.frameHeight * 0.25 * speed * 4, double(p.frameHeight));
            // a mote shows in the beam's middle and fades at its edges
            double beam = std::abs((mx - p.frameWidth * 0.5) - (my - p.frameHeight * 0.5) * 0.35) / (p.frameWidth * 0.45);
            if (beam > 1) continue;
            // Two whole twinkles fit in the cycle, so the brightness ends where it began. Only the
            // peaks above 0.85 get the cross of rays.
            double twinkle = 0.5 + 0.5 * std::sin(ph * 3 + u * 4 * Pi);
            double r = twinkle > 0.6 ? 1.6 : 1.1;
            Circle(cr, mx, my, r);
            Fill(cr, Rgb(255, 246, 200));
            if (twinkle > 0.85) {
                Line(cr, mx - 2.5, my, mx + 2.5, my, Rgb(255, 250, 220), 0.7);
                Line(cr, mx, my - 2.5, mx, my + 2.5, Rgb(255, 250, 220), 0.7);
            }
        }
    });
}

// An old cartwheel leaning against the crates by the eaves (Static).
void MakeAtticCartwheel()
{
    Strip(PicAtticCartwheel, [](cairo_t* cr, int, double) {
        double cx = 25, cy = 25;
        EllipsePath(cr, cx, cy, 21, 22);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        EllipsePath(cr, cx, cy, 21, 22);
        SetColour(cr, Rgb(150, 100, 56));
        // The wood is narrower than the ink stroked under it, which leaves 1.4 pixels of outline
        // on both sides of the rim. The path is built again because cairo_stroke clears it.
        cairo_set_line_width(cr, 4.2);
        cairo_stroke(cr);
        EllipsePath(cr, cx, cy, 22.5, 23.5);
        StrokeRound(cr, Rgb(90, 86, 84), 1.2);   // the iron tyre
        for (int k = 0; k < 8; ++k) {
            double a = k * Pi / 4 + 0.2;
            // Neighbouring spokes' ink overlaps only within about 4.7 pixels of the centre, and
            // the hub of radius 5, drawn afterwards, hides that.
            Line(cr, cx, cy, cx + std::cos(a) * 19, cy + std::sin(a) * 20, InkLine, 3.6);
            Line(cr, cx, cy, cx + std::cos(a) * 19, cy + std::sin(a) * 20, Rgb(170, 120, 70), 1.8);
        }
        Circle(cr, cx, cy, 5);
        InkFill(cr, Rgb(130, 86, 48), 0.9);
        Circle(cr, cx, cy, 2);
        Fill(cr, Rgb(60, 56, 54));
    });
}

// A mouse scurrying along the foot of the eaves, stopping to sniff (Loop).
void MakeAtticMouse()
{
    Strip(PicAtticMouse, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticMouse);
        // runs for twelve frames, sniffs for four
        double u = std::min(f, 11) / 11.0;
        double x = 12 + u * (p.frameWidth - 30), foot = p.frameHeight - 3;
        bool running = f < 12;
        // The absolute value turns the sine into hops that never go below the floor: about 1.5
        // pixels in frame 1, 0.4 in frame 2.
        double bounce = running ? std::abs(std::sin(f * 1.7)) * 1.5 : 0;
        double sniff = running ? 0 : std::sin(f * 2.0) * 1.2;
        cairo_save(cr);
        cairo_translate(cr, x, foot - bounce);
        cairo_move_to(cr, -5, -3);
        // The tail's tip uses f directly, so it goes on flicking while the mouse stands still. The
        // body drawn next covers the root.
        cairo_curve_to(cr, -10, -2, -14, -6, -17, -4 + std::sin(f * 0.9) * 2);
        StrokeRound(cr, Rgb(200, 150, 150), 1);
        EllipsePath(cr, 0, -4, 6, 3.8);
        InkFill(cr, Rgb(130, 120, 116), 0.7);
        // The head, ear, nose and eye all add the same sniff and so move as one, up to 1.2 pixels
        // either way, while the body stays put.
        EllipsePath(cr, 6 + sniff, -4.5, 3.5, 2.6);
        InkFill(cr, Rgb(140, 130, 126), 0.7);
        Circle(cr, 4 + sniff, -7.5, 1.8);
        InkFill(cr, Rgb(230, 170, 170), 0.5);
        Circle(cr, 9.4 + sniff, -4.6, 0.8);
        Fill(cr, Rgb(240, 150, 150));
        Circle(cr, 7 + sniff, -5.4, 0.6);
        Fill(cr, Rgb(0, 0, 0));
        cairo_restore(cr);
    });
}

}  // namespace world
