// main_menu.cpp -- the main menu, PicMainMenu1 to PicMainMenu3: three items, one highlighted.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Main menu: three items on black, one of them highlighted.

void MainMenu(int highlighted, PictureId id)
{
    const int W = Picture(id).width;
    Canvas c = NewPictureCanvas(id);
    cairo_t* cr = c.cr;
    FillAll(c, Rgb(0, 0, 0));
    const double cx = W / 2.0;

    // title with thin rules that fade out into the black
    TextStyle title = Title(40);
    TextCentred(cr, "Sammy", cx, 44, title);
    double tw = Advance(cr, "Sammy", title);
    for (int side = -1; side <= 1; side += 2) {
        double x0 = cx + side * (tw / 2 + 16), x1 = cx + side * (tw / 2 + 190);
        SetLinearGradient(cr, x0, 0, x1, 0, {{0, {Gold.r, Gold.g, Gold.b, 0.9}}, {1, {Gold.r, Gold.g, Gold.b, 0}}});
        cairo_rectangle(cr, std::min(x0, x1), 29, std::fabs(x1 - x0), 2);
        cairo_fill(cr);
        cairo_arc(cr, x0, 30, 3, 0, 2 * M_PI);
        SetColour(cr, Gold);
        cairo_fill(cr);
    }

    const char* items[3] = {Say("Jeden hráč", "One player"), Say("Dva hráči", "Two players"), Say("Konec", "Quit")};
    const double centre[3] = {90, 148, 206};
    for (int i = 0; i < 3; ++i) {
        double y = centre[i];
        TextStyle s;
        s.size = 38;
        if (i == highlighted) {
            // a warm bar with a soft halo, drawn whole and then faded out
            // into the black at both ends
            double bx0 = 30, bx1 = W - 30, bh = 48;
            cairo_push_group(cr);
            for (int k = 8; k >= 1; --k) {
                RoundedRect(cr, bx0, y - bh / 2 - k, bx1 - bx0, bh + 2 * k, bh / 2 + k);
                cairo_set_source_rgba(cr, 1, 0.45, 0.15, 0.06);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, bx0, y - bh / 2, bx1 - bx0, bh);
            SetLinearGradient(cr, 0, y - bh / 2, 0, y + bh / 2,
                              {{0, Opaque(1.0, 0.62, 0.25)}, {0.45, Opaque(0.88, 0.30, 0.10)}, {1, Opaque(0.55, 0.12, 0.05)}});
            cairo_fill(cr);
            // bright gold rules on the top and bottom edge
            cairo_rectangle(cr, bx0, y - bh / 2 - 1, bx1 - bx0, 2);
            cairo_rectangle(cr, bx0, y + bh / 2 - 1, bx1 - bx0, 2);
            cairo_set_source_rgb(cr, 1, 0.88, 0.5);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_pattern_t* fade =
                LinearGradient(bx0, 0, bx1, 0, {{0, {0, 0, 0, 0}}, {0.25, {0, 0, 0, 1}}, {0.75, {0, 0, 0, 1}}, {1, {0, 0, 0, 0}}});
            cairo_mask(cr, fade);
            cairo_pattern_destroy(fade);
            s.top = Rgb(255, 255, 240);
            s.bottom = Rgb(255, 222, 120);
            s.outline = 2.5;
            s.rim = Rgb(70, 14, 6);
            s.shadow = 2.5;
            double w = Advance(cr, items[i], s);
            Marker(cr, cx - w / 2 - 44, y, 10, 1, Gold);
            Marker(cr, cx + w / 2 + 44, y, 10, -1, Gold);
        } else {
            s.top = Rgb(214, 196, 160);
            s.bottom = Rgb(160, 138, 100);
            s.outline = 0;
            s.shadow = 0;
        }
        TextCentred(cr, items[i], cx, y + 13.5, s);
    }
    SavePicture(id, c);
    FreeCanvas(c);
}

void MakeMainMenu1() { MainMenu(0, PicMainMenu1); }
void MakeMainMenu2() { MainMenu(1, PicMainMenu2); }
void MakeMainMenu3() { MainMenu(2, PicMainMenu3); }

}  // namespace screens
