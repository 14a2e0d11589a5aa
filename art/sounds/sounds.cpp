// sounds.cpp -- every sound effect in turn, for the game folder or the films.
#include "sounds/sounds.h"

#include <algorithm>
#include <cmath>

using namespace sounds;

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
