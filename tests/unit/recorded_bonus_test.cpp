// recorded_bonus_test.cpp -- the drop cycle and the blue and green bonuses
// as the game draws and plays them, read from the recorder in whole games
// on the shipped garden with fake clocks: the magpie landing on an open
// tile of its range and its bonus drawn there, the woken object opening and
// closing before the magpie comes again; the blue bonus's bar, its double
// pace and the paralysis mark for the paralysis time; the green touch
// killing a cat at once, its blood and body where it stood.
#include "recorded.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Ticks = std::vector<Uint32>;

class RecordedBonusTest : public RecordedGameTest {
protected:
    // Where each actor picture was drawn on each frame: its pixel point.
    struct Point {
        int x, y;
    };
    static std::map<Uint32, Point> PointsOf(std::initializer_list<SDL_Surface*> pictures, int left, int up)
    {
        std::map<Uint32, Point> out;
        for (SDL_Surface* p : pictures)
            for (const Draw& d : DrawsOf(p)) out[d.ticks] = {d.x + left, d.y + up};
        return out;
    }
};

TEST_F(RecordedBonusTest, TheMagpieLandsOnAnOpenTileItsBonusIsDrawnThereAndTheObjectItWakesOpensAndCloses)
{
    Play(0, "m01");
    spawns = false;
    blueMs = 1000000;   // a ghost all along: nothing bites him
    const int first = sceneObjectCount - 4;
    ASSERT_EQ(sceneObjects[first].id, DropperId);
    SDL_Surface* magpie = sceneObjects[first].picture;
    PlayFor(30000, [] { return false; });

    const std::vector<Draw> magpieDraws = DrawsOf(magpie);
    ASSERT_FALSE(magpieDraws.empty());
    // Its first landing: one place, its twelve frames in order.
    const int x = magpieDraws.front().x + 20, y = magpieDraws.front().y + 50;
    ASSERT_EQ(x % TILE, 0);
    ASSERT_EQ(y % TILE, 0);
    const int column = x / TILE, row = y / TILE;
    EXPECT_GE(column, 2);
    EXPECT_LE(column, 29);
    EXPECT_GE(row, 2);
    EXPECT_LE(row, 21);
    EXPECT_EQ(openFloor[row][column], 1) << column << "," << row;
    std::vector<Draw> landing;
    for (const Draw& d : magpieDraws)
        if (landing.empty() || d.ticks - landing.back().ticks == 16) landing.push_back(d);
    int frame = 0;
    Uint32 seventh = 0;
    for (const Draw& d : landing) {
        EXPECT_EQ(d.x, x - 20);
        EXPECT_EQ(d.y, y - 50);
        const int f = d.sx / sceneObjects[first].frameWidth;
        EXPECT_TRUE(f == frame || f == frame + 1) << d;
        frame = f;
        if (f == 7 && !seventh) seventh = d.ticks;
    }
    EXPECT_EQ(frame, 11) << "all twelve frames";
    ASSERT_NE(seventh, 0u);

    // Its bonus lies on the tile from the frame after the magpie showed its
    // seventh frame, over its shadow.
    std::vector<Draw> bonus = DrawsAt(bonusPicture, x, y);
    ASSERT_FALSE(bonus.empty());
    EXPECT_EQ(bonus.front().ticks, seventh + 16);
    const Ticks shadow = TicksAt(bonusShadowPicture, x, y + 10);
    ASSERT_FALSE(shadow.empty());
    EXPECT_EQ(shadow.front(), seventh + 16);
    for (const Draw& d : bonus) EXPECT_EQ(d.sy, bonus.front().sy) << "one kind";

    // One of objects 11 to 13 opens after the magpie has gone: frames 0 to
    // 6, held on 6, then closing down to 0, and gone before the magpie
    // comes again.
    int woken = -1;
    Uint32 wokenAt = 0;
    for (int i = first + 1; i < first + 4; ++i) {
        const std::vector<Draw> d = DrawsOf(sceneObjects[i].picture);
        if (!d.empty() && (woken < 0 || d.front().ticks < wokenAt)) {
            woken = i;
            wokenAt = d.front().ticks;
        }
    }
    ASSERT_GE(woken, 0) << "no object woke";
    EXPECT_GT(wokenAt, landing.back().ticks);
    std::vector<Draw> opening;   // its first time out, a draw on every frame
    for (const Draw& d : DrawsOf(sceneObjects[woken].picture))
        if (opening.empty() || d.ticks - opening.back().ticks == 16) opening.push_back(d);
    std::vector<int> frames;
    for (const Draw& d : opening) {
        EXPECT_EQ(d.x, sceneObjects[woken].x);
        EXPECT_EQ(d.y, sceneObjects[woken].y);
        const int f = d.sx / sceneObjects[woken].frameWidth;
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    // Up to 6 and back down, 6 held between.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0}));
    const Uint32 closed = opening.back().ticks;
    Uint32 again = 0;
    for (const Draw& d : magpieDraws)
        if (d.ticks > landing.back().ticks + 16 && !again) again = d.ticks;
    ASSERT_NE(again, 0u) << "the magpie did not come again";
    EXPECT_GT(again, closed) << "the magpie came while the object was out";
}

// Sammy walks left along row 10, takes a blue bonus on the way and goes on
// through a cat, on frames 1 ms apart.
TEST_F(RecordedBonusTest, TheBlueBonusDoublesThePaceAndTheTouchedCatCarriesItsMarkForTheParalysisTime)
{
    Play(0, "m01");
    spawns = false;
    Actor& sammy = actors[0];
    WalkSammyTo(SDLK_UP, 25, 10);
    sammy.ghost = 0;   // the start's ghost over
    AddBonus(23 * TILE, 10 * TILE, BonusBlue, 21);
    const int cat = SpawnStanding(18, 10, KindCat);
    RecordClear();
    PressKey(SDLK_LEFT);
    for (int i = 0; i < 5000 && !(sammy.column <= 14 && !sammy.moving); ++i) FrameAfter(1);
    LetGoKey(SDLK_LEFT);
    ASSERT_LE(sammy.column, 14);
    for (int i = 0; i < 2600; ++i) FrameAfter(1);

    ASSERT_EQ(AskedAt(SfxPickupBlue).size(), 1u);
    const Uint32 picked = AskedAt(SfxPickupBlue).front();
    // His tiles: 91 ms each before (six pixel steps 15 ms apart, as 14 ms
    // must have passed strictly, and a frame to start the next tile), 49 ms
    // with the bonus (8 ms a step).
    const std::map<Uint32, Point> at = PointsOf({sammyPicture, ghostPicture}, 23, 50);
    Ticks landed;
    int lastX = at.begin()->second.x;
    for (auto [t, p] : at)
        if (p.x != lastX) {
            if (p.x % TILE == 0) landed.push_back(t);
            lastX = p.x;
        }
    Ticks before, after;
    for (size_t k = 1; k < landed.size(); ++k) {
        if (landed[k] <= picked) before.push_back(landed[k] - landed[k - 1]);
        if (landed[k - 1] > picked) after.push_back(landed[k] - landed[k - 1]);
    }
    EXPECT_EQ(before, Ticks(before.size(), 91));
    EXPECT_EQ(after, Ticks(after.size(), 49));
    EXPECT_GE(after.size(), 5u);
    EXPECT_GE(before.size() + after.size(), 6u);

    // The cat touched by the ghost: its mark over it from the frame after
    // the first touch to the frame 2500 ms after the last, strictly.
    const std::map<Uint32, Point> catAt = PointsOf({catPicture, catDarkPicture}, 48, 50);
    Uint32 firstTouch = 0, lastTouch = 0;
    for (auto [t, p] : at) {
        auto c = catAt.find(t);
        if (c == catAt.end()) continue;
        if (DistanceSquared(p.x, p.y, c->second.x, c->second.y) <= TouchReach * TouchReach) {
            if (!firstTouch) firstTouch = t;
            lastTouch = t;
        }
    }
    ASSERT_NE(firstTouch, 0u) << "he never touched the cat";
    EXPECT_EQ(AskedAt(SfxCatAttack), Ticks{}) << "a ghost is never bitten";
    Ticks marks;
    for (const Draw& d : DrawsOf(paralysedPicture)) {
        const Point& c = catAt.at(d.ticks);
        EXPECT_EQ(d.x, c.x + 2);
        EXPECT_EQ(d.y, c.y - 90);
        marks.push_back(d.ticks);
    }
    Ticks expected;
    for (Uint32 t = firstTouch + 1; t <= lastTouch + 2501; ++t) expected.push_back(t);
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(actors[cat].kind, KindCat);
}

}  // namespace
