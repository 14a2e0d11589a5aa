// overlay.h -- the debug view of the tile grid (F1) and the small tile
// marks it is drawn with. The same marks show the bomb markers at all
// times and, with the overlay on, each actor's tile and the tile it is
// stepping into. Lines and pixels go straight into the pixels of the
// surface the named colours were mapped for (the screen).
#pragma once

#include <SDL.h>

enum CellGlyph {
    GlyphWall = 1,        // red checker of five squares
    GlyphShade = 2,       // blue plus
    GlyphActor = 4,       // green star of eight rays
    GlyphTarget = 13,     // red and blue diamond
    GlyphBomb = 17,       // the bomb marker picture
    GlyphEnemyOnly = 33,  // red hash
};

// At the end of a game frame while the overlay is on: the grid lines and a
// mark on every tile that is not open floor.
void DrawGridOverlay();
void DrawCellGlyph(int x, int y, int glyph);   // (x, y): the tile's top-left pixel

// Both ends included; locks the surface around the whole line.
void DrawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint32 colour);
// Writes one pixel inside the surface and nothing outside; the caller locks.
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 colour);
