// font.h -- text drawn from the bitmap font sheet "font_white_large.pcx".
//
// The glyphs stand side by side in the sheet, each between two runs of
// magenta pixels in its top row. Glyph g shows character 33 + g: '!' to '~'
// and then the 30 Czech letters of the manifest's czechLetters (their
// Windows-1250 bytes drawn with glyph codes 127 to 156). The space has no
// glyph; it advances by the width of '!'. Row 0 is never drawn; after PrepareFont, pixel value 0 is
// transparent.
#pragma once

#include <SDL.h>

constexpr int FontEdgeCount = 512;     // two entries per marker run
constexpr int FontMaxMarkers = FontEdgeCount / 2;

struct Font {
    SDL_Surface* sheet;                // the font picture
    Sint32 edges[FontEdgeCount];       // run n: [2n] first column, [2n+1] column after it
    int height;                        // picture height in pixels
};

extern Font font;                      // the game's one font

void PrepareFont(SDL_Surface* picture);
void DrawString(SDL_Surface* target, int x, int y, const char* text);
int StringWidth(const char* text);
int GlyphCode(unsigned char byte);
Uint32 GetPixel(SDL_Surface* surface, int x, int y);
