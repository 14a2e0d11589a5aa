// graphics.h -- the small drawing helpers every part of the game uses:
// rectangles, loading pictures, blitting whole pictures and frames, drawing
// numbers with the digit strip, and the named colours.
//
// Pictures keep the pixel format of their file (blits convert on the fly),
// are loaded once and live until the program ends. A picture that cannot be
// loaded ends the program.
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

// A highlighted menu bar: its picture is blitted from `source` to `target`.
struct MenuItem {
    SDL_Rect source;
    SDL_Rect target;
    SDL_Surface* picture;
};

// Named colours, in the pixel format of the surface given to MapColours.
extern Uint32 ColourWhite;
extern Uint32 ColourBlue;
extern Uint32 ColourRed;
extern Uint32 ColourBlack;
extern Uint32 ColourGrey;
extern Uint32 ColourGreen;
extern SDL_Surface* colourSurface;   // the surface MapColours was given

// The digit strip "numbers.pcx": digit d is the 30 x 40 cell at x = 30 d.
// The front end loads it.
extern SDL_Surface* numbersPicture;

// While set, the drawing helpers below draw (and record) nothing: the paced
// loop runs the frames between two shown ones for their rules alone.
extern bool drawingHeld;

constexpr int PicturePathSize = 100;   // path buffer of LoadPicture, with the terminator

SDL_Rect MakeRect(SDL_Rect* rect, int x, int y, int w, int h);
SDL_Surface* LoadPicture(const char* name, const char* folder, int keyMode);
SDL_Surface* LoadPicture(PictureId id);       // the manifest's file, folder and key mode
// Loads a manifest picture into a slot that may already hold one, which is
// then freed (start-up loads every slot once; a second load happens only
// when a part of the game is set up again).
void LoadPictureInto(SDL_Surface*& slot, PictureId id);
void SetTopLeftKey(SDL_Surface* picture);     // the KeyTopLeft step of LoadPicture
void DrawPicture(SDL_Surface* picture, int x, int y);
void DrawPictureFrame(SDL_Surface* picture, int x, int y, int w, int h, int sx, int sy);
void DrawMenuItem(MenuItem item);
void DrawNumber(int x, int y, int n);
void MapColours(SDL_Surface* surface);
