// pause.cpp -- the paused game's frame and keys.
#include "game/pause.h"

#include "audio/sound.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "input/input.h"
#include "shell/clock.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/manifest.h"
#include "shell/options.h"
#include "shell/state.h"

int gamePaused = 0;

namespace {

// For the whole run: the frame the game paused on, and the same at half
// brightness with the word. Their pixels are the program's own, so a pause
// takes nothing from the heap but the two small records, made on the first.
Uint16 keptPixels[ScreenWidth * ScreenHeight];
Uint16 dimmedPixels[ScreenWidth * ScreenHeight];
SDL_Surface* keptFrame = nullptr;
SDL_Surface* dimmedFrame = nullptr;

SDL_Surface* LikeScreen(Uint16* pixels)
{
    const SDL_PixelFormat* f = screen->format;
    return SDL_CreateRGBSurfaceFrom(pixels, ScreenWidth, ScreenHeight, ScreenBits, ScreenWidth * 2, f->Rmask, f->Gmask,
                                    f->Bmask, 0);
}

// Every channel halved (twice in the band): the lowest bit of each is
// dropped before the shift so that none runs into its neighbour.
void Dim(SDL_Surface* from, SDL_Surface* to)
{
    const SDL_PixelFormat* f = from->format;
    const Uint16 low = Uint16((f->Rmask & (~f->Rmask + 1)) | (f->Gmask & (~f->Gmask + 1)) | (f->Bmask & (~f->Bmask + 1)));
    const auto half = [low](Uint16 p) { return Uint16((p & ~low) >> 1); };
    const ScreenRect& band = PauseBandRect;
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    for (int y = 0; y < ScreenHeight; ++y) {
        const Uint16* s = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        Uint16* d = reinterpret_cast<Uint16*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        const bool inBand = y >= band.y && y < band.y + band.h;
        for (int x = 0; x < ScreenWidth; ++x) {
            d[x] = half(s[x]);
            if (inBand && x >= band.x && x < band.x + band.w) d[x] = half(d[x]);
        }
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
}

void Resume()
{
    gamePaused = 0;
    StartClocks();
    ResumeSounds();
}

}  // namespace

void EnterPause()
{
    if (!keptFrame) keptFrame = LikeScreen(keptPixels);
    if (!dimmedFrame) dimmedFrame = LikeScreen(dimmedPixels);
    if (!keptFrame || !dimmedFrame) return;   // no memory for the picture: no pause
    gamePaused = 1;
    StopClocks();
    PauseSounds();
    SDL_BlitSurface(screen, nullptr, keptFrame, nullptr);
    Dim(keptFrame, dimmedFrame);
    const char* word = languages[launchOptions.lang].pauseWord;
    DrawString(dimmedFrame, (ScreenWidth - StringWidth(word)) / 2, PauseWordY, word);
    SDL_BlitSurface(dimmedFrame, nullptr, screen, nullptr);
}

void PausedBranch()
{
    if (TakeActions(ActionPause)) {
        Resume();
        SDL_BlitSurface(keptFrame, nullptr, screen, nullptr);
        return;
    }
    SDL_BlitSurface(dimmedFrame, nullptr, screen, nullptr);
    // Esc as in a game: not consumed, so that the main menu takes it too.
    if (ActionDown(ActionBack)) {
        Resume();
        menuActive = 1;
        GameScreen = ScreenMainOnePlayer;
        return;
    }
    if (TakeActions(ActionScreenshot)) TakeScreenshot();
}

void ShowPausedFrame() { SDL_BlitSurface(dimmedFrame, nullptr, screen, nullptr); }

void LeavePause()
{
    if (!gamePaused) return;
    Resume();
    SDL_BlitSurface(keptFrame, nullptr, screen, nullptr);
}

void ResetPause()
{
    gamePaused = 0;
    ResetClocks();
}
