// soundtrack.cpp -- a film's soundtrack: its little tune and the game's effects on the shots' action.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The soundtrack

struct Stereo {
    std::vector<double> l, r;
    explicit Stereo(size_t n) : l(n, 0.0), r(n, 0.0) {}
};

// The game's effects at their own level (the loudest 50 ms brought to the
// level the sound writer gives them), up-sampled to the film's rate.
static std::vector<double> Levelled(const std::vector<float>& s)
{
    double loudest = LoudestWindow(s);
    double gain = loudest > 1e-6 ? SoundLevel / loudest : 0;
    const int up = AudioRate / SoundRate;   // 2
    std::vector<double> out(s.size() * up);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i / up;
        double u = double(i % up) / up;
        double a = s[k], b = k + 1 < s.size() ? s[k + 1] : 0.0;
        out[i] = std::tanh((a + (b - a) * u) * gain * 1.1) / 1.1;
    }
    return out;
}

static double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

static void AddNote(Stereo& mix, const Note& n)
{
    size_t start = size_t(n.at * AudioRate), len = size_t((n.length + 0.6) * AudioRate);
    double f = NoteHz(n.midi), ph = 0;
    double pan = n.voice == 0 ? 0.15 : n.voice == 1 ? -0.2 : 0;
    for (size_t i = 0; i < len && start + i < mix.l.size(); ++i) {
        double t = double(i) / AudioRate, v = 0, env = 0;
        ph += 2 * Pi * f / AudioRate;
        if (n.voice == 0) {
            // a soft music-box pluck
            env = (1 - std::exp(-t / 0.006)) * std::exp(-t / (0.25 + n.length * 0.3));
            v = std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph);
        } else if (n.voice == 1) {
            // a warm pad that swells in and out
            double rel = std::max(0.0, t - n.length);
            env = Clamp01(t / 0.35) * std::exp(-rel / 0.25);
            v = std::sin(ph) + 0.3 * std::sin(2 * ph + 0.4 * std::sin(t * 5)) + 0.1 * std::sin(3 * ph);
        } else {
            env = (1 - std::exp(-t / 0.01)) * std::exp(-t / 0.4);
            v = std::sin(ph) + 0.2 * std::sin(2 * ph);
        }
        v *= env * n.level;
        mix.l[start + i] += v * (1 - pan) * 0.5 * 2 * 0.75;
        mix.r[start + i] += v * (1 + pan) * 0.5 * 2 * 0.75;
    }
}

std::vector<int16_t> Soundtrack(const Film& f, const std::vector<std::vector<float>>& effects)
{
    size_t n = size_t(f.length * AudioRate);
    Stereo mix(n);
    for (const Note& note : f.tune) AddNote(mix, note);
    for (const Cue& c : f.cues) {
        std::vector<double> s = Levelled(effects[size_t(c.sound)]);
        size_t start = size_t(c.at * AudioRate);
        double gl = c.gain * std::sqrt((1 - c.pan) / 2) * std::sqrt(2.0), gr = c.gain * std::sqrt((1 + c.pan) / 2) * std::sqrt(2.0);
        for (size_t i = 0; i < s.size() && start + i < n; ++i) {
            mix.l[start + i] += s[i] * gl;
            mix.r[start + i] += s[i] * gr;
        }
    }
    // Fades at both ends, a soft limiter, 16 bits interleaved.
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / AudioRate;
        double fade = std::min({1.0, t / 0.3, (f.length - t) / 0.8});
        double l = std::tanh(mix.l[i] * fade * 1.1) / 1.1, r = std::tanh(mix.r[i] * fade * 1.1) / 1.1;
        pcm[i * 2] = int16_t(std::lround(std::clamp(l, -1.0, 1.0) * 32000));
        pcm[i * 2 + 1] = int16_t(std::lround(std::clamp(r, -1.0, 1.0) * 32000));
    }
    return pcm;
}

}  // namespace films
