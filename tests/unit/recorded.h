// recorded.h -- whole games on the fake clocks with the recorder on, and
// the questions the tests ask of its table: where and when a picture was
// drawn, when a sound was played.
#pragma once

#include "support.h"

#include "game/game.h"
#include "shell/record.h"
#include "shell/state.h"

#include <SDL.h>

#include <vector>

// A draw as the tests compare it: when, where, which frame of the picture.
struct Draw {
    Uint32 ticks;   // ms
    int x, y;       // target corner, pixels
    int sx, sy;     // source corner in the picture, pixels
    int w;          // source width, pixels
    bool operator==(const Draw& o) const
    {
        return ticks == o.ticks && x == o.x && y == o.y && sx == o.sx && sy == o.sy && w == o.w;
    }
};
std::ostream& operator<<(std::ostream& out, const Draw& d);

// Every draw of the picture, in the order they happened.
std::vector<Draw> DrawsOf(SDL_Surface* picture);
// Those at one place.
std::vector<Draw> DrawsAt(SDL_Surface* picture, int x, int y);
// The ticks of the frames in which the picture was drawn at (x, y), each once.
std::vector<Uint32> TicksAt(SDL_Surface* picture, int x, int y);
// The ticks at which the sound was asked for and played, in order.
std::vector<Uint32> PlayedAt(int sound);
// The ticks at which the sound was asked for at all.
std::vector<Uint32> AskedAt(int sound);

// The game started once per suite (video, pictures, sounds), every test
// with the recorder on from its start.
class RecordedGameTest : public InProcessGameTest {
protected:
    static void SetUpTestSuite() { StartUp(); }
    void SetUp() override
    {
        StartFresh(FreshStartMs);
        RecordStart();
    }
    void TearDown() override
    {
        RecordStop();
        EXPECT_EQ(recordOverflow, 0) << "the recorder's table overflowed";
    }
    // One pass of the game's frame `ms` after the last.
    void FrameAfter(Uint32 ms)
    {
        now += ms;
        Tick();
        if (!spawns) lastSpawn = now;   // the spawn's clock held back
        ReadInput(false);
        GameFrame();
    }
    void Frame() override { FrameAfter(16); }
    // Frames of 16 ms for `ms` or until the condition holds; whether it held.
    template <typename Until>
    bool PlayFor(Uint32 ms, Until until)
    {
        const Uint32 end = now + ms;
        while (now < end) {
            Frame();
            if (until()) return true;
        }
        return false;
    }
    bool spawns = true;   // enemies come in from below (the single-player ramp sets their pace every frame)
};
