// game_menu.cpp -- the game menu: PicMenuBackground and its highlighted boards PicMenuBar1 to PicMenuBar4.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The game menu: the garden, the title and a signpost with four boards.

// The items' labels; their rectangles are the game's bar rectangles, where
// the highlighted bar pictures are drawn over the background.
static const char* GameMenuLabel(int item)
{
    switch (item) {
    case 0: return Say("Hrát", "Play");
    case 1: return Say("Autoři", "Credits");
    case 2: return Say("Nápověda", "Help");
    default: return Say("Zpět", "Back");
    }
}
constexpr int ItemX = GameMenuBarRects[0].x, ItemW = GameMenuBarRects[0].w;

// The small picture on a board: a pencil for the credits, a question mark
// for help, a bent arrow for back.
static void ItemIcon(cairo_t* cr, int item, double cx, double cy, bool lit)
{
    Colour fill = lit ? Rgb(255, 250, 225) : Rgb(246, 228, 190);
    if (item == 1) {   // pencil
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -18, -6, 28, 12);
        SetColour(cr, lit ? Rgb(255, 210, 70) : Rgb(230, 180, 60));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_rectangle(cr, -24, -6, 6, 12);
        SetColour(cr, Rgb(230, 110, 120));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, -6);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 10, 6);
        cairo_close_path(cr);
        SetColour(cr, Rgb(240, 210, 160));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 18, -2);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 18, 2);
        SetColour(cr, Ink);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (item == 2) {   // question mark in a ring
        cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
        SetColour(cr, lit ? Rgb(90, 150, 230) : Rgb(70, 120, 190));
        cairo_fill_preserve(cr);
        Outline(cr, 2.2);
        cairo_new_path(cr);
        TextStyle q = Body(28, fill, true);
        q.outline = 1.5;
        q.shadow = 0;
        TextCentred(cr, "?", cx, cy + 10, q);
    } else if (item == 3) {   // arrow bending back to the left
        cairo_new_path(cr);
        cairo_arc(cr, cx + 2, cy + 4, 14, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, cx - 6, cy + 18);
        cairo_line_to(cr, cx - 6, cy + 10);
        cairo_arc_negative(cr, cx + 2, cy + 4, 6, M_PI / 2, -M_PI / 2);
        cairo_line_to(cr, cx - 6, cy - 2);
        cairo_line_to(cr, cx - 6, cy + 4);
        cairo_line_to(cr, cx - 20, cy - 6);
        cairo_line_to(cr, cx - 6, cy - 16);
        cairo_line_to(cr, cx - 6, cy - 10);
        cairo_close_path(cr);
        SetColour(cr, fill);
        cairo_fill_preserve(cr);
        Outline(cr, 2.2);
        cairo_new_path(cr);
    }
}

static void MenuBoard(cairo_t* cr, int i, bool lit)
{
    const ScreenRect& m = GameMenuBarRects[i];
    const char* label = GameMenuLabel(i);
    double x = m.x + 4, y = m.y + 4, w = m.w - 8, h = m.h - 8;
    if (lit) {
        // a warm glow inside the item's own rectangle
        cairo_save(cr);
        cairo_rectangle(cr, m.x, m.y, m.w, m.h);
        cairo_clip(cr);
        for (int k = 4; k >= 1; --k) {
            RoundedRect(cr, x - k, y - k, w + 2 * k, h + 2 * k, 8 + k);
            cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.22);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    Board(cr, x, y, w, h, 7, lit ? Rgb(226, 160, 74) : Rgb(166, 108, 58), 500 + i);
    if (lit) {
        RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 5);
        SetColour(cr, Rgb(255, 240, 170, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Nail(cr, x + 8, y + 8);
    Nail(cr, x + w - 8, y + 8);
    if (h > 50) {
        Nail(cr, x + 8, y + h - 8);
        Nail(cr, x + w - 8, y + h - 8);
    }
    TextStyle s;
    s.size = 26;
    s.outline = 2.2;
    s.shadow = 2;
    if (lit) {
        s.top = Rgb(255, 255, 240);
        s.bottom = Rgb(255, 226, 110);
        s.rim = Rgb(90, 24, 8);
    } else {
        s.top = Rgb(252, 238, 206);
        s.bottom = Rgb(222, 196, 150);
        s.rim = Ink;
    }
    s = Fit(cr, label, s, w - 34);
    double cx = m.x + m.w / 2.0;
    double baseline = (i == 0) ? m.y + m.h / 2.0 + 9 : m.y + m.h - 18;
    if (i > 0) ItemIcon(cr, i, cx, (y + 4 + baseline - 24) / 2 + 2, lit);
    TextCentred(cr, label, cx, baseline, s);
    if (lit) {
        double tw = Advance(cr, label, s);
        double my = baseline - 9;
        Marker(cr, std::max(x + 6.0, cx - tw / 2 - 16), my, 6, 1, Rgb(255, 250, 220));
        Marker(cr, std::min(x + w - 6.0, cx + tw / 2 + 16), my, 6, -1, Rgb(255, 250, 220));
    }
}

// The whole game menu picture, with one board lit (or none for -1).
static void DrawGameMenu(Canvas& c, int lit)
{
    cairo_t* cr = c.cr;
    GardenScene(cr);
    // title
    TextStyle t = Title(120);
    t.outline = 6;
    t.shadow = 6;
    TextCentred(cr, "Sammy", 300, 146, t);
    TextStyle sub = Body(22, Cream, true);
    sub.outline = 2.5;
    sub.rim = Rgb(70, 36, 20);
    TextCentred(cr, Say("kočky, vrány a jeden kluk", "cats, crows and one boy"), 300, 184, sub);
    // a cat on the wall and crows over the garden
    CatSilhouette(cr, 568, WallTop - 6, 1.5, Rgb(44, 30, 32));
    CrowFlying(cr, 560, 64, 1.2, Rgb(30, 24, 30), 0.8);
    CrowSitting(cr, 112, WallTop - 6, 1.5, Rgb(30, 24, 30));
    // a boy's footprints along the sand path to the signpost
    for (int k = 0; k < 14; ++k) {
        double t = k / 13.0, fx, fy;
        PathPoint(t, fx, fy);
        double side = (k & 1) ? 5 : -5;
        cairo_save(cr);
        cairo_translate(cr, fx, fy + side);
        cairo_rotate(cr, -0.25);
        EllipsePath(cr, 0, 0, 6, 3.2);
        cairo_set_source_rgba(cr, 0.45, 0.27, 0.10, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // the signpost: a post into the sand, the boards nailed onto it
    double px = ItemX + ItemW / 2.0 - 9;
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    EllipsePath(cr, px + 24, 560 / 0.3, 40, 20);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.3);
    cairo_fill(cr);
    Board(cr, px, 100, 18, 462, 3, Rgb(130, 84, 46), 77);
    // a cap board above the items
    Board(cr, ItemX + 20, 104, ItemW - 40, 28, 5, Rgb(150, 96, 52), 78);
    TextStyle cap = Body(15, Cream, true);
    cap.outline = 1.5;
    TextCentred(cr, "MENU", ItemX + ItemW / 2.0, 124, cap);
    for (int i = 0; i < 4; ++i) MenuBoard(cr, i, i == lit);
}

void MakeMenuBackground()
{
    Canvas bg = NewPictureCanvas(PicMenuBackground);
    DrawGameMenu(bg, -1);
    SavePicture(PicMenuBackground, bg);
    FreeCanvas(bg);
}

// Each highlighted item is cut from the whole picture drawn with that item
// lit, so it matches the background pixel for pixel around it.
static void MenuBar(int i)
{
    Canvas full = NewPictureCanvas(PicMenuBackground);
    DrawGameMenu(full, i);
    const ScreenRect& m = GameMenuBarRects[i];
    Canvas bar = NewPictureCanvas(PictureId(PicMenuBar1 + i));
    cairo_set_source_surface(bar.cr, full.surface, -m.x, -m.y);
    cairo_paint(bar.cr);
    SavePicture(PictureId(PicMenuBar1 + i), bar);
    FreeCanvas(bar);
    FreeCanvas(full);
}

void MakeMenuBar1() { MenuBar(0); }
void MakeMenuBar2() { MenuBar(1); }
void MakeMenuBar3() { MenuBar(2); }
void MakeMenuBar4() { MenuBar(3); }

}  // namespace screens
