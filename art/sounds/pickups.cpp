// pickups.cpp -- the bonuses picked up: the penny, blue, red and green.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Pickups

// The penny: a two-step coin "pling" with sparkles, ringing away.
void PennyFade()
{
    double dur = 1.0;
    Track out;
    Add(out, Normalised(Chime(987.77, dur, 0.22, 0.002)), 0.0, 0.55);
    Add(out, Normalised(Chime(1318.5, dur - 0.075, 0.4, 0.0025)), 0.075, 0.8);
    ArtRandom rnd(801);
    for (int i = 0; i < 16; ++i) {
        double at = 0.06 + 0.75 * std::pow(rnd.Unit(), 1.3);
        double f = rnd.Range(2800, 6200);
        Add(out, Normalised(Bubble(f, 0.06, 0.02)), at, 0.16 * (1 - 0.8 * at / dur));
    }
    out.resize(Len(dur));
    Finish(SfxPennyFade, out, 0.25);
}

// Blue bonus (ghost): an eerie rising "whooo" of detuned voices with a
// cold shimmer above it.
void PickupBlue()
{
    double dur = 0.9;
    Track out(Len(dur));
    Osc v1, v2, v3, v4, s1, s2, s3;
    Noise noise(901);
    Svf breath;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), u = t / dur;
        double vib = 1 + 0.025 * Rise(t, 0.1, 0.6) * std::sin(2 * kPi * 5.5 * t);
        double f = 230 * std::pow(2.6, Smooth(u * 1.1)) * vib;
        double hollow = v1(f) + 0.8 * v2(f * 1.007) + 0.8 * v3(f * 0.993) + 0.22 * v4(f * 2.003);
        breath.Run(noise(), 2 * f, 5);
        double shimmer = (s1(f * 5.02) * (0.5 + 0.5 * std::sin(2 * kPi * 11 * t)) +
                          s2(f * 6.51) * (0.5 + 0.5 * std::sin(2 * kPi * 13.5 * t + 1)) +
                          s3(f * 8.03) * (0.5 + 0.5 * std::sin(2 * kPi * 9 * t + 2))) * Rise(t, 0.1, 0.5);
        out[i] = (hollow * 0.35 + 0.5 * breath.band + 0.07 * shimmer) * Gate(t, 0, dur, 0.16, 0.35);
    }
    Finish(SfxPickupBlue, out, 0.05);
}

// Red bonus (bombs): a lit fuse fizzing and crackling, and a bright rising
// arpeggio C E G C.
void PickupRed()
{
    double dur = 0.8;
    Track fuse(Len(dur));
    Noise noise(1001);
    ArtRandom pops(1002);
    Wander flick(1003, 40);
    Svf hiss, pop;
    double popLeft = 0, popLevel = 0;
    for (size_t i = 0; i < fuse.size(); ++i) {
        double t = Time(i);
        double n = noise();
        hiss.Run(n, 5200, 0.9);
        if (popLeft <= 0 && pops.Unit() < 60.0 / kRate) {
            popLeft = pops.Range(0.001, 0.003) * kRate;
            popLevel = pops.Range(0.6, 1.6);
        }
        double crackle = 0;
        if (popLeft > 0) {
            crackle = n * popLevel;
            popLeft -= 1;
        }
        pop.Run(crackle, 3500, 1.5);
        fuse[i] = (hiss.band * (0.7 + 0.3 * flick()) + 1.2 * pop.band) * Gate(t, 0, dur, 0.01, 0.45);
    }
    Track out;
    Add(out, Normalised(fuse), 0, 0.3);
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        Add(out, Normalised(BlipNote(notes[k], last ? 0.4 : 0.12, last ? 0.14 : 0.06, 7000)), 0.03 + 0.085 * k, last ? 0.75 : 0.65);
    }
    out.resize(Len(dur));
    Finish(SfxPickupRed, out, 0.1);
}

// Green bonus (deadly touch): a poisonous gurgle, bubbles climbing a sour
// diminished arpeggio over a low bubbling swamp.
void PickupGreen()
{
    double dur = 0.82;
    Track out;
    ArtRandom rnd(1101);
    // Swamp: low bubbles popping at random.
    for (int i = 0; i < 26; ++i) {
        double at = rnd.Range(0.0, 0.62);
        Add(out, Normalised(Bubble(rnd.Range(140, 320), rnd.Range(0.04, 0.08), rnd.Range(0.6, 1.2))), at, rnd.Range(0.2, 0.35));
    }
    // Wobbling murk under it.
    {
        Track m(Len(dur));
        Noise noise(1102);
        Svf f;
        for (size_t i = 0; i < m.size(); ++i) {
            double t = Time(i);
            f.Run(noise(), 320 + 220 * std::sin(2 * kPi * 7 * t), 5);
            m[i] = f.band * Gate(t, 0, dur, 0.05, 0.3);
        }
        Add(out, Normalised(m), 0, 0.18);
    }
    // The arpeggio: E G Bb C# E, each note a little cluster of bubbles.
    const double notes[] = {329.63, 392.0, 466.16, 554.37, 659.26};
    for (int k = 0; k < 5; ++k) {
        double at = 0.02 + 0.1 * k;
        double gain = 0.75 + 0.05 * k;
        Add(out, Normalised(Bubble(notes[k], 0.07, 0.9)), at, gain);
        Add(out, Normalised(Bubble(notes[k] * 1.5, 0.05, 0.7)), at + 0.025, gain * 0.45);
        Add(out, Normalised(Bubble(notes[k] * 0.75, 0.06, 1.0)), at + 0.05, gain * 0.4);
    }
    out.resize(Len(dur));
    Finish(SfxPickupGreen, out, 0.12);
}

}  // namespace sounds
