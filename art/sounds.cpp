// sounds.cpp -- the 22 sound effects.
#include "asset.h"
#include "families.h"

void MakeSounds() {}
