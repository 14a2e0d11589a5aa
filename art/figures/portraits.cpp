// portraits.cpp -- the HUD portraits PicHudSammy, PicHudSammyBlood and PicHudTeddy.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Portraits

void GoldenFrame(cairo_t* cr, const FrameRing& ring, Colour bgTop, Colour bgBottom,
                 const std::function<void(cairo_t*)>& inside)
{
    const double cx = ring.cx, cy = ring.cy, R = ring.radius, side = ring.side;
    EllipsePath(cr, cx, cy, R + 1.0, R + 1.0);
    SetColour(cr, Ink);
    cairo_fill(cr);
    cairo_save(cr);
    EllipsePath(cr, cx, cy, R - 2.4, R - 2.4);
    cairo_clip(cr);
    FillVerticalGradient(cr, 0, 0, side, side, bgTop, bgBottom);
    inside(cr);
    cairo_restore(cr);
    // The ring: golden, lit from the top-left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 1.0, 0, 2 * Pi);
    SetLinearGradient(cr, 4, 4, side - 4, side - 4,
                      {{0, Opaque(1.0, 0.9, 0.55)}, {0.5, Opaque(0.85, 0.62, 0.22)}, {1, Opaque(0.55, 0.34, 0.1)}});
    cairo_set_line_width(cr, ring.width);
    cairo_stroke(cr);
    if (!ring.innerLine) return;
    cairo_arc(cr, cx, cy, R - 2.6, 0, 2 * Pi);
    SetColour(cr, Colour{Ink.r, Ink.g, Ink.b, 0.8});
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// The round frame of a portrait; `inside` draws what shows through it.
static void Portrait(PictureId id, Colour bgTop, Colour bgBottom, const std::function<void(cairo_t*)>& inside)
{
    Canvas c = NewPictureCanvas(id);
    // The ring ends 55 pixels in from the left, so that the countdown drawn
    // beside the health column (whose first digit lies under the portrait's
    // last columns) stays clear of it.
    const FrameRing ring = {28, 30, 26.0, 60, 3.0, true};
    GoldenFrame(c.cr, ring, bgTop, bgBottom, [&](cairo_t* cr) {
        // The busts are drawn for a ring of 28.2 round (30, 30).
        cairo_save(cr);
        cairo_translate(cr, ring.cx, ring.cy);
        cairo_scale(cr, ring.radius / 28.2, ring.radius / 28.2);
        cairo_translate(cr, -30, -30);
        inside(cr);
        cairo_restore(cr);
    });
    SavePicture(id, c);
    FreeCanvas(c);
}

static void SammyBust(cairo_t* cr, Mood mood)
{
    Scene s{MakeCamera(30, 114, 8, 1.5), {}};
    SammyPose p;
    p.heading = 197 * Deg;
    p.mood = mood;
    AddSammy(s, {}, p);
    s.Render(cr);
}

// Sammy smiling, on the HUD.
void MakeHudSammy()
{
    Portrait(PicHudSammy, SammySkyTop, SammySkyBottom, [](cairo_t* cr) { SammyBust(cr, Mood::Happy); });
}

// Teddy, on the HUD.
void MakeHudTeddy()
{
    Portrait(PicHudTeddy, Rgb(180, 230, 160), Rgb(90, 170, 100), [](cairo_t* cr) {
        Scene s{MakeCamera(30, 112, 8, 1.5), {}};
        AddTeddy(s, {}, 197 * Deg, Stride());
        s.Render(cr);
    });
}

// Sammy hurt, with a plaster and blood, on the HUD.
void MakeHudSammyBlood()
{
    Portrait(PicHudSammyBlood, SammySkyTop, SammySkyBottom, [](cairo_t* cr) {
        SammyBust(cr, Mood::Hurt);
        // A sticking plaster on the forehead, blood running down the cheek
        // and a few splashes.
        cairo_save(cr);
        cairo_translate(cr, 40.5, 25.5);
        cairo_rotate(cr, 0.55);
        RoundedRect(cr, -6, -2.2, 12, 4.4, 2.2);
        SetColour(cr, Ink);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke_preserve(cr);
        SetColour(cr, Rgb(236, 196, 150));
        cairo_fill(cr);
        cairo_rectangle(cr, -2, -2.2, 4, 4.4);
        SetColour(cr, Rgb(250, 236, 214));
        cairo_fill(cr);
        cairo_restore(cr);
        Colour blood = Rgb(190, 16, 24), bloodDark = Rgb(110, 6, 12);
        cairo_move_to(cr, 37.2, 28);
        cairo_curve_to(cr, 38.4, 31, 37, 34, 38, 38);
        cairo_curve_to(cr, 38.5, 40, 40.6, 40, 40.6, 37.6);
        cairo_curve_to(cr, 40.6, 34, 41.4, 31, 39.8, 27.5);
        cairo_close_path(cr);
        SetColour(cr, bloodDark);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke_preserve(cr);
        SetColour(cr, blood);
        cairo_fill(cr);
        ArtRandom rnd(9);
        for (int i = 0; i < 14; ++i) {
            double x = rnd.Range(8, 52), y = rnd.Range(45, 57), r = rnd.Range(0.8, 2.4);
            EllipsePath(cr, x, y, r, r * rnd.Range(0.7, 1.0));
            SetColour(cr, bloodDark);
            cairo_fill_preserve(cr);
            SetColour(cr, blood);
            cairo_set_line_width(cr, 0.01);
            cairo_fill(cr);
        }
        EllipsePath(cr, 17, 49, 4.5, 3.2);
        EllipsePath(cr, 43, 50, 3.5, 2.6);
        EllipsePath(cr, 12.5, 38, 1.3, 1.1);
        EllipsePath(cr, 44, 33, 1.0, 0.9);
        SetColour(cr, blood);
        cairo_fill(cr);
    });
}

}  // namespace figures
