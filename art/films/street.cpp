// street.cpp -- the open air seen from the side: sky, sun, clouds, ground, the family's house and the moving van.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The open air, seen from the side

void Sky(cairo_t* cr, double dawn)
{
    // Both ends of the sky are blended by the same dawn value, so zenith and horizon shift
    // together.
    Colour top = Mix(Rgb(92, 160, 228), Rgb(58, 70, 138), dawn);
    Colour low = Mix(Rgb(188, 224, 248), Rgb(250, 176, 112), dawn);
    FillVerticalGradient(cr, -2000, 0, 6000, 190, top, low);
    // The gradient ends at y 190 in the low colour and this flat band carries that colour on to
    // 270. Any other colour here would show a seam at 190.
    cairo_rectangle(cr, -2000, 190, 6000, 80);
    Fill(cr, low);
}

// The glow is painted first and the disc over it, so the bright centre of the glow is hidden and
// only the halo shows. With r = 20 the halo fades from alpha 0.55 at radius 10 to nothing at 64.
void Sun(cairo_t* cr, double x, double y, double r, double dawn)
{
    Colour glow = Mix(Rgb(255, 250, 210), Rgb(255, 200, 120), dawn);
    SetRadialGradient(cr, x, y, r * 0.5, x, y, r * 3.2,
                      {{0, {glow.r, glow.g, glow.b, 0.55}}, {1, {glow.r, glow.g, glow.b, 0}}});
    // The circle has the same radius as the end of the gradient, where alpha is 0, so the halo has
    // no visible rim. Plain cairo_fill is used because the gradient is already the source.
    cairo_arc(cr, x, y, r * 3.2, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * Pi);
    Fill(cr, Mix(Rgb(255, 244, 170), Rgb(255, 214, 120), dawn));
}

// Each puff is a shaded circle with a smaller lit one shifted left and up, which leaves a rim at
// the lower right. With s = 1 the middle puff's shade reaches down to y + 21 and its lit circle to
// y + 16, while on the left both end at x - 18.
void Cloud(cairo_t* cr, double x, double y, double s, double dawn)
{
    // Each row holds an offset across, an offset down and a radius, which the loops scale by 20,
    // 14 and 18 (16 for the lit circle) times s.
    const double puffs[][3] = {{0, 0, 1.0}, {-0.9, 0.25, 0.7}, {0.9, 0.2, 0.75}, {-0.4, -0.45, 0.7}, {0.45, -0.35, 0.65}};
    Colour shade = Mix(Rgb(206, 222, 240), Rgb(230, 150, 140), dawn);
    Colour lit = Mix(Rgb(255, 255, 255), Rgb(255, 222, 190), dawn);
    for (auto& p : puffs) {
        cairo_arc(cr, x + p[0] * 20 * s, y + p[1] * 14 * s + 3 * s, p[2] * 18 * s, 0, 2 * Pi);
        Fill(cr, shade);
    }
    // This needs its own pass after all the shaded circles. In one loop, the shade of a later puff
    // would be painted over the lit face of an earlier one.
    for (auto& p : puffs) {
        cairo_arc(cr, x + p[0] * 20 * s - 2 * s, y + p[1] * 14 * s, p[2] * 16 * s, 0, 2 * Pi);
        Fill(cr, lit);
    }
}

// Rolling hills and the ground: grass with a pavement strip in front.
void Ground(cairo_t* cr, double groundY, double dawn)
{
    Colour far = Mix(Rgb(120, 176, 96), Rgb(96, 104, 110), dawn);
    cairo_move_to(cr, -2000, groundY - 30);
    // Two sines of different length keep the hills from looking regular. Their sum stays within 18
    // units, so the crest lies between groundY - 52 and groundY - 16, above the grass that starts
    // at groundY - 12.
    for (double x = -2000; x <= 4000; x += 40) cairo_line_to(cr, x, groundY - 34 - 12 * std::sin(x * 0.011) - 6 * std::sin(x * 0.031));
    cairo_line_to(cr, 4000, groundY);
    cairo_line_to(cr, -2000, groundY);
    cairo_close_path(cr);
    Fill(cr, far);
    FillVerticalGradient(cr, -2000, groundY - 12, 6000, 14, Mix(Rgb(112, 172, 62), Rgb(104, 130, 70), dawn),
                         Mix(Rgb(142, 200, 80), Rgb(128, 150, 84), dawn));
    // The grass before this reaches 2 units below groundY, so the pavement overlaps it and no gap
    // can open between them.
    FillVerticalGradient(cr, -2000, groundY, 6000, 60, Mix(Rgb(226, 206, 160), Rgb(214, 176, 140), dawn),
                         Mix(Rgb(204, 180, 128), Rgb(170, 136, 110), dawn));
    cairo_rectangle(cr, -2000, groundY, 6000, 2);
    Fill(cr, Rgb(150, 128, 90, 0.6));
    // The generator is seeded afresh with a constant on each call, so the specks keep their places
    // relative to groundY from one drawing to the next.
    ArtRandom rnd(77);
    for (int i = 0; i < 260; ++i) {
        double x = rnd.Range(-1000, 3000), y = groundY + 4 + rnd.Range(0, 50);
        cairo_arc(cr, x, y, rnd.Range(0.6, 1.6), 0, 2 * Pi);
        Fill(cr, Rgb(150, 120, 80, 0.35));
    }
}

// The family's house from the street: brick walls, a tiled roof, windows
// with flower boxes, the striped awning over a door that opens (0..1).
void House(cairo_t* cr, double x0, double groundY, double doorOpen, double dawn)
{
    // The other parts hang on x0, wallTop and groundY, and the wall is 330 wide and 140 high.
    // Parts are painted from back to front, so the order of the blocks matters.
    const double w = 330, wallTop = groundY - 140;
    Colour brick = Mix(Rgb(170, 72, 52), Rgb(150, 70, 64), dawn), mortar = Mix(Rgb(112, 52, 40), Rgb(96, 50, 50), dawn);
    // chimney and roof
    cairo_rectangle(cr, x0 + w - 90, wallTop - 92, 26, 60);
    Fill(cr, Shade(brick, 0.85));
    cairo_rectangle(cr, x0 + w - 94, wallTop - 96, 34, 8);
    Fill(cr, Rgb(90, 80, 76));
    cairo_move_to(cr, x0 - 16, wallTop + 4);
    cairo_line_to(cr, x0 + 40, wallTop - 70);
    cairo_line_to(cr, x0 + w - 40, wallTop - 70);
    cairo_line_to(cr, x0 + w + 16, wallTop + 4);
    cairo_close_path(cr);
    cairo_save(cr);
    // The tile lines below run past the sloping sides, so they are clipped to the roof's outline.
    // The path is preserved because the Fill that follows still needs it; the matching
    // cairo_restore lifts the clip before the wall is drawn.
    cairo_clip_preserve(cr);
    Fill(cr, Mix(Rgb(122, 48, 38), Rgb(100, 50, 56), dawn));
    for (double y = wallTop - 70; y < wallTop + 4; y += 9) {
        cairo_move_to(cr, x0 - 20, y);
        cairo_line_to(cr, x0 + w + 20, y);
        Stroke(cr, Rgb(70, 26, 22, 0.7), 1.2);
        // An odd quotient shifts the tiles by 7, half their width of 14. The first row, 70 above
        // wallTop, gives -7 and is shifted; the next, 61 above, gives -6 and is not.
        for (double x = x0 - 20 + (int((y - wallTop) / 9) & 1) * 7; x < x0 + w + 20; x += 14) {
            cairo_arc(cr, x, y + 1, 7, 0, Pi);
            Stroke(cr, Rgb(150, 70, 56, 0.5), 1);
        }
    }
    cairo_restore(cr);
    // brick wall
    cairo_rectangle(cr, x0, wallTop, w, groundY - wallTop);
    Fill(cr, brick);
    // Bricks are 16 by 7, so a wall of 140 takes 20 rows. Odd rows start 8 further right, which
    // staggers the upright joints.
    for (int row = 0; wallTop + row * 7 < groundY; ++row) {
        double y = wallTop + row * 7;
        cairo_move_to(cr, x0, y + 0.5);
        cairo_line_to(cr, x0 + w, y + 0.5);
        Stroke(cr, mortar, 1);
        for (double x = x0 + (row & 1) * 8; x < x0 + w; x += 16) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 7);
            Stroke(cr, mortar, 1);
        }
    }
    FillVerticalGradient(cr, x0, wallTop, w, 14, Rgb(0, 0, 0, 0.3), Rgb(0, 0, 0, 0));
    cairo_rectangle(cr, x0, groundY - 10, w, 10);
    Fill(cr, Rgb(94, 88, 80));
    // windows with flower boxes
    auto window = [&](double cx, double cy) {
        cairo_rectangle(cr, cx - 30, cy - 30, 60, 52);
        Fill(cr, Rgb(236, 232, 220));
        FillVerticalGradient(cr, cx - 25, cy - 25, 50, 42, Mix(Rgb(40, 60, 90), Rgb(70, 60, 90), dawn),
                             Mix(Rgb(90, 130, 170), Rgb(200, 140, 110), dawn));
        cairo_rectangle(cr, cx - 1.5, cy - 25, 3, 42);
        Fill(cr, Rgb(236, 232, 220));
        cairo_rectangle(cr, cx - 25, cy - 6, 50, 3);
        Fill(cr, Rgb(236, 232, 220));
        cairo_move_to(cr, cx - 20, cy + 10);
        cairo_line_to(cr, cx - 6, cy - 20);
        Stroke(cr, Rgb(255, 255, 255, 0.25), 4);
        cairo_rectangle(cr, cx - 34, cy + 22, 68, 10);
        Fill(cr, Rgb(120, 78, 44));
        // Seeding from the whole part of the window's centre gives a window at the same place the
        // same flowers each time, while the two windows get different seeds.
        ArtRandom rnd{uint64_t(cx)};
        for (int i = 0; i < 9; ++i) {
            double fx = cx - 30 + i * 7.5, fy = cy + 20 + rnd.Range(-3, 1);
            cairo_arc(cr, fx, fy + 4, 4, 0, 2 * Pi);
            Fill(cr, Rgb(60, 130, 50));
            cairo_arc(cr, fx, fy, 3.2, 0, 2 * Pi);
            // Flowers 1, 4 and 7 of the nine are yellow, the rest red.
            Fill(cr, i % 3 == 1 ? Rgb(250, 220, 60) : Rgb(224, 40, 50));
        }
    };
    window(x0 + 62, groundY - 84);
    window(x0 + w - 62, groundY - 84);
    // the door under its awning
    double dx = x0 + w / 2 - 24, dy = groundY - 92;
    cairo_rectangle(cr, dx - 6, dy - 6, 60, 98);
    Fill(cr, Rgb(236, 232, 220));
    cairo_rectangle(cr, dx, dy, 48, 92);
    Fill(cr, Rgb(40, 28, 22));
    // The warm light grows with doorOpen and is painted before the door leaf, so the leaf covers
    // whatever part of it is still shut.
    FillVerticalGradient(cr, dx, dy + 40, 48, 52, Rgb(120, 90, 60, 0), Rgb(220, 180, 120, 0.35 * doorOpen));
    // The leaf stays fixed at its left edge and narrows to suggest the swing: 48 wide when shut,
    // about 28.3 half open, 8.64 fully open.
    double pw = 48 * (1 - 0.82 * doorOpen);
    cairo_rectangle(cr, dx, dy, pw, 92);
    Fill(cr, Rgb(52, 118, 84));
    // Panels and knob are left out once the leaf is too narrow for them, at a doorOpen of about
    // 0.915 and above. The knob is placed from pw, so it travels with the moving edge.
    if (pw > 12) {
        cairo_rectangle(cr, dx + pw * 0.15, dy + 10, pw * 0.7, 30);
        Stroke(cr, Rgb(30, 80, 56), 2);
        cairo_rectangle(cr, dx + pw * 0.15, dy + 50, pw * 0.7, 32);
        Stroke(cr, Rgb(30, 80, 56), 2);
        cairo_arc(cr, dx + pw - 7, dy + 48, 2.6, 0, 2 * Pi);
        Fill(cr, Rgb(230, 200, 90));
    }
    // Eight stripes of 9.5 make an awning 76 wide, from dx - 14 to dx + 62 at the top, overhanging
    // the door frame on both sides.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, dx - 14 + i * 9.5, dy - 24);
        cairo_line_to(cr, dx - 14 + (i + 1) * 9.5, dy - 24);
        cairo_line_to(cr, dx - 14 + (i + 1) * 9.5 + 2, dy - 8);
        cairo_line_to(cr, dx - 14 + i * 9.5 + 2, dy - 8);
        cairo_close_path(cr);
        Fill(cr, i % 2 ? Rgb(250, 246, 236) : Rgb(214, 44, 40));
    }
    for (int i = 0; i < 8; ++i) {
        // With cairo's y axis pointing down, an arc from 0 to Pi is the lower half circle, so
        // these scallops hang below the awning. The colours follow the same parity as the stripes
        // above.
        cairo_arc(cr, dx - 14 + i * 9.5 + 6.5, dy - 8, 4.75, 0, Pi);
        Fill(cr, i % 2 ? Rgb(250, 246, 236) : Rgb(214, 44, 40));
    }
    // The violet tint has to come last to fall on the whole house. Its rectangle starts at wallTop
    // - 100 to take in the chimney cap at wallTop - 96, and its 20 unit margins take in the eaves.
    if (dawn > 0) {
        cairo_rectangle(cr, x0 - 20, wallTop - 100, w + 40, groundY - wallTop + 100);
        Fill(cr, Rgb(60, 30, 90, 0.18 * dawn));
    }
}

// The moving van, with boxes at its open back.
void Van(cairo_t* cr, double x, double groundY)
{
    RoundedRect(cr, x, groundY - 86, 150, 72, 6);
    Fill(cr, Rgb(244, 240, 226));
    cairo_rectangle(cr, x, groundY - 40, 150, 4);
    Fill(cr, Rgb(214, 44, 40));
    // The lettering goes through Say, so a manifest picture that draws the van must be listed
    // among the worded pictures, or the generator stops here.
    CentredText(cr, Say("STĚHOVÁNÍ", "MOVING"), x + 75, groundY - 52, 15, true, Rgb(60, 98, 170), 0);
    cairo_move_to(cr, x + 150, groundY - 14);
    cairo_line_to(cr, x + 150, groundY - 70);
    cairo_line_to(cr, x + 176, groundY - 70);
    cairo_line_to(cr, x + 196, groundY - 44);
    cairo_line_to(cr, x + 198, groundY - 14);
    cairo_close_path(cr);
    Fill(cr, Rgb(60, 98, 170));
    cairo_move_to(cr, x + 158, groundY - 64);
    cairo_line_to(cr, x + 174, groundY - 64);
    cairo_line_to(cr, x + 188, groundY - 46);
    cairo_line_to(cr, x + 158, groundY - 46);
    cairo_close_path(cr);
    Fill(cr, Rgb(170, 210, 236));
    // The wheels are painted after body and cab so that they cover the lower edges of both at
    // groundY - 14.
    for (double wx : {x + 34, x + 168}) {
        cairo_arc(cr, wx, groundY - 12, 13, 0, 2 * Pi);
        Fill(cr, Rgb(40, 40, 44));
        cairo_arc(cr, wx, groundY - 12, 5, 0, 2 * Pi);
        Fill(cr, Rgb(170, 170, 176));
    }
    // boxes on the pavement behind it
    const double boxes[][3] = {{-40, 0, 26}, {-66, 0, 22}, {-52, -24, 20}};
    for (auto& b : boxes) {
        cairo_rectangle(cr, x + b[0], groundY + 4 + b[1] - b[2], b[2] * 1.2, b[2]);
        Fill(cr, Rgb(196, 150, 96));
        // The tape runs from 0.5 to 0.7 of the height across a box 1.2 wide, which centres it at
        // 0.6.
        cairo_rectangle(cr, x + b[0] + b[2] * 0.5, groundY + 4 + b[1] - b[2], b[2] * 0.2, b[2]);
        Fill(cr, Rgb(230, 210, 160));
    }
}

}  // namespace films
