// explosion.cpp -- a tile's explosion, PicExplosion: fireball, flash, smoke and embers.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// The explosion of one tile: 14 frames of 96 x 96, the tile at the
// manifest's ExplosionFrame (36, 33) and the blast centred on it

constexpr double ExCx = ExplosionFrame.left + TILE / 2.0, ExCy = ExplosionFrame.up + TILE / 2.0;

static std::vector<Lobe> MakeLobes(uint64_t seed, int count)
{
    ArtRandom rnd(seed);
    std::vector<Lobe> lobes;
    for (int i = 0; i < count; ++i)
        lobes.push_back({2 * Pi * (i + rnd.Range(-0.2, 0.2)) / count, rnd.Range(0.48, 0.62), rnd.Range(0.40, 0.52)});
    return lobes;
}

// The cloud's path at size `size` (its outer radius is about that).
void CloudPath(cairo_t* cr, const std::vector<Lobe>& lobes, double cx, double cy, double size, double squash)
{
    CirclePath(cr, cx, cy, size * 0.62);
    for (const Lobe& l : lobes)
        CirclePath(cr, cx + std::cos(l.angle) * l.dist * size, cy + std::sin(l.angle) * l.dist * size * squash,
                   l.radius * size);
}

struct Puff {
    double angle, dist, radius, rise, drift, life;   // life: the share of the smoke's time it lasts
};

// One explosion frame's look.
struct BlastStep {
    double fire;    // fireball size, 0 = none
    double heat;    // 1 = white hot, 0 = dull red
    double smoke;   // how far the smoke has gone: 0 = none yet, 1 = gone
    double rays;    // length of the flash rays, 0 = none
};

const BlastStep BlastSteps[14] = {
    {14, 1.00, 0.00, 28},   // flash
    {24, 1.00, 0.00, 38},
    {32, 1.00, 0.00, 24},
    {37, 0.95, 0.00, 0},
    {40, 0.85, 0.00, 0},   // peak
    {40, 0.70, 0.05, 0},
    {33, 0.52, 0.14, 0},
    {25, 0.38, 0.24, 0},
    {17, 0.24, 0.35, 0},
    {10, 0.12, 0.46, 0},
    {4, 0.05, 0.58, 0},
    {0, 0.00, 0.70, 0},
    {0, 0.00, 0.82, 0},
    {0, 0.00, 0.93, 0},
};

static void DrawFireball(cairo_t* cr, const std::vector<Lobe>& lobes, double size, double heat)
{
    if (size <= 0) return;
    double cy = ExCy - (1 - heat) * 4;   // the fire rises a little as it burns out
    const Colour outline = Rgb(92, 18, 8);
    Colour red = Mix(Rgb(150, 30, 16), Rgb(218, 44, 18), heat);
    Colour orange = Mix(Rgb(214, 82, 20), Rgb(252, 138, 24), heat);
    Colour yellow = Rgb(255, 222, 64);
    Colour white = Rgb(255, 252, 220);
    CloudPath(cr, lobes, ExCx, cy, size);
    OutlineFill(cr, red, outline, 1.6);
    CloudPath(cr, lobes, ExCx - size * 0.04, cy - size * 0.05, size * (0.60 + 0.18 * heat));
    SetColour(cr, orange);
    cairo_fill(cr);
    if (heat > 0.15) {
        CloudPath(cr, lobes, ExCx - size * 0.06, cy - size * 0.08, size * 0.62 * heat);
        SetColour(cr, yellow);
        cairo_fill(cr);
    }
    if (heat > 0.5) {
        CloudPath(cr, lobes, ExCx - size * 0.08, cy - size * 0.1, size * 0.38 * (heat - 0.3) / 0.7);
        SetColour(cr, white);
        cairo_fill(cr);
    }
}

// The burst of rays of the first frames.
static void DrawFlashRays(cairo_t* cr, double length, double core)
{
    if (length <= 0) return;
    StarPath(cr, ExCx, ExCy, length, core * 0.8, 12, 0.13);
    OutlineFill(cr, Rgb(255, 196, 40), Rgb(150, 50, 10), 1.3);
    StarPath(cr, ExCx, ExCy, length * 0.72, core * 0.6, 12, 0.13);
    SetColour(cr, Rgb(255, 246, 170));
    cairo_fill(cr);
}

// Smoke: grey puffs that roll outward, rise and shrink until they are wisps.
static void DrawSmoke(cairo_t* cr, const std::vector<Puff>& puffs, double t)
{
    if (t <= 0 || t >= 1) return;
    struct P {
        double x, y, r;
    };
    std::vector<P> at;
    for (const Puff& p : puffs) {
        double age = t / p.life;
        if (age >= 1) continue;
        double d = p.dist * (0.8 + 0.3 * t) * 40;
        double r = p.radius * 40 * std::pow(1.0 - age, 0.6) * (1 - 0.3 * t);
        if (r < 1.5) continue;
        at.push_back({ExCx + std::cos(p.angle) * d + p.drift * t * 6,
                      ExCy + std::sin(p.angle) * d * 0.85 - p.rise * t * 16 - 2, r});
    }
    // one outline and body for all puffs, so overlapping puffs read as one
    // cloud; then a lit top-left and a shaded underside on each puff
    Colour dark = Mix(Rgb(70, 60, 58), Rgb(96, 90, 90), t);
    Colour mid = Mix(Rgb(110, 98, 92), Rgb(150, 146, 146), t);
    Colour light = Mix(Rgb(160, 150, 142), Rgb(200, 198, 198), t);
    for (const P& p : at) CirclePath(cr, p.x, p.y, p.r);
    OutlineFill(cr, mid, Rgb(36, 30, 30), 1.4);
    for (const P& p : at) CirclePath(cr, p.x - p.r * 0.12, p.y - p.r * 0.14, p.r * 0.74);
    SetColour(cr, light);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    for (const P& p : at) CirclePath(cr, p.x, p.y, p.r);
    cairo_clip(cr);
    for (const P& p : at) CirclePath(cr, p.x + p.r * 0.35, p.y + p.r * 0.55, p.r * 0.6);
    SetColour(cr, Mix(mid, dark, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

struct Ember {
    double angle, speed, size, life;
};

// Hot bits flying out of the blast and cooling from yellow to red.
static void DrawEmbers(cairo_t* cr, const std::vector<Ember>& embers, int frame)
{
    if (frame < 3) return;
    double t = frame - 3;
    for (const Ember& e : embers) {
        if (t > e.life) continue;
        double d = 24 + e.speed * t;
        double x = ExCx + std::cos(e.angle) * d, y = ExCy + std::sin(e.angle) * d * 0.85 + 0.12 * t * t;
        double age = t / e.life;
        double r = e.size * (1 - 0.45 * age);
        Colour hot = Mix(Rgb(255, 236, 90), Rgb(230, 70, 20), age);
        CirclePath(cr, x, y, r);
        OutlineFill(cr, hot, Rgb(90, 20, 6), 0.8);
    }
}

void MakeExplosion()
{
    const int frames = 14, size = 96;
    std::vector<Lobe> lobes = MakeLobes(1201, 9);
    std::vector<Puff> puffs;
    {
        ArtRandom rnd(1202);
        // a ring of puffs round the edge and a few filling the middle
        for (int i = 0; i < 10; ++i)
            puffs.push_back({2 * Pi * (i + rnd.Range(-0.25, 0.25)) / 10, rnd.Range(0.55, 0.7), rnd.Range(0.32, 0.42),
                             rnd.Range(0.6, 1.2), rnd.Range(-1, 1), rnd.Range(0.62, 0.86)});
        for (int i = 0; i < 5; ++i)
            puffs.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 5, rnd.Range(0.12, 0.3), rnd.Range(0.36, 0.44),
                             rnd.Range(1.0, 1.4), rnd.Range(-0.5, 0.5), rnd.Range(0.8, 1.0)});
    }
    std::vector<Ember> embers;
    {
        ArtRandom rnd(1203);
        for (int i = 0; i < 14; ++i)
            embers.push_back({2 * Pi * (i + rnd.Range(0, 0.8)) / 14, rnd.Range(1.3, 1.9), rnd.Range(1.5, 2.4),
                              rnd.Range(4.5, 10.5)});
    }
    Canvas c = NewCanvas(frames * size, size);
    for (int f = 0; f < frames; ++f)
        InFrame(c, f * size, 0, size, size, [&](cairo_t* cr) {
            const BlastStep& s = BlastSteps[f];
            DrawFlashRays(cr, s.rays, s.fire);
            DrawSmoke(cr, puffs, s.smoke);
            DrawEmbers(cr, embers, f);   // under the fireball: they show once they fly out of it
            DrawFireball(cr, lobes, s.fire, s.heat);
        });
    SavePicture(PicExplosion, c);
    FreeCanvas(c);
}

}  // namespace effects
