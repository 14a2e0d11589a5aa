// game_over.cpp -- the game-over panel PicGameOver and the winner banner PicWinner.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Game over: a framed panel with the title above and the keys below; the
// band between them is left for the two-player winner display.

void MakeGameOver()
{
    const int W = Picture(PicGameOver).width, H = Picture(PicGameOver).height;
    Canvas c = NewPictureCanvas(PicGameOver);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 2, 2, W - 4, H - 4, 20);
    FillGradient(cr, 2, H - 2, Rgb(104, 40, 30), Rgb(46, 18, 16));
    cairo_set_source_rgba(cr, 0.09, 0.05, 0.04, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // sheen on the upper half
    RoundedRect(cr, 8, 7, W - 16, 60, 15);
    FillGradient(cr, 7, 67, Rgb(255, 220, 180, 0.22), Rgb(255, 220, 180, 0));
    cairo_new_path(cr);
    // gold inner frame
    RoundedRect(cr, 8.5, 8.5, W - 17, H - 17, 14);
    SetColour(cr, Rgb(230, 176, 90));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    const char* title = Say("KONEC HRY", "GAME OVER");
    TextStyle t = Fit(cr, title, Title(40), W - 40);
    TextCentred(cr, title, W / 2.0, 56, t);

    // the band for the winner, a little darker, between two gold rules:
    // it holds the winner's portrait and banner where the game draws them
    const int bandTop = std::min(WinnerPortraitRect.y, WinnerBannerRect.y) - GameOverRect.y - 2;
    const int bandBottom = std::max(WinnerPortraitRect.y + WinnerPortraitRect.h, WinnerBannerRect.y + WinnerBannerRect.h) -
                           GameOverRect.y + 4;
    const int bandSide = std::min(WinnerPortraitRect.x, WinnerBannerRect.x) - GameOverRect.x - 4;
    RoundedRect(cr, bandSide, bandTop, W - 2 * bandSide, bandBottom - bandTop, 8);
    SetColour(cr, Rgb(20, 8, 8, 0.35));
    cairo_fill(cr);
    // cat tracks wandering through it
    for (int k = 0; k < 9; ++k) {
        double px = 30 + k * 31, py = (bandTop + bandBottom) / 2.0 + ((k & 1) ? -9 : 9) + std::sin(k * 0.9) * 6;
        cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.10);
        EllipsePath(cr, px, py + 3, 4.5, 3.8);
        cairo_fill(cr);
        for (int t = 0; t < 4; ++t) {
            double a = -M_PI / 2 + (t - 1.5) * 0.55;
            cairo_arc(cr, px + 7 * std::cos(a), py + 3 + 7.5 * std::sin(a), 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    for (double y : {bandTop - 1.0, bandBottom + 1.0}) {
        SetLinearGradient(cr, 14, 0, W - 14, 0, {{0, {1, 0.8, 0.4, 0}}, {0.5, {1, 0.82, 0.45, 0.95}}, {1, {1, 0.8, 0.4, 0}}});
        cairo_rectangle(cr, 14, y - 1, W - 28, 2);
        cairo_fill(cr);
    }

    // the keys: a cap and what it does, each row centred
    TextStyle hint = Body(18, Cream, true);
    auto row = [&](const char* key, const char* what, double cy) {
        TextStyle probe = Body(15, Ink, true);
        double capW = std::max(Advance(cr, key, probe) + 15 * 0.9, 15 * 1.7);
        double gap = 8, total = capW + gap + Advance(cr, what, hint);
        double x = (W - total) / 2;
        KeyCap(cr, key, x, cy, 15);
        Text(cr, what, x + capW + gap, cy + 6.5, hint);
    };
    row("Enter", Say("– znovu", "– again"), 163);
    row("Esc", Say("– menu", "– menu"), 192);

    SavePicture(PicGameOver, c);
    FreeCanvas(c);
}

// The winner's banner: a gold ribbon with swallowtail ends.
void MakeWinner()
{
    const int W = Picture(PicWinner).width;
    Canvas c = NewPictureCanvas(PicWinner);
    cairo_t* cr = c.cr;
    // tails behind the ribbon
    for (int side = -1; side <= 1; side += 2) {
        double x0 = side < 0 ? 2 : W - 2, x1 = side < 0 ? 26 : W - 26;
        cairo_move_to(cr, x0, 7);
        cairo_line_to(cr, x1, 7);
        cairo_line_to(cr, x1, 28);
        cairo_line_to(cr, x0, 28);
        cairo_line_to(cr, x0 - side * 7, 17.5);
        cairo_close_path(cr);
        FillGradient(cr, 7, 28, Rgb(210, 140, 40), Rgb(150, 84, 24));
        Outline(cr, 2);
        cairo_new_path(cr);
    }
    RoundedRect(cr, 14, 2, W - 28, 24, 3);
    FillGradient(cr, 2, 26, Rgb(255, 232, 140), Rgb(220, 150, 40));
    Outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 5.5);
    cairo_line_to(cr, W - 17, 5.5);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // little stars either side of the word
    auto star = [&](double sx, double sy, double r) {
        for (int k = 0; k < 10; ++k) {
            double a = -M_PI / 2 + k * M_PI / 5, rr = (k & 1) ? r * 0.45 : r;
            if (k == 0)
                cairo_move_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
            else
                cairo_line_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        SetColour(cr, Rgb(255, 250, 220));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2, Rgb(150, 70, 20));
        cairo_new_path(cr);
    };
    star(34, 14.5, 6);
    star(W - 34, 14.5, 6);
    TextStyle s;
    s.size = 17.5;
    s.top = Rgb(150, 30, 20);
    s.bottom = Rgb(90, 14, 10);
    s.outline = 0;
    s.shadow = 0;
    // a light emboss under the letters
    TextStyle emboss = s;
    emboss.top = emboss.bottom = Rgb(255, 246, 200, 0.8);
    const char* word = Say("VÍTĚZ!", "WINNER!");
    double w = Advance(cr, word, s);
    Text(cr, word, W / 2.0 - w / 2 + 0.8, 22.8, emboss);
    Text(cr, word, W / 2.0 - w / 2, 22, s);
    SavePicture(PicWinner, c);
    FreeCanvas(c);
}

}  // namespace screens
