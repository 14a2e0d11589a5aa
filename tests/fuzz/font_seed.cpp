// font_seed.cpp -- turns a font picture into an input of the font fuzz
// target (layout in font_fuzz.cpp): sammy-font-seed <picture> <output>.
// The picture must be 8-bit, as the game's font sheet is.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <8-bit picture> <output>\n", argv[0]);
        return 2;
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!picture || picture->format->BitsPerPixel != 8 || picture->w > 4096 || picture->h > 64) {
        fprintf(stderr, "%s: not an 8-bit picture of at most 4096 x 64\n", argv[1]);
        return 1;
    }
    FILE* out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 1;
    }
    const SDL_Palette* palette = picture->format->palette;
    const int w = picture->w - 1, colours = palette->ncolors;
    fputc(w & 0xFF, out);
    fputc(w >> 8, out);
    fputc(picture->h - 1, out);
    fputc(colours - 1, out);
    for (int i = 0; i < colours; ++i) {
        fputc(palette->colors[i].r, out);
        fputc(palette->colors[i].g, out);
        fputc(palette->colors[i].b, out);
    }
    for (int y = 0; y < picture->h; ++y)
        fwrite(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch, 1, picture->w, out);
    SDL_FreeSurface(picture);
    return fclose(out) == 0 ? 0 : 1;
}
