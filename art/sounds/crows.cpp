// crows.cpp -- the crows' attack, death and arrival.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Crows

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

}  // namespace sounds
