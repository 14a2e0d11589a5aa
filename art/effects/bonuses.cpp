// bonuses.cpp -- the bonuses PicBonuses, glossy orbs with their powers' symbols, and their shadow PicBonusShadow.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// Bonuses: glossy orbs with the power's symbol, lying on the tile

// Red: a little black bomb with a burning fuse; the spark flickers.
static void BombSymbol(cairo_t* cr, double cx, double cy, int frame)
{
    double bx = cx - 0.8, by = cy + 1.3;
    // fuse
    cairo_move_to(cr, bx + 2.2, by - 3.0);
    cairo_curve_to(cr, bx + 3.0, by - 4.6, bx + 4.6, by - 4.4, bx + 4.4, by - 6.2);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.10);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // body
    CirclePath(cr, bx, by, 4.0);
    OutlineFill(cr, Rgb(30, 28, 34), Rgb(40, 6, 6), 0.5);
    // neck
    cairo_save(cr);
    cairo_translate(cr, bx + 2.3, by - 2.7);
    cairo_rotate(cr, Pi / 4);
    cairo_rectangle(cr, -1.4, -1.0, 2.8, 2.0);
    cairo_set_source_rgb(cr, 0.30, 0.30, 0.36);
    cairo_fill(cr);
    cairo_restore(cr);
    // shine on the bomb
    EllipsePath(cr, bx - 1.5, by - 1.6, 1.2, 0.8);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.85);
    cairo_fill(cr);
    // spark
    double flicker = (frame % 2) ? 2.6 : 3.3;
    StarPath(cr, bx + 4.4, by - 6.4, flicker, flicker * 0.45, 5, frame * 0.7);
    cairo_set_source_rgb(cr, 1.0, 0.78, 0.15);
    cairo_fill(cr);
    CirclePath(cr, bx + 4.4, by - 6.4, 1.0);
    cairo_set_source_rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

// Blue: a little white ghost with big eyes and a ragged tail.
static void GhostSymbol(cairo_t* cr, double cx, double cy, Colour rim)
{
    double top = cy - 5.0, hem = cy + 4.6, r = 4.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top + r, r, Pi, 2 * Pi);
    cairo_curve_to(cr, cx + r, cy + 1.5, cx + r + 0.6, hem - 1.0, cx + r + 0.9, hem);   // right tail tip
    cairo_curve_to(cr, cx + 3.0, hem - 1.3, cx + 2.2, hem - 1.6, cx + 1.6, hem - 1.4);
    cairo_line_to(cr, cx + 0.2, hem + 0.4);                                            // middle tip
    cairo_curve_to(cr, cx - 0.6, hem - 1.2, cx - 1.4, hem - 1.6, cx - 2.0, hem - 1.4);
    cairo_line_to(cr, cx - r - 0.6, hem - 0.2);                                       // left tip
    cairo_curve_to(cr, cx - r, hem - 2.0, cx - r, cy + 1.0, cx - r, top + r);
    cairo_close_path(cr);
    OutlineFill(cr, Rgb(248, 250, 255), rim, 0.7);
    // eyes, looking to the left, and a little "oo" mouth
    EllipsePath(cr, cx - 1.9, cy - 1.1, 1.1, 1.5);
    EllipsePath(cr, cx + 1.3, cy - 1.1, 1.1, 1.5);
    SetColour(cr, Rgb(16, 22, 70));
    cairo_fill(cr);
    CirclePath(cr, cx - 0.3, cy + 1.8, 0.75);
    cairo_fill(cr);
}

// Green: a little white skull over crossed bones, whose knobbed ends stick
// out at the four corners, so its outline is an X and not the ghost's
// round one.
static void SkullSymbol(cairo_t* cr, double cx, double cy, Colour rim)
{
    // the bones, rimmed, then the skull over their middle
    auto bones = [&](double width, double knob) {
        for (int side = -1; side <= 1; side += 2) {
            double x0 = cx - 5.4, y0 = cy - 4.6 * side + 1.0, x1 = cx + 5.4, y1 = cy + 4.6 * side + 1.0;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
            nx /= len;
            ny /= len;
            for (auto [ex, ey] : {std::pair{x0, y0}, {x1, y1}})
                for (int k = -1; k <= 1; k += 2) CirclePath(cr, ex + nx * k * 1.0, ey + ny * k * 1.0, knob);
            cairo_fill(cr);
        }
    };
    SetColour(cr, rim);
    bones(3.0, 1.7);
    SetColour(cr, Rgb(250, 250, 238));
    bones(1.6, 1.0);
    CirclePath(cr, cx, cy - 1.4, 3.9);
    RoundedRect(cr, cx - 2.4, cy + 0.6, 4.8, 3.2, 0.9);
    OutlineFill(cr, Rgb(250, 250, 238), rim, 0.7);
    // eye sockets and nose
    CirclePath(cr, cx - 1.6, cy - 1.3, 1.2);
    CirclePath(cr, cx + 1.6, cy - 1.3, 1.2);
    SetColour(cr, Rgb(10, 36, 20));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 0.1);
    cairo_line_to(cr, cx - 0.7, cy + 1.2);
    cairo_line_to(cr, cx + 0.7, cy + 1.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // teeth
    cairo_set_line_width(cr, 0.6);
    for (double tx : {-1.1, 0.0, 1.1}) {
        cairo_move_to(cr, cx + tx, cy + 2.2);
        cairo_line_to(cr, cx + tx, cy + 3.7);
    }
    cairo_set_source_rgb(cr, 0.35, 0.40, 0.32);
    cairo_stroke(cr);
}

// One frame of a bonus. Over the ten frames the orb bobs by a pixel, its glow
// breathes, a shine sweeps across it and then a glint twinkles on its rim.
static void DrawBonus(cairo_t* cr, int kind, int frame)
{
    const BonusLook& look = BonusLooks[kind];
    double phase = 2 * Pi * frame / 10.0;
    double bob = std::round(std::sin(phase));   // 0, 1, 1, 1, 1, 0, -1, ...
    double cx = 12.5, cy = 11.0 - bob;
    double r = 9.0;
    double glow = 1.0 + 0.14 * std::cos(phase);

    CirclePath(cr, cx, cy, r + 0.2);
    OutlineFill(cr, look.dark, look.dark, 0.7);
    FillLitCircle(cr, cx, cy, r - 0.4, Shade(look.base, 1.0 + 0.55 * glow), Shade(look.base, glow),
                  Shade(look.base, 0.55 * glow));

    // the sweeping shine, clipped to the orb
    cairo_save(cr);
    CirclePath(cr, cx, cy, r - 0.4);
    cairo_clip(cr);
    double u = -13.0 + frame * 4.0;   // off the orb at frame 0 and from frame 6 on
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Pi / 5);
    cairo_translate(cr, u, 0);
    cairo_rectangle(cr, -1.6, -14, 3.2, 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, 2.6, -14, 1.2, 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    // the symbol
    if (kind == 0) BombSymbol(cr, cx, cy, frame);
    if (kind == 1) GhostSymbol(cr, cx, cy + 0.3, look.dark);
    if (kind == 2) SkullSymbol(cr, cx, cy, look.dark);

    // specular highlight
    cairo_save(cr);
    cairo_translate(cr, cx - 4.6, cy - 4.8);
    cairo_rotate(cr, -Pi / 4);
    EllipsePath(cr, 0, 0, 2.3, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);

    // the glint, frames 6 to 9
    double s = frame >= 5 ? std::sin(Pi * (frame - 5) / 5.0) : 0.0;
    Twinkle(cr, cx + 6.3, cy - 6.0, 4.2 * s, Rgb(255, 255, 235));
}

void MakeBonuses()
{
    Canvas c = NewPictureCanvas(PicBonuses);
    for (int kind = 0; kind < 3; ++kind)
        for (int f = 0; f < 10; ++f)
            InFrame(c, f * Tile, kind * Tile, Tile, Tile, [&](cairo_t* cr) { DrawBonus(cr, kind, f); });
    SavePicture(PicBonuses, c);
    FreeCanvas(c);
}

// The shadow under a bonus; the game draws it half-transparent at the
// manifest's BonusShadowFrame (10 pixels lower), so the oval lands under the
// orb at the bottom of the tile.
void MakeBonusShadow()
{
    constexpr double OnTileY = 22.5;   // the oval's middle on the bonus's tile
    Canvas c = NewPictureCanvas(PicBonusShadow);
    EllipsePath(c.cr, 12.5 + BonusShadowFrame.left, OnTileY + BonusShadowFrame.up, 10.0, 4.0);
    SetColour(c.cr, Rgb(16, 14, 12));
    cairo_fill(c.cr);
    SavePicture(PicBonusShadow, c);
    FreeCanvas(c);
}

}  // namespace effects
