// objects.cpp -- every scene object of the two maps in turn.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

void MakeSceneObjects()
{
    Sunflowers();
    WashingLine();
    WeatherVane();
    Butterflies();
    FlowerPots();
    Blackbird();
    HoseReel();
    Mower();
    Lantern();
    Spider();
    VentFan();
    Pigeons();
    DustMotes();
    Cartwheel();
    Mouse();
    Magpie();
    Molehill();
    Tulips();
    Hedgehog();
    BarnOwl();
    Hatch();
    LooseBoard();
    FeedChute();
}

}  // namespace world
