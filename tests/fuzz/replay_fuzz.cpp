// replay_fuzz.cpp -- fuzz target: a record of a run (--replay FILE).
//
// Input: the bytes of a record, checked by ReadRecord as --replay checks
// the file, and then, when it can be played, walked through as a replay
// plays it (WalkRecord): every pass byte by the replay's pass reader, every
// item by TakeItem and the reader the game has for it. The input layer
// takes its own items here as it does in a game: the events through
// ReplayedEvent into InputEvent, the keys held as the focus came through
// ReadInput, the pads through OpenPads, the keys after a film through
// LoadInputState. Nothing may exit (a record that cannot be used or a
// replay that drifts is said in words), and the walk must agree with the
// check: a record ReadRecord takes is played to its end, to where it was
// cut off or to where it drifts.
#include "input/input.h"
#include "shell/clock.h"
#include "shell/replay.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool TakeInputItem(Uint8 kind)
{
    if (kind >= ItemKeyDown && kind <= ItemQuit) {
        SDL_Event e;
        bool windowed = false;
        if (!ReplayedEvent(e, &windowed)) abort();   // the walk saw an event there
        InputEvent(e);
        return true;
    }
    switch (kind) {
    case ItemHeldKeys:
        {
            // The loop reads them in the pass the focus came in.
            SDL_Event focus = {};
            focus.type = SDL_ACTIVEEVENT;
            focus.active.gain = 1;
            focus.active.state = SDL_APPINPUTFOCUS;
            InputEvent(focus);
            ReadInput(true);
            EndInputPass();
        }
        return true;
    case ItemPads: OpenPads(); return true;
    case ItemFilmEnds:
        {
            ReplayFilmEnds(nullptr, 0);
            int size;
            const Uint8* keys = ReplayFilmKeys(&size);
            if (!LoadInputState(keys, size)) ReplayDrifted("the keys after a film");
        }
        return true;
    default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The clocks are the fake ones: a film's clock runs on from them.
    SetFakeTicks(1000);
    SetFakeProcessClock(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseShippedBindings();
    SetPadsForTests(0);
    ReplayHeader header;
    long streamStart = 0;
    char why[200] = "";
    const bool readable = ReadRecord(data, long(size), &header, &streamStart, why, int(sizeof why));
    if (readable && (streamStart < 12 || streamStart > long(size))) abort();
    if (!readable && (!why[0] || !memchr(why, 0, sizeof why))) abort();   // said in words
    RecordWalk walk;
    const bool played = WalkRecord(data, long(size), TakeInputItem, &walk);
    if (played != readable) {
        fprintf(stderr, "ReadRecord says %d, the walk %d\n", readable, played);
        abort();
    }
    if (played) {
        // It ends in exactly one of the three ways a replay can.
        if (int(walk.ended) + int(walk.cutShort) + int(walk.drifted) != 1) {
            fprintf(stderr, "ended %d, cut short %d, drifted %d\n", walk.ended, walk.cutShort, walk.drifted);
            abort();
        }
        // Each pass byte stands for at most 64 passes.
        if (walk.passes > 64 * (unsigned long)size) abort();
        if (walk.drifted && !walk.why[0]) abort();
    }
    if (replayMode != ReplayOff) abort();   // the walk leaves a game as designed
    return 0;
}
