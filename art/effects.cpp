// effects.cpp -- bonuses, status bars, bombs, explosions and blood.
#include "asset.h"
#include "families.h"

void MakeEffects() {}
