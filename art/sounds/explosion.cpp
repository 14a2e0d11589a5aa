// explosion.cpp -- the bomb's explosion and the game-over tune.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Bombs

// Bomb: a crack, a punchy falling thump, a burst of noise closing down and
// a long low rumble.
void Explosion()
{
    double dur = 1.1;
    Track out(Len(dur));
    Noise noise(701);
    Wander grumble(702, 7), grumble2(703, 3);
    Svf body, roar, rumble, rumble2;
    Osc thump;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double n = noise();
        double crack = n * Perc(t, 0.0008, 0.012);
        body.Run(n, 180 + 5200 * std::exp(-t / 0.09), 0.8);
        double burst = body.low * Perc(t, 0.002, 0.16);
        roar.Run(n, 260 + 300 * std::exp(-t / 0.2), 1.2);
        double mid = roar.band * Perc(t - 0.01, 0.02, 0.24) * (0.75 + 0.25 * grumble());
        double f = 38 + 90 * std::exp(-t / 0.06);
        double boom = thump(f) * Perc(t, 0.003, 0.22);
        rumble.Run(n, 110, 0.9);
        rumble2.Run(rumble.low, 70, 0.7);
        double tail = rumble2.low * 18 * Perc(t - 0.04, 0.08, 0.38) * (0.7 + 0.3 * grumble()) * (0.85 + 0.15 * grumble2());
        out[i] = 0.45 * crack + 1.1 * burst + 0.9 * boom + 0.8 * tail + 0.7 * mid;
    }
    // A little saturation for punch.
    for (double& v : out) v = std::tanh(1.6 * v) / 1.6;
    for (size_t i = 0; i < out.size(); ++i) out[i] *= Gate(Time(i), 0, dur, 0.0005, 0.3);
    Finish(SfxExplosion, out, 0.05);
}

// ---------------------------------------------------------------- game over

// Game over: a sad little descending tune, G Eb D... and a long drooping C.
void GameOver()
{
    Track out;
    const double g4 = 392.0, eb4 = 311.13, d4 = 293.66, c4 = 261.63;
    Add(out, Normalised(TuneNote(g4, 0.44, 0.3, 0, 0.15)), 0.0, 0.9);
    Add(out, Normalised(TuneNote(eb4, 0.44, 0.3, 0, 0.15)), 0.4, 0.85);
    Add(out, Normalised(TuneNote(d4, 0.44, 0.3, 0, 0.15)), 0.8, 0.82);
    Add(out, Normalised(TuneNote(c4, 1.2, 0.45, 0.018, 0.5)), 1.2, 0.82);
    Add(out, Normalised(TuneNote(c4 / 2, 1.2, 0.45, 0.0, 0.5)), 1.2, 0.3);
    Finish(SfxGameOver, out, 0.2);
}

}  // namespace sounds
