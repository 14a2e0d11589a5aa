// pieces.cpp -- the pieces the effects are built of (noise bands, thumps, wing flaps, caws, chimes, notes) and the finish of each.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

std::vector<std::vector<float>>* captured = nullptr;

// ---------------------------------------------------------------- pieces

// A short band of noise: swipes, clicks, puffs.
// The centre frequency sweeps from f1 to f2 over the length.
Track NoiseBand(double dur, uint64_t seed, double f1, double f2, double q, double attack, double decay)
{
    Track out(Len(dur));
    Noise noise(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        f.Run(noise(), f1 * std::pow(f2 / f1, t / dur), q);
        out[i] = f.band * Perc(t, attack, decay) * Gate(t, 0, dur, 0.0005, dur * 0.3);
    }
    return out;
}

// Pitched thump: a sine that drops fast, the body of punches and booms.
Track Thump(double dur, double fStart, double fEnd, double drop, double attack, double decay)
{
    Track out(Len(dur));
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double f = fEnd + (fStart - fEnd) * std::exp(-t / drop);
        out[i] = osc(f) * Perc(t, attack, decay) * Gate(t, 0, dur, 0.0005, dur * 0.3);
    }
    return out;
}

// Wing beat: a soft whoosh of low noise that swells and falls.
Track WingFlap(uint64_t seed, double size)
{
    double dur = 0.13 * size;
    Track out(Len(dur));
    Noise noise(seed);
    Svf f, g;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), u = t / dur;
        double n = noise();
        f.Run(n, 300 + 550 * std::sin(kPi * u), 1.4);
        g.Run(n, 2400, 2);
        double env = std::pow(std::sin(kPi * std::pow(u, 0.7)), 2);
        out[i] = env * (f.band + 0.12 * g.band);
    }
    return out;
}

// Feathers: a train of short soft noise puffs that slows and fades.
Track Flutter(double dur, uint64_t seed, double rate0, double rate1)
{
    Track out(Len(dur));
    Noise noise(seed);
    ArtRandom rnd(seed + 17);
    Svf f;
    double pos = 0, centre = 1200, level = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), u = t / dur;
        pos += Lerp(rate0, rate1, u) / kRate;
        if (pos >= 1) {
            pos -= 1;
            centre = rnd.Range(700, 1900);
            level = rnd.Range(0.55, 1.0);
        }
        double puff = std::pow(std::sin(kPi * pos), 3);
        f.Run(noise(), centre, 1.4);
        out[i] = f.band * puff * level * Gate(t, 0, dur, 0.02, dur * 0.6);
    }
    return out;
}

Track Caw(const CawShape& c)
{
    Wander jit(c.seed, 45), trem(c.seed + 1, 22);
    Track voice = Voice(c.dur, c.seed + 2, 6000, [&](double t) {
        double u = t / c.dur;
        VoiceFrame fr;
        fr.f0 = c.f0 * (1 + 0.1 * std::sin(kPi * std::min(1.0, u * 1.6))) * std::pow(c.fall, u) * (1 + c.jitter * jit());
        fr.amp = Gate(t, 0.006, c.dur, 0.018, c.dur * c.fade) * (1 - c.tremolo * 0.5 * (1 + trem()));
        fr.tilt = 0.9;
        fr.rough = Lerp(c.rough0, c.rough1, u);
        fr.breath = c.breath;
        fr.vowel = Blend(kCrowA, kCrowW, Smooth((u - 0.45) / 0.55));
        return fr;
    });
    Track out = Normalised(voice);
    Add(out, Normalised(NoiseBand(0.02, c.seed + 3, 2600, 1800, 1.5, 0.001, 0.005)), 0, 0.5);
    return out;
}

// A bell-like chime: a few slightly inharmonic partials, the high ones
// dying first. `beat` detunes a twin so the tone shimmers.
Track Chime(double freq, double dur, double decay, double beat)
{
    static const double ratio[] = {1.0, 2.0, 3.01, 4.17, 5.43};
    static const double level[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    Track out(Len(dur));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), s = 0;
        for (int p = 0; p < 5; ++p) {
            double f = freq * ratio[p];
            if (f > kNyquist * 0.85) continue;
            double d = decay / (1 + 0.8 * p);
            s += level[p] * std::exp(-t / d) * (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * (1 + beat) * t));
        }
        out[i] = s * Rise(t, 0, 0.0015) * Gate(t, 0, dur, 0.0, dur * 0.25);
    }
    return out;
}

// Toy-organ note for the game over tune: a mellow reed of a few harmonics
// that sags a little at the end, with optional late vibrato.
Track TuneNote(double freq, double dur, double decay, double vibrato, double sag)
{
    static const double level[] = {1.0, 0.42, 0.28, 0.1, 0.09, 0.04};
    Track out(Len(dur));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), u = t / dur;
        double vib = 1 + vibrato * Rise(t, 0.15, 0.5) * std::sin(2 * kPi * 5.2 * t);
        double f = freq * vib * Semitones(-sag * Smooth((u - 0.55) / 0.45));
        double s = 0;
        for (int k = 1; k <= 6; ++k) s += level[k - 1] * std::sin(k * phase);
        phase += 2 * kPi * f / kRate;
        out[i] = s * Gate(t, 0, dur, 0.025, std::min(0.12, dur * 0.3)) * (0.35 + 0.65 * std::exp(-t / decay));
    }
    return out;
}

// Bright square-ish note (odd harmonics) with a quick decay: the arpeggios.
Track BlipNote(double freq, double dur, double decay, double maxFreq)
{
    Track out(Len(dur));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), s = 0;
        for (int k = 1; k * freq < maxFreq; k += 2) s += std::sin(k * phase) / k * Smooth((maxFreq - k * freq) / 1500);
        phase += 2 * kPi * freq / kRate;
        out[i] = s * Perc(t, 0.003, decay) * Gate(t, 0, dur, 0.0, dur * 0.3);
    }
    return out;
}

// One bubble: a sine that rises in pitch as it dies, the sound of a
// bubble popping at the surface.
Track Bubble(double freq, double dur, double rise)
{
    Track out(Len(dur));
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i), u = t / dur;
        out[i] = osc(freq * (1 + rise * u * u)) * Perc(t, 0.003, dur * 0.35) * Gate(t, 0, dur, 0, dur * 0.3);
    }
    return out;
}

// Final touch for every sound: a gentle high-pass against any DC or
// sub-bass drift, then a smooth fade over the last `fade` seconds.
void Finish(int number, Track t, double fade)
{
    Svf hp;
    for (double& v : t) {
        hp.Run(v, 28, 0.7);
        v = hp.high;
    }
    size_t n = std::min(t.size(), Len(fade));
    for (size_t i = 0; i < n; ++i) {
        double x = double(i) / double(n);
        t[t.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * x);
    }
    if (captured) (*captured)[size_t(number)] = std::vector<float>(t.begin(), t.end());
    else SaveSound(number, std::vector<float>(t.begin(), t.end()));
}

}  // namespace sounds
