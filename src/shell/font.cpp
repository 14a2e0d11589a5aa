// font.cpp -- marker scan, glyph lookup, drawing and measuring of text.
#include "shell/font.h"

#include "shell/exits.h"
#include "shell/manifest.h"
#include "shell/record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns a font picture into a glyph table and draws or measures text with it. PrepareFont scans
// the top row for marker runs and fills the edges of the shared `font`; DrawString and StringWidth
// walk a text byte by byte and find its glyphs through GlyphOf, which reads those edges.
// PrepareFont has to run first: until then the table is all zero, so text draws nothing and
// measures 0.
Font font = {};

// Returns the raw value, a palette index in an 8-bit picture, so it compares directly with what
// SDL_MapRGB gives for the same format. Outside the picture the answer is 0, which is also a valid
// pixel value.
Uint32 GetPixel(SDL_Surface* surface, int x, int y)
{
    if (x < 0 || x >= surface->w || y < 0 || y >= surface->h) {
        printf("GetPixel: pixel (%d, %d) is outside the picture\n", x, y);
        return 0;
    }
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: {
        const SDL_PixelFormat* f = surface->format;
        return SDL_MapRGB(surface->format, p[f->Rshift / 8], p[f->Gshift / 8], p[f->Bshift / 8]);
    }
    case 4: return *reinterpret_cast<const Uint32*>(p);
    default: return Uint32(-1);
    }
}

void PrepareFont(SDL_Surface* picture)
{
    font.sheet = picture;
    // A sheet scanned before leaves nothing behind: glyphs the new sheet
    // lacks must read as missing.
    memset(font.edges, 0, sizeof font.edges);
    if (!picture) {
        printf("The font has not been loaded!\n");
        exit(ExitCannotStart);
    }
    // Pixels that SDL holds RLE-encoded can be read only while the surface is locked. The flag
    // pairs the unlock below with a lock that succeeded.
    bool locked = SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) == 0;
    const Uint32 magenta = SDL_MapRGB(picture->format, 255, 0, 255);
    const int width = picture->w;
    int n = 0;
    bool warned = false;
    for (int x = 0; x < width; ++x) {
        if (GetPixel(picture, x, 0) != magenta) continue;
        int start = x;
        while (x < width - 1 && GetPixel(picture, x, 0) == magenta) ++x;
        // The table holds 256 runs; a sheet with more keeps the first 256.
        if (n >= FontEdgeCount) {
            if (!warned) printf("The font has more than %d markers; the rest are ignored.\n", FontMaxMarkers);
            warned = true;
            continue;
        }
        font.edges[n] = start;
        font.edges[n + 1] = x;
        n += 2;
    }
    if (locked) SDL_UnlockSurface(picture);
    font.height = picture->h;
    SDL_SetColorKey(font.sheet, SDL_SRCCOLORKEY, 0);
}

int GlyphCode(unsigned char byte)
{
    for (int k = 0; k < CzechLetterCount; ++k)
        if (czechLetters[k].cp1250 == byte) return FirstCzechGlyph + k;
    return byte;
}

// The glyph of a text byte: its index, or -1 when it has none. A glyph is
// missing when no marker follows it.
static int GlyphOf(unsigned char byte)
{
    // Byte 236 has code 127, so it is glyph 94 with edges 188 to 191. Byte 255 gives glyph 222,
    // whose last edge, 447, is still inside the table.
    int g = GlyphCode(byte) - 33;
    if (g < 0) return -1;
    if (font.edges[2 * g + 2] == 0 && font.edges[2 * g + 3] == 0) return -1;
    return g;
}

// How far the pen moves over one byte.
static int Advance(unsigned char byte)
{
    if (byte == ' ') return font.edges[2] - font.edges[1];
    int g = GlyphOf(byte);
    if (g < 0) return 0;
    return font.edges[2 * g + 2] - font.edges[2 * g + 1];
}

void DrawString(SDL_Surface* target, int x, int y, const char* text)
{
    if (recordOn) RecordString(font.sheet, x, y, text);
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(text); *b; ++b) {
        if (*b == ' ') {
            x += Advance(*b);
            continue;
        }
        int g = GlyphOf(*b);
        if (g < 0) continue;
        int l1 = font.edges[2 * g], l2 = font.edges[2 * g + 1];
        int r1 = font.edges[2 * g + 2], r2 = font.edges[2 * g + 3];
        // The cell runs from the middle of the left marker to the middle of the right one, and is
        // shifted so that column l2 lands on x. With markers 10 to 14 and 30 to 34, source.x is
        // 12, the width 20, dest.x is x - 2 and the pen moves 16.
        SDL_Rect source, dest;
        source.x = Sint16((l1 + l2) / 2);
        source.y = 1;
        source.w = Uint16((r1 + r2) / 2 - (l1 + l2) / 2);
        source.h = Uint16(font.height - 1);
        dest.x = Sint16(int(x - (l2 - l1) / 2.0));
        dest.y = Sint16(y);
        dest.w = 0;
        dest.h = 0;
        SDL_UpperBlit(font.sheet, &source, target, &dest);
        x += r1 - l2;
    }
}

// Adds up the same steps DrawString's pen makes, so the two must change together. Bytes without a
// glyph add nothing.
int StringWidth(const char* text)
{
    int width = 0;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(text); *b; ++b) width += Advance(*b);
    return width;
}
