// bars.cpp -- the status bars over a player's head: PicBarBack and its fills PicBars.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// Status bars over a player's head

// The bar's frame, its trough, and the fill, which keeps a one-pixel dark
// margin inside the trough. Whole-pixel edges keep the thresholded
// outlines straight.
constexpr double BarX = 0, BarY = 4, BarW = 75, BarH = 17;
constexpr double TroughX = 3, TroughY = 7, TroughW = 69, TroughH = 11;
constexpr double FillX = 4, FillY = 8, FillW = 67, FillH = 9;

void MakeBarBack()
{
    Canvas c = NewPictureCanvas(PicBarBack);
    cairo_t* cr = c.cr;
    // dark outer edge
    RoundedRect(cr, BarX, BarY, BarW, BarH, BarH / 2);
    SetColour(cr, Rgb(24, 20, 28));
    cairo_fill(cr);
    // light metal rim, lit from above
    RoundedRect(cr, BarX + 1, BarY + 1, BarW - 2, BarH - 2, (BarH - 2) / 2);
    SetLinearGradient(cr, 0, BarY, 0, BarY + BarH,
                      {{0.0, Opaque(0.97, 0.96, 0.90)}, {0.45, Opaque(0.78, 0.76, 0.73)}, {1.0, Opaque(0.50, 0.48, 0.50)}});
    cairo_fill(cr);
    // the trough, darker at the top where the rim shades it
    RoundedRect(cr, TroughX, TroughY, TroughW, TroughH, TroughH / 2);
    SetLinearGradient(cr, 0, TroughY, 0, TroughY + TroughH,
                      {{0.0, Opaque(0.04, 0.03, 0.06)}, {0.6, Opaque(0.12, 0.11, 0.15)}, {1.0, Opaque(0.22, 0.21, 0.26)}});
    cairo_fill(cr);
    SavePicture(PicBarBack, c);
    FreeCanvas(c);
}

// One frame of a bar fill: a glossy tube with slanted stripes that crawl to
// the right (one stripe period in ten frames) and a few sparkles riding
// along, so the pattern loops and looks the same wherever the bar is cut.
static void DrawBarFill(cairo_t* cr, int kind, int frame)
{
    Colour base = BonusLooks[kind].base;
    // the opaque tube, with a dark edge of its own colour
    RoundedRect(cr, FillX, FillY, FillW, FillH, FillH / 2);
    SetColour(cr, Shade(base, 0.38));
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, FillX + 1, FillY + 1, FillW - 2, FillH - 2, (FillH - 2) / 2);
    cairo_clip(cr);
    FillVerticalGradient(cr, 0, FillY + 1, 75, FillH - 2, Shade(base, 1.4), Shade(base, 0.62));
    // stripes
    const double period = 10;
    double shift = frame * period / 10;
    for (double x = -20 + shift; x < 90; x += period) {
        cairo_move_to(cr, x, FillY + FillH);
        cairo_line_to(cr, x + 4, FillY + FillH);
        cairo_line_to(cr, x + 4 + FillH * 0.8, FillY);
        cairo_line_to(cr, x + FillH * 0.8, FillY);
        cairo_close_path(cr);
    }
    SetColour(cr, Rgb(255, 255, 255, 0.28));
    cairo_fill(cr);
    // gloss along the top
    RoundedRect(cr, FillX + 3, FillY + 2, FillW - 6, 1.6, 0.8);
    SetColour(cr, Rgb(255, 255, 255, 0.6));
    cairo_fill(cr);
    // sparkles: 25 px apart, moving 2.5 px a frame
    for (int i = 0; i < 4; ++i) {
        double x = FillX + 6 + i * 25 + frame * 2.5;
        if (x > FillX + FillW - 3) x -= 100;
        if (x < FillX + 3) continue;
        double size = 2.4 + 0.8 * std::sin(2 * Pi * (frame / 10.0 + i * 0.37));
        Twinkle(cr, x, FillY + 3.5 + (i % 2), size, Rgb(255, 255, 240));
    }
    cairo_restore(cr);
}

void MakeBars()
{
    Canvas c = NewPictureCanvas(PicBars);
    for (int kind = 0; kind < 3; ++kind)
        for (int f = 0; f < 10; ++f)
            InFrame(c, f * 75, kind * 25, 75, 25, [&](cairo_t* cr) { DrawBarFill(cr, kind, f); });
    SavePicture(PicBars, c);
    FreeCanvas(c);
}

}  // namespace effects
