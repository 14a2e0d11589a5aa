// sounds.cpp -- the 22 sound effects: cats, crows, Sammy, bombs, bonuses,
// footsteps and the menu, all synthesised here from oscillators, noise,
// filters and formant voices.
#include "kit/asset.h"
#include "kit/paint.h"
#include "families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = double(SoundRate);
constexpr double kNyquist = kRate / 2;

using Track = std::vector<double>;

size_t Len(double seconds) { return size_t(std::lround(std::max(0.0, seconds) * kRate)); }
double Time(size_t i) { return double(i) / kRate; }
double Smooth(double x)
{
    x = Clamp01(x);
    return x * x * (3 - 2 * x);
}
double Semitones(double s) { return std::pow(2.0, s / 12.0); }

// Raised-cosine rise from 0 at time a to 1 at time b.
double Rise(double t, double a, double b)
{
    if (t <= a) return 0;
    if (t >= b) return 1;
    return 0.5 - 0.5 * std::cos(kPi * (t - a) / (b - a));
}

// 1 inside [start, end] with raised-cosine edges of the given lengths.
double Gate(double t, double start, double end, double in, double out)
{
    return Rise(t, start, start + in) * (1 - Rise(t, end - out, end));
}

// Percussive envelope: a smooth attack, then an exponential decay.
double Perc(double t, double attack, double decay)
{
    if (t <= 0) return 0;
    if (t < attack) {
        double s = std::sin(0.5 * kPi * t / attack);
        return s * s;
    }
    return std::exp(-(t - attack) / decay);
}

// Adds `src` into `dst` from `at` seconds on, growing `dst` when needed.
void Add(Track& dst, const Track& src, double at, double gain = 1.0)
{
    size_t off = Len(at);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// Scales a piece to peak 1, so pieces can be mixed with plain gains.
Track Normalised(Track t)
{
    double peak = 0;
    for (double v : t) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (double& v : t) v /= peak;
    return t;
}

// Topology-preserving state-variable filter: stays calm while its cutoff
// moves every sample, which the sweeps and formants rely on.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;  // band is scaled to unit gain at the centre
    void Run(double x, double freq, double q)
    {
        freq = std::clamp(freq, 10.0, kNyquist * 0.92);
        double g = std::tan(kPi * freq / kRate), k = 1 / q;
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = k * v1;
        high = x - k * v1 - v2;
    }
};

// White noise from our own generator, so every run gives the same bytes.
struct Noise {
    ArtRandom rnd;
    explicit Noise(uint64_t seed) : rnd(seed) {}
    double operator()() { return rnd.Range(-1, 1); }
};

// Smooth random wander in -1..1: new random targets `hz` times a second,
// joined by cosine curves. Used for pitch jitter, flicker and rumble.
struct Wander {
    ArtRandom rnd;
    double step, pos = 1, a = 0, b;
    Wander(uint64_t seed, double hz) : rnd(seed), step(hz / kRate), b(rnd.Range(-1, 1)) {}
    double operator()()
    {
        pos += step;
        if (pos >= 1) {
            pos -= 1;
            a = b;
            b = rnd.Range(-1, 1);
        }
        return a + (b - a) * (0.5 - 0.5 * std::cos(kPi * pos));
    }
};

// Sine oscillator whose frequency may change every sample.
struct Osc {
    double phase = 0;
    double operator()(double freq)
    {
        double v = std::sin(phase);
        phase += 2 * kPi * freq / kRate;
        if (phase > 2 * kPi) phase -= 2 * kPi;
        return v;
    }
};

// ---------------------------------------------------------------- voices

// One resonance of the mouth: centre, bandwidth (Hz) and level.
struct Formant {
    double f = 500, bw = 100, gain = 0;
};
using Vowel = std::array<Formant, 3>;

Vowel Blend(const Vowel& a, const Vowel& b, double t)
{
    Vowel v;
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {Lerp(a[i].f, b[i].f, t), Lerp(a[i].bw, b[i].bw, t), Lerp(a[i].gain, b[i].gain, t)};
    return v;
}

// Walks through a list of vowels as u goes from 0 to 1.
Vowel Path(const std::vector<Vowel>& vs, double u)
{
    double x = Clamp01(u) * double(vs.size() - 1);
    size_t i = std::min(vs.size() - 2, size_t(x));
    return Blend(vs[i], vs[i + 1], Smooth(x - double(i)));
}

// Cat mouth shapes, a little higher than a person's (a smaller head).
const Vowel kCatI = {{{380, 110, 1.0}, {2600, 220, 0.55}, {3600, 320, 0.3}}};
const Vowel kCatE = {{{600, 120, 1.0}, {2100, 200, 0.55}, {3100, 320, 0.3}}};
const Vowel kCatA = {{{980, 160, 1.0}, {1650, 200, 0.7}, {3000, 320, 0.3}}};
const Vowel kCatO = {{{640, 130, 1.0}, {1050, 160, 0.55}, {2800, 320, 0.2}}};
const Vowel kCatU = {{{420, 120, 1.0}, {860, 160, 0.4}, {2700, 320, 0.12}}};
const Vowel kCatM = {{{300, 90, 1.0}, {1150, 260, 0.12}, {2500, 400, 0.04}}};
// Crow throat: broad, nasal and harsh; it closes towards "w" at the end.
const Vowel kCrowA = {{{1250, 380, 1.0}, {1950, 480, 0.85}, {3300, 600, 0.45}}};
const Vowel kCrowW = {{{750, 300, 1.0}, {1250, 380, 0.5}, {2900, 600, 0.2}}};
// Sammy's "oof".
const Vowel kBoyO = {{{560, 110, 1.0}, {950, 130, 0.5}, {2500, 250, 0.12}}};
const Vowel kBoyU = {{{360, 100, 1.0}, {760, 120, 0.3}, {2300, 250, 0.06}}};

// What a voice does at one instant.
struct VoiceFrame {
    double f0 = 200;    // pitch, Hz
    double amp = 1;     // level
    double tilt = 1.2;  // source roll-off: higher is duller
    double rough = 0;   // subharmonic growl, 0..1
    double breath = 0;  // noise through the same formants, 0..1
    Vowel vowel = kCatA;
};

// Formant voice by additive synthesis: every harmonic of the pitch gets the
// summed response of the formants at its frequency. No aliasing, and the
// mouth can move smoothly every sample. `frame` is asked once per sample.
Track Voice(double dur, uint64_t seed, double maxFreq, const std::function<VoiceFrame(double)>& frame)
{
    Track out(Len(dur));
    Noise noise(seed);
    Svf breathFilter[3];
    double phase = 0;
    double cut = std::min(maxFreq, kNyquist * 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        VoiceFrame fr = frame(Time(i));
        double sum = 0, power = 1e-9;
        for (int k = 1;; ++k) {
            double f = k * fr.f0;
            if (f >= cut) break;
            double resp = 0.015;
            for (const Formant& fm : fr.vowel) {
                double d = (f - fm.f) / (0.5 * fm.bw);
                resp += fm.gain / (1 + d * d);
            }
            double edge = Smooth((cut - f) / (0.15 * cut));
            double a = resp * edge / std::pow(double(k), fr.tilt - 1.0);
            // Spread phases (Schroeder) keep the waveform free of tall spikes.
            sum += std::sin(k * phase + kPi * k * (k - 1) / 20.0) * a;
            power += a * a;
        }
        // Level by the harmonics' total power, so a harmonic sliding across
        // a formant does not make the voice jump in loudness.
        sum /= std::sqrt(power);
        // Growl: modulation at half the pitch puts rough subharmonics in.
        if (fr.rough > 0) sum *= 1 - 0.5 * fr.rough + 0.5 * fr.rough * std::sin(0.5 * phase + 0.7);
        double air = 0;
        if (fr.breath > 0) {
            double n = noise();
            for (int b = 0; b < 3; ++b) {
                breathFilter[b].Run(n, fr.vowel[b].f, fr.vowel[b].f / std::max(60.0, fr.vowel[b].bw));
                air += breathFilter[b].band * fr.vowel[b].gain;
            }
        }
        out[i] = fr.amp * (sum * (1 - 0.5 * fr.breath) + 4.0 * air * fr.breath);
        phase += 2 * kPi * fr.f0 / kRate;
        if (phase > 4 * kPi) phase -= 4 * kPi;  // keep the half-pitch growl continuous
    }
    return out;
}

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

// Crow caw: a noisy "k" onset, then a rough nasal "aaa" whose throat
// closes towards "w". The pitch arches and then drops by `fall`.
struct CawShape {
    double dur = 0.26;
    double f0 = 560;
    double fall = 0.8;       // pitch at the end relative to the start
    double rough0 = 0.55, rough1 = 0.7;
    double jitter = 0.035;   // random pitch wobble
    double tremolo = 0;      // uneven level flutter (a strangled throat)
    double breath = 0.3;
    double fade = 0.35;      // share of the call spent dying away
    uint64_t seed = 1;
};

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

// While the films take the effects for their soundtracks, finished sounds
// land here instead of in the game folder.
std::vector<std::vector<float>>* captured = nullptr;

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

// ---------------------------------------------------------------- cats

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

// ---------------------------------------------------------------- crows

// Crow pecks Sammy: a sharp beak thwack and a short harsh caw.
void CrowAttack()
{
    Track out;
    Add(out, Normalised(NoiseBand(0.012, 401, 3500, 2500, 1.2, 0.0006, 0.002)), 0.0, 0.8);
    Add(out, Normalised(Thump(0.07, 1100, 520, 0.01, 0.0008, 0.012)), 0.0, 0.6);
    Add(out, Normalised(Thump(0.09, 240, 120, 0.02, 0.002, 0.025)), 0.0, 0.3);
    CawShape c;
    c.dur = 0.25;
    c.f0 = 620;
    c.fall = 0.82;
    c.rough0 = 0.7;
    c.rough1 = 0.85;
    c.breath = 0.35;
    c.seed = 410;
    Add(out, Caw(c), 0.035, 1.0);
    Finish(SfxCrowAttack, out, 0.04);
}

// Crow dies: a strangled caw that sinks and chokes, and feathers fluttering.
void CrowDeath()
{
    Track out;
    CawShape c;
    c.dur = 0.58;
    c.f0 = 640;
    c.fall = 0.38;
    c.rough0 = 0.4;
    c.rough1 = 1.0;
    c.jitter = 0.08;
    c.tremolo = 0.55;
    c.breath = 0.3;
    c.fade = 0.2;
    c.seed = 500;
    Add(out, Caw(c), 0.0, 1.0);
    Add(out, Normalised(Flutter(0.6, 520, 19, 9)), 0.3, 0.45);
    Add(out, Normalised(WingFlap(530, 1.0)), 0.28, 0.3);
    Finish(SfxCrowDeath, out, 0.08);
}

// Crow lands: wing beats and a "caw-caw".
void CrowSpawn()
{
    Track out;
    const double flaps[] = {0.0, 0.15, 0.3, 0.47, 0.68};
    for (int i = 0; i < 5; ++i) Add(out, Normalised(WingFlap(600 + i, 1.0 - 0.08 * i)), flaps[i], 0.34 - 0.04 * i);
    CawShape a;
    a.dur = 0.24;
    a.f0 = 560;
    a.fall = 0.85;
    a.seed = 610;
    Add(out, Caw(a), 0.2, 1.0);
    CawShape b = a;
    b.dur = 0.3;
    b.f0 = 530;
    b.fall = 0.75;
    b.seed = 620;
    Add(out, Caw(b), 0.55, 0.95);
    Finish(SfxCrowSpawn, out, 0.05);
}

// ---------------------------------------------------------------- bombs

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

// ---------------------------------------------------------------- pickups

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

// ---------------------------------------------------------------- Sammy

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

// ---------------------------------------------------------------- footsteps

// A step on sand: a heel and a lighter toe, each a spray of tiny crunching
// grains, low-passed, with a soft thump of the foot under it.
struct SandStep {
    double len;     // seconds
    double bright;  // low-pass cutoff, Hz
    double grains;  // grains a second at the loudest
    double toeAt;   // when the toe lands
    double toe;     // toe level against the heel
    double thumpHz; // foot thump pitch
    uint64_t seed;
};

void MakeSandStep(int number, const SandStep& p)
{
    Track out(Len(p.len));
    ArtRandom rnd(p.seed);
    Noise noise(p.seed + 1);
    Svf lp, hp, soft;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double env = Perc(t, 0.004, 0.018) + p.toe * Perc(t - p.toeAt, 0.006, 0.022);
        double grain = 0;
        if (rnd.Unit() < p.grains * env / kRate) grain = rnd.Range(0.3, 1.0) * (rnd.Unit() < 0.5 ? -1 : 1);
        double n = noise();
        soft.Run(n, p.thumpHz, 1.0);
        double x = 4 * grain + 0.35 * n * env;
        lp.Run(x, p.bright, 0.75);
        hp.Run(lp.low, 160, 0.7);
        out[i] = (hp.high + 1.4 * soft.low * Perc(t, 0.003, 0.025)) * Gate(t, 0, p.len, 0.002, p.len * 0.35);
    }
    Finish(number, out, 0.01);
}

// A step on the planks: the foot knocks a hollow board (a few wooden body
// modes), sometimes a second toe knock, and a short creak of the nail.
struct WoodStep {
    double len;       // seconds
    double f0;        // main board mode, Hz
    double r2, r3;    // higher modes against the main one
    double decay;     // main mode decay, seconds
    double toeAt;     // second knock (0 = none)
    double creak;     // creak level
    double creakHz;   // creak pulse rate
    double creakAt;   // creak start
    uint64_t seed;
};

void MakeWoodStep(int number, const WoodStep& p)
{
    Track out(Len(p.len));
    Noise noise(p.seed);
    ArtRandom rnd(p.seed + 1);
    Svf click[2], creakBand, creakBand2;
    double creakPos = 0;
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
            click[hit].Run(noise() * Perc(th, 0.0005, 0.0025) * g, 3000, 0.7);
            s += 2.5 * click[hit].low;
        }
        // Creak: a fast train of stick-slip pulses through a woody band.
        double creakEnv = Gate(t, p.creakAt, p.creakAt + 0.07, 0.015, 0.04);
        double pulse = 0;
        if (creakEnv > 0) {
            creakPos += p.creakHz * (1 + 0.25 * std::sin(2 * kPi * 14 * (t - p.creakAt))) / kRate;
            if (creakPos >= 1) {
                creakPos -= 1;
                pulse = rnd.Range(0.6, 1.0);
            }
        }
        creakBand.Run(pulse, 1150, 7);
        creakBand2.Run(pulse, 2300, 6);
        s += p.creak * 9 * creakEnv * (creakBand.band + 0.5 * creakBand2.band);
        out[i] = s * Gate(t, 0, p.len, 0.0, p.len * 0.3);
    }
    Finish(number, out, 0.01);
}

// ---------------------------------------------------------------- menu

// Menu: a soft rounded UI blip that slides up a little.
void MenuBlip()
{
    double dur = 0.15;
    Track out(Len(dur));
    Osc a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        double f = 640 + 320 * Smooth(t / 0.03);
        out[i] = (a(f) + 0.18 * b(2 * f)) * Perc(t, 0.004, 0.045) * Gate(t, 0, dur, 0, 0.05);
    }
    Finish(SfxMenu, out, 0.02);
}

}  // namespace

void MakeSounds()
{
    CatAttack();
    CatDeath();
    CatSpawn();
    CrowAttack();
    CrowDeath();
    CrowSpawn();
    Explosion();
    GameOver();
    PennyFade();
    PickupBlue();
    PickupRed();
    PickupGreen();
    SammyHit();

    // Four sand steps: different length, grain, brightness and toe.
    MakeSandStep(SfxStepSand + 0, {0.12, 1900, 2600, 0.045, 0.55, 170, 1301});
    MakeSandStep(SfxStepSand + 1, {0.095, 2500, 3400, 0.035, 0.4, 210, 1311});
    MakeSandStep(SfxStepSand + 2, {0.155, 1500, 2000, 0.06, 0.7, 150, 1321});
    MakeSandStep(SfxStepSand + 3, {0.14, 2900, 1500, 0.065, 0.85, 125, 1331});
    // Four plank steps: different boards, knocks and creaks.
    MakeWoodStep(SfxStepWood + 0, {0.13, 310, 2.45, 4.9, 0.028, 0.0, 0.35, 170, 0.05, 1401});
    MakeWoodStep(SfxStepWood + 1, {0.16, 245, 2.3, 4.6, 0.036, 0.06, 0.0, 0, 0, 1411});
    MakeWoodStep(SfxStepWood + 2, {0.11, 365, 2.6, 5.3, 0.022, 0.0, 0.0, 0, 0, 1421});
    MakeWoodStep(SfxStepWood + 3, {0.17, 290, 2.2, 4.3, 0.03, 0.05, 0.3, 230, 0.08, 1431});
    MenuBlip();
}

std::vector<std::vector<float>> SoundEffects()
{
    std::vector<std::vector<float>> all(SoundCount);
    captured = &all;
    MakeSounds();
    captured = nullptr;
    return all;
}
