// bonus_test.cpp -- the ring of bonuses on the map: taking one within
// reach, expiry, the ring wrapping over, the animation and its shadow, and
// what each kind starts in the player who takes it.
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts bonuses into the shared ring and checks how they are taken, expire, are overwritten and
// drawn, and what they start in a player. Two fake clocks are at work: the process clock governs a
// bonus's age and animation, while the game clock, moved by Advance(), governs the actors' steps.
// Drawing goes to wherever the global screen points, so a test draws its reference by pointing
// screen at a second surface and back again. Surfaces and audio are shared by the whole suite;
// SetUp() clears what they hold, along with ring, map and actors.
class BonusTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        InitBonuses();
        OpenPausedAudio();
        actual = MakeTestScreen();
        expected = MakeTestScreen();
    }
    // The surfaces are freed here, so screen is set to null rather than left pointing at one of
    // them.
    static void TearDownTestSuite()
    {
        ClosePausedAudio();
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
        screen = nullptr;
    }
    void SetUp() override
    {
        At(20000);
        clockMs = 5000;
        SetProcessClock(clockMs);
        ResetBonusRing();
        ResetPole();
        ClearActorSlots();
        ReadInput(false);
        ReleaseAllKeys();
        SetMapName("test");
        playerStepMs = 20;
        enemyStepMs = 15;
        // Channel -1 means all channels. Sounds left from an earlier case would otherwise turn up
        // in SoundsPlaying().
        Mix_HaltChannel(-1);
        SDL_FillRect(actual, nullptr, 0);
        SDL_FillRect(expected, nullptr, 0);
        screen = actual;
    }
    // Moves the process clock on from clockMs and keeps the two in step. SetFakeProcessClock() in
    // the expiry test sets a time without changing clockMs.
    void Process(long ms)
    {
        clockMs += ms;
        SetProcessClock(clockMs);
    }
    static bool Same() { return SameScreens(actual, expected); }
    static SDL_Surface* actual;
    static SDL_Surface* expected;
    // Process time in milliseconds, set to 5000 by SetUp(); the ring test compares createdAt with
    // it.
    long clockMs = 0;
};

// Static members need a definition outside the class; both stay null until SetUpTestSuite() makes
// the surfaces.
SDL_Surface* BonusTest::actual = nullptr;
SDL_Surface* BonusTest::expected = nullptr;

// The squared distance must be below 25 * 25 = 625. So 24 pixels along one axis (576) are within
// reach and 25 are not, on either side of the corner.
TEST_F(BonusTest, APlayerWithinTwentyFivePixelsOfTheCornerTakesIt)
{
    struct Case {
        int dx, dy;   // the player's point from the bonus's corner
        bool taken;
    } cases[] = {
        {24, 0, true},   {25, 0, false},  {-24, 0, true},  {0, 24, true},   {0, -25, false},
        {14, 20, true},  // 596
        {15, 20, false}, // 625 is not below 625
        {0, 0, true},
    };
    for (const Case& c : cases) {
        // With the ring reset, the new bonus goes into slot 0, which the checks read.
        ResetBonusRing();
        AddBonus(300, 200, BonusGreen, 10);
        EXPECT_EQ(TakeBonus(300 + c.dx, 200 + c.dy, 10), c.taken ? BonusGreen : -1) << c.dx << "," << c.dy;
        EXPECT_EQ(bonuses[0].active == 0, c.taken) << c.dx << "," << c.dy;
        if (c.taken) {
            EXPECT_EQ(bonuses[0].createdAt, 0.0f);
            EXPECT_EQ(bonuses[0].lifetime, 0.0f);
        }
    }
}

// Each call takes one bonus and returns its kind, or -1 when none is in reach. The search goes by
// slot, so the red one at 12 pixels goes before the blue one at 2.
TEST_F(BonusTest, OfTwoBonusesInReachTheLowerSlotIsTakenNotTheNearer)
{
    EXPECT_EQ(TakeBonus(100, 100, 10), -1);   // none on the map
    AddBonus(100, 100, BonusRed, 10);          // slot 0, 12 pixels away
    AddBonus(110, 100, BonusBlue, 10);         // slot 1, 2 pixels away
    EXPECT_EQ(TakeBonus(112, 100, 10), BonusRed);
    EXPECT_TRUE(bonuses[1].active);
    EXPECT_EQ(TakeBonus(112, 100, 10), BonusBlue);
    EXPECT_EQ(TakeBonus(112, 100, 10), -1);
}

// Lifetimes are in seconds, the clock in milliseconds. The first bonus is 2000 ms old at 7000 and
// stays, then goes at 7001; the second, from 8000 with 21 s, lasts through 29000.
TEST_F(BonusTest, ABonusGoesWhenItsLifetimeHasStrictlyPassed)
{
    AddBonus(0, 0, BonusRed, 2);     // put down at 5000 ms
    Process(3000);
    AddBonus(25, 0, BonusBlue, 21);  // at 8000 ms
    SetFakeProcessClock(7000);
    ExpireBonuses();
    EXPECT_TRUE(bonuses[0].active) << "2000 ms is not more than 2 s";
    SetFakeProcessClock(7001);
    ExpireBonuses();
    EXPECT_FALSE(bonuses[0].active);
    EXPECT_EQ(bonuses[0].createdAt, 0.0f);
    EXPECT_TRUE(bonuses[1].active);
    SetFakeProcessClock(29000);
    ExpireBonuses();
    EXPECT_TRUE(bonuses[1].active);
    SetFakeProcessClock(29001);
    ExpireBonuses();
    EXPECT_FALSE(bonuses[1].active);
}

// Filling the last slot brings nextBonusSlot back to 0. The next bonus replaces the one there,
// still active or not, with all its values.
TEST_F(BonusTest, TheFiftyFirstBonusTakesSlotZeroAgainWhileTheFirstStillLies)
{
    for (int i = 0; i < BonusSlots; ++i) AddBonus(i * 5, 0, BonusRed, 21);
    EXPECT_EQ(nextBonusSlot, 0);
    EXPECT_TRUE(bonuses[0].active);
    // Moves the time to 5100, so that createdAt tells the new bonus from the one put down at 5000.
    Process(100);
    AddBonus(400, 300, BonusGreen, 3);
    EXPECT_EQ(nextBonusSlot, 1);
    EXPECT_EQ(bonuses[0].x, 400);
    EXPECT_EQ(bonuses[0].y, 300);
    EXPECT_EQ(bonuses[0].bonusKind, BonusGreen);
    EXPECT_EQ(bonuses[0].lifetime, 3.0f);
    EXPECT_EQ(bonuses[0].createdAt, float(clockMs));
    EXPECT_EQ(bonuses[0].frame, 0);
    EXPECT_EQ(bonuses[1].x, 5);   // the rest stays
}

TEST_F(BonusTest, TheAnimationLoopsTheKindsRowOverItsShadow)
{
    AddBonus(200, 150, BonusBlue, 21);
    std::vector<int> frames;
    for (int t = 0; t < 700; t += 10) {
        SDL_FillRect(actual, nullptr, 0);
        SDL_FillRect(expected, nullptr, 0);
        // Must come before the reference is drawn: it may move the frame on, and the frame it
        // leaves is the one it has drawn.
        UpdateBonus(bonuses[0]);
        screen = expected;
        // The shadow lies 10 pixels lower and goes first, because the bonus is drawn over it.
        DrawPicture(bonusShadowPicture, 200, 160);
        // In the picture the frame picks the column and the kind picks the row, in cells of 25
        // pixels.
        DrawPictureFrame(bonusPicture, 200, 150, 25, 25, bonuses[0].frame * 25, BonusBlue * 25);
        // Without this the next UpdateBonus() would draw on the reference surface.
        screen = actual;
        ASSERT_TRUE(Same()) << t << " ms";
        // Records a frame only when it changes. The 70 rounds of 10 ms at 60 ms a frame give
        // eleven full frames and part of a twelfth.
        if (frames.empty() || frames.back() != bonuses[0].frame) frames.push_back(bonuses[0].frame);
        Process(10);
    }
    // A frame lasts a little over 50 ms: 60 on a 10 ms beat; ten frames, then again.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    // Not drawn once taken.
    TakeBonus(200, 150, 10);
    SDL_FillRect(actual, nullptr, 0);
    SDL_FillRect(expected, nullptr, 0);
    UpdateBonus(bonuses[0]);
    // Both surfaces were just cleared, so being equal means that neither bonus nor shadow was
    // drawn.
    EXPECT_TRUE(Same());
}

TEST_F(BonusTest, EachKindStartsItsEffectWithItsSoundAndASecondBlueHalvesAgain)
{
    struct Case {
        int kind;
        int sound;
    } cases[] = {{BonusRed, SfxPickupRed}, {BonusBlue, SfxPickupBlue}, {BonusGreen, SfxPickupGreen}};
    for (const Case& c : cases) {
        // Starts each kind with silent channels, an empty ring and a fresh player, so no effect
        // carries over.
        SetUp();
        Actor& a = actors[SpawnStanding(10, 10, KindSammy)];
        a.stepDelay = a.baseStepDelay = 20;
        AddBonus(11 * 25, 10 * 25, c.kind, 10);
        a.direction = 2;
        a.TryStep();
        a.moving = 1;
        a.stepTime = now;
        Advance(21);
        StepActors();   // 21 pixels from the bonus
        EXPECT_FALSE(bonuses[0].active) << c.kind;
        EXPECT_EQ(SoundsPlaying(), std::vector<int>{c.sound}) << c.kind;
        // The three flags are checked for each kind, so a bonus that also started another's effect
        // would fail.
        EXPECT_EQ(a.bombTrail != 0, c.kind == BonusRed);
        EXPECT_EQ(a.ghost != 0, c.kind == BonusBlue);
        EXPECT_EQ(a.deadlyTouch != 0, c.kind == BonusGreen);
        EXPECT_EQ(a.stepDelay, c.kind == BonusBlue ? 10 : 20);
        const Uint32 start = c.kind == BonusRed ? a.bombTrailStart : c.kind == BonusBlue ? a.ghostStart : a.deadlyTouchStart;
        const int bar = c.kind == BonusRed ? a.bombTrailBarFrame : c.kind == BonusBlue ? a.ghostBarFrame : a.deadlyTouchBarFrame;
        EXPECT_EQ(start, now) << c.kind;
        EXPECT_EQ(bar, 1) << c.kind;
    }
    // A second blue on the way halves again; only players pick up.
    SetUp();
    Actor& sammy = actors[SpawnStanding(10, 10, KindSammy)];
    sammy.stepDelay = sammy.baseStepDelay = 20;
    AddBonus(11 * 25, 10 * 25, BonusBlue, 10);
    // It lies at x = 285. After three pixel steps Sammy is at 262, 23 pixels away, and takes it,
    // which brings the delay from 20 over 10 to 5.
    AddBonus(11 * 25 + 10, 10 * 25, BonusBlue, 10);   // in reach three pixel steps later
    sammy.direction = 2;
    sammy.TryStep();
    sammy.moving = 1;
    sammy.stepTime = now;
    for (int i = 0; i < 6; ++i) {
        Advance(21);
        StepActors();
    }
    EXPECT_EQ(sammy.column, 11);
    EXPECT_EQ(sammy.stepDelay, 5);
    AddBonus(20 * 25, 20 * 25, BonusGreen, 10);
    Actor& cat = actors[SpawnStanding(19, 20, KindCat)];
    cat.direction = 2;
    cat.TryStep();
    cat.moving = 1;
    cat.stepTime = now;
    // Eight pixel steps bring the cat to column 20, right onto the bonus's corner, where a player
    // would have taken it.
    for (int i = 0; i < 8; ++i) {
        Advance(40);
        StepActors();
    }
    EXPECT_EQ(cat.column, 20);
    // The two blue bonuses used slots 0 and 1, so the green one is in slot 2, just before
    // nextBonusSlot.
    EXPECT_TRUE(bonuses[nextBonusSlot - 1].active) << "a cat leaves it lying";
}

}  // namespace
