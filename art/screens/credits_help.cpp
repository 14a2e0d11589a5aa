// credits_help.cpp -- the panel screens PicCredits and PicHelp.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Screens with a large panel over the dimmed garden: credits, help and the
// two-player settings.

void PanelScreen(Canvas& c, const char* title, double x, double y, double w, double h)
{
    cairo_t* cr = c.cr;
    GardenScene(cr);
    // The dimming paint covers the whole canvas, so it has to come after the garden and before the
    // panel, which would otherwise be darkened too.
    cairo_set_source_rgba(cr, 0.06, 0.03, 0.02, 0.55);
    cairo_paint(cr);
    RoundedRect(cr, x + 4, y + 6, w, h, 22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    // cairo_fill consumed the shadow's path, so the shape is built again, now without the 4 and 6
    // unit offset that leaves the shadow showing at the right and bottom.
    RoundedRect(cr, x, y, w, h, 22);
    FillGradient(cr, y, y + h, Rgb(84, 52, 34, 0.95), Rgb(48, 28, 20, 0.95));
    Outline(cr, 4, Rgb(20, 10, 6));
    // Clears any path still held by the context, so the stroke below draws the inner frame alone.
    cairo_new_path(cr);
    RoundedRect(cr, x + 8, y + 8, w - 16, h - 16, 15);
    SetColour(cr, Rgb(230, 176, 90, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle t = Title(46);
    // The title is centred on the fixed x of 400, not on the panel, so callers must pass panels
    // symmetric about it: 70 + 660 / 2 and 40 + 720 / 2 both give 400.
    TextCentred(cr, title, 400, y + 66, t);
}

static void SectionHead(cairo_t* cr, const char* t, double x, double y)
{
    TextStyle s = Body(22, Gold, true);
    s.top = Rgb(255, 226, 140);
    s.bottom = Rgb(240, 170, 70);
    Text(cr, t, x, y, s);
    double w = Advance(cr, t, s);
    // The gradient runs from x to the far end of the rule, 200 units past the heading, and falls
    // from 0.8 alpha to 0. The rectangle below must keep the same width, or the line would end
    // before it has faded out.
    SetLinearGradient(cr, x, 0, x + w + 200, 0, {{0, {1, 0.8, 0.4, 0.8}}, {1, {1, 0.8, 0.4, 0}}});
    cairo_rectangle(cr, x, y + 6, w + 200, 1.5);
    cairo_fill(cr);
}

static void BackHint(cairo_t* cr, double y)
{
    TextStyle s = Body(17, Rgb(230, 210, 170), true);
    // The hint can only be centred if its width is known before drawing, so the cap widths are
    // worked out here: text plus 12.6 units of padding, but at least 23.8. They must agree with
    // what KeyCap returns for size 14, or the row drifts off centre.
    double capEsc = std::max(Advance(cr, "Esc", Body(14, Ink, true)) + 14 * 0.9, 14 * 1.7);
    double capEnter = std::max(Advance(cr, "Enter", Body(14, Ink, true)) + 14 * 0.9, 14 * 1.7);
    const char* rest = Say("– zpět", "– back");
    double total = capEsc + 6 + Advance(cr, ",", s) + 6 + capEnter + 8 + Advance(cr, rest, s);
    double x = 400 - total / 2;
    // The gaps here are 2 before the comma and 10 after it, where the total counted 6 and 6. Both
    // sum to 12, so the row still fills the measured width. Change one side only together with the
    // other.
    x += KeyCap(cr, "Esc", x, y - 6, 14) + 2;
    Text(cr, ",", x, y, s);
    x += Advance(cr, ",", s) + 10;
    x += KeyCap(cr, "Enter", x, y - 6, 14) + 8;
    Text(cr, rest, x, y, s);
}

void MakeCredits()
{
    Canvas c = NewPictureCanvas(PicCredits);
    cairo_t* cr = c.cr;
    PanelScreen(c, Say("Autoři", "Credits"), 70, 30, 660, 540);

    TextStyle line = Body(19, Cream);
    TextStyle strong = Body(19, Cream, true);
    // y is a running cursor that every block moves down. The tool rows land at 418, 444 and 470,
    // while the thanks line is fixed at 508, so a fourth row at 496 would run into it.
    double y = 150;
    SectionHead(cr, Say("Hra", "The game"), 120, y);
    y += 34;
    Text(cr, Say("Sammy – malá akční hra o klukovi, který musí", "Sammy – a small action game about a boy"), 120, y, line);
    y += 26;
    Text(cr, Say("přežít den mezi kočkami a vránami.", "who must survive a day of cats and crows."), 120, y, line);
    y += 44;
    SectionHead(cr, Say("Vyrobili", "Made by"), 120, y);
    y += 34;
    // The table is filled on every call, so each Say is evaluated afresh; a static table would
    // keep the texts of the first call.
    const char* roles[][2] = {{Say("Program:", "Code:"), Say("naše malé herní studio", "our small game studio")},
                              {Say("Grafika a zvuky:", "Art and sounds:"), Say("naše malé herní studio", "our small game studio")},
                              {Say("Testování:", "Testing:"), Say("celé studio a kamarádi", "the whole studio and friends")}};
    for (auto& r : roles) {
        Text(cr, r[0], 120, y, strong);
        Text(cr, r[1], 320, y, line);
        y += 26;
    }
    y += 18;
    SectionHead(cr, Say("Nástroje", "Tools"), 120, y);
    y += 34;
    const char* tools[][2] = {{"SDL", Say("okna, klávesnice, obraz a zvuk", "windows, keyboard, picture and sound")},
                              {"cairo", Say("kreslení veškeré grafiky", "drawing all of the pictures")},
                              {"DejaVu", Say("písma v menu a na obrazovkách", "the lettering of menus and screens")}};
    for (auto& r : tools) {
        Text(cr, r[0], 120, y, strong);
        Text(cr, r[1], 320, y, line);
        y += 26;
    }
    // a cat and a crow watching from the corner of the panel
    CatSilhouette(cr, 655, 220, 1.3, Rgb(230, 176, 90, 0.35));
    CrowSitting(cr, 600, 220, 1.4, Rgb(230, 176, 90, 0.35));
    TextStyle thanks = Body(20, Gold, true);
    TextCentred(cr, Say("Děkujeme, že hraješ!", "Thank you for playing!"), 400, 508, thanks);
    BackHint(cr, 546);
    // The picture must be saved before FreeCanvas, and cr, which belongs to the same canvas, must
    // not be used after that.
    SavePicture(PicCredits, c);
    FreeCanvas(c);
}

void MakeHelp()
{
    Canvas c = NewPictureCanvas(PicHelp);
    cairo_t* cr = c.cr;
    PanelScreen(c, Say("Nápověda", "Help"), 40, 20, 720, 560);
    TextStyle line = Body(17, Cream);
    TextStyle strong = Body(17, Cream, true);
    const double L = 80;
    double y = 128;
    SectionHead(cr, Say("Cíl hry", "The aim"), L, y);
    y += 30;
    Text(cr, Say("Jeden hráč:", "Solo:"), L, y, strong);
    Text(cr, Say("přežij dva dny, každý trvá 5 minut.", "survive two days of 5 minutes each."), L + 112, y, line);
    y += 14;
    // the two days, each with a small picture of its map
    struct Day {
        // Name handed to DrawMapBackground to get the picture for this day.
        const char* map;
        const char* title;
        const char* who;
    };
    const Day days[2] = {{"m01", Say("1. den: zahrada", "Day 1: the garden"), Say("za domem číhají kočky", "cats behind the house")},
                         {"m02", Say("2. den: půda", "Day 2: the attic"), Say("ve stodole útočí vrány", "crows attack in the barn")}};
    // In this loop y is the top edge of the thumbnails, 172, not a text position. The columns
    // start at 192 and 454, and each text begins 74 units further in, which leaves 188 units
    // before the second picture.
    for (int i = 0; i < 2; ++i) {
        double x = L + 112 + i * 262, pw = 64, ph = 48;
        Canvas map = DrawMapBackground(days[i].map);
        // The clip, the translation and the scale are all undone by the restore below. The clip is
        // set first, in page units, and the move comes before the scale so that x and y are not
        // shrunk as well.
        cairo_save(cr);
        RoundedRect(cr, x, y, pw, ph, 5);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        // Each axis is scaled on its own to fill 64 by 48, so a map that is not 4:3 would be
        // stretched.
        cairo_scale(cr, pw / map.w, ph / map.h);
        cairo_set_source_surface(cr, map.surface, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        FreeCanvas(map);
        // cairo_clip used up the first path. The border is drawn after the restore, so the clip
        // does not cut off its outer half and its width is not scaled down.
        RoundedRect(cr, x, y, pw, ph, 5);
        Outline(cr, 2, Rgb(230, 176, 90));
        cairo_new_path(cr);
        Text(cr, days[i].title, x + pw + 10, y + 20, strong);
        Text(cr, days[i].who, x + pw + 10, y + 41, Body(15, Rgb(236, 222, 190)));
    }
    // Moves past the 48 unit thumbnails plus a gap, from 172 to 246.
    y += 48 + 26;
    Text(cr, Say("Dva hráči:", "Duel:"), L, y, strong);
    Text(cr, Say("Sammy proti Teddymu na jedné klávesnici.", "Sammy against Teddy on one keyboard."), L + 112, y, line);
    y += 22;
    Text(cr, Say("Kdo první dosáhne limitu smrtí, prohrál.", "The first to die as often as the death limit loses."), L + 112, y, line);

    y += 36;
    SectionHead(cr, Say("Ovládání", "Controls"), L, y);
    y += 32;
    const char* keys[][2] = {{"← ↑ → ↓", "Sammy"}, {"W A S D", "Teddy"}, {"Esc", "menu"}};
    const char* keys2[][2] = {{"F1", Say("mřížka", "grid")}, {"F9", Say("snímek obrazovky", "screenshot")}};
    double ky = y;
    for (auto& k : keys) {
        double w = KeyCap(cr, k[0], L, ky - 6, 15);
        // Labels line up at 192 as long as the cap is at most 100 wide; a wider cap pushes only
        // its own label to the right.
        Text(cr, k[1], L + std::max(w, 100.0) + 12, ky, line);
        ky += 28;
    }
    // The second column starts again at the height of the first, which is why the rows move ky and
    // leave y alone.
    ky = y;
    for (auto& k : keys2) {
        double w = KeyCap(cr, k[0], 420, ky - 6, 15);
        Text(cr, k[1], 420 + std::max(w, 40.0) + 12, ky, line);
        ky += 28;
    }
    // The 3 is the row count of the longer column, keys. Adding a row there means raising it, or
    // the next heading will overlap the last row.
    y += 3 * 28 + 10;
    SectionHead(cr, Say("Bonusy", "Bonuses"), L, y);
    y += 32;
    struct Bonus {
        Colour c;
        const char* name;
        const char* what;
    };
    const Bonus bonuses[3] = {
        {Rgb(220, 40, 36), Say("Červený:", "Red:"), Say("bomby, které vybuchují řetězově", "bombs that go off in a chain")},
        {Rgb(50, 110, 230), Say("Modrý:", "Blue:"), Say("duch – rychlý, nedotknutelný, dotykem ochromí", "ghost – fast, untouchable, paralyses by touch")},
        {Rgb(50, 180, 60), Say("Zelený:", "Green:"), Say("smrtící dotyk", "a deadly touch")},
    };
    // The rows land at 462, 490 and 518. A fourth would fall at 546, on top of the hint fixed at
    // 548.
    for (const Bonus& b : bonuses) {
        Ball(cr, L + 12, y - 6, 11, b.c);
        Text(cr, b.name, L + 34, y, strong);
        Text(cr, b.what, L + 124, y, line);
        y += 28;
    }
    BackHint(cr, 548);
    SavePicture(PicHelp, c);
    FreeCanvas(c);
}

}  // namespace screens
