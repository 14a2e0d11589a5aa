// synth.cpp -- the synthesiser's basics: time, envelopes, mixing, filters, noise and oscillators.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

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
void Add(Track& dst, const Track& src, double at, double gain)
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

}  // namespace sounds
