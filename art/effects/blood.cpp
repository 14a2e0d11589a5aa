// blood.cpp -- the blood splat PicBlood that bursts out of a dying actor and settles.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

// Blood: a splat that bursts out of the dying actor and settles on the floor

constexpr double BloodCx = BloodFigure.groundX, BloodCy = BloodFigure.groundY;
constexpr double Squash = 0.78;   // the floor seen at a slight angle

struct Spike {
    double angle, length, width;
};
struct Drop {
    double angle, dist, size;
};

void MakeBlood()
{
    const int frames = 7, size = 100;
    // How far the splash has got in each frame, and how much it has settled.
    const double reach[frames] = {0.3, 0.58, 0.82, 0.95, 1.0, 1.0, 1.0};
    const double pool[frames] = {9, 13, 16, 18, 19, 19.8, 20.4};

    std::vector<Lobe> lobes;
    std::vector<Spike> spikes;
    std::vector<Drop> drops;
    {
        ArtRandom rnd(1302);
        for (int i = 0; i < 9; ++i)
            lobes.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 9, rnd.Range(0.4, 0.66), rnd.Range(0.3, 0.5)});
        for (int i = 0; i < 11; ++i)
            spikes.push_back({2 * Pi * (i + rnd.Range(-0.3, 0.3)) / 11, rnd.Range(24, 38), rnd.Range(2.2, 3.8)});
        for (int i = 0; i < 26; ++i)
            drops.push_back({2 * Pi * (i + rnd.Range(0, 1)) / 26, rnd.Range(20, 42), rnd.Range(0.9, 2.7)});
    }

    const Colour rim = Rgb(66, 0, 6);
    const Colour body = Rgb(156, 8, 18);
    const Colour bright = Rgb(206, 22, 30);
    const Colour gloss = Rgb(255, 196, 196);

    Canvas c = NewCanvas(frames * size, size);
    for (int f = 0; f < frames; ++f)
        InFrame(c, f * size, 0, size, size, [&](cairo_t* cr) {
            double k = reach[f];
            double settle = std::max(0.0, (f - 3) / 3.0);   // 0 while flying, 1 at the end
            auto px = [&](double a, double d) { return BloodCx + std::cos(a) * d; };
            auto py = [&](double a, double d) { return BloodCy + std::sin(a) * d * Squash; };
            // spikes and drops start at the pool's edge and fly out with it
            auto spikeLength = [&](const Spike& s) { return pool[f] + (s.length - 20) * k; };
            auto dropDistance = [&](const Drop& d) { return pool[f] * 0.8 + (d.dist - 16) * k; };

            // The splat's shape: the pool, the tapering spikes with a blob at
            // their tips, and the loose drops. Built as one path so one
            // outline goes round all of it.
            auto shape = [&](double grow) {
                double pr = pool[f] + grow;
                CloudPath(cr, lobes, BloodCx, BloodCy, pr, Squash);
                for (const Spike& s : spikes) {
                    double len = spikeLength(s);
                    double w = s.width * (1 - 0.25 * settle) + grow;
                    double nx = -std::sin(s.angle), ny = std::cos(s.angle) * Squash;
                    double bx = px(s.angle, pr * 0.5), by = py(s.angle, pr * 0.5);
                    double tx = px(s.angle, len), ty = py(s.angle, len);
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, bx + nx * w, by + ny * w);
                    cairo_line_to(cr, tx + nx * w * 0.35, ty + ny * w * 0.35);
                    cairo_line_to(cr, tx - nx * w * 0.35, ty - ny * w * 0.35);
                    cairo_line_to(cr, bx - nx * w, by - ny * w);
                    cairo_close_path(cr);
                    EllipsePath(cr, tx, ty, w * 0.75, w * 0.75 * Squash);
                }
                for (const Drop& d : drops) {
                    double dist = dropDistance(d);
                    double x = px(d.angle, dist), y = py(d.angle, dist);
                    double r = d.size * (1 + 0.2 * settle) + grow * 0.6;
                    if (f < 3) {
                        // still flying: a streak pointing back at the middle
                        double tail = (1 - k) * 10 + 2;
                        double bx = px(d.angle, dist - tail), by = py(d.angle, dist - tail);
                        double nx = -std::sin(d.angle) * r * 0.7, ny = std::cos(d.angle) * Squash * r * 0.7;
                        cairo_new_sub_path(cr);
                        cairo_move_to(cr, x + nx, y + ny);
                        cairo_line_to(cr, bx, by);
                        cairo_line_to(cr, x - nx, y - ny);
                        cairo_close_path(cr);
                    }
                    EllipsePath(cr, x, y, r, r * (f < 3 ? 1.0 : Squash));
                }
            };

            shape(0);
            OutlineFill(cr, body, rim, 1.1);

            // brighter, wetter middle
            CloudPath(cr, lobes, BloodCx - 1.2, BloodCy - 1.2, pool[f] * 0.72, Squash);
            SetColour(cr, bright);
            cairo_fill(cr);
            // glossy highlights: a curved streak along the pool's lit edge,
            // a dot beside it, and a spot on the bigger drops
            double pr = pool[f];
            cairo_save(cr);
            cairo_translate(cr, BloodCx - 1.2, BloodCy - 1.2);
            cairo_scale(cr, 1, Squash);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, pr * 0.5, Pi * 1.08, Pi * 1.42);
            cairo_restore(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, std::max(1.6, pr * 0.12));
            SetColour(cr, gloss);
            cairo_stroke(cr);
            CirclePath(cr, BloodCx + pr * 0.02, BloodCy - pr * 0.46, std::max(0.9, pr * 0.07));
            cairo_fill(cr);
            for (const Drop& d : drops) {
                if (d.size < 1.7 || f < 3 || d.dist < 24) continue;
                double dist = dropDistance(d);
                double r = d.size * (1 + 0.2 * settle);
                CirclePath(cr, px(d.angle, dist) - r * 0.35, py(d.angle, dist) - r * 0.35, r * 0.32);
                SetColour(cr, gloss);
                cairo_fill(cr);
            }
            for (const Spike& s : spikes) {
                if (f < 2) break;
                double len = spikeLength(s);
                double w = s.width * (1 - 0.25 * settle);
                CirclePath(cr, px(s.angle, len) - w * 0.25, py(s.angle, len) - w * 0.25, w * 0.22);
                SetColour(cr, Mix(gloss, bright, 0.3));
                cairo_fill(cr);
            }
        });
    SavePicture(PicBlood, c);
    FreeCanvas(c);
}

}  // namespace effects
