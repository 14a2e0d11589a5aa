// menu.cpp -- the menu's blip.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Menu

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

}  // namespace sounds
