// display.cpp -- the video mode, the scaled copy and the switch between a
// window and the full screen.
#include "shell/display.h"

#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/manifest.h"
#include "shell/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// For the whole run.
SDL_Surface* display = nullptr;   // what SDL_SetVideoMode gave
SDL_Surface* larger = nullptr;    // the game's own picture when shown larger
int scale = 1;
int fullScreen = 1;

Uint32 ModeFlags(int full)
{
    return SDL_HWSURFACE | SDL_DOUBLEBUF | (full ? SDL_FULLSCREEN : 0);
}

SDL_Surface* SetMode(int full)
{
    return SDL_SetVideoMode(ScreenWidth * scale, ScreenHeight * scale, ScreenBits, ModeFlags(full));
}

// Our own 800 x 600 picture in the display's pixel format, so that the
// copy is only ever a repeat of each pixel.
SDL_Surface* GamePicture(const SDL_Surface* shown)
{
    const SDL_PixelFormat* f = shown->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, ScreenBits, f->Rmask, f->Gmask, f->Bmask, 0);
}

// Each pixel of the rectangle into a scale x scale block of the display.
void CopyScaled(int x, int y, int w, int h)
{
    if (x < 0) { w += x; x = 0; }
    if (y < 0) { h += y; y = 0; }
    if (x + w > ScreenWidth) w = ScreenWidth - x;
    if (y + h > ScreenHeight) h = ScreenHeight - y;
    if (w <= 0 || h <= 0) return;
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return;
    const Uint8* from = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * 2;
    Uint8* to = static_cast<Uint8*>(display->pixels) + y * scale * display->pitch + x * scale * 2;
    const size_t rowBytes = size_t(w) * scale * 2;
    for (int r = 0; r < h; ++r) {
        const Uint16* s = reinterpret_cast<const Uint16*>(from);
        Uint16* d = reinterpret_cast<Uint16*>(to);
        for (int c = 0; c < w; ++c)
            for (int k = 0; k < scale; ++k) *d++ = s[c];
        for (int k = 1; k < scale; ++k) memcpy(to + k * display->pitch, to, rowBytes);
        from += screen->pitch;
        to += scale * display->pitch;
    }
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
}

}  // namespace

SDL_Surface* OpenDisplay(const LaunchOptions& options)
{
    scale = options.scale;
    fullScreen = !options.window;
    display = SetMode(fullScreen);
    if (!display) return screen = nullptr;
    if (ShownInWindow()) SetGameCaption();
    if (scale == 1) return screen = display;
    if (!larger) larger = GamePicture(display);
    return screen = larger;
}

// Shown larger only while the game draws into the picture made for it
// (tests may point `screen` at a picture of their own).
bool ScreenIsDisplay() { return !(larger && screen == larger && display); }

bool ShownInWindow() { return display && !(display->flags & SDL_FULLSCREEN); }

void ShowScreen()
{
    if (ScreenIsDisplay()) {
        SDL_Flip(screen);
        return;
    }
    CopyScaled(0, 0, ScreenWidth, ScreenHeight);
    SDL_Flip(display);
}

void ShowScreenPart(SDL_Surface* picture, int x, int y, unsigned w, unsigned h)
{
    if (ScreenIsDisplay()) {
        SDL_UpdateRect(picture, x, y, w, h);
        return;
    }
    CopyScaled(x, y, int(w), int(h));
    SDL_UpdateRect(display, x * scale, y * scale, w * scale, h * scale);
}

bool SwitchFullScreen()
{
    if (!display) return false;
    // X11 switches in place and keeps the surface and what it holds.
    if (SDL_WM_ToggleFullScreen(display)) {
        fullScreen = (display->flags & SDL_FULLSCREEN) != 0;
        if (!fullScreen) SetGameCaption();
        return true;
    }
    // Elsewhere the mode is set again. At scale 1 the game's picture is the
    // display's surface, which that replaces: what it held is carried over.
    const bool same = screen == display;
    SDL_Surface* kept = nullptr;
    if (same) {
        kept = GamePicture(display);
        if (kept) SDL_BlitSurface(display, nullptr, kept, nullptr);
    }
    SDL_Surface* changed = SetMode(!fullScreen);
    if (changed) {
        fullScreen = !fullScreen;
        display = changed;
    } else {
        // A mode that failed leaves no display at all: back as it was.
        display = SetMode(fullScreen);
        if (!display) {
            fprintf(stderr, "Problem: %s\n", SDL_GetError());
            exit(ExitCannotStart);
        }
    }
    if (ShownInWindow()) SetGameCaption();
    if (same) {
        screen = display;
        MapColours(screen);
        if (kept) SDL_BlitSurface(kept, nullptr, screen, nullptr);
    }
    if (kept) SDL_FreeSurface(kept);
    return changed != nullptr;
}

void SetGameCaption() { SDL_WM_SetCaption("Sammy", "Sammy"); }
