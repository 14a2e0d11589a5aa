// explosion.h -- bombs on the map and the explosions that run along them.
//
// A bomb is a marker on a tile. An ignited tile plays 14 frames of 80 ms,
// and from its third frame on sets off every marked tile round it, so the
// fire runs along a trail of bombs at 160 ms a tile or more. The explosion
// sound goes through a gate that opens at most once every 700 ms; it is
// reset only as a run starts, not even by a new level.
#pragma once

#include <SDL.h>

extern Uint32 explosionGateTime;   // ticks when the sound gate last opened
extern Uint8 explosionSoundReady;  // the gate is open: the next ignition by spreading may sound

// Once per game frame: draws every bomb marker and explosion and spreads
// the fire to marked neighbours.
void UpdateExplosions();
// The gate as a run starts: never opened, no sound waiting.
void ResetExplosionGate();
// The tile's bomb (if any) is gone and its explosion starts now.
void IgniteTile(int column, int row);
