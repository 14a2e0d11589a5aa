// recorded_duel_test.cpp -- the duel's bonuses as the game draws and plays
// them, read from the recorder on the fake clocks: bombs on the tiles the
// red player walks, whichever of the two he is, and only those burning;
// no fire at all from a kill without a red bonus; the magpie's drop cycle
// keeping its two-second interval all through the duel.
#include "recorded.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Ticks = std::vector<Uint32>;
using Tile = std::pair<int, int>;

class RecordedDuelTest : public RecordedGameTest {
protected:
    static void Place(Actor& a, int column, int row)
    {
        a.ghost = 0;
        a.column = column;
        a.row = row;
        a.targetColumn = a.targetRow = -1;
    }
    static std::set<Tile> Bombed()
    {
        std::set<Tile> out;
        for (int c = 0; c < MapColumns; ++c)
            for (int r = 0; r < MapRows; ++r)
                if (Pole[c][r].bombMarker) out.insert({c, r});
        return out;
    }
    static std::set<Tile> Burned()
    {
        std::set<Tile> out;
        for (const Draw& d : DrawsOf(explosionPicture)) out.insert({(d.x + 36) / TILE, (d.y + 33) / TILE});
        return out;
    }
};

// One player takes a red bonus on row 10 and walks right to column 16, the
// other standing far off on row 5: bombs on the tiles he entered with it,
// none elsewhere; when its time is over only those tiles burn.
TEST_F(RecordedDuelTest, BombsLieOnTheRedPlayersTrailAndOnlyTheyBurn)
{
    struct Case {
        int slot;
        SDLKey right;
    } cases[] = {{0, SDLK_RIGHT}, {1, SDLK_d}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot == 0 ? "Sammy" : "Teddy");
        StartFresh(FreshStartMs);
        RecordStart();
        deathLimit = 5;
        Play(1, "m01");
        redMs = 3000;
        Actor& red = actors[c.slot];
        Actor& other = actors[1 - c.slot];
        Place(red, 10, 10);
        Place(other, 20, 5);
        AddBonus(11 * TILE, 10 * TILE, BonusRed, 21);
        WalkTo(c.slot, c.right, 16, 10);
        ASSERT_TRUE(actors[c.slot].bombTrail);
        EXPECT_FALSE(actors[1 - c.slot].bombTrail);
        std::set<Tile> trail;
        for (int col = 11; col <= 16; ++col) trail.insert({col, 10});
        EXPECT_EQ(Bombed(), trail);
        // The other one walks too, without the red: no bomb where he goes.
        WalkTo(1 - c.slot, c.slot == 0 ? SDLK_d : SDLK_RIGHT, 23, 5);
        EXPECT_EQ(Bombed(), trail);
        ASSERT_TRUE(PlayFor(4000, [&] { return !actors[c.slot].bombTrail; }));
        PlayFor(2500, [] { return false; });
        EXPECT_EQ(Burned(), trail);
        EXPECT_FALSE(AskedAt(SfxExplosion).empty());
    }
}

// The deadly touch kills Teddy with no red bonus taken: nothing explodes.
TEST_F(RecordedDuelTest, AKillWithoutARedBonusSetsNothingOff)
{
    deathLimit = 3;
    Play(1, "m01");
    Actor& sammy = actors[0];
    Place(sammy, 10, 10);
    Place(actors[1], 12, 10);
    AddBonus(10 * TILE, 10 * TILE, BonusGreen, 21);
    PressKey(SDLK_RIGHT);
    ASSERT_TRUE(PlayFor(2000, [&] { return actors[1].dying != 0; }));
    LetGoKey(SDLK_RIGHT);
    PlayFor(3000, [] { return false; });
    EXPECT_EQ(AskedAt(SfxPickupGreen).size(), 1u);
    EXPECT_EQ(actors[1].deaths, 1);
    EXPECT_EQ(DrawsOf(explosionPicture).size(), 0u);
    EXPECT_EQ(AskedAt(SfxExplosion), Ticks{});
    EXPECT_EQ(Bombed(), std::set<Tile>{});
}

// A minute of the duel, both players ghosts: its drop cycle stays at two
// seconds of the process clock (no ramp), and the magpie lands again on the
// frame after the object it woke has closed, every two turns of the cycle.
TEST_F(RecordedDuelTest, TheMagpieDropsAtTheDuelsTwoSecondPace)
{
    deathLimit = 200;
    Play(1, "m01");
    blueMs = 1000000;
    for (Actor* a : {&actors[0], &actors[1]}) a->ghost = 1, a->ghostStart = now;
    const int first = sceneObjectCount - 4;
    ASSERT_EQ(sceneObjects[first].id, DropperId);
    SDL_Surface* magpie = sceneObjects[first].picture;
    const Uint32 start = now;
    PlayFor(60000, [] { return false; });
    EXPECT_EQ(dropCycleInterval, 2.0f);

    // The magpie's landings: the first frame of each run of draws.
    Ticks landings;
    Uint32 last = 0;
    for (const Draw& d : DrawsOf(magpie)) {
        if (!last || d.ticks - last > 16) landings.push_back(d.ticks);
        last = d.ticks;
    }
    ASSERT_GE(landings.size(), 3u);
    // The woken objects' last draws: each time one has closed.
    std::set<Uint32> closed;
    for (int i = first + 1; i < first + 4; ++i) {
        const std::vector<Draw> d = DrawsOf(sceneObjects[i].picture);
        for (size_t k = 0; k < d.size(); ++k)
            if (k + 1 == d.size() || d[k + 1].ticks - d[k].ticks > 16) closed.insert(d[k].ticks);
    }
    for (size_t k = 1; k < landings.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "landing " << k << " at " << landings[k] - start);
        EXPECT_TRUE(closed.count(landings[k] - 16)) << "not on the frame after an object closed";
        // The object woken after a drop closes at the cycle's next turn but
        // one: a drop every two turns, each the first 16 ms frame past 2000 ms.
        if (k >= 2) {
            EXPECT_EQ(landings[k] - landings[k - 1], 2u * 2016u);
        }
    }
    EXPECT_EQ(landings[1] - start, 2960u);
}

}  // namespace
