// random.cpp -- a 64-bit linear congruential generator (Knuth's MMIX
// constants) whose high bits are the game's random numbers.
#include "shell/random.h"

#include <ctime>

namespace {
// For the whole run: set by SeedRandom.
uint64_t state = 1;
bool seedFixed = false;   // StartSeed gives fixedSeed
uint32_t fixedSeed = 0;
}  // namespace

void SeedRandom(uint32_t seed) { state = (uint64_t(seed) << 16) ^ 0x5DEECE66DULL; }

int GameRandom()
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int(state >> 33);   // the top 31 bits: the low bits of an LCG repeat quickly
}

uint64_t RandomState() { return state; }

uint32_t StartSeed() { return seedFixed ? fixedSeed : uint32_t(time(nullptr)); }

void FixStartSeed(uint32_t seed)
{
    seedFixed = true;
    fixedSeed = seed;
}
