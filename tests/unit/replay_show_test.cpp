// replay_show_test.cpp -- which passes of a replay put their frame onto the
// display: at most one a ShowEveryMs of the wall clock, where a run played
// or recorded shows every one.
#include "support.h"

#include "game/playback.h"
#include "shell/replay.h"

#include <gtest/gtest.h>

namespace {

// Passes at wall times (ms after the first), each shown or not.
struct Pass {
    Uint32 wallMs;
    bool shown;
};

void PlayPasses(FakeClocks& clocks, const Pass* passes, int count, const char* what)
{
    const Uint32 start = clocks.now;
    for (int i = 0; i < count; ++i) {
        clocks.At(start + passes[i].wallMs);
        EXPECT_EQ(ShowsThisPass(), passes[i].shown) << what << ", the pass at " << passes[i].wallMs << " ms";
    }
}

class ReplayShow : public GameTest {};

TEST_F(ReplayShow, AReplayShowsOneFrameInEachStretchOfTheWallClock)
{
    replayMode = ReplayPlaying;
    // Far on from any frame shown before: the first pass is shown.
    Advance(1000);
    const Pass passes[] = {
        {0, true},   {0, false},  {1, false},  {9, false},   // thousands a second, as recorded unpaced
        {10, true},  {10, false}, {19, false}, {20, true},   // every ShowEveryMs
        {45, true},  {46, false}, {55, true},                // a slow pass is shown at once
    };
    PlayPasses(*this, passes, int(sizeof passes / sizeof passes[0]), "replayed");
}

TEST_F(ReplayShow, AGamePlayedOrRecordedShowsEveryPass)
{
    const ReplayMode modes[] = {ReplayOff, ReplayRecording};
    const Pass passes[] = {{0, true}, {0, true}, {1, true}, {9, true}, {10, true}};
    for (ReplayMode mode : modes) {
        replayMode = mode;
        PlayPasses(*this, passes, int(sizeof passes / sizeof passes[0]),
                   mode == ReplayOff ? "played" : "recorded");
    }
}

TEST_F(ReplayShow, TheWallClockWrappingAroundKeepsThePace)
{
    replayMode = ReplayPlaying;
    At(0xFFFFFFFFu - 4);
    const Pass passes[] = {{0, true}, {5, false}, {9, false}, {10, true}};
    PlayPasses(*this, passes, int(sizeof passes / sizeof passes[0]), "across the wrap");
}

}  // namespace
