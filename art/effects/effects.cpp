// effects.cpp -- every effect in turn.
#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace effects;

// Runs the makers in turn; the bonus, explosion and paralysis ones each save and free their own
// canvas.
void MakeEffects()
{
    MakeBonuses();
    MakeBonusShadow();
    MakeBarBackground();
    MakeBarFill();
    MakeBombMark();
    MakeExplosion();
    MakeBlood();
    MakeParalysed();
}
