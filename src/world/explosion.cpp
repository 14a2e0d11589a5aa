// explosion.cpp -- the explosion pass of the game frame.
#include "world/explosion.h"

#include "shell/clock.h"
#include "world/level.h"

void IgniteTile(int column, int row)
{
    if (!InsideMap(column, row)) return;   // an actor below the map has no tile to set off
    MapCell& cell = Pole[column][row];
    cell.bombMarker = 0;
    cell.exploding = 1;
    cell.explosionStart = GetTicks();
}

// Bombs and their chains come with the bonuses that lay them.
void UpdateExplosions() {}
