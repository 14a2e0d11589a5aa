// voices.cpp -- formant voices: vowels blended along a path, sung by a glottal source.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Voices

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

}  // namespace sounds
