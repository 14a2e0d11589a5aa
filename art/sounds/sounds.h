// sounds.h -- what the sound effects' files share: the synthesiser's parts,
// the voices and the pieces every effect is built of.
#pragma once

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

namespace sounds {

// synth.cpp: envelopes, mixing, filters, noise and oscillators

constexpr double kPi = 3.14159265358979323846;

constexpr double kRate = double(SoundRate);

constexpr double kNyquist = kRate / 2;

using Track = std::vector<double>;
size_t Len(double seconds);
double Time(size_t i);
double Smooth(double x);
double Semitones(double s);
double Rise(double t, double a, double b);
double Gate(double t, double start, double end, double in, double out);
double Perc(double t, double attack, double decay);
void Add(Track& dst, const Track& src, double at, double gain = 1.0);
Track Normalised(Track t);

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

// voices.cpp: formant voices

// One resonance of the mouth: centre, bandwidth (Hz) and level.
struct Formant {
    double f = 500, bw = 100, gain = 0;
};

using Vowel = std::array<Formant, 3>;
Vowel Blend(const Vowel& a, const Vowel& b, double t);
Vowel Path(const std::vector<Vowel>& vs, double u);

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
Track Voice(double dur, uint64_t seed, double maxFreq, const std::function<VoiceFrame(double)>& frame);

// pieces.cpp: the pieces the effects are built of, and the finish of each
Track NoiseBand(double dur, uint64_t seed, double f1, double f2, double q, double attack, double decay);
Track Thump(double dur, double fStart, double fEnd, double drop, double attack, double decay);
Track WingFlap(uint64_t seed, double size);
Track Flutter(double dur, uint64_t seed, double rate0, double rate1);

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
Track Caw(const CawShape& c);
Track Chime(double freq, double dur, double decay, double beat);
Track TuneNote(double freq, double dur, double decay, double vibrato, double sag);
Track BlipNote(double freq, double dur, double decay, double maxFreq);
Track Bubble(double freq, double dur, double rise);

// While the films take the effects for their soundtracks, finished sounds
// land here instead of in the game folder.
extern std::vector<std::vector<float>>* captured;
void Finish(int number, Track t, double fade);

// cats.cpp: the cats' sounds
void CatAttack();
void CatDeath();
void CatSpawn();

// crows.cpp: the crows' sounds
void CrowAttack();
void CrowDeath();
void CrowSpawn();

// explosion.cpp: the explosion and the game over
void Explosion();
void GameOver();

// pickups.cpp: the bonuses picked up
void PennyFade();
void PickupBlue();
void PickupRed();
void PickupGreen();

// sammy.cpp: Sammy hit
void SammyHit();

// footsteps.cpp: footsteps on sand and planks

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
void MakeSandStep(int number, const SandStep& p);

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
void MakeWoodStep(int number, const WoodStep& p);

// menu.cpp: the menu's blip
void MenuBlip();

}  // namespace sounds
