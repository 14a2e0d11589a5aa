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

// Fills the rectangle and also returns a copy. Values are cut to SDL's 16-bit fields: x and y may
// be negative, but a width of 70000 would become 4464.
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
    // The display is closed before the pause, so the message is not left behind a full-screen
    // picture.
    SDL_Quit();
    Delay(5000);
    exit(ExitPictureMissing);
}

// The key is a raw pixel value, so pixels of that value turn transparent inside the picture too,
// not just around it.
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
    // An unresolved path leaves the picture null and ends the same way as a file that will not
    // load.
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
    // Loading comes before freeing, so the slot never points to a freed picture. Copies of the old
    // pointer, such as one in a MenuItem, are invalid after a reload.
    SDL_Surface* picture = LoadPicture(id);
    if (slot) SDL_FreeSurface(slot);
    slot = picture;
}

namespace {

// A palettised picture with a surface alpha (the bonus shadow) is blended
// here rather than by SDL: sdl12-compat hands the blit to SDL2, which
// widens the target's colours by repeating their high bits and divides by
// 255, so half the shadow's pixels came out a level apart from the classic
// runtime's and a replay's screenshots differed between the two. This is
// the classic runtime's own blend, on either: each colour of the target
// widened by its shift, d + ((s - d) * alpha + 255) / 256 (shifted, as
// there), and narrowed by its shift again; the key colour left out.
bool BlendedHere(const SDL_Surface* picture, const SDL_Surface* target)
{
    return picture && target && picture->format->BytesPerPixel == 1 && picture->format->palette &&
           (picture->flags & SDL_SRCALPHA) && picture->format->alpha != SDL_ALPHA_OPAQUE &&
           (target->format->BytesPerPixel == 2 || target->format->BytesPerPixel == 4);
}

int Blend(int source, int target, int alpha) { return (((source - target) * alpha + 255) >> 8) + target; }

void BlendPicture(SDL_Surface* picture, int sx, int sy, int w, int h, SDL_Surface* target, int x, int y)
{
    // The source inside the picture, the target inside the clip rectangle.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    if (sx + w > picture->w) w = picture->w - sx;
    if (sy + h > picture->h) h = picture->h - sy;
    const SDL_Rect& clip = target->clip_rect;
    if (x < clip.x) { w -= clip.x - x; sx += clip.x - x; x = clip.x; }
    if (y < clip.y) { h -= clip.y - y; sy += clip.y - y; y = clip.y; }
    if (x + w > clip.x + clip.w) w = clip.x + clip.w - x;
    if (y + h > clip.y + clip.h) h = clip.y + clip.h - y;
    if (w <= 0 || h <= 0) return;
    const SDL_PixelFormat* f = target->format;
    const SDL_Color* colours = picture->format->palette->colors;
    const int alpha = picture->format->alpha;
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    const Uint32 key = picture->format->colorkey;
    const Uint32 rgb = f->Rmask | f->Gmask | f->Bmask;
    SDL_LockSurface(picture);
    SDL_LockSurface(target);
    for (int row = 0; row < h; ++row) {
        const Uint8* from = static_cast<const Uint8*>(picture->pixels) + (sy + row) * picture->pitch + sx;
        Uint8* to = static_cast<Uint8*>(target->pixels) + (y + row) * target->pitch + x * f->BytesPerPixel;
        for (int i = 0; i < w; ++i, to += f->BytesPerPixel) {
            if (keyed && from[i] == key) continue;
            const SDL_Color& c = colours[from[i]];
            Uint32 d = 0;
            memcpy(&d, to, f->BytesPerPixel);
            const int r = Blend(c.r, int(((d & f->Rmask) >> f->Rshift) << f->Rloss), alpha);
            const int g = Blend(c.g, int(((d & f->Gmask) >> f->Gshift) << f->Gloss), alpha);
            const int b = Blend(c.b, int(((d & f->Bmask) >> f->Bshift) << f->Bloss), alpha);
            d = (d & ~rgb) | ((Uint32(r) >> f->Rloss) << f->Rshift) | ((Uint32(g) >> f->Gloss) << f->Gshift) |
                ((Uint32(b) >> f->Bloss) << f->Bshift);
            memcpy(to, &d, f->BytesPerPixel);
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(picture);
}

}  // namespace

void DrawPicture(SDL_Surface* picture, int x, int y)
{
    if (drawingHeld) return;
    SDL_Rect target;
    MakeRect(&target, x, y, 0, 0);
    if (recordOn) RecordDraw(picture, x, y, 0, 0, picture ? picture->w : 0, picture ? picture->h : 0);
    if (BlendedHere(picture, screen)) return BlendPicture(picture, 0, 0, picture->w, picture->h, screen, x, y);
    SDL_UpperBlit(picture, nullptr, screen, &target);
}

void DrawPictureFrame(SDL_Surface* picture, int x, int y, int w, int h, int sx, int sy)
{
    if (drawingHeld) return;
    SDL_Rect source, target;
    MakeRect(&source, sx, sy, w, h);
    MakeRect(&target, x, y, w, h);
    if (recordOn) RecordDraw(picture, x, y, sx, sy, w, h);
    if (BlendedHere(picture, screen)) return BlendPicture(picture, sx, sy, w, h, screen, x, y);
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
    // The digit count is fixed before n shrinks, so inner zeros are kept: 305 draws 3 with p =
    // 100, 0 with p = 10, then 5 with p = 1.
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
