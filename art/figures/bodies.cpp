// bodies.cpp -- the bodies left behind, PicPlayerBody and PicEnemyBody, in their pools of blood.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// A splash of blood on the ground: a few overlapping ellipses.
static void DrawBloodPool(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed)
{
    ArtRandom rnd(seed);
    std::vector<std::array<double, 4>> blobs;
    blobs.push_back({cx, cy, rx, ry});
    for (int i = 0; i < 7; ++i) {
        double a = rnd.Range(0, 2 * Pi), d = rnd.Range(0.45, 0.95);
        double r = rnd.Range(0.25, 0.45);
        blobs.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, rx * r, ry * r * 1.1});
    }
    for (int i = 0; i < 5; ++i) {
        double a = rnd.Range(0, 2 * Pi), d = rnd.Range(1.15, 1.45), r = rnd.Range(1.2, 2.0);
        blobs.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, r, r * 0.85});
    }
    for (auto& b : blobs) EllipsePath(cr, b[0], b[1], b[2], b[3]);
    SetColour(cr, Rgb(70, 8, 10));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, Rgb(168, 18, 24));
    cairo_fill(cr);
    for (auto& b : blobs) EllipsePath(cr, b[0] + b[2] * 0.15, b[1] + b[3] * 0.2, b[2] * 0.8, b[3] * 0.7);
    SetColour(cr, Rgb(128, 10, 16));
    cairo_fill(cr);
    EllipsePath(cr, cx - rx * 0.35, cy - ry * 0.35, rx * 0.18, ry * 0.12);
    SetColour(cr, Rgb(240, 120, 120, 0.8));
    cairo_fill(cr);
}

// A player lying on his back, arms spread, the cap knocked off nearby.
void MakePlayerBody()
{
    Canvas c = NewPictureCanvas(PicPlayerBody);
    cairo_t* cr = c.cr;
    const double gx = PlayerBodyFigure.groundX, gy = PlayerBodyFigure.groundY;
    DrawBloodPool(cr, gx + 1, gy - 1, 12, 8.5, 71);
    Scene s{MakeCamera(gx, gy, 62, 0.66), {}};
    SammyPose p;
    p.heading = 225 * Deg;
    p.lying = true;
    p.lie = Pitch(90 * Deg);
    p.mood = Mood::Dead;
    p.cap = false;
    AddSammy(s, {0, 0, 7}, p);
    // The cap on the ground.
    Rig cr0{{-26, -20, 0}, Heading(70 * Deg), {}};
    Blob dome = B(MakeEll(cr0, {0, 0, 0.5}, 6.5, 6.5, 5.5), CapRed);
    Blob brim = B(MakeEll(cr0, {0, 7.5, 0.3}, 6.2, 5.0, 1.0), Shade(CapRed, 0.86));
    s.AddBlob(brim, -100);
    s.AddBlob(dome, -99);
    s.Render(cr);
    SavePicture(PicPlayerBody, c);
    FreeCanvas(c);
}

// A dead cat on its side, one per direction.
void MakeEnemyBody()
{
    const int S = Picture(PicEnemyBody).frameWidth;
    Canvas c = NewPictureCanvas(PicEnemyBody);
    DrawSheet(c, S, S, 8, 1, [&](cairo_t* cr, int dir, int) {
        const double gx = EnemyBodyFigure.groundX, gy = EnemyBodyFigure.groundY;
        DrawBloodPool(cr, gx, gy, 15, 8.5, 100 + dir);
        Scene s{MakeCamera(gx, gy, 60, 0.8), {}};
        CatPose p;
        p.heading = dir * 45 * Deg;
        p.dead = true;
        AddCat(s, {0, 0, 7.5}, p);
        s.Render(cr);
    });
    SavePicture(PicEnemyBody, c);
    FreeCanvas(c);
}

}  // namespace figures
