// families.h -- the asset families; each source file makes one of them.
#pragma once

#include "canvas.h"

void MakeFont();        // font.cpp: the bitmap font sheet
void MakeScreens();     // screens.cpp: menus, screens, digits, cursor
void MakeCharacters();  // characters.cpp: Sammy, Teddy, cats, crows, portraits, bodies
void MakeEffects();     // effects.cpp: bonuses, bars, bombs, explosions, blood
void MakeSounds();      // sounds.cpp: the 22 sound effects
void MakeWorld();       // world.cpp: the two maps' backgrounds and their scene objects

// world.cpp: a map's background ("m01" or "m02") as the game shows it, drawn
// from its grid file, for the front end's pictures of the two places. The
// caller frees the 800 x 600 canvas.
Canvas DrawMapBackground(const char* mapName);
