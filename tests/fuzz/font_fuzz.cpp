// font_fuzz.cpp -- fuzz target: the font's marker scan over a picture made
// from the input.
//
// Input layout (missing bytes read as 0):
//   bytes 0-1  width - 1, little-endian, modulo FontMaxWidth
//   byte  2    height - 1, modulo FontMaxHeight
//   byte  3    palette entries - 1 (1 to 256)
//   then       the palette, 3 bytes (r, g, b) per entry
//   then       the pixels, one byte each, row by row
// The picture is an 8-bit surface like the loaded font sheet. PrepareFont
// scans its top row; then the font measures and draws every byte onto a
// small 16-bit surface, as the menus and the overlay do.
//
// Beyond crashes the target checks the edge table against its own scan of
// the top row: one entry pair per run of the marker colour, in order, the
// first column and the column after the run (the last column when the run
// reaches the right edge), at most FontMaxMarkers runs, and zeros after them.
#include "shell/font.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int FontMaxWidth = 4096;   // pixels; the game's sheet is about half that
constexpr int FontMaxHeight = 64;

SDL_Surface* target = nullptr;   // for the whole run: what the text is drawn on

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

void Fail(const char* what, int run)
{
    fprintf(stderr, "font marker scan: %s (run %d)\n", what, run);
    abort();
}

void CheckEdges(SDL_Surface* picture)
{
    const Uint8 marker = SDL_MapRGB(picture->format, 255, 0, 255);
    const Uint8* top = static_cast<const Uint8*>(picture->pixels);
    const int width = picture->w;
    int n = 0;
    for (int x = 0; x < width;) {
        if (top[x] != marker) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && top[end] == marker) ++end;
        if (n < FontMaxMarkers) {
            const int expectedEnd = end < width ? end : width - 1;
            if (font.edges[2 * n] != x) Fail("wrong first column", n);
            if (font.edges[2 * n + 1] != expectedEnd) Fail("wrong column after the run", n);
        }
        ++n;
        x = end;
    }
    const int kept = n < FontMaxMarkers ? n : FontMaxMarkers;
    for (int k = 2 * kept; k < FontEdgeCount; ++k)
        if (font.edges[k] != 0) Fail("an entry past the last run", k / 2);
    if (font.height != picture->h) Fail("wrong height", -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    const int width = 1 + (in.Next() | in.Next() << 8) % FontMaxWidth;
    const int height = 1 + in.Next() % FontMaxHeight;
    const int colours = 1 + in.Next();

    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    if (!picture) abort();
    SDL_Color palette[256] = {};
    for (int i = 0; i < colours; ++i) {
        palette[i].r = in.Next();
        palette[i].g = in.Next();
        palette[i].b = in.Next();
    }
    SDL_SetColors(picture, palette, 0, colours);
    for (int y = 0; y < height; ++y) {
        Uint8* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < width; ++x) row[x] = in.Next();
    }

    PrepareFont(picture);
    CheckEdges(picture);

    if (!target) target = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 80, 16, 0xF800, 0x07E0, 0x001F, 0);
    char text[256];
    for (int i = 0; i < 255; ++i) text[i] = char(i + 1);
    text[255] = 0;
    (void)StringWidth(text);
    DrawString(target, 4, 4, text);
    DrawString(target, -100, 40, "Sammy 0123 ~!");

    font.sheet = nullptr;   // the sheet goes; nothing may draw with it
    SDL_FreeSurface(picture);
    return 0;
}
