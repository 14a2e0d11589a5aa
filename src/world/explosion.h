// explosion.h -- bombs on the map and the explosions that run along them.
#pragma once

// Once per game frame: draws every bomb marker and explosion and spreads
// the fire to marked neighbours.
void UpdateExplosions();
// The tile's bomb (if any) is gone and its explosion starts now.
void IgniteTile(int column, int row);
