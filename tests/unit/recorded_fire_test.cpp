// recorded_fire_test.cpp -- the red bonus's fire as the game draws and
// plays it, read from the recorder in whole games on the fake clocks: the
// fire running back down the bomb trail a tile every 160 ms from the tile
// under Sammy, each tile's fourteen frames, the explosion sound through its
// 700 ms gate; in the duel the fire killing Teddy beside it and the deadly
// touch killing Sammy.
#include "recorded.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Ticks = std::vector<Uint32>;
using Tile = std::pair<int, int>;

class RecordedFireTest : public RecordedGameTest {
protected:
    // Where a tile's explosion frame is drawn.
    static int FireX(const Tile& t) { return t.first * TILE - 36; }
    static int FireY(const Tile& t) { return t.second * TILE - 33; }
    // The frames a fire set off at `ignited` shows, one a game frame from
    // `firstFrame` on: 80 ms each, fourteen of them.
    static std::vector<Draw> FireFrames(const Tile& t, Uint32 ignited, Uint32 firstFrame)
    {
        std::vector<Draw> out;
        for (Uint32 at = firstFrame; at - ignited < 14 * 80; at += 16)
            out.push_back({at, FireX(t), FireY(t), int((at - ignited) / 80) * 96, 0, 96});
        return out;
    }
};

// Sammy walks up from his start to row 10 and takes a red bonus with his
// first step left along it; when the red time runs out the tile under him goes off
// and the fire comes back along his trail to the first bomb.
TEST_F(RecordedFireTest, TheFireRunsBackDownTheTrailATileEvery160MsFromTheTileUnderSammy)
{
    Play(0, "m01");
    spawns = false;
    redMs = 3000;
    explosionGateTime = now;   // the gate opened as the game started, its sound unused
    explosionSoundReady = 0;
    const Uint32 start = now;
    WalkSammyTo(SDLK_UP, 25, 10);
    AddBonus(24 * TILE, 10 * TILE, BonusRed, 21);   // taken with his first pixel step to the left
    WalkSammyTo(SDLK_LEFT, 13, 10);
    Actor& sammy = actors[0];
    ASSERT_TRUE(sammy.bombTrail);
    const Uint32 picked = sammy.bombTrailStart;
    EXPECT_EQ(AskedAt(SfxPickupRed), Ticks{picked});

    // The trail as he walked it.
    std::vector<Tile> trail;
    for (int c = 24; c >= 13; --c) trail.push_back({c, 10});
    for (const Tile& t : trail) ASSERT_TRUE(Pole[t.first][t.second].bombMarker) << t.first << "," << t.second;
    EXPECT_FALSE(Pole[25][10].bombMarker) << "none where he took it from";

    ASSERT_TRUE(PlayFor(4000, [&] { return !sammy.bombTrail; }));
    const Uint32 ended = now;   // the frame whose bar would have been 2 pixels wide
    EXPECT_EQ(ended, picked + 2928) << "73/75 of 3000 ms on the next 16 ms frame";
    PlayFor(3000, [] { return false; });

    // The red bar over his head, lowest, last drawn on the frame before;
    // from then on the blue bar of his start's ghost time takes its place.
    Ticks red, blueBelow;
    for (const Draw& d : DrawsAt(barPicture, 13 * TILE - 20, 10 * TILE - 70))
        (d.sy == 0 ? red : blueBelow).push_back(d.ticks);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.back(), ended - 16);
    ASSERT_FALSE(blueBelow.empty());
    EXPECT_EQ(blueBelow.front(), ended);

    // From the tile under him back to the first bomb: each tile set off
    // 160 ms after the one before; the first is drawn from the next frame
    // (it went off while the actors were drawn), the others in the pass
    // that sets them off, as they lie further on in it.
    for (size_t j = 0; j < trail.size(); ++j) {
        const Tile& t = trail[trail.size() - 1 - j];
        SCOPED_TRACE(testing::Message() << "tile " << t.first << "," << t.second << ", " << j << " from the end");
        const Uint32 ignited = ended + 160 * Uint32(j);
        EXPECT_EQ(DrawsAt(explosionPicture, FireX(t), FireY(t)), FireFrames(t, ignited, j == 0 ? ended + 16 : ignited));
        // Its bomb drawn up to the pass that set it off (the bombs are
        // drawn before the actors, under Sammy's too).
        const Ticks bomb = TicksAt(bombPicture, t.first * TILE, t.second * TILE);
        ASSERT_FALSE(bomb.empty());
        EXPECT_EQ(bomb.back(), j == 0 ? ended : ignited - 16);
    }

    // The sound: one per opening of the gate at most, played by the first
    // tile the fire sets off after the opening. The gate opens on the
    // first frame 700 ms or more after it last opened: every 704 ms here.
    Ticks expected;
    Uint32 lastSound = start;
    for (size_t j = 1; j < trail.size(); ++j) {
        const Uint32 ignited = ended + 160 * Uint32(j);
        const Uint32 lastOpening = start + (ignited - start) / 704 * 704;
        if (lastOpening > lastSound) {
            expected.push_back(ignited);
            lastSound = ignited;
        }
    }
    EXPECT_EQ(AskedAt(SfxExplosion), expected);
    EXPECT_GE(expected.size(), 2u);
}

// The duel: Teddy stands beside the end of Sammy's trail. The fire that
// starts under Sammy kills him on the first frame after it has burned for
// 500 ms: his blood over him and then his body where he stood, his death
// counted beside his portrait.
TEST_F(RecordedFireTest, InTheDuelTheFireKillsTeddyFiveHundredMillisecondsAfterTheTileBesideHimWentOff)
{
    deathLimit = 3;
    Play(1, "m01");
    Actor& teddy = actors[1];
    teddy.ghost = 0;   // his first life's ghost time over
    teddy.column = 24;
    teddy.row = 12;
    teddy.targetColumn = teddy.targetRow = -1;
    redMs = 1000;
    AddBonus(24 * TILE, 13 * TILE, BonusRed, 21);
    WalkSammyTo(SDLK_LEFT, 23, 13);
    ASSERT_TRUE(actors[0].bombTrail);
    actors[0].ghostStart = now;   // Sammy stays a ghost, out of his own fire's way
    ASSERT_TRUE(PlayFor(2000, [] { return !actors[0].bombTrail; }));
    const Uint32 ended = now;
    EXPECT_TRUE(Pole[23][13].exploding);
    EXPECT_EQ(Pole[23][13].explosionStart, ended) << "south-west of Teddy: the first burning neighbour he has";
    ASSERT_TRUE(PlayFor(2000, [&] { return teddy.dying != 0; }));
    const Uint32 killed = now;
    EXPECT_EQ(killed, ended + 512) << "the first 16 ms frame more than 500 ms on";
    PlayFor(1000, [] { return false; });

    const int px = 24 * TILE, py = 12 * TILE;
    const Ticks teddyDrawn = TicksAt(teddyPicture, px - 23, py - 50);
    ASSERT_FALSE(teddyDrawn.empty());
    EXPECT_TRUE(std::find(teddyDrawn.begin(), teddyDrawn.end(), killed) != teddyDrawn.end());
    EXPECT_EQ(teddyDrawn.back(), killed + 208) << "under his blood until his body is left";
    Ticks blood;
    for (const Draw& d : DrawsAt(bloodPicture, px - 30, py - 50)) blood.push_back(d.ticks);
    ASSERT_FALSE(blood.empty());
    EXPECT_EQ(blood.front(), killed);
    EXPECT_LT(blood.back(), killed + 700);
    const Ticks body = TicksAt(playerBodyPicture, px - 20, py - 28);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.front(), killed + 224) << "on the ground from the frame after the blood's third frame (208 ms)";
    EXPECT_EQ(body.back(), now) << "the body stays";
    // His death by his portrait: the digit 1 from the frame after he came back.
    bool countedOne = false;
    for (const Draw& d : DrawsAt(numbersPicture, TeddyDeathsX, TeddyDeathsY))
        if (d.ticks > killed && d.sx == DigitWidth) countedOne = true;
    EXPECT_TRUE(countedOne);
    EXPECT_EQ(actors[1].deaths, 1);
    EXPECT_FALSE(actors[0].dying);
}

// The duel: Teddy takes a green bonus and walks into Sammy, who dies on the
// first frame Teddy is drawn within reach of him, 42 pixels off; his blood
// and his cry come with the next frame.
TEST_F(RecordedFireTest, InTheDuelTheDeadlyTouchKillsOnTheFrameTheToucherComesWithinReach)
{
    deathLimit = 3;
    Play(1, "m01");
    Actor& sammy = actors[0];
    Actor& teddy = actors[1];
    sammy.ghost = teddy.ghost = 0;
    sammy.column = 10;
    sammy.row = 10;
    teddy.column = 12;
    teddy.row = 10;
    sammy.targetColumn = sammy.targetRow = teddy.targetColumn = teddy.targetRow = -1;
    AddBonus(12 * TILE, 10 * TILE, BonusGreen, 21);   // under Teddy: taken with his first pixel step
    PressKey(SDLK_a);
    ASSERT_TRUE(PlayFor(2000, [&] { return sammy.dying != 0; }));
    LetGoKey(SDLK_a);
    const Uint32 killed = now;
    PlayFor(400, [] { return false; });
    EXPECT_EQ(AskedAt(SfxPickupGreen).size(), 1u);

    // Teddy's drawn places, left to right by time; the first within reach.
    Uint32 within = 0;
    int distance = 0;
    for (const Draw& d : DrawsOf(teddyPicture)) {
        const int dx = (d.x + 23) - 10 * TILE;
        if (d.y == 10 * TILE - 50 && dx * dx <= TouchReach * TouchReach) {
            within = d.ticks;
            distance = dx;
            break;
        }
    }
    ASSERT_NE(within, 0u);
    EXPECT_EQ(distance, 42) << "two tiles apart, then steps of 4 pixels";
    EXPECT_EQ(killed, within);
    const Ticks blood = TicksAt(bloodPicture, 10 * TILE - 30, 10 * TILE - 50);
    ASSERT_FALSE(blood.empty());
    EXPECT_EQ(blood.front(), killed + 16);
    EXPECT_EQ(AskedAt(SfxSammyHit), Ticks{killed + 16}) << "his cry with the first frame of his death";
}

}  // namespace
