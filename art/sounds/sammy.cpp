// sammy.cpp -- Sammy hit.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Sammy

// Sammy is hurt (and the menu confirms): a punch thud and a short "oof".
void SammyHit()
{
    double dur = 0.3;
    Track out;
    Add(out, Normalised(Thump(0.16, 170, 55, 0.025, 0.002, 0.05)), 0.0, 0.75);
    Add(out, Normalised(NoiseBand(0.03, 1201, 1400, 500, 0.8, 0.0008, 0.008)), 0.0, 0.45);
    Wander wob(1202, 20);
    Track grunt = Voice(0.26, 1203, 5000, [&](double t) {
        double u = t / 0.26;
        VoiceFrame fr;
        fr.f0 = (185 - 60 * Smooth(u)) * (1 + 0.02 * wob());
        fr.amp = Gate(t, 0, 0.26, 0.02, 0.14);
        fr.tilt = 1.35;
        fr.rough = 0.25;
        fr.breath = 0.3;
        fr.vowel = Blend(kBoyO, kBoyU, Smooth(u * 1.3));
        return fr;
    });
    Add(out, Normalised(grunt), 0.02, 1.0);
    out.resize(Len(dur));
    Finish(SfxSammyHit, out, 0.04);
}

}  // namespace sounds
