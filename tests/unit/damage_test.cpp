// damage_test.cpp -- bites, blasts, the garden's mower, the deadly touch
// and Sammy's health, with the sounds each plays.
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how actors come to harm: a test places actors, fires or the mower, runs one rule (Bite,
// CheckBlast, DeadlyTouch) or a whole pass (ApplyHazards, StepActors, UpdateActors), then reads
// health, flags, blood and the sounds started. It all works on the game's globals, such as actors,
// Pole, sceneObjects, twoPlayer and the clock now. SetUp puts these back to a known state, and
// table tests call it again for each case, so a case must set its mode, map and mower after that
// call.
class DamageTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        // While the device is paused a started sound does not play to its end, so it can still be
        // found on its channel when a test asks.
        OpenPausedAudio();
    }
    static void TearDownTestSuite()
    {
        ClosePausedAudio();
    }
    void SetUp() override
    {
        At(40000);
        ReadInput(false);
        ReleaseAllKeys();
        ResetPole();
        ClearActorSlots();
        ClearSceneObjects();
        twoPlayer = 0;
        SetMapName("m01");
        // Played lists what is on the channels, so halting them all makes the next check count
        // from here.
        Mix_HaltChannel(-1);
    }
    void TearDown() override
    {
        ClearSceneObjects();
    }
    static Actor& Place(int column, int row, int kind) { return actors[SpawnStanding(column, row, kind)]; }
    // The sounds started since the test began, in the order they started.
    static std::vector<int> Played() { return SoundsPlaying(); }
    // The garden's mower as the eighth object, at its place, on a frame.
    static void Mower(int frame, int x = 240)
    {
        // The count ends just past the mower's index, which is what makes it exist for
        // InHazardZone.
        sceneObjectCount = HazardObjectIndex + 1;
        sceneObjects[HazardObjectIndex].x = x;
        sceneObjects[HazardObjectIndex].y = 300;
        sceneObjects[HazardObjectIndex].frame = frame;
    }
};


using Sounds = std::vector<int>;

// A bite takes 3 points, 20 to 17, and reaches one tile: columns 9 to 11 count, column 12 does
// not. What protects Sammy, or paralyses the biter, stops the whole bite, sounds included.
TEST_F(DamageTest, BitesByWhoIsNearAndWhatSammyIs)
{
    struct Case {
        const char* what;
        int kind;            // of the biter
        int column;          // of the biter, on Sammy's row 10; Sammy on column 10
        bool ghost, deadly, hurt, dying;   // Sammy
        bool paralysed;      // the biter
        int health;          // Sammy's afterwards
        Sounds sounds;
    } cases[] = {
        {"a cat beside him", KindCat, 11, false, false, false, false, false, 17, {SfxCatAttack, SfxSammyHit}},
        {"a crow beside him", KindCrow, 9, false, false, false, false, false, 17, {SfxCrowAttack, SfxSammyHit}},
        {"a cat on his tile", KindCat, 10, false, false, false, false, false, 17, {SfxCatAttack, SfxSammyHit}},
        {"out of reach", KindCat, 12, false, false, false, false, false, 20, {}},
        {"Sammy a ghost", KindCat, 11, true, false, false, false, false, 20, {}},
        {"Sammy deadly", KindCat, 11, false, true, false, false, false, 20, {}},
        {"Sammy still hurt: not even a sound", KindCat, 11, false, false, true, false, false, 20, {}},
        {"Sammy dying", KindCat, 11, false, false, false, true, false, 20, {}},
        {"a paralysed cat", KindCat, 11, false, false, false, false, true, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs SetUp once for the test, not for each row of the table; without this
        // call the last case's actors and sounds would still be there.
        SetUp();
        Actor& sammy = Place(10, 10, KindSammy);
        sammy.ghost = c.ghost;
        sammy.deadlyTouch = c.deadly;
        sammy.hurt = c.hurt;
        // Dated back in every case, so that finding hurtStart equal to now below proves the bite
        // wrote it.
        sammy.hurtStart = now - 100;
        sammy.dying = c.dying;
        Actor& biter = Place(c.column, 10, c.kind);
        biter.paralysed = c.paralysed;
        biter.paralysedStart = now;
        biter.Bite();
        EXPECT_EQ(sammy.health, c.health);
        EXPECT_EQ(Played(), c.sounds);
        if (c.health < 20) {
            EXPECT_TRUE(sammy.hurt);
            EXPECT_EQ(sammy.hurtStart, now);
            EXPECT_EQ(sammy.blinkTime, now);
        }
    }
}

// The cat is placed first and acts first. Its bite marks Sammy hurt, which shuts out the crow in
// the same pass: 17 points are left, not 14, and the crow's attack sound is missing.
TEST_F(DamageTest, OfTwoBitersInOneFrameOnlyTheFirstCounts)
{
    Actor& sammy = Place(10, 10, KindSammy);
    Place(11, 10, KindCat);
    Place(9, 10, KindCrow);
    StepActors();
    EXPECT_EQ(sammy.health, 17);
    EXPECT_EQ(Played(), (Sounds{SfxCatAttack, SfxSammyHit}));
}

// Hurt protects for 2000 ms, and it is SammyChecks that ends it. From 6 points the first bite
// leaves 3, the one at 1999 ms takes nothing, and the one after the check at 2000 ms leaves 0.
TEST_F(DamageTest, HurtForTwoSecondsAndDeadOnTheFrameAfterTheLastBite)
{
    Actor& sammy = Place(10, 10, KindSammy);
    Actor& cat = Place(11, 10, KindCat);
    sammy.health = 6;
    cat.Bite();
    EXPECT_EQ(sammy.health, 3);
    Advance(1999);
    SammyChecks();
    EXPECT_TRUE(sammy.hurt);
    cat.Bite();
    EXPECT_EQ(sammy.health, 3);   // still protected
    Advance(1);
    SammyChecks();
    EXPECT_FALSE(sammy.hurt);
    Mix_HaltChannel(-1);
    cat.Bite();                   // the last three points
    EXPECT_EQ(sammy.health, 0);
    EXPECT_FALSE(sammy.dying);    // the bite itself kills nobody
    // Drops the sounds of the bite itself, so that the single SfxSammyHit expected below comes
    // from the frame in which he dies.
    Mix_HaltChannel(-1);
    Advance(16);
    UpdateActors();               // the next frame's checks
    EXPECT_TRUE(sammy.dying);
    EXPECT_FALSE(sammy.hurt);
    // A tile is 25 pixels, so column 10 and row 10 start at 250; the splat lies 30 left of and 50
    // above that.
    EXPECT_EQ(bloodSplats[sammy.bloodSlot].x, 250 - 30);
    EXPECT_EQ(bloodSplats[sammy.bloodSlot].y, 250 - 50);
    EXPECT_EQ(Played(), (Sounds{SfxSammyHit}));
    // Once dying, the check does not kill him again, and a free slot 0 is
    // left alone.
    const int slot = sammy.bloodSlot;
    SammyChecks();
    EXPECT_EQ(sammy.bloodSlot, slot);
    // Nothing here has raised his health from 0, so with dying cleared it is the free slot that
    // must hold the check back.
    sammy.dying = 0;
    sammy.inUse = 0;
    Mix_HaltChannel(-1);
    SammyChecks();
    EXPECT_FALSE(sammy.dying);
    EXPECT_EQ(Played(), Sounds{});
}

// The first burning neighbour found decides alone: past 500 ms it kills, otherwise the search ends
// there and an older fire further on is not looked at. So 400 ms above and 900 ms to the right
// spare the cat, while 900 above and 400 to the right kill the crow.
TEST_F(DamageTest, BlastsFromTheFirstBurningNeighbour)
{
    struct Fire {
        int dc, dr;          // from the actor's tile
        Uint32 burnedMs;
    };
    struct Case {
        const char* what;
        int kind;
        bool twoPlayers, ghost;
        std::vector<Fire> fires;
        bool killed;
    } cases[] = {
        {"a cat by a fire of 501 ms", KindCat, false, false, {{1, 1, 501}}, true},
        {"a cat by a fire of 500 ms", KindCat, false, false, {{-1, 0, 500}}, false},
        {"the first neighbour decides", KindCat, false, false, {{0, -1, 400}, {1, 0, 900}}, false},
        {"the first neighbour decides, the other way", KindCrow, false, false, {{0, -1, 900}, {1, 0, 400}}, true},
        {"its own tile does not count", KindCat, false, false, {{0, 0, 900}}, false},
        {"Sammy alone survives any blast", KindSammy, false, false, {{-1, -1, 900}}, false},
        {"Sammy in the duel", KindSammy, true, false, {{-1, -1, 900}}, true},
        {"Teddy in the duel", KindTeddy, true, false, {{0, 1, 900}}, true},
        {"a ghost in the duel", KindTeddy, true, true, {{0, 1, 900}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        twoPlayer = c.twoPlayers;
        // The bystanders stand on column 0, out of reach of the fires, which are lit on columns 9
        // to 11.
        if (c.kind != KindSammy) Place(0, 0, KindSammy);
        if (c.kind == KindTeddy || c.kind == KindSammy) Place(0, 2, c.kind == KindSammy ? KindTeddy : KindSammy);
        Actor& a = Place(10, 10, c.kind);
        a.ghost = c.ghost;
        for (const Fire& f : c.fires) {
            MapCell& cell = Pole[10 + f.dc][10 + f.dr];
            cell.exploding = 1;
            cell.explosionStart = now - f.burnedMs;
        }
        ApplyHazards();
        EXPECT_EQ(bool(a.dying), c.killed);
    }
    // At the map's corner the missing neighbours are skipped.
    SetUp();
    Actor& corner = Place(0, 0, KindCat);
    // Five of the eight tiles around (0, 0) lie outside Pole and must not be read, yet the fire at
    // (1, 1) still has to be found.
    Pole[1][1].exploding = 1;
    Pole[1][1].explosionStart = now - 600;
    corner.CheckBlast();
    EXPECT_TRUE(corner.dying);
}

TEST_F(DamageTest, TheMowersDangerFollowsItsFrame)
{
    // Tiles of 25 pixels to the right of the object, by frame: frame 6 gives 7, so the danger
    // starts at 240 + 175 = 415. Frames -1 and 16 lie outside the table and count as offset 0.
    const int offset[] = {10, 9, 9, 8, 8, 7, 7, 6, 5, 4, 3, 2, 2, 1, 1, 0};
    for (int frame = -1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        Mower(frame);
        const int left = 240 + 25 * (frame >= 0 && frame < 16 ? offset[frame] : 0);
        EXPECT_FALSE(InHazardZone(left, 320));
        EXPECT_TRUE(InHazardZone(left + 1, 320));
        EXPECT_TRUE(InHazardZone(left + 39, 320));
        EXPECT_FALSE(InHazardZone(left + 40, 320));
        EXPECT_FALSE(InHazardZone(left + 20, 300));
        EXPECT_TRUE(InHazardZone(left + 20, 301));
        EXPECT_TRUE(InHazardZone(left + 20, 339));
        EXPECT_FALSE(InHazardZone(left + 20, 340));
    }
    // The zone moves with the object.
    Mower(0, 100);
    EXPECT_TRUE(InHazardZone(355, 320));
    // A garden with fewer than eight objects has no mower and no danger.
    Mower(0);
    // The mower's data is still in the array, and 510 would lie in its zone of 490 to 530; the
    // count alone must rule it out.
    sceneObjectCount = HazardObjectIndex;
    EXPECT_FALSE(InHazardZone(510, 320));
}

// The mower takes 5 points from Sammy playing alone and kills a duelist or an enemy outright.
// Columns 17 and 18 start at x 425 and 450, inside the danger, and column 19 at 475. Row 13 starts
// at y 325, within the zone's height, and still does not count: the row is a rule of its own.
TEST_F(DamageTest, TheMowerHurtsOnRowTwelveOnly)
{
    // Frame 6 puts the danger on columns 17 and 18 (x 415 to 455).
    struct Case {
        const char* what;
        int kind, column, row;
        bool twoPlayers, ghost;
        const char* map;
        int health;          // Sammy's afterwards
        bool killed;
    } cases[] = {
        {"Sammy in it", KindSammy, 17, 12, false, false, "m01", 15, false},
        {"Sammy on its other tile", KindSammy, 18, 12, false, false, "m01", 15, false},
        {"Sammy beside it", KindSammy, 19, 12, false, false, "m01", 20, false},
        {"Sammy a row above", KindSammy, 17, 11, false, false, "m01", 20, false},
        {"Sammy a row below", KindSammy, 17, 13, false, false, "m01", 20, false},
        {"Sammy a ghost", KindSammy, 17, 12, false, true, "m01", 20, false},
        {"Sammy in the attic", KindSammy, 17, 12, false, false, "m02", 20, false},
        {"Sammy in the duel", KindSammy, 17, 12, true, false, "m01", 20, true},
        {"Teddy in the duel", KindTeddy, 18, 12, true, false, "m01", 20, true},
        {"a cat in it", KindCat, 17, 12, false, false, "m01", 20, true},
        {"a cat a row below", KindCat, 17, 13, false, false, "m01", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Mower(6);
        twoPlayer = c.twoPlayers;
        SetMapName(c.map);
        // When another actor is tested, Sammy waits at (2, 2) and must keep his 20 points; when he
        // is tested himself, sammy and a are the same slot.
        Actor& sammy = c.kind == KindSammy ? Place(c.column, c.row, KindSammy) : Place(2, 2, KindSammy);
        Actor& a = c.kind == KindSammy ? sammy : Place(c.column, c.row, c.kind);
        a.ghost = c.ghost;
        a.offsetX = 10;   // the tile counts, not where it is between tiles
        a.offsetY = 16;
        ApplyHazards();
        EXPECT_EQ(sammy.health, c.health);
        EXPECT_EQ(bool(a.dying), c.killed);
        EXPECT_EQ(Played(), c.health < 20 ? Sounds{SfxSammyHit} : Sounds{});
        if (c.health < 20) {
            // Hurt: the next pass over the danger does nothing.
            Mix_HaltChannel(-1);
            ApplyHazards();
            EXPECT_EQ(sammy.health, c.health);
            EXPECT_EQ(Played(), Sounds{});
        }
    }
}

// The hit takes 4 points to -1, and UpdateActors checks his health after the hazards, so he dies
// within the same call. One SfxSammyHit is for the hit, the other for the death, which also clears
// the hurt flag.
TEST_F(DamageTest, TheMowersLastHitKillsOnTheSameFrame)
{
    Mower(6);
    Actor& sammy = Place(17, 12, KindSammy);
    sammy.health = 4;
    UpdateActors();
    EXPECT_TRUE(sammy.dying);
    EXPECT_FALSE(sammy.hurt);
    EXPECT_EQ(Played(), (Sounds{SfxSammyHit, SfxSammyHit}));
}

// Two deadly actors cancel each other out, and that is settled before the ghost rule: a deadly
// ghost loses its touch and takes the toucher's with it, while a plain ghost is passed over.
TEST_F(DamageTest, TheDeadlyTouch)
{
    struct Case {
        const char* what;
        bool victimDeadly, victimGhost;
        bool toucherKeeps, victimKeeps;  // deadlyTouch afterwards
        bool killed;
    } cases[] = {
        {"a cat within reach dies", false, false, true, false, true},
        {"a ghost is safe", false, true, true, false, false},
        {"two deadly actors both lose it", true, false, false, false, false},
        {"even when the other is a ghost", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        twoPlayer = 1;
        Actor& sammy = Place(10, 10, KindSammy);
        sammy.deadlyTouch = 1;
        Actor& victim = Place(11, 11, KindTeddy);
        victim.deadlyTouch = c.victimDeadly;
        victim.ghost = c.victimGhost;
        sammy.DeadlyTouch();
        EXPECT_EQ(bool(sammy.deadlyTouch), c.toucherKeeps);
        EXPECT_EQ(bool(victim.deadlyTouch), c.victimKeeps);
        EXPECT_EQ(bool(victim.dying), c.killed);
        EXPECT_FALSE(sammy.dying);
    }
    // One a frame, the lowest slot within reach, whatever is nearer.
    SetUp();
    Actor& sammy = Place(10, 10, KindSammy);
    sammy.deadlyTouch = 1;
    Actor& far = Place(11, 11, KindCat);
    Actor& near = Place(10, 11, KindCat);
    // The cat at (11, 11) was placed first, so it has the lower slot and dies first. On the second
    // pass it is already dying and no longer uses up the turn.
    StepActors();
    EXPECT_TRUE(far.dying);
    EXPECT_FALSE(near.dying);
    StepActors();
    EXPECT_TRUE(near.dying);
    EXPECT_EQ(sammy.health, 20);   // a deadly Sammy is never bitten
}

// Paralysis stops an actor's steps and its bite, not what its touch does.
TEST_F(DamageTest, AParalysedGhostOrDeadlyActorStillActsOnWhatItTouches)
{
    struct Case {
        const char* what;
        bool ghost, deadly;
        bool victimParalysed, victimDying;
    } cases[] = {
        {"a paralysed ghost paralyses", true, false, true, false},
        {"a paralysed deadly actor kills", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        paralysisMs = 2500;
        Actor& cat = Place(10, 10, KindCat);
        cat.ghost = c.ghost;
        cat.deadlyTouch = c.deadly;
        cat.paralysed = 1;
        cat.paralysedStart = now;
        Actor& victim = Place(11, 10, KindCat);
        Advance(10);
        StepActors();
        EXPECT_TRUE(cat.paralysed);
        EXPECT_EQ(bool(victim.paralysed), c.victimParalysed);
        EXPECT_EQ(bool(victim.dying), c.victimDying);
    }
}

// A dying actor is past every rule: no second splat from a fire, the
// mower or a deadly touch while its death plays.
TEST_F(DamageTest, TheDyingAreNotKilledAgain)
{
    Mower(6);
    twoPlayer = 1;
    Actor& sammy = Place(2, 2, KindSammy);
    sammy.deadlyTouch = 1;
    Actor& inFire = Place(3, 3, KindTeddy);
    Pole[4][4].exploding = 1;
    Pole[4][4].explosionStart = now - 900;
    Actor& mowed = Place(17, 12, KindCat);
    // Both are killed before the count, so their own splats are in it and a second kill would show
    // as a higher number afterwards.
    inFire.Kill();
    mowed.Kill();
    int before = 0;
    for (const BloodSplat& b : bloodSplats) before += b.active;
    ApplyHazards();
    sammy.DeadlyTouch();
    int after = 0;
    for (const BloodSplat& b : bloodSplats) after += b.active;
    EXPECT_EQ(after, before);
    EXPECT_TRUE(sammy.deadlyTouch);
}

}  // namespace
