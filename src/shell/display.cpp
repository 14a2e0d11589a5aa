// display.cpp -- the video mode, the scaled copy and the switch between a
// window and the full screen.
#include "shell/display.h"

#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/manifest.h"
#include "shell/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

// For the whole run.
SDL_Surface* display = nullptr;   // what SDL_SetVideoMode gave
SDL_Surface* larger = nullptr;    // the game's own picture when it is not the display's
int askedScale = 1;               // the options' scale, a window's
int scale = 1;                    // each pixel's block on the display just now
int offsetX = 0, offsetY = 0;     // the picture's top-left corner on the display just now
int desktopW = 0, desktopH = 0;   // the desktop before the game set a mode (0: not known)
bool ownDepth = false;            // the display at its own depth, the picture copied onto it
bool ourWindow = false;           // the game opened or switched to the window shown now
bool fellBack = false;            // the desktop-sized full screen was refused once
int fullScreen = 1;

Uint32 ModeFlags(int full)
{
    return SDL_HWSURFACE | SDL_DOUBLEBUF | (full ? SDL_FULLSCREEN : 0);
}

// Started with no option, the mode the game was designed for. With any
// option (a window, a larger picture, a pace) the display's own depth, so
// that SDL keeps no shadow picture to convert on every flip: the copy below
// converts as it repeats (a 16-bit display gets a 16-bit mode).
SDL_Surface* SetOwnDepthMode(const Placement& p, int full)
{
    SDL_Surface* shown = SDL_SetVideoMode(p.w, p.h, 0, ModeFlags(full));
    if (shown && shown->format->BytesPerPixel != 2 && shown->format->BytesPerPixel != 4)
        shown = SDL_SetVideoMode(p.w, p.h, ScreenBits, ModeFlags(full));
    if (shown) {
        scale = p.scale;
        offsetX = p.x;
        offsetY = p.y;
        SDL_FillRect(shown, nullptr, 0);   // black round the picture
    }
    return shown;
}

// With any option the full screen keeps the desktop's mode; a display that
// refuses it gets a window of the asked scale instead (`full` then says
// so), said once in the log.
SDL_Surface* SetMode(int& full)
{
    if (!ownDepth) return SDL_SetVideoMode(ScreenWidth, ScreenHeight, ScreenBits, ModeFlags(full));
    SDL_Surface* shown = SetOwnDepthMode(PlaceOnDisplay(full, askedScale, desktopW, desktopH), full);
    if (!shown && full) {
        shown = SetOwnDepthMode(PlaceOnDisplay(false, askedScale, 0, 0), 0);
        if (shown) full = 0;
        if (shown && !fellBack) {
            fellBack = true;
            LogLine("Cela obrazovka nejde, hra bezi v okne");
        }
    }
    return shown;
}

// Our own 800 x 600 x 16 picture: in the display's format on a 16-bit
// display, else in the 5-6-5 format SDL gives a 16-bit mode.
SDL_Surface* GamePicture(const SDL_Surface* shown)
{
    const SDL_PixelFormat* f = shown->format;
    if (f->BytesPerPixel == 2)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, ScreenBits, f->Rmask, f->Gmask, f->Bmask, 0);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, ScreenBits, 0xF800, 0x07E0, 0x001F, 0);
}

// Every 16-bit pixel value as the display shows it, converted by SDL's own
// blit once, so that a picture shown larger has exactly the colours it has
// at scale 1.
Uint32 shownAs[65536];
Uint32 shownAsMasks[3] = {0, 0, 0};   // the display format the table is for

void MakeColourTable()
{
    const SDL_PixelFormat* f = display->format;
    if (shownAsMasks[0] == f->Rmask && shownAsMasks[1] == f->Gmask && shownAsMasks[2] == f->Bmask) return;
    const SDL_PixelFormat* g = screen->format;
    SDL_Surface* all = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, g->Rmask, g->Gmask, g->Bmask, 0);
    SDL_Surface* as = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!all || !as) {
        if (all) SDL_FreeSurface(all);
        if (as) SDL_FreeSurface(as);
        return;
    }
    for (int y = 0; y < 256; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(all->pixels) + y * all->pitch);
        for (int x = 0; x < 256; ++x) row[x] = Uint16(y * 256 + x);
    }
    SDL_BlitSurface(all, nullptr, as, nullptr);
    for (int y = 0; y < 256; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(as->pixels) + y * as->pitch);
        for (int x = 0; x < 256; ++x) shownAs[y * 256 + x] = row[x];
    }
    SDL_FreeSurface(all);
    SDL_FreeSurface(as);
    shownAsMasks[0] = f->Rmask;
    shownAsMasks[1] = f->Gmask;
    shownAsMasks[2] = f->Bmask;
}

// One row of the rectangle, each pixel `scale` times, then that row again
// below it until the block is square.
template <typename Shown, typename Convert>
void RepeatRows(const Uint8* from, Uint8* to, int w, int h, Convert convert)
{
    const size_t rowBytes = size_t(w) * scale * sizeof(Shown);
    for (int r = 0; r < h; ++r) {
        const Uint16* s = reinterpret_cast<const Uint16*>(from);
        Shown* d = reinterpret_cast<Shown*>(to);
        for (int c = 0; c < w; ++c) {
            const Shown v = convert(s[c]);
            for (int k = 0; k < scale; ++k) *d++ = v;
        }
        for (int k = 1; k < scale; ++k) memcpy(to + k * display->pitch, to, rowBytes);
        from += screen->pitch;
        to += scale * display->pitch;
    }
}

// Each pixel of the rectangle into a scale x scale block of the display.
void CopyScaled(int x, int y, int w, int h)
{
    if (x < 0) { w += x; x = 0; }
    if (y < 0) { h += y; y = 0; }
    if (x + w > ScreenWidth) w = ScreenWidth - x;
    if (y + h > ScreenHeight) h = ScreenHeight - y;
    if (w <= 0 || h <= 0) return;
    const int bytes = display->format->BytesPerPixel;
    if (bytes == 4) MakeColourTable();
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return;
    const Uint8* from = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * 2;
    Uint8* to = static_cast<Uint8*>(display->pixels) + (offsetY + y * scale) * display->pitch +
                (offsetX + x * scale) * bytes;
    if (bytes == 4)
        RepeatRows<Uint32>(from, to, w, h, [](Uint16 p) { return shownAs[p]; });
    else
        RepeatRows<Uint16>(from, to, w, h, [](Uint16 p) { return p; });
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
}

}  // namespace

Placement PlaceOnDisplay(bool full, int asked, int dw, int dh)
{
    const int fits = std::min(dw / ScreenWidth, dh / ScreenHeight);
    if (!full || fits < 1) return {ScreenWidth * asked, ScreenHeight * asked, asked, 0, 0};
    return {dw, dh, fits, (dw - ScreenWidth * fits) / 2, (dh - ScreenHeight * fits) / 2};
}

void ForgetDesktop() { desktopW = desktopH = 0; }

SDL_Surface* OpenDisplay(const LaunchOptions& options)
{
    askedScale = scale = options.scale;
    offsetX = offsetY = 0;
    fullScreen = !options.window;
    ownDepth = AnyOption(options);
    // The desktop's size, read before the game sets a mode of its own
    // (afterwards SDL reports that mode).
    if (ownDepth && !display && desktopW == 0) {
        if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
            desktopW = info->current_w;
            desktopH = info->current_h;
        }
    }
    display = SetMode(fullScreen);
    if (!display) return screen = nullptr;
    ourWindow = ShownInWindow();
    if (ourWindow) SetGameCaption();
    if (!ownDepth) return screen = display;
    if (!larger) larger = GamePicture(display);
    return screen = larger;
}

// Shown larger only while the game draws into the picture made for it
// (tests may point `screen` at a picture of their own).
namespace {

// The display as SDL has it now: a video mode set again elsewhere (a test,
// a film player of its own) replaces the surface this file was given.
void Refresh() { display = SDL_GetVideoSurface(); }

}  // namespace

bool ScreenIsDisplay()
{
    Refresh();
    return !(larger && screen == larger && display);
}

bool ShownInWindow()
{
    Refresh();
    return display && !(display->flags & SDL_FULLSCREEN);
}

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
    SDL_UpdateRect(display, offsetX + x * scale, offsetY + y * scale, w * scale, h * scale);
}

bool SwitchFullScreen()
{
    Refresh();
    if (!display) return false;
    // X11 switches in place and keeps the surface and what it holds. With
    // any option the mode is set again instead: the full screen is the
    // desktop's size, the window the picture's at the asked scale.
    if (!ownDepth && SDL_WM_ToggleFullScreen(display)) {
        fullScreen = (display->flags & SDL_FULLSCREEN) != 0;
        ourWindow = !fullScreen;
        if (ourWindow) SetGameCaption();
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
    int wantFull = !fullScreen;
    SDL_Surface* changed = SetMode(wantFull);
    if (changed) {
        display = changed;
        fullScreen = wantFull;
    } else {
        // A mode that failed leaves no display at all: back as it was.
        display = SetMode(fullScreen);
        if (!display) {
            fprintf(stderr, "Problem: %s\n", SDL_GetError());
            exit(ExitCannotStart);
        }
    }
    ourWindow = ShownInWindow();
    if (ourWindow) SetGameCaption();
    if (same) {
        screen = display;
        MapColours(screen);
        if (kept) SDL_BlitSurface(kept, nullptr, screen, nullptr);
    }
    if (kept) SDL_FreeSurface(kept);
    return changed != nullptr;
}

namespace {
char gameTitle[200] = "Sammy";   // for the whole run
}  // namespace

void SetGameCaption() { SDL_WM_SetCaption(gameTitle, "Sammy"); }

void SetGameTitle(const char* title)
{
    snprintf(gameTitle, sizeof gameTitle, "%s", title ? title : "Sammy");
    if (SDL_GetVideoSurface()) SDL_WM_SetCaption(gameTitle, "Sammy");
}

void GameCaptionAgain()
{
    if (ourWindow && ShownInWindow()) SetGameCaption();
}
