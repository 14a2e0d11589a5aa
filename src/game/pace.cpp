// pace.cpp -- frames since the last shown one, tapped keys and the rest
// between frames.
#include "game/pace.h"

#include "game/game.h"
#include "game/playback.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/state.h"

#include <SDL.h>

namespace {

// For the whole run.
bool played = false;       // the previous pass ran game frames
Uint32 lastFrame = 0;      // the game time of the last of them
double nextShow = 0;       // wall ticks at which the next frame is due
bool resting = false;      // nextShow is set

bool StillPlaying() { return !menuActive && !gameOver && !intermezzoPending; }

}  // namespace

void TakeAllEvents()
{
    SDL_Event event;
    while (PollGameEvent(event)) LoopEvent(event);
}

void PacedGameFrames()
{
    const Uint32 now = GetTicks();
    Uint32 t = now;
    if (played && now != lastFrame && now - lastFrame <= MaxCatchUpMs) t = lastFrame + 1;
    for (;;) {
        const bool last = t == now;
        HoldClocks(t);
        drawingHeld = !last;
        GameFrame();
        drawingHeld = false;
        ReleaseClocks();
        lastFrame = t;
        // A frame that ended the game's part (Esc, game over, the day's end)
        // is the last: the next pass belongs to the menu or the picture.
        if (last || !StillPlaying()) break;
        t += 1;
    }
    played = StillPlaying();
}

void NotPlaying() { played = false; }

void RestUntilNextFrame(int fps)
{
    const double period = 1000.0 / fps;
    const double now = WallTicks();
    nextShow = resting ? nextShow + period : now + period;
    resting = true;
    if (nextShow - now >= 1)
        Delay(Uint32(nextShow - now));
    else if (now - nextShow > period)
        nextShow = now;   // far behind (a stall, a film): start the beat afresh
}

void ResetPace()
{
    played = false;
    lastFrame = 0;
    nextShow = 0;
    resting = false;
}
