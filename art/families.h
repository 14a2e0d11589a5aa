// families.h -- the asset families; each source file makes one of them.
#pragma once

void MakeFont();        // font.cpp: the bitmap font sheet
void MakeScreens();     // screens.cpp: menus, screens, digits, cursor
void MakeCharacters();  // characters.cpp: Sammy, Teddy, cats, crows, portraits, bodies
void MakeEffects();     // effects.cpp: bonuses, bars, bombs, explosions, blood
void MakeSounds();      // sounds.cpp: the 22 sound effects
