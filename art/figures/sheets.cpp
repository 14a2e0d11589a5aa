// sheets.cpp -- the walking sheets: PicSammy, PicTeddy, PicGhost, PicCat, PicCrow and their dark twins.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// A player's sheet: the 7 frames of the walk in each of the 8 directions,
// `draw` adding the figure at a heading (radians) in a frame.
static Canvas PlayerSheet(const std::function<void(Scene&, double, int)>& draw)
{
    const int W = Picture(PicSammy).frameWidth, H = Picture(PicSammy).frameHeight;
    Canvas c = NewPictureCanvas(PicSammy);
    DrawSheet(c, W, H, 7, 8, [&](cairo_t* cr, int frame, int dir) {
        Scene s{MakeCamera(PlayerFigure.groundX, PlayerFigure.groundY, 24, 1.0), {}};
        draw(s, dir * 45 * Deg, frame);
        s.Render(cr);
    });
    return c;
}

// In the side views Sammy's head turns a little towards us, so that his
// face shows.
static double HeadTurn(double h) { return 22 * Deg * std::sin(h); }

// Sammy, and PicSammyDark made from the same sheet.
void MakeSammy()
{
    Canvas sammy = PlayerSheet([](Scene& s, double h, int f) {
        SammyPose p;
        p.heading = h;
        p.headTurn = HeadTurn(h);
        p.st = PlayerStride(f);
        AddSammy(s, {}, p);
    });
    SavePicture(PicSammy, sammy);
    MakeDark(sammy);
    SavePicture(PicSammyDark, sammy);
    FreeCanvas(sammy);
}

// Teddy, and PicTeddyDark made from the same sheet.
void MakeTeddy()
{
    Canvas teddy = PlayerSheet([](Scene& s, double h, int f) { AddTeddy(s, {}, h, PlayerStride(f)); });
    SavePicture(PicTeddy, teddy);
    MakeDark(teddy);
    SavePicture(PicTeddyDark, teddy);
    FreeCanvas(teddy);
}

// Sammy's ghost, walking above the ground.
void MakeGhost()
{
    const int W = Picture(PicSammy).frameWidth, H = Picture(PicSammy).frameHeight;
    Canvas ghost = PlayerSheet([](Scene& s, double h, int f) {
        SammyPose p;
        p.heading = h;
        p.headTurn = HeadTurn(h);
        p.st = PlayerStride(f);
        p.mood = Mood::Ghost;
        double ph = f == 6 ? 0 : p.st.phase;
        p.hover = 2.5 + 1.2 * std::sin(ph);
        p.st.bob = 0;
        AddSammy(s, {}, p);
    });
    // Pale blue-white all over, a light blue outline and a glowing rim.
    MapPixels(ghost, [](double& r, double& g, double& b) {
        double l = std::pow((0.3 * r + 0.59 * g + 0.11 * b) / 255.0, 0.6);
        r = 84 + (244 - 84) * l;
        g = 124 + (252 - 124) * l;
        b = 206 + (255 - 206) * l;
    });
    GlowRim(ghost, W, H, Rgb(200, 236, 255));
    SavePicture(PicGhost, ghost);
    FreeCanvas(ghost);
}

// An enemy's sheet: the 8 directions, each with the standing frame and the
// 7 of the walk, `draw` adding the figure at a heading in a frame; `scale`
// its size.
static Canvas EnemySheet(double scale, const std::function<void(Scene&, double, int)>& draw)
{
    const int S = 125;
    Canvas c = NewPictureCanvas(PicCat);
    DrawSheet(c, S, S, 8, 8, [&](cairo_t* cr, int dir, int frame) {
        Scene s{MakeCamera(EnemyFigure.groundX, EnemyFigure.groundY, 30, scale), {}};
        draw(s, dir * 45 * Deg, frame);
        s.Render(cr);
    });
    return c;
}

// The cat, and PicCatDark made from the same sheet.
void MakeCat()
{
    Canvas cat = EnemySheet(1.3, [](Scene& s, double h, int f) {
        CatPose p;
        p.heading = h;
        // Turned a little towards us in the side views, so the face shows.
        p.headTurn = 22 * Deg * std::sin(h);
        if (f > 0) {
            p.phase = 2 * Pi * (f - 1) / 7.0;
            p.amp = 1;
        }
        AddCat(s, {}, p);
    });
    SavePicture(PicCat, cat);
    MakeDark(cat);
    SavePicture(PicCatDark, cat);
    FreeCanvas(cat);
}

// The crow, and PicCrowDark made from the same sheet.
void MakeCrow()
{
    // The crow as big as the cat; it hops low, so that the raised wings
    // stay inside the frame.
    Canvas crow = EnemySheet(1.75, [](Scene& s, double h, int f) {
        CrowPose p;
        p.heading = h;
        if (f > 0) {
            double ph = 2 * Pi * (f - 1) / 7.0;
            double air = std::sin(ph);
            p.hop = 4 * std::max(0.0, air);
            p.crouch = std::max(0.0, -air);
            p.wings = std::max(0.0, air) * 1.1 + 0.15;
            p.flap = std::cos(ph * 2);
            p.tilt = -8 * Deg * air;
        }
        AddCrow(s, {}, p);
    });
    SavePicture(PicCrow, crow);
    MakeDark(crow);
    SavePicture(PicCrowDark, crow);
    FreeCanvas(crow);
}

}  // namespace figures
