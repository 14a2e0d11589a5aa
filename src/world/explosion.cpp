// explosion.cpp -- the explosion pass of the game frame.
#include "world/explosion.h"

// Bombs and their chains come with the bonuses that lay them.
void UpdateExplosions() {}
