// recorded.cpp -- reading the recorder's table, and the recorded games' fixture.
#include "recorded.h"

#include "actors/actor.h"
#include "shell/state.h"

#include <ostream>

// Lets a failed comparison of draws print readable values, for example {116 ms at 40,60 from 96,0
// w 96}.
std::ostream& operator<<(std::ostream& out, const Draw& d)
{
    return out << "{" << d.ticks << " ms at " << d.x << "," << d.y << " from " << d.sx << "," << d.sy << " w " << d.w
               << "}";
}

std::vector<Draw> DrawsOf(SDL_Surface* picture)
{
    std::vector<Draw> out;
    for (int i = 0; i < recordCount; ++i) {
        const RecordEntry& e = recordTable[i];
        // Pictures are matched by surface pointer, so two surfaces with equal pixels count as
        // different pictures.
        if (e.kind == RecordPicture && e.picture == picture) out.push_back({e.ticks, e.x, e.y, e.sx, e.sy, e.w});
    }
    return out;
}

std::vector<Draw> DrawsAt(SDL_Surface* picture, int x, int y)
{
    std::vector<Draw> out;
    for (const Draw& d : DrawsOf(picture))
        if (d.x == x && d.y == y) out.push_back(d);
    return out;
}

std::vector<Uint32> TicksAt(SDL_Surface* picture, int x, int y)
{
    std::vector<Uint32> out;
    // Only the last tick kept is compared, which is enough because entries of one frame follow
    // each other: 100, 100, 116 gives 100, 116.
    for (const Draw& d : DrawsAt(picture, x, y))
        if (out.empty() || out.back() != d.ticks) out.push_back(d.ticks);
    return out;
}

namespace {

std::vector<Uint32> SoundTicks(int sound, bool playedOnly)
{
    std::vector<Uint32> out;
    for (int i = 0; i < recordCount; ++i) {
        const RecordEntry& e = recordTable[i];
        // A negative channel marks a request that got no channel. Such entries count as asked for
        // but not as played, so PlayedAt is always a subset of AskedAt.
        if (e.kind == RecordSound && e.sound == sound && (!playedOnly || e.channel >= 0)) out.push_back(e.ticks);
    }
    return out;
}

}  // namespace

std::vector<Uint32> PlayedAt(int sound) { return SoundTicks(sound, true); }
std::vector<Uint32> AskedAt(int sound) { return SoundTicks(sound, false); }

