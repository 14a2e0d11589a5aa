// recorded_hurt_test.cpp -- the cats and the mower hurting Sammy as the
// game draws and plays it, read from the recorder in whole games on the
// fake clocks: the cats' cries every 6 s of the program's time and the
// first cat on the bottom row, bites only after his first life's ghost
// time and at least 2 s apart, each with its two sounds and 3 points off
// the health column, the blink while hurt, blood and body where he died;
// the mower hitting him once for 5 on row 12 as it passes over his column
// and never on the rows beside it.
#include "recorded.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Ticks = std::vector<Uint32>;

class RecordedHurtTest : public RecordedGameTest {
protected:
    // The ticks of every game frame so far: the background is drawn first in each.
    static Ticks Frames()
    {
        Ticks out;
        for (const Draw& d : DrawsOf(levelBackground)) out.push_back(d.ticks);
        return out;
    }
    // Sammy's health as the column showed it on each frame: the bloody
    // portrait covers the clean one from 3 pixels a point down.
    static std::vector<std::pair<Uint32, int>> HealthShown()
    {
        std::vector<std::pair<Uint32, int>> out;
        for (const Draw& d : DrawsOf(hudSammyBloodPicture)) {
            EXPECT_EQ(d.x, HealthColumnRect.x);
            EXPECT_EQ(d.y, HealthColumnRect.y + d.sy);
            out.push_back({d.ticks, d.sy / 3});
        }
        return out;
    }
    static int HealthAt(Uint32 t)
    {
        for (auto [at, health] : HealthShown())
            if (at == t) return health;
        return -1;
    }
    // The frames in which Sammy was drawn at the tile, in any of his pictures.
    static std::set<Uint32> SammyDrawnAt(int column, int row)
    {
        std::set<Uint32> out;
        for (SDL_Surface* p : {sammyPicture, sammyDarkPicture, ghostPicture})
            for (Uint32 t : TicksAt(p, column * TILE - 23, row * TILE - 50)) out.insert(t);
        return out;
    }
};

// The program starts at tick 0 and the garden a second and a half later;
// Sammy stands above the hedge's right gap.
TEST_F(RecordedHurtTest, CatsCryEverySixSecondsBitesComeAfterTheGhostTimeTwoSecondsApartAndTheLastLeavesBloodAndBody)
{
    StartFresh(0);
    now = 1504;
    Tick();
    Play(0, "m01");
    const Uint32 start = now;
    Actor& sammy = actors[0];
    sammy.column = 24;
    sammy.row = 21;
    ASSERT_TRUE(PlayFor(120000, [] { return gameOver != 0; })) << "Sammy still alive after two minutes";
    const Uint32 over = now;
    PlayFor(200, [] { return false; });

    // A cry every 6 s of the program's time, from 6 s on, each with a cat on
    // the row below the map, drawn on that same frame.
    const Ticks cries = AskedAt(SfxCatSpawn);
    ASSERT_FALSE(cries.empty());
    for (size_t k = 0; k < cries.size(); ++k) EXPECT_EQ(cries[k], 6000 * (k + 1)) << "cry " << k;
    EXPECT_GE(cries.back() + 6000, over);
    const std::vector<Draw> cats = DrawsOf(catPicture);
    ASSERT_FALSE(cats.empty());
    EXPECT_EQ(cats.front().ticks, 6000u);
    EXPECT_EQ(cats.front().y, EnemyEntryRow * TILE - 50) << "the first cat comes in below the bottom row";
    EXPECT_EQ((cats.front().x + 48) % TILE, 0);

    // Bites: each a cat's cry and Sammy's together; none while his first
    // life's ghost lasts; 2 s or more apart, exactly 2 s while a cat stays
    // beside him; 3 points off the column on the frame of the bite.
    const Ticks bites = AskedAt(SfxCatAttack);
    ASSERT_GE(bites.size(), 3u);
    const Ticks ghostDrawn = TicksAt(ghostPicture, 24 * TILE - 23, 21 * TILE - 50);
    ASSERT_FALSE(ghostDrawn.empty());
    EXPECT_GT(bites.front(), ghostDrawn.back()) << "a bite while he was a ghost";
    EXPECT_EQ(ghostDrawn.back(), start + 7792) << "73/75 of his 8 s ghost time, on the next 16 ms frame";
    Ticks hits = AskedAt(SfxSammyHit);
    for (Uint32 b : bites) EXPECT_TRUE(std::count(hits.begin(), hits.end(), b) == 1) << "no hit sound with the bite at " << b;
    for (size_t k = 1; k < bites.size(); ++k) EXPECT_GE(bites[k] - bites[k - 1], 2000u) << "bite " << k;
    EXPECT_EQ(bites[1] - bites[0], 2000u);
    for (Uint32 b : bites) {
        SCOPED_TRACE(testing::Message() << "the bite at " << b);
        const int before = HealthAt(b - 16), after = HealthAt(b);
        ASSERT_GE(before, 0);
        EXPECT_EQ(after, before - 3);
    }
    EXPECT_EQ(HealthAt(bites.front() - 16), 20) << "whole before the first bite";

    // The blink while hurt: hidden for 112 ms (the first frame 100 ms or
    // more after the phase began), drawn for as long, and drawn on every
    // frame while not hurt. A hidden run is shorter only where a hurt time
    // begins or ends.
    const std::set<Uint32> drawn = SammyDrawnAt(24, 21);
    const Uint32 died = bites.back();   // the last bite took his last points
    const auto hurtAt = [&](Uint32 t) {
        return std::any_of(bites.begin(), bites.end(), [&](Uint32 b) { return t > b && t - b < 2000; });
    };
    const auto atEdge = [&](Uint32 first, Uint32 last) {
        return std::any_of(bites.begin(), bites.end(), [&](Uint32 b) { return first == b + 16 || last == b + 1984; });
    };
    Uint32 runStart = 0;
    int runs = 0;
    const Ticks frames = Frames();
    for (size_t i = 0; i < frames.size() && frames[i] <= died; ++i) {
        const Uint32 t = frames[i];
        if (!drawn.count(t)) {
            EXPECT_TRUE(hurtAt(t)) << "hidden at " << t << " while not hurt";
            if (!runStart) runStart = t;
        } else if (runStart) {
            const Uint32 last = frames[i - 1];
            if (!atEdge(runStart, last)) {
                EXPECT_EQ(last - runStart, 96u) << "hidden from " << runStart << " to " << last;
            }
            runs += 1;
            runStart = 0;
        }
    }
    EXPECT_GE(runs, 3) << "blinked";

    // Dead on the frame after the bite that took his last points: blood
    // over him from then, seven frames of 100 ms, his body under it from
    // the frame after the third; the game over after the last.
    const int px = 24 * TILE, py = 21 * TILE;
    std::vector<Draw> blood = DrawsAt(bloodPicture, px - 30, py - 50);
    ASSERT_FALSE(blood.empty());
    const Uint32 dead = blood.front().ticks;
    EXPECT_EQ(dead, died + 16);
    for (const Draw& d : blood) EXPECT_EQ(d.sx, int((d.ticks - dead) / 100) * 100) << d;
    EXPECT_EQ(blood.back().ticks, dead + 688);
    const Ticks body = TicksAt(playerBodyPicture, px - 20, py - 28);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.front(), dead + 224);
    EXPECT_EQ(body.back(), now);
    EXPECT_EQ(over, dead + 704);
}

// Sammy stands on a tile of row 12 under the mower's run (columns 17 and
// 18 are in its danger on frames 5 to 7), or on the rows beside it, for a
// whole run of the mower.
TEST_F(RecordedHurtTest, TheMowerHitsOnlyOnRowTwelveOnceForFiveAsItPassesOverHisColumn)
{
    struct Case {
        int row;
        bool hit;
    } cases[] = {{12, true}, {11, false}, {13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        StartFresh(FreshStartMs);
        RecordStart();
        Play(0, "m01");
        spawns = false;
        Actor& sammy = actors[0];
        sammy.ghost = 0;
        sammy.column = 17;
        sammy.row = c.row;
        const SceneObject& mower = sceneObjects[HazardObjectIndex];
        PlayFor(16 * 208 + 100, [] { return false; });

        const std::vector<Draw> runs = DrawsAt(mower.picture, mower.x, mower.y);
        ASSERT_FALSE(runs.empty());
        std::set<int> framesShown;
        for (const Draw& d : runs) framesShown.insert(d.sx / mower.frameWidth);
        EXPECT_EQ(framesShown.size(), size_t(HazardFrames)) << "a whole run of the mower";
        const Ticks hits = AskedAt(SfxSammyHit);
        if (!c.hit) {
            EXPECT_TRUE(hits.empty());
            for (auto [at, health] : HealthShown()) EXPECT_EQ(health, 20) << at;
            EXPECT_EQ(SammyDrawnAt(17, c.row).size(), Frames().size()) << "drawn on every frame";
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << "hit once as it passes";
        const Uint32 hit = hits.front();
        EXPECT_EQ(HealthAt(hit - 16), 20);
        EXPECT_EQ(HealthAt(hit), 15);
        // The frame the mower was drawn with just before: the first whose
        // danger covers his column.
        int before = -1, twoBefore = -1;
        for (const Draw& d : runs) {
            if (d.ticks == hit - 16) before = d.sx / mower.frameWidth;
            if (d.ticks == hit - 32) twoBefore = d.sx / mower.frameWidth;
        }
        ASSERT_GE(before, 0);
        ASSERT_GE(twoBefore, 0);
        const auto over = [&](int frame) {
            const int left = mower.x + TILE * HazardOffsetByFrame[frame];
            return left < 17 * TILE && 17 * TILE < left + HazardZoneWidth;
        };
        EXPECT_TRUE(over(before)) << "frame " << before;
        EXPECT_FALSE(over(twoBefore)) << "frame " << twoBefore;
        EXPECT_EQ(before, 5);
    }
}

}  // namespace
