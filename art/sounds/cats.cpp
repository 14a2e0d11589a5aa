// cats.cpp -- the cats' attack, death and arrival.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Cats

// Cat scratches Sammy: a claw swipe, a spitting hiss and an angry yowl.
void CatAttack()
{
    Track out;
    // Swipe: a fast upward whoosh with three claw scratches in it.
    Add(out, Normalised(NoiseBand(0.11, 201, 1200, 6500, 2.2, 0.03, 0.05)), 0.0, 0.55);
    for (int s = 0; s < 3; ++s) Add(out, Normalised(NoiseBand(0.025, 210 + s, 4200 + 600 * s, 3000, 3, 0.001, 0.006)), 0.035 + 0.022 * s, 0.35);
    // Hiss: a spitting band of high noise with a rough flutter.
    {
        double dur = 0.32;
        Track h(Len(dur));
        Noise noise(220);
        Wander flick(221, 35);
        Svf f, g;
        for (size_t i = 0; i < h.size(); ++i) {
            double t = Time(i);
            double n = noise();
            f.Run(n, 4200, 1.1);
            g.Run(n, 2400, 3);
            h[i] = (f.band + 0.5 * g.band) * Gate(t, 0, dur, 0.012, 0.16) * (0.75 + 0.25 * flick());
        }
        Add(out, Normalised(h), 0.02, 0.42);
    }
    // Yowl: "waaow" with a wide angry vibrato and a growl.
    {
        double dur = 0.46;
        Wander wob(230, 14);
        Track y = Voice(dur, 231, 9000, [&](double t) {
            double u = t / dur;
            VoiceFrame fr;
            fr.f0 = (560 + 260 * std::sin(kPi * std::pow(u, 0.7))) * (1 + 0.05 * std::sin(2 * kPi * 11 * t) + 0.02 * wob());
            fr.amp = Gate(t, 0, dur, 0.04, 0.15) * (1 - 0.4 * Smooth((u - 0.3) / 0.7));
            fr.tilt = 0.85;
            fr.rough = 0.45;
            fr.breath = 0.22;
            fr.vowel = Path({kCatE, kCatA, kCatA, kCatO}, u);
            return fr;
        });
        Add(out, Normalised(y), 0.14, 1.0);
    }
    Finish(SfxCatAttack, out, 0.05);
}

// Cat dies (and the menu cursor moves): a short startled "miau" yelp that
// falls away. Kept soft and short, since the menus repeat it.
void CatDeath()
{
    double dur = 0.31;
    Wander wob(101, 16);
    Track v = Voice(dur, 102, 6500, [&](double t) {
        double u = t / dur;
        VoiceFrame fr;
        double up = 720 + 300 * Smooth(u / 0.14);
        fr.f0 = (u < 0.14 ? up : 1020 * std::pow(440.0 / 1020, Smooth((u - 0.14) / 0.86))) * (1 + 0.012 * wob());
        fr.amp = Gate(t, 0, dur, 0.016, 0.11) * (1 - 0.45 * Smooth((u - 0.2) / 0.8));
        fr.tilt = 1.45;
        fr.breath = 0.07;
        fr.vowel = Path({kCatI, kCatA, kCatO, kCatU}, u);
        return fr;
    });
    Finish(SfxCatDeath, v, 0.02);
}

// Cat climbs up from below: a rolled "mrr" that opens into a rising,
// questioning "ow?".
void CatSpawn()
{
    double dur = 0.72;
    Wander wob(301, 9);
    Track v = Voice(dur, 302, 8000, [&](double t) {
        double u = t / dur;
        VoiceFrame fr;
        double trill = 1 - 0.65 * (1 - Smooth((t - 0.2) / 0.1)) * (0.5 + 0.5 * std::sin(2 * kPi * 27 * t));
        double pitch = 360 + 40 * Smooth(t / 0.25) + 430 * Smooth((u - 0.45) / 0.55);
        fr.f0 = pitch * (1 + 0.01 * wob());
        double swell = 0.45 + 0.55 * Smooth((t - 0.2) / 0.18) - 0.25 * Smooth((u - 0.6) / 0.4);
        fr.amp = Gate(t, 0, dur, 0.05, 0.1) * trill * swell;
        fr.tilt = 1.2;
        fr.rough = 0.12 * (1 - Smooth((t - 0.2) / 0.1));
        fr.breath = 0.06;
        fr.vowel = Path({kCatM, kCatM, kCatU, kCatA, kCatE}, u);
        return fr;
    });
    Finish(SfxCatSpawn, v, 0.04);
}

}  // namespace sounds
