// graphics.cpp -- rectangles, picture loading, blits, numbers and colours.
#include "shell/graphics.h"

#include "shell/clock.h"
#include "shell/exits.h"
#include "shell/paths.h"
#include "shell/record.h"
#include "shell/state.h"

#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Uint32 ColourWhite = 0;
Uint32 ColourBlue = 0;
Uint32 ColourRed = 0;
Uint32 ColourBlack = 0;
Uint32 ColourGrey = 0;
Uint32 ColourGreen = 0;
SDL_Surface* colourSurface = nullptr;
SDL_Surface* numbersPicture = nullptr;
bool drawingHeld = false;

SDL_Rect MakeRect(SDL_Rect* rect, int x, int y, int w, int h)
{
    rect->x = Sint16(x);
    rect->y = Sint16(y);
    rect->w = Uint16(w);
    rect->h = Uint16(h);
    return *rect;
}

// Ends the program: a picture could not be loaded.
[[noreturn]] static void PictureMissing(const char* path)
{
    fprintf(stderr, "Obrazek \"%s\" nebyl nalezen\n", path);
    SDL_Quit();
    Delay(5000);
    exit(ExitPictureMissing);
}

void SetTopLeftKey(SDL_Surface* picture)
{
    Uint32 key;
    const void* first = picture->pixels;
    switch (picture->format->BytesPerPixel) {
    case 1: key = *static_cast<const Uint8*>(first); break;
    case 2: key = *static_cast<const Uint16*>(first); break;
    case 4: key = *static_cast<const Uint32*>(first); break;
    default: return;   // 3 bytes a pixel: no key
    }
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
}

SDL_Surface* LoadPicture(const char* name, const char* folder, int keyMode)
{
    char path[PicturePathSize];
    memset(path, 0, sizeof path);
    // A joined path that does not fit the buffer is a missing picture: we
    // never load a truncated name.
    if (strlen(folder) + strlen(name) >= sizeof path) {
        char full[1024];
        snprintf(full, sizeof full, "%s%s", folder, name);
        PictureMissing(full);
    }
    strcpy(path, folder);
    strcat(path, name);

    char disk[1024];
    SDL_Surface* picture = nullptr;
    if (ResolvePath(path, disk, sizeof disk)) picture = IMG_Load(disk);
    if (!picture) PictureMissing(path);
    if (keyMode == KeyTopLeft) SetTopLeftKey(picture);
    return picture;
}

SDL_Surface* LoadPicture(PictureId id)
{
    const PictureFile& p = pictureFiles[id];
    return LoadPicture(p.name, p.folder, p.keyMode);
}

void LoadPictureInto(SDL_Surface*& slot, PictureId id)
{
    SDL_Surface* picture = LoadPicture(id);
    if (slot) SDL_FreeSurface(slot);
    slot = picture;
}

void DrawPicture(SDL_Surface* picture, int x, int y)
{
    if (drawingHeld) return;
    SDL_Rect target;
    MakeRect(&target, x, y, 0, 0);
    if (recordOn) RecordDraw(picture, x, y, 0, 0, picture ? picture->w : 0, picture ? picture->h : 0);
    SDL_UpperBlit(picture, nullptr, screen, &target);
}

void DrawPictureFrame(SDL_Surface* picture, int x, int y, int w, int h, int sx, int sy)
{
    if (drawingHeld) return;
    SDL_Rect source, target;
    MakeRect(&source, sx, sy, w, h);
    MakeRect(&target, x, y, w, h);
    if (recordOn) RecordDraw(picture, x, y, sx, sy, w, h);
    SDL_UpperBlit(picture, &source, screen, &target);
}

void DrawMenuItem(MenuItem item)
{
    if (drawingHeld) return;
    SDL_UpperBlit(item.picture, &item.source, screen, &item.target);
}

// Left-aligned at x, 30 pixels a digit. The digit strip has 0 to 9999; values
// outside show as the nearest end (a late frame's countdown of -1 shows 0).
void DrawNumber(int x, int y, int n)
{
    if (n < 0) n = 0;
    if (n > 9999) n = 9999;
    for (int left = DigitCount(n); left > 0; --left) {
        int p = 1;
        for (int i = 1; i < left; ++i) p *= 10;
        int d = n / p;
        n %= p;
        DrawPictureFrame(numbersPicture, x, y, DigitWidth, DigitHeight, DigitWidth * d, 0);
        x += DigitWidth;
    }
}

void MapColours(SDL_Surface* surface)
{
    colourSurface = surface;
    const SDL_PixelFormat* f = surface->format;
    ColourWhite = SDL_MapRGB(f, 255, 255, 255);
    ColourBlue = SDL_MapRGB(f, 0, 0, 255);
    ColourRed = SDL_MapRGB(f, 255, 0, 0);
    ColourBlack = SDL_MapRGB(f, 0, 0, 0);
    ColourGrey = SDL_MapRGB(f, 128, 128, 128);
    ColourGreen = SDL_MapRGB(f, 0, 255, 0);
}
