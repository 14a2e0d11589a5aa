// families.h -- what one asset family offers the others and the driver:
// the sounds and the films (the pictures are in the table of pictures.h),
// the maps' backgrounds, the figures and the sound effects the screens and
// the films draw and mix again.
#pragma once

#include "kit/canvas.h"

#include <vector>

void MakeSounds();      // sounds/: the 22 sound effects
void MakeFilms();       // films/: the intro and outro films, their gallery sheets
void MakeIcons();       // figures/icon.cpp: the desktop icon at every size of the manifest

// maps/backgrounds.cpp: a map's background ("m01" or "m02") as the game shows it, drawn
// from its grid file, for the front end's pictures of the two places. The
// caller frees the 800 x 600 canvas.
Canvas DrawMapBackground(const char* mapName);

// figures/film_figures.cpp: one figure drawn as the game's sheets draw it, at any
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

// sounds/sounds.cpp: every sound effect as made for the game (mono, SoundRate,
// before the common levelling), indexed by sound number, for the films'
// soundtracks.
std::vector<std::vector<float>> SoundEffects();
