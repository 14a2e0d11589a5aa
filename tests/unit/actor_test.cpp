// actor_test.cpp -- slots and spawning, the step test, steering, touching
// distance and the pixel steps of a tile step.
#include "shell/random.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Drives actors through spawning, steering and stepping on an emptied map under a fake clock, then
// checks the fields left in the shared actors and Pole arrays. A tile step begins either with held
// keys and UpdateActors(), or by hand by setting direction, moving and stepTime and calling
// TryStep() for the target. StepActors() then carries it on, one pixel step at a time, once the
// clock has passed the delay. SetUp() restores slots, tiles, bonus ring, keys and pace values; the
// table tests call it again for each case, so that every case finds its actor in slot 0.
class ActorTest : public GameTest {
protected:
    // GoogleTest runs this before each test, and loops call it directly between cases. The player
    // and enemy paces differ (20 and 15 ms), so a spawn that took the wrong one shows up in
    // stepDelay.
    void SetUp() override
    {
        At(10000);
        ReadInput(false);
        ReleaseAllKeys();
        ResetPole();   // every tile free, no bombs, fires, blood or bodies
        ClearActorSlots();
        ResetBonusRing();
        playerStepMs = 20;
        enemyStepMs = 15;
        paralysisMs = 3000;
        blueMs = 10000;
        SetMapName("test");
    }
};

// Slots are handed out lowest first, and -1 reports a full array. A player starts as a ghost, with
// the ghost time counted from the spawn, while a cat does not.
TEST_F(ActorTest, SpawnFillsTheLowestFreeSlotWithTheKindsStartValues)
{
    EXPECT_EQ(SpawnActor(25, 13, KindSammy), 0);
    EXPECT_EQ(SpawnActor(4, 24, KindCat), 1);
    const Actor& s = actors[0];
    EXPECT_EQ(s.stepDelay, 20);
    EXPECT_EQ(s.baseStepDelay, 20);
    EXPECT_EQ(s.depth, 10);
    EXPECT_TRUE(s.ghost);
    EXPECT_EQ(s.ghostStart, now);
    EXPECT_EQ(s.ghostBarFrame, 1);
    EXPECT_EQ(s.health, 20);
    EXPECT_EQ(s.frame, 1);
    EXPECT_EQ(s.direction, 1);
    const Actor& c = actors[1];
    EXPECT_EQ(c.stepDelay, 15);
    EXPECT_EQ(c.depth, 35);
    EXPECT_FALSE(c.ghost);
    EXPECT_EQ(c.row, 24);
    EXPECT_EQ(c.targetColumn, 0);
    EXPECT_EQ(c.targetRow, 0);
    EXPECT_EQ(c.slot, 1);

    // Slots 0 and 1 are taken already, so this fills the rest and leaves the next spawn nowhere to
    // go.
    for (int i = 2; i < ActorSlots; ++i) SpawnActor(i, 24, KindCat);
    // A copy, not a reference: it must keep the old kind for the comparison after the refused
    // spawn.
    Actor before = actors[29];
    EXPECT_EQ(SpawnActor(0, 0, KindCrow), -1);   // full: nothing changes
    EXPECT_EQ(actors[29].kind, before.kind);
    actors[3].inUse = 0;
    EXPECT_EQ(SpawnActor(7, 24, KindCrow), 3);    // a freed slot is taken before higher ones
    ClearActorSlots();
    EXPECT_EQ(SpawnActor(25, 13, KindSammy), 0);
}

// TryStep() looks at the tile next to the actor in its direction and answers whether the step may
// begin. An accepted step leaves that tile as the target, a refused one leaves -1, -1. Row 24 lies
// below the map, yet an actor can stand there: from it a step up to row 23 is accepted, one
// sideways to (6, 24) is not.
TEST_F(ActorTest, TryStepRefusesWallsTheEdgeOccupiedTilesAndEnemyOnlyTilesForPlayers)
{
    struct Case {
        const char* what;
        int kind;
        bool ghost;
        int column, row, direction;
        int blockKind;        // kind of the tile in that direction
        bool occupied;        // another actor stands on it
        bool accepted;
    } cases[] = {
        {"open floor", KindSammy, false, 5, 5, 2, Free, false, true},
        {"shade is walkable", KindTeddy, false, 5, 5, 3, Shade, false, true},
        {"a wall", KindSammy, false, 5, 5, 0, Wall, false, false},
        {"a wall for an enemy too", KindCat, false, 5, 5, 0, Wall, false, false},
        {"a wall for a ghost too", KindSammy, true, 5, 5, 0, Wall, false, false},
        {"enemy-only refuses a player", KindSammy, false, 5, 5, 4, EnemyOnly, false, false},
        {"enemy-only refuses Teddy", KindTeddy, false, 5, 5, 4, EnemyOnly, false, false},
        {"enemy-only lets a cat in", KindCat, false, 5, 5, 4, EnemyOnly, false, true},
        {"enemy-only lets a crow in", KindCrow, false, 5, 5, 4, EnemyOnly, false, true},
        {"occupied", KindSammy, false, 5, 5, 6, Free, true, false},
        {"occupied, for an enemy", KindCat, false, 5, 5, 6, Free, true, false},
        {"a ghost walks through", KindSammy, true, 5, 5, 6, Free, true, true},
        {"the left edge", KindSammy, false, 0, 5, 6, Free, false, false},
        {"the top edge", KindSammy, false, 5, 0, 1, Free, false, false},
        {"the right edge", KindSammy, false, 31, 5, 3, Free, false, false},
        {"below the map", KindSammy, false, 5, 23, 4, Free, false, false},
        {"from row 24 into the map", KindCat, false, 5, 24, 0, Free, false, true},
        {"along row 24", KindCat, false, 5, 24, 2, Free, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SpawnActor(c.column, c.row, c.kind);
        Actor& a = actors[0];
        a.ghost = c.ghost;
        a.direction = c.direction;
        // Directions run clockwise from 0, up, with the odd ones diagonal. From (5, 5), direction
        // 3 gives the tile (6, 6).
        int tc = c.column + DirectionColumn[c.direction], tr = c.row + DirectionRow[c.direction];
        // The edge cases aim outside the map, for example at column -1, where Pole must not be
        // indexed; their blockKind goes unused.
        if (InsideMap(tc, tr)) Pole[tc][tr].kind = c.blockKind;
        if (c.occupied) {
            SpawnActor(tc, tr, KindCat);
            // A spawn leaves the target at 0, 0. Putting it on the cat's own tile makes the cat
            // hold just the tile under test.
            actors[1].targetColumn = tc;
            actors[1].targetRow = tr;
        }
        EXPECT_EQ(a.TryStep(), c.accepted) << c.what;
        // Since a spawn leaves 0 here, finding -1 proves that the refusal itself wrote the target.
        EXPECT_EQ(a.targetColumn, c.accepted ? tc : -1) << c.what;
        EXPECT_EQ(a.targetRow, c.accepted ? tr : -1) << c.what;
    }
}

// OccupantOf() returns the slot of another actor that stands on the tile or is stepping into it,
// or -1. Teddy in slot 1 stands on (8, 5) with (7, 5) as his target, so both tiles answer 1.
TEST_F(ActorTest, TheTileAnActorStepsIntoIsHeldAsWellAsItsOwn)
{
    SpawnActor(5, 5, KindSammy);
    SpawnActor(8, 5, KindTeddy);
    actors[0].ghost = actors[1].ghost = 0;
    actors[1].targetColumn = 7;
    actors[1].targetRow = 5;
    EXPECT_EQ(actors[0].OccupantOf(7, 5), 1);
    EXPECT_EQ(actors[0].OccupantOf(8, 5), 1);
    EXPECT_EQ(actors[0].OccupantOf(5, 5), -1);    // its own tile does not count
    actors[1].dying = 1;
    EXPECT_EQ(actors[0].OccupantOf(8, 5), -1);    // nor does a dying actor
}

// Opposite keys do not cancel out: up wins over down and left over right. All four together
// therefore give up and left, direction 7.
TEST_F(ActorTest, SteeringCombinesTheHeldKeys)
{
    struct Case {
        std::vector<int> held;
        int direction;
    } cases[] = {
        {{SDLK_UP}, 0},
        {{SDLK_UP, SDLK_RIGHT}, 1},
        {{SDLK_RIGHT}, 2},
        {{SDLK_DOWN, SDLK_RIGHT}, 3},
        {{SDLK_DOWN}, 4},
        {{SDLK_DOWN, SDLK_LEFT}, 5},
        {{SDLK_LEFT}, 6},
        {{SDLK_UP, SDLK_LEFT}, 7},
        {{SDLK_UP, SDLK_DOWN}, 0},
        {{SDLK_LEFT, SDLK_RIGHT}, 6},
        {{SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}, 7},
        {{}, 1},                 // nothing held: the direction stays
    };
    for (const Case& c : cases) {
        // Sammy with the arrows, Teddy with the same combination on W, A, S, D.
        SetUp();
        SpawnActor(10, 10, KindSammy);
        SpawnActor(20, 10, KindTeddy);
        for (int k : c.held) PressKey(k);
        UpdateActors();
        ReleaseAllKeys();
        // The clock has not moved, so Sammy is still in the step his arrows began. The second
        // update, with no arrow held, must leave his direction and moving flag alone.
        for (int k : c.held)
            PressKey(k == SDLK_UP ? SDLK_w : k == SDLK_DOWN ? SDLK_s : k == SDLK_LEFT ? SDLK_a : SDLK_d);
        UpdateActors();
        std::string what = "keys";
        for (int k : c.held) what += " " + std::to_string(k);
        for (const Actor& a : {actors[0], actors[1]}) {
            EXPECT_EQ(a.direction, c.direction) << what << " kind " << a.kind;
            EXPECT_EQ(a.moving != 0, !c.held.empty()) << what << " kind " << a.kind;
        }
        if (!c.held.empty()) {
            // A new step is timed from the update that began it, with no pixel step done yet.
            EXPECT_EQ(actors[0].stepTime, now) << what;
            EXPECT_EQ(actors[0].stepCount, 0) << what;
        }
    }
}

TEST_F(ActorTest, EachPlayerReadsOnlyHisOwnKeys)
{
    SpawnActor(10, 10, KindSammy);
    SpawnActor(20, 10, KindTeddy);
    PressKey(SDLK_w);
    UpdateActors();
    EXPECT_FALSE(actors[0].moving);
    EXPECT_TRUE(actors[1].moving);
    ReleaseAllKeys();
    // The first Teddy is already moving from the W key, so he could not show that the left arrow
    // does nothing to him. A fresh one in slot 2 can.
    SpawnActor(20, 20, KindTeddy);
    PressKey(SDLK_LEFT);
    UpdateActors();
    EXPECT_TRUE(actors[0].moving);
    EXPECT_FALSE(actors[2].moving);
}

// The turn happens even though the step is refused: the direction goes from the spawn's 1 to 0.
// Sammy is still a ghost here, which does not help him against a wall.
TEST_F(ActorTest, APlayerFacingAWallTurnsAndStays)
{
    SpawnActor(10, 10, KindSammy);
    Pole[10][9].kind = Wall;
    PressKey(SDLK_UP);
    UpdateActors();
    EXPECT_EQ(actors[0].direction, 0);
    EXPECT_FALSE(actors[0].moving);
    EXPECT_EQ(actors[0].targetColumn, -1);
}

// Five pixel steps move the offset by 4 each, up to 20. The sixth completes the tile: the column
// changes, the offset returns to 0 and the frame stays at 5.
TEST_F(ActorTest, AStepIsSixPixelStepsOfMoreThanTheDelayEach)
{
    SpawnActor(10, 10, KindSammy);
    actors[0].ghost = 0;
    PressKey(SDLK_RIGHT);
    UpdateActors();
    // The key goes up at once, so the whole tile is walked with nothing held: a begun step runs to
    // its end.
    LetGoKey(SDLK_RIGHT);
    Actor& a = actors[0];
    std::vector<int> offsets, frames;
    for (int i = 0; i < 5; ++i) {
        // The comparison is strict: after 20 ms the count is unchanged, and 1 ms more brings the
        // pixel step.
        Advance(20);             // exactly the delay: no step
        StepActors();
        EXPECT_EQ(a.stepCount, i) << i;
        Advance(1);
        StepActors();
        offsets.push_back(a.offsetX);
        frames.push_back(a.frame);
    }
    EXPECT_EQ(offsets, (std::vector<int>{4, 8, 12, 16, 20}));
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.column, 10);
    Advance(21);
    StepActors();
    EXPECT_EQ(a.column, 11);
    EXPECT_EQ(a.offsetX, 0);
    EXPECT_EQ(a.frame, 5);
    EXPECT_FALSE(a.moving);
}

TEST_F(ActorTest, EnemiesTakeEightStepsOfThreeAtTheLiveEnemyPace)
{
    SpawnActor(10, 24, KindCat);
    Actor& a = actors[0];
    a.direction = 0;
    // The rest of the test needs a target tile, so a refusal ends it here.
    ASSERT_TRUE(a.TryStep());
    a.moving = 1;
    a.stepTime = now;
    // The cat was spawned with a delay of 15. The 12 ms advances below exceed 11 but not 15, so it
    // moves only if the new pace is taken up.
    enemyStepMs = 11;   // the ramp changes it during the step; the enemy follows
    std::vector<int> offsets;
    for (int i = 0; i < 7; ++i) {
        Advance(12);
        StepActors();
        offsets.push_back(a.offsetY);
    }
    EXPECT_EQ(a.stepDelay, 11);
    // Direction 0 is up, hence the negative offsets. The eighth pixel step makes the move from row
    // 24 to row 23 and clears the offset.
    EXPECT_EQ(offsets, (std::vector<int>{-3, -6, -9, -12, -15, -18, -21}));
    EXPECT_EQ(a.frame, 7);
    Advance(12);
    StepActors();
    EXPECT_EQ(a.row, 23);
    EXPECT_EQ(a.frame, 7);
    EXPECT_EQ(a.offsetY, 0);
}

// Distances are compared as squares, and the limit itself counts as touching: 45 pixels give 2025,
// within reach, while 46 give 2116, out of reach. Dying actors are passed over.
TEST_F(ActorTest, TouchingReachIsFortyFivePixelsAndTheLowerSlotWins)
{
    SpawnActor(10, 10, KindSammy);
    SpawnActor(12, 10, KindCat);   // 50 pixels right
    SpawnActor(10, 11, KindCat);   // 25 below
    actors[1].offsetX = -5;        // 45 pixels: within reach
    EXPECT_EQ(actors[0].FirstActorNear(), 1);   // the lower slot, though the other is nearer
    actors[1].offsetX = -4;        // 46
    EXPECT_EQ(actors[0].FirstActorNear(), 2);
    actors[2].dying = 1;
    EXPECT_EQ(actors[0].FirstActorNear(), -1);
    // 27 * 27 + 36 * 36 = 729 + 1296 = 2025, so the result is the square, with no root taken.
    EXPECT_EQ(DistanceSquared(0, 0, 27, 36), 2025);
}

TEST_F(ActorTest, AGhostParalysesWhatItTouchesUntilTheTimeHasPassed)
{
    SpawnActor(10, 10, KindSammy);   // a ghost from its spawn
    SpawnActor(11, 10, KindCat);
    Actor& cat = actors[1];
    cat.direction = 0;
    cat.TryStep();
    cat.moving = 1;
    StepActors();
    EXPECT_TRUE(cat.paralysed);
    EXPECT_EQ(cat.paralysedStart, now);
    // Frozen with its offsets kept while the ghost stays near, and after.
    actors[0].ghost = 0;
    // The limit is strict: 3000 ms after the touch the cat is still frozen. One more millisecond
    // frees it, and that same StepActors() call already gives it a pixel step of 3 upwards.
    Advance(3000);
    StepActors();
    EXPECT_TRUE(cat.paralysed);
    EXPECT_EQ(cat.offsetY, 0);
    Advance(1);
    StepActors();
    EXPECT_FALSE(cat.paralysed);
    EXPECT_EQ(cat.offsetY, -3);
}

TEST_F(ActorTest, FootstepsByMapAndBombsOnEveryTileEntered)
{
    struct Case {
        const char* map;
        bool steps;        // a footstep sound is drawn
    } cases[] = {{"m01", true}, {"m02", true}, {"m03", false}};
    for (const Case& c : cases) {
        SetUp();
        SetMapName(c.map);
        SpawnActor(10, 10, KindSammy);
        Actor& a = actors[0];
        a.bombTrail = 1;
        Pole[12][10].bombMarker = 1;
        a.direction = 2;
        a.moving = 1;
        a.TryStep();
        a.stepTime = now;
        // Seeding after the spawn keeps the count to what the steps draw. With the same seed
        // again, the next value equals the first one if nothing was drawn in between, and is a
        // later one if a footstep was.
        SeedRandom(7);
        int expected = GameRandom();
        SeedRandom(7);
        // Six pixel steps bring Sammy into column 11, where the bomb trail must leave its marker.
        for (int i = 0; i < 6; ++i) {
            Advance(21);
            StepActors();
        }
        EXPECT_EQ(a.column, 11) << c.map;
        EXPECT_TRUE(Pole[11][10].bombMarker) << c.map;
        // The footstep drew one value from GameRandom(), and only on the two maps.
        int next = GameRandom();
        if (!c.steps) {
            EXPECT_EQ(next, expected) << c.map;
        } else {
            EXPECT_NE(next, expected) << c.map;
        }
    }
}

TEST_F(ActorTest, APlayerTakesABonusWithinReachAndItsEffectStarts)
{
    SpawnActor(10, 10, KindSammy);
    Actor& a = actors[0];
    // The spawn made him a ghost; clearing that means the flag found later can only come from the
    // bonus.
    a.ghost = 0;
    // The bonus lies at x = 275 and Sammy starts at x = 250. Those 25 pixels are just out of
    // reach, so it takes the first pixel step to pick it up.
    AddBonus(11 * 25, 10 * 25, BonusBlue, 10);
    a.direction = 2;
    a.TryStep();
    a.moving = 1;
    a.stepTime = now;
    Advance(21);
    StepActors();   // offset 4: 21 pixels from the bonus, within 25
    EXPECT_FALSE(bonuses[0].active);
    EXPECT_TRUE(a.ghost);
    EXPECT_EQ(a.stepDelay, 10);
    EXPECT_EQ(a.ghostStart, now);
}

}  // namespace
