// stripe.cpp -- the stripe under a film, PicFilmStripe, where the subtitles stand.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The stripe under a film: a dark walnut board with a fine brass frame and
// the sprocket holes of a film strip along both edges; the middle, where
// the subtitles stand, is kept plain and darkest.
void MakeFilmStripe()
{
    Canvas c = NewPictureCanvas(PicFilmStripe);
    cairo_t* cr = c.cr;
    const int w = c.w, h = c.h;
    FillVerticalGradient(cr, 0, 0, w, h, Rgb(44, 30, 22), Rgb(30, 20, 15));
    // wood grain: long faint streaks
    ArtRandom rnd(2024);
    for (int i = 0; i < 70; ++i) {
        double y = rnd.Range(0, h), amp = rnd.Range(0.5, 3), ph = rnd.Range(0, 6);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 20) cairo_line_to(cr, x, y + amp * std::sin(x * 0.01 + ph));
        Stroke(cr, rnd.Unit() < 0.5 ? Rgb(70, 48, 32, 0.22) : Rgb(20, 12, 8, 0.3), rnd.Range(0.6, 2));
    }
    // the text band darkened towards the middle
    SetLinearGradient(cr, 0, 40, 0, 160,
                      {{0, {0.04, 0.02, 0.01, 0.0}}, {0.25, {0.04, 0.02, 0.01, 0.5}}, {0.75, {0.04, 0.02, 0.01, 0.5}},
                       {1, {0.04, 0.02, 0.01, 0.0}}});
    cairo_rectangle(cr, 0, 40, w, 120);
    cairo_fill(cr);
    // film-strip edges with sprocket holes
    for (double y : {6.0, h - 22.0}) {
        cairo_rectangle(cr, 0, y, w, 16);
        Fill(cr, Rgb(16, 11, 8));
        for (double x = 10; x < w; x += 28) {
            RoundedRect(cr, x, y + 4, 14, 8, 2);
            Fill(cr, Rgb(74, 56, 40));
        }
    }
    // the fine brass frame
    cairo_rectangle(cr, 3.5, 28.5, w - 7, h - 57);
    Stroke(cr, Rgb(176, 136, 72, 0.8), 1);
    cairo_rectangle(cr, 6.5, 31.5, w - 13, h - 63);
    Stroke(cr, Rgb(120, 90, 48, 0.5), 1);
    // a shadow under the film above
    FillVerticalGradient(cr, 0, 0, w, 8, Rgb(0, 0, 0, 0.6), Rgb(0, 0, 0, 0));
    SavePicture(PicFilmStripe, c);
    FreeCanvas(c);
}

}  // namespace films
