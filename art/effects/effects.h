// effects.h -- what the effects share: bonuses, bars, bombs, explosions,
// blood and paralysis are drawn keyed, with bold dark outlines, lit from the
// top-left like the figures.
#pragma once

#include "kit/asset.h"
#include "kit/paint.h"
#include "families.h"

#include <cstdint>
#include <vector>

namespace effects {

constexpr double Pi = 3.14159265358979323846;
constexpr int Tile = TILE;

// Runs `draw` for one frame of a sheet: the origin moved to the frame's
// top-left corner and everything clipped to the frame.
template <class F>
void InFrame(Canvas& c, int x, int y, int w, int h, F draw)
{
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, w, h);
    cairo_clip(c.cr);
    cairo_translate(c.cr, x, y);
    draw(c.cr);
    cairo_restore(c.cr);
}

// shapes.cpp: outlined fills, circles, stars, twinkles and lit circles
void OutlineFill(cairo_t* cr, Colour fill, Colour rim, double rimWidth);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void Twinkle(cairo_t* cr, double cx, double cy, double size, Colour col);
void FillLitCircle(cairo_t* cr, double cx, double cy, double r, Colour light, Colour mid, Colour dark);

// bonuses.cpp: the bonuses and their shadow

struct BonusLook {
    Colour base;     // the orb's colour
    Colour dark;     // its outline and symbol rim
};

const BonusLook BonusLooks[3] = {
    {Rgb(222, 44, 36), Rgb(74, 10, 8)},     // red: bomb trail
    {Rgb(54, 116, 232), Rgb(12, 26, 82)},   // blue: ghost
    {Rgb(20, 168, 92), Rgb(4, 50, 26)},     // green: deadly touch
};
void MakeBonuses();
void MakeBonusShadow();

// bars.cpp: the status bars over a player's head
void MakeBarBack();
void MakeBars();

// bomb.cpp: the bomb of the bomb trail
void MakeBomb();

// explosion.cpp: a tile's explosion

// A lumpy cloud: a middle ball and a ring of lobes, fixed for the whole
// animation so the fireball and the smoke keep their shape as they change.
struct Lobe {
    double angle, dist, radius;
};
void CloudPath(cairo_t* cr, const std::vector<Lobe>& lobes, double cx, double cy, double size, double squash = 1.0);
void MakeExplosion();

// blood.cpp: the blood splat
void MakeBlood();

// paralysed.cpp: the stars of a paralysed player
void MakeParalysed();

}  // namespace effects
