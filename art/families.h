// families.h -- the asset families; each source file makes one of them.
#pragma once

#include "kit/canvas.h"

#include <vector>

void MakeFont();        // font.cpp: the bitmap font sheet
void MakeScreens();     // screens.cpp: menus, screens, digits, cursor
void MakeCharacters();  // characters.cpp: Sammy, Teddy, cats, crows, portraits, bodies
void MakeEffects();     // effects.cpp: bonuses, bars, bombs, explosions, blood
void MakeSounds();      // sounds.cpp: the 22 sound effects
void MakeWorld();       // world.cpp: the two maps' backgrounds and their scene objects
void MakeFilmStripe();  // films.cpp: the stripe under the films
void MakeFilms();       // films.cpp: the intro and outro films, their gallery sheets

// world.cpp: a map's background ("m01" or "m02") as the game shows it, drawn
// from its grid file, for the front end's pictures of the two places. The
// caller frees the 800 x 600 canvas.
Canvas DrawMapBackground(const char* mapName);

// characters.cpp: one figure drawn as the game's sheets draw it, at any
// place and size, for the films. (x, y) is the point it stands on, `scale`
// 1 the game's size, the heading in degrees (0 up the screen, 90 to the
// right, 180 towards the viewer); `walk` is the walk cycle's phase in
// turns, or negative to stand still.
void DrawSammyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk);
void DrawTeddyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk);
void DrawCatFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk);
// A crow: wings 0 folded to 1 spread, flap -1..1 the wing beat, hop its
// height off the ground.
void DrawCrowFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double wings, double flap, double hop);

// sounds.cpp: every sound effect as made for the game (mono, SoundRate,
// before the common levelling), indexed by sound number, for the films'
// soundtracks.
std::vector<std::vector<float>> SoundEffects();
