// random.h -- the game's own random numbers.
//
// Every random choice of the game (a spawn column, a footstep, a drop, a
// bonus kind, a respawn cell, a scene object's wake-up) is GameRandom() %
// range, as it would be with the C library's rand(): the same odds. The
// generator is the game's own so that a seed gives the same game on every
// machine and no library can draw from it in between; start-up seeds it
// from the time of day, a replay with the recorded seed.
#pragma once

#include <cstdint>

constexpr int GameRandomMax = 0x7fffffff;   // GameRandom() is 0 to this

void SeedRandom(uint32_t seed);
int GameRandom();
uint64_t RandomState();   // for the game's checksum

// The seed start-up proposes: the time of day, unless a program that makes
// recorded games (a tool of the tests, the soak) fixed one, so that it
// plays the same games every time it runs.
uint32_t StartSeed();
void FixStartSeed(uint32_t seed);
