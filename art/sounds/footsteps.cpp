// footsteps.cpp -- footsteps on the garden's sand and the attic's planks.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Footsteps

void MakeSandStep(int number, const SandStep& p)
{
    Track out(Len(p.len));
    ArtRandom rnd(p.seed);
    // A separate seed keeps the steady noise independent of how many draws the grains take from
    // rnd.
    Noise noise(p.seed + 1);
    Svf lp, hp, soft;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // Perc is zero before its start, so the toe adds nothing until toeAt.
        double env = Perc(t, 0.004, 0.018) + p.toe * Perc(t - p.toeAt, 0.006, 0.022);
        double grain = 0;
        // The chance is per sample, so the density follows the envelope: 1900 grains at env 1
        // means about 1900 impulses a second.
        if (rnd.Unit() < p.grains * env / kRate) grain = rnd.Range(0.3, 1.0) * (rnd.Unit() < 0.5 ? -1 : 1);
        double n = noise();
        // The filter takes raw noise on every sample and is shaped only at the output, where its
        // envelope covers the heel alone.
        soft.Run(n, p.thumpHz, 1.0);
        double x = 4 * grain + 0.35 * n * env;
        lp.Run(x, p.bright, 0.75);
        hp.Run(lp.low, 160, 0.7);
        out[i] = (hp.high + 1.4 * soft.low * Perc(t, 0.003, 0.025)) * Gate(t, 0, p.len, 0.002, p.len * 0.35);
    }
    Finish(number, out, 0.01);
}

void MakeWoodStep(int number, const WoodStep& p)
{
    Track out(Len(p.len));
    Noise noise(p.seed);
    ArtRandom rnd(p.seed + 1);
    Svf click[2], creakBand, creakBand2;
    double creakPos = 0;
    // One draw per step puts the toe knock 4.8 to 11.2 percent above the heel: 245 Hz becomes
    // about 257 to 273.
    const double detune = rnd.Range(0.97, 1.03);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double s = 0;
        // The knock(s): decaying board modes, each with a soft onset.
        for (int hit = 0; hit < (p.toeAt > 0 ? 2 : 1); ++hit) {
            double th = t - (hit ? p.toeAt : 0);
            if (th <= 0) continue;
            double g = hit ? 0.45 : 1.0, f = p.f0 * (hit ? detune * 1.08 : 1.0);
            double on = Rise(th, 0, 0.0012);
            s += g * on * (0.25 * std::sin(2 * kPi * f * 0.5 * th) * std::exp(-th / (p.decay * 1.2)) +
                           0.7 * std::sin(2 * kPi * f * th) * std::exp(-th / p.decay) +
                           1.3 * std::sin(2 * kPi * f * p.r2 * th) * std::exp(-th / (p.decay * 0.7)) +
                           1.0 * std::sin(2 * kPi * f * p.r3 * th) * std::exp(-th / (p.decay * 0.4)) +
                           0.5 * std::sin(2 * kPi * f * p.r3 * 1.9 * th) * std::exp(-th / 0.005));
            // Each knock has its own filter, so the heel's ringing never leaks into the toe.
            click[hit].Run(noise() * Perc(th, 0.0005, 0.0025) * g, 3000, 0.7);
            s += 2.5 * click[hit].low;
        }
        // Creak: a fast train of stick-slip pulses through a woody band.
        double creakEnv = Gate(t, p.creakAt, p.creakAt + 0.07, 0.015, 0.04);
        double pulse = 0;
        if (creakEnv > 0) {
            // The phase gains one per pulse, and 170 Hz wavers between 127.5 and 212.5.
            creakPos += p.creakHz * (1 + 0.25 * std::sin(2 * kPi * 14 * (t - p.creakAt))) / kRate;
            if (creakPos >= 1) {
                creakPos -= 1;
                pulse = rnd.Range(0.6, 1.0);
            }
        }
        // Both bands also run on zero input, so they ring on between pulses.
        creakBand.Run(pulse, 1150, 7);
        creakBand2.Run(pulse, 2300, 6);
        s += p.creak * 9 * creakEnv * (creakBand.band + 0.5 * creakBand2.band);
        // A zero fade-in is fine: Rise returns before it would divide by zero.
        out[i] = s * Gate(t, 0, p.len, 0.0, p.len * 0.3);
    }
    Finish(number, out, 0.01);
}

}  // namespace sounds
