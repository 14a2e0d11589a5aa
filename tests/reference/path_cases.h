// path_cases.h -- random situations for the path search, shared by the
// tests that compare the fast search with the plain one and by the
// benchmark that times both.
#pragma once

#include <random>

struct PathCase {
    int start, goal;   // cell numbers; the start may lie in row 24
    int slot;          // the searching actor
};

// Fills the actor slots with a random crowd (Sammy in slot 0; some actors
// stepping, some dying, some slots freed) and picks a search by one of the
// enemies, from its tile or from row 24, mostly toward Sammy. With
// randomGrid the grid's kinds are drawn too (walls, shade, enemy-only
// tiles); otherwise the loaded map stays and actors stand on its open tiles.
PathCase MakePathCase(std::mt19937& rng, bool randomGrid);
