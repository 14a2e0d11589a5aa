// settings.cpp -- the two-player settings screen, PicSettings.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// A simple portrait head for the settings screen: Sammy in his red cap.
static void SammyHead(cairo_t* cr, double cx, double cy, double s)
{
    // Everything up to the matching restore is drawn in head units around (0, 0). The head circle
    // has radius 26, so at s = 1.6 it comes out 41.6 pixels in radius.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 4, 26, 0, 2 * M_PI);
    SetRadialGradient(cr, -8, -4, 2, 0, 4, 28, {{0, Opaque(1.0, 0.86, 0.72)}, {1, Opaque(0.86, 0.62, 0.48)}});
    cairo_fill_preserve(cr);
    // The scale also stretches the pen, so the width is divided by s: at 1.6 it is 1.5625 units,
    // which lands as 2.5 pixels again.
    Outline(cr, 2.5 / s);
    // Start afresh, or the cap's arc would be joined by a line to whatever is left of the head's
    // path.
    cairo_new_path(cr);
    // cap
    cairo_arc(cr, 0, -2, 26, M_PI, 2 * M_PI);
    // With y pointing down, the arc from pi to 2 pi runs over the top of the head; closing it
    // draws the cap's straight lower edge at y = -2.
    cairo_close_path(cr);
    FillGradient(cr, -28, 0, Rgb(240, 70, 50), Rgb(170, 26, 20));
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    // The peak reaches out to x = -42, well past the head's radius of 26, so the cap points left.
    cairo_move_to(cr, -30, -2);
    cairo_curve_to(cr, -40, -2, -44, 4, -42, 6);
    cairo_line_to(cr, 4, 2);
    cairo_line_to(cr, 4, -2);
    cairo_close_path(cr);
    SetColour(cr, Rgb(190, 34, 26));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    // eyes and smile
    for (double ex : {-9.0, 9.0}) {
        EllipsePath(cr, ex, 8, 3, 4);
        SetColour(cr, Ink);
        cairo_fill(cr);
    }
    // No colour is set here: the mouth is stroked in the ink left over from the eyes.
    cairo_arc(cr, 0, 14, 10, 0.2 * M_PI, 0.8 * M_PI);
    cairo_set_line_width(cr, 2.2 / s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Teddy: a brown bear head with round ears and his green scarf.
static void TeddyHead(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    const Colour fur = Rgb(160, 104, 60);
    // Ears go first so that the head, painted next, covers their inner edges. Their centres are
    // about 28 units from the head's and their radius is 10, so they overlap its 26.
    for (double ex : {-20.0, 20.0}) {
        cairo_arc(cr, ex, -18, 10, 0, 2 * M_PI);
        SetColour(cr, fur);
        cairo_fill_preserve(cr);
        Outline(cr, 2.5 / s);
        cairo_new_path(cr);
        cairo_arc(cr, ex, -18, 5, 0, 2 * M_PI);
        SetColour(cr, Rgb(220, 170, 120));
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 2, 26, 0, 2 * M_PI);
    SetRadialGradient(cr, -8, -6, 2, 0, 2, 28, {{0, Opaque(0.78, 0.54, 0.34)}, {1, Opaque(0.50, 0.31, 0.17)}});
    cairo_fill_preserve(cr);
    Outline(cr, 2.5 / s);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 12, 11, 8);
    SetColour(cr, Rgb(226, 186, 140));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8 / s);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 8, 4, 3);
    SetColour(cr, Ink);
    cairo_fill(cr);
    // The eyes reuse the nose's ink. Each fill also empties the path, so no line links the two
    // circles.
    for (double ex : {-10.0, 10.0}) {
        cairo_arc(cr, ex, -3, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // scarf
    RoundedRect(cr, -24, 24, 48, 10, 5);
    SetColour(cr, Rgb(60, 160, 70));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2 / s);
    cairo_new_path(cr);
    // The hanging end starts at y = 30, inside the band that ends at 34, so no gap shows between
    // them.
    cairo_rectangle(cr, 10, 30, 9, 16);
    SetColour(cr, Rgb(48, 136, 58));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2 / s);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A recessed dark well where the game draws into the screen.
static void Well(cairo_t* cr, double x, double y, double w, double h, double r)
{
    RoundedRect(cr, x, y, w, h, r);
    FillGradient(cr, y, y + h, Rgb(18, 10, 8), Rgb(40, 24, 18));
    Outline(cr, 2, Rgb(10, 5, 4));
    cairo_new_path(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    cairo_move_to(cr, x + 2, y + h - 1);
    cairo_line_to(cr, x + w - 1, y + h - 1);
    cairo_line_to(cr, x + w - 1, y + 2);
    cairo_new_path(cr);
    // A pale line just under the bottom edge makes the well look sunken. It stops r short of both
    // ends to stay below the straight part, clear of the round corners.
    cairo_move_to(cr, x + r, y + h + 1);
    cairo_line_to(cr, x + w - r, y + h + 1);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void MakeSettings()
{
    Canvas c = NewPictureCanvas(PicSettings);
    cairo_t* cr = c.cr;
    // The panel comes first because all the rest is painted over it. It spans x = 40 to 760, so
    // its middle is 400, and the players at 150 and 650 sit 250 either side.
    PanelScreen(c, Say("Dva hráči", "Two players"), 40, 20, 720, 570);

    // the two players either side
    SammyHead(cr, 150, 250, 1.6);
    // The scarf end reaches down to 250 + 46 * 1.6 = 323.6, close above the name's baseline at
    // 336; a larger scale needs the texts moved too.
    TeddyHead(cr, 650, 250, 1.6);
    TextStyle name = Body(24, Cream, true);
    name.outline = 2;
    TextCentred(cr, "Sammy", 150, 336, name);
    TextCentred(cr, "Teddy", 650, 336, name);
    TextStyle keys = Body(15, Rgb(230, 210, 170));
    TextCentred(cr, Say("šipky", "arrows"), 150, 358, keys);
    TextCentred(cr, "W A S D", 650, 358, keys);

    TextStyle label = Body(20, Rgb(255, 226, 140), true);
    // The wells and the button lie exactly where the game draws the number,
    // the thumbnail and the highlight frames; arrows either side say that
    // Left and Right change them.
    auto sideArrows = [&](const ScreenRect& r) {
        // Marker takes the middle of the triangle's flat side, and the tip lies 9 * 1.2 = 10.8
        // further out, so each arrow needs nearly 25 pixels beside the well.
        Marker(cr, r.x - 14, r.y + r.h / 2.0, 9, -1, Gold);
        Marker(cr, r.x + r.w + 14, r.y + r.h / 2.0, 9, 1, Gold);
    };
    const ScreenRect& limit = LimitWellRect;
    TextCentred(cr, Say("Počet smrtí", "Death limit"), limit.x + limit.w / 2.0, limit.y - 9, label);
    Well(cr, limit.x, limit.y, limit.w, limit.h, 10);
    sideArrows(limit);
    const ScreenRect& map = MapWellRect;
    TextCentred(cr, Say("Mapa", "Map"), map.x + map.w / 2.0, map.y - 9, label);
    Well(cr, map.x, map.y, map.w, map.h, 10);
    sideArrows(map);

    // hints
    TextStyle hint = Body(17, Cream, false);
    TextCentred(cr, Say("←/→ změna,  ↑/↓ výběr,  Enter start,  Esc zpět", "←/→ change,  ↑/↓ choose,  Enter start,  Esc back"), 400, 470, hint);

    // start button, filling the rectangle its highlight frame goes round
    const ScreenRect& b = StartButtonRect;
    // The path is pulled in by 1 because a stroke straddles its path: half of the 2.5 outline
    // falls outside it.
    RoundedRect(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 10);
    FillGradient(cr, b.y, b.y + b.h, Rgb(120, 200, 90), Rgb(44, 120, 40));
    Outline(cr, 2.5);
    cairo_new_path(cr);
    // A sheen over the upper part: 22 high from b.y + 5, so its gradient must end at b.y + 27 to
    // fade out exactly at its lower edge.
    RoundedRect(cr, b.x + 6, b.y + 5, b.w - 12, 22, 8);
    FillGradient(cr, b.y + 5, b.y + 27, Rgb(255, 255, 255, 0.35), Rgb(255, 255, 255, 0));
    cairo_new_path(cr);
    TextStyle st = Body(24, Rgb(255, 255, 240), true);
    st.outline = 2;
    st.rim = Rgb(20, 50, 16);
    // Text is placed by its baseline. Capitals at size 24 are roughly 18 high, so dropping the
    // baseline 9 below the middle centres the word.
    TextCentred(cr, "Start", b.x + b.w / 2.0, b.y + b.h / 2.0 + 9, st);

    SavePicture(PicSettings, c);
    FreeCanvas(c);
}

}  // namespace screens
