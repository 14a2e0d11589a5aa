// plain_path.h -- the path search written out the plain way, as a yardstick
// for the game's own: lists kept as arrays in arrival order, scanned from the
// front for the best cell and for membership, entries shifted out on
// removal, and the estimates of all 768 tiles rewritten at every search.
// Slow on purpose (its work grows with the square of the cells reached);
// the tests compare the game's search with it and the benchmark times both.
#pragma once

#include <SDL.h>

constexpr int PlainListSize = 768;

extern Sint32 plainPathSteps[PlainListSize];   // same meaning as the game's pathSteps
extern Sint32 plainPathLength;

void PlainFindPath(int start, int goal, int slot);
