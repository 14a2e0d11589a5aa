// death_test.cpp -- drawing an actor (its picture, bars and marks), the
// health column, the blood and body rings and the death sequence.
#include "shell/random.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

// Draws actors, blood, bodies and the health column with the game's own code into one surface and,
// through Expect, the picture that should result into a second; Same compares the two. Both ways
// of drawing go through the global screen pointer, and Blank must clear the surfaces before a
// fresh comparison. The death tests call Kill and then DrawActor again and again while Advance
// moves the clock, since it is the drawing that leaves the body, frees the slot and ends the game
// or brings a duelist back.
class DeathTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        LoadActorPictures();
        actual = MakeTestScreen();
        expected = MakeTestScreen();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
        // screen may still point at a surface just freed and must not be left so.
        screen = nullptr;
    }
    void SetUp() override
    {
        At(50000);
        ResetPole();   // every tile free, no bombs, fires, blood or bodies
        ClearActorSlots();
        playerStepMs = 20;
        enemyStepMs = 15;
        // At 7500 ms a full bar of 75 pixels loses one pixel every 100 ms, which the widths and
        // end times expected below rely on.
        redMs = 7500;
        blueMs = 7500;
        greenMs = 7500;
        twoPlayer = 0;
        gameOver = 0;
        overlayOn = 0;
        SetMapName("m01");
        Blank();
    }
    static void Blank()
    {
        SDL_FillRect(actual, nullptr, 0);
        SDL_FillRect(expected, nullptr, 0);
        screen = actual;
    }
    // Draws what is expected into the second screen.
    static void Expect(SDL_Surface* picture, int x, int y, int w, int h, int sx, int sy)
    {
        // DrawPictureFrame draws to screen, so it is turned to the second surface for one call and
        // back again. Overlapping pieces must be expected in the order the game draws them.
        screen = expected;
        DrawPictureFrame(picture, x, y, w, h, sx, sy);
        screen = actual;
    }
    static bool Same() { return SameScreens(actual, expected); }
    static SDL_Surface* actual;
    static SDL_Surface* expected;
};

SDL_Surface* DeathTest::actual = nullptr;
SDL_Surface* DeathTest::expected = nullptr;

// Player sheets have the frame across and the direction down, in cells of 75 by 100; enemy sheets
// have the direction across and the frame down, in cells of 125 by 125. A ghost has one picture,
// in shade or not, for both players.
TEST_F(DeathTest, EachActorIsDrawnWithItsPictureFrameAndPlace)
{
    struct Case {
        const char* what;
        int kind;
        bool ghost, shade, moving;
        SDL_Surface** picture;
    } cases[] = {
        {"Sammy standing", KindSammy, false, false, false, &sammyPicture},
        {"Sammy stepping", KindSammy, false, false, true, &sammyPicture},
        {"Sammy in shade", KindSammy, false, true, false, &sammyDarkPicture},
        {"Teddy", KindTeddy, false, false, false, &teddyPicture},
        {"Teddy in shade", KindTeddy, false, true, true, &teddyDarkPicture},
        {"a ghost in shade", KindSammy, true, true, false, &ghostPicture},
        {"Teddy as a ghost", KindTeddy, true, false, false, &ghostPicture},
        {"a cat", KindCat, false, false, true, &catPicture},
        {"a cat in shade", KindCat, false, true, false, &catDarkPicture},
        {"a crow", KindCrow, false, false, false, &crowPicture},
        {"a crow in shade", KindCrow, false, true, true, &crowDarkPicture},
    };
    for (const Case& c : cases) {
        SetUp();
        SpawnActor(12, 10, c.kind);
        Actor& a = actors[0];
        a.ghost = c.ghost;
        a.direction = 3;
        a.frame = 4;
        a.moving = c.moving;
        if (c.moving) a.offsetX = 8;
        if (c.shade) Pole[12][10].kind = Shade;
        // Bars would be drawn over a ghost: start its effect just now.
        a.ghostStart = now;
        a.DrawActor();
        const int px = 12 * 25 + a.offsetX, py = 250;
        if (a.IsPlayer()) {
            EXPECT_EQ(a.frame, c.moving ? 4 : 6) << c.what;   // standing is frame 6
            Expect(*c.picture, px - 23, py - 50, 75, 100, a.frame * 75, 3 * 100);
            if (c.ghost) {
                Expect(barBackPicture, px - 20, py - 70, 75, 25, 0, 0);
                Expect(barPicture, px - 20, py - 70, 75, 25, 75, 25);
            }
        } else {
            Expect(*c.picture, px - 48, py - 50, 125, 125, 3 * 125, 4 * 125);
        }
        EXPECT_TRUE(Same()) << c.what;
    }
}

TEST_F(DeathTest, BelowTheMapCountsAsNotShade)
{
    for (auto& column : Pole)
        for (MapCell& cell : column) cell.kind = Shade;
    // Row 24 starts at y 600, below the map, so there is no tile to ask. With every tile of the
    // map in shade, the light picture shows that none was used.
    SpawnActor(3, 24, KindCat);
    actors[0].DrawActor();
    Expect(catPicture, 75 - 48, 600 - 50, 125, 125, 125, 125);
    EXPECT_TRUE(Same());
}

// The column is 60 rows high for 20 points, so 3 rows a point: health 10 turns rows 30 to 59
// bloody. Health below 0 or above 20 is held to the ends.
TEST_F(DeathTest, TheHealthColumnTurnsBloodyFromBelow)
{
    // Rows of the column that show the bloody portrait, for each health.
    struct Case {
        int health;
        int bloodyFrom;   // first bloody row, 0-60
    } cases[] = {{20, 60}, {10, 30}, {0, 0}, {-3, 0}, {21, 60}};
    for (const Case& c : cases) {
        SetUp();
        SpawnActor(25, 13, KindSammy);
        actors[0].health = c.health;
        actors[0].DrawHud();
        Expect(hudSammyPicture, 300, 10, 60, c.bloodyFrom, 0, 0);
        Expect(hudSammyBloodPicture, 300, 10 + c.bloodyFrom, 60, 60 - c.bloodyFrom, 0, c.bloodyFrom);
        EXPECT_TRUE(Same()) << "health " << c.health;
    }
    SetUp();
    SpawnActor(25, 13, KindTeddy);
    actors[0].DrawHud();
    EXPECT_TRUE(Same()) << "Teddy has no health column";
}

// A splat shows the frame age / 100: 1 at 199 ms, 2 at 200, 6 at 699. At 700 DrawBlood returns -1
// and frees the slot. When every slot is playing, AddBlood overwrites them in turn, 0 and then 1,
// and the new splat starts at frame 0.
TEST_F(DeathTest, BloodSplatsPlaySevenFramesAndAFullRingOverwritesInTurn)
{
    int slot = AddBlood(100, 120);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(DrawBlood(slot), 0);
    Expect(bloodPicture, 100, 120, 100, 100, 0, 0);
    EXPECT_TRUE(Same());
    Advance(199);
    EXPECT_EQ(DrawBlood(slot), 1);
    Advance(1);
    EXPECT_EQ(DrawBlood(slot), 2);
    Advance(499);
    EXPECT_EQ(DrawBlood(slot), 6);
    Advance(1);
    EXPECT_EQ(DrawBlood(slot), -1);
    EXPECT_FALSE(bloodSplats[0].active);
    EXPECT_EQ(DrawBlood(slot), -1);

    ResetBloodAndCorpses();
    for (int i = 0; i < BloodSlots; ++i) EXPECT_EQ(AddBlood(i, 0), i);
    Advance(300);
    EXPECT_EQ(AddBlood(500, 5), 0);   // all playing: the ring's first slot starts over
    EXPECT_EQ(bloodSplats[0].x, 500);
    EXPECT_EQ(DrawBlood(0), 0);
    EXPECT_EQ(AddBlood(600, 5), 1);
    // The ring's turn has come to slot 2, yet the freed slot 7 is taken.
    bloodSplats[7].active = 0;
    EXPECT_EQ(AddBlood(700, 5), 7);   // a free slot before the ring
}

// The slots are filled with bodies at x 0, 1, 2 and so on; two more replace the first two and
// leave the third alone. A player's body ignores its direction: 6 still draws from column 0.
TEST_F(DeathTest, BodiesStayAndTheSixteenthReplacesTheFirst)
{
    for (int i = 0; i < CorpseSlots; ++i) AddCorpse(i, 0, 5, 0);
    AddCorpse(100, 1, 0, 0);
    AddCorpse(200, 2, 1, 0);
    EXPECT_EQ(corpses[0].x, 100);
    EXPECT_EQ(corpses[1].x, 200);
    EXPECT_EQ(corpses[2].x, 2);
    ResetBloodAndCorpses();
    DrawCorpses();
    EXPECT_TRUE(Same());
    AddCorpse(40, 50, 5, 6);    // an enemy body, in the column of its direction
    AddCorpse(300, 60, 1, 6);   // Teddy's looks like Sammy's
    EXPECT_TRUE(corpses[0].active);
    DrawCorpses();
    Expect(enemyBodyPicture, 40, 50, 90, 90, 6 * 90, 0);
    Expect(playerBodyPicture, 300, 60, 65, 65, 0, 0);
    EXPECT_TRUE(Same());
}

// A death through the sequence, frame by frame: blood over the body, the
// body on the ground from blood frame 2, the slot free after 700 ms.
TEST_F(DeathTest, SammysDeathEndsTheOnePlayerGame)
{
    // DrawActor plays the death sound, so this test needs open channels and loaded sounds to look
    // it up on channel 0.
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
    Mix_AllocateChannels(50);
    LoadAudio();
    SpawnActor(10, 10, KindSammy);
    Actor& a = actors[0];
    a.ghost = 0;
    a.offsetX = 4;
    a.moving = 1;
    a.Kill();
    EXPECT_TRUE(a.dying);
    EXPECT_EQ(bloodSplats[a.bloodSlot].x, 254 - 30);
    EXPECT_EQ(bloodSplats[a.bloodSlot].y, 250 - 50);
    a.DrawActor();
    EXPECT_TRUE(a.deathSoundPlayed);
    EXPECT_EQ(Mix_GetChunk(0), sounds[SfxSammyHit]);
    Advance(200);
    a.DrawActor();
    EXPECT_TRUE(a.corpseLeft);
    EXPECT_EQ(corpses[0].x, 254 - 20);
    EXPECT_EQ(corpses[0].y, 250 - 28);
    EXPECT_EQ(corpses[0].kind, KindSammy);
    Blank();
    a.DrawActor();   // the body is no longer drawn, only the blood
    Expect(bloodPicture, 224, 200, 100, 100, 200, 0);
    EXPECT_TRUE(Same());
    // 200 + 500 makes 700 ms, the end of the blood; now the slot is freed and, with one player,
    // the game is over.
    Advance(500);
    a.DrawActor();
    EXPECT_FALSE(a.inUse);
    EXPECT_FALSE(a.dying);
    EXPECT_EQ(gameOver, 1);
    Mix_CloseAudio();
}

// A crow too leaves a KindCat body, with its own direction kept, and its death does not end the
// game. At 250 ms the blood is in frame 2, so the body has been laid.
TEST_F(DeathTest, AnEnemysBodyIsACatsAndItsSlotIsFreed)
{
    SpawnActor(3, 5, KindSammy);
    SpawnActor(10, 10, KindCrow);
    Actor& crow = actors[1];
    crow.direction = 5;
    crow.Kill();
    crow.DrawActor();
    Advance(250);
    crow.DrawActor();
    EXPECT_EQ(corpses[0].kind, KindCat);
    EXPECT_EQ(corpses[0].x, 250 - 45);
    EXPECT_EQ(corpses[0].y, 250 - 28);
    EXPECT_EQ(corpses[0].direction, 5);
    Advance(500);
    crow.DrawActor();
    EXPECT_FALSE(crow.inUse);
    EXPECT_EQ(gameOver, 0);
    EXPECT_TRUE(actors[0].inUse);
}

TEST_F(DeathTest, ADuelistComesBackAtARespawnCellWithHisDeathCounted)
{
    struct Case {
        const char* map;
        const GridCell* cells;
        int count;
    } cases[] = {{"m01", RespawnCellsM01, 10}, {"m02", RespawnCellsM02, 6}};
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 12; ++seed) {
            SetUp();
            twoPlayer = 1;
            SetMapName(c.map);
            SpawnActor(25, 13, KindSammy);
            SpawnActor(17, 18, KindTeddy);
            Actor& teddy = actors[1];
            teddy.deaths = 4;
            // The old life gets a trail and no ghost, the reverse of what the new one must have,
            // so the checks below show that the actor was started afresh.
            teddy.bombTrail = 1;
            teddy.ghost = 0;
            teddy.Kill();
            teddy.DrawActor();
            Advance(700);
            SeedRandom(seed);
            // The same seed is set twice: once to work out the cell the game will pick, once for
            // the game itself. This holds as long as the cell is the first random number drawn in
            // that DrawActor call.
            const int pick = GameRandom() % c.count;
            SeedRandom(seed);
            teddy.DrawActor();
            std::string what = std::string(c.map) + " seed " + std::to_string(seed);
            ASSERT_TRUE(teddy.inUse) << what;   // the same slot, a new life
            EXPECT_EQ(teddy.kind, KindTeddy) << what;
            EXPECT_EQ(teddy.column, c.cells[pick].column) << what;
            EXPECT_EQ(teddy.row, c.cells[pick].row) << what;
            EXPECT_EQ(teddy.deaths, 5) << what;
            EXPECT_EQ(teddy.health, 20) << what;
            EXPECT_TRUE(teddy.ghost) << what;
            EXPECT_FALSE(teddy.bombTrail) << what;
            EXPECT_FALSE(teddy.dying) << what;
            EXPECT_EQ(gameOver, 0) << what;
        }
    }
    // On another map there is nowhere to come back.
    SetUp();
    twoPlayer = 1;
    SetMapName("m03");
    SpawnActor(25, 13, KindSammy);
    actors[0].Kill();
    Advance(700);
    actors[0].DrawActor();
    EXPECT_FALSE(actors[0].inUse);
}

TEST_F(DeathTest, EffectsEndAtSeventyThreeSeventyFifthsOfTheirTime)
{
    SpawnActor(10, 10, KindSammy);
    Actor& a = actors[0];
    a.ghost = 0;
    a.bombTrail = 1;
    a.bombTrailStart = now;
    a.baseStepDelay = 20;
    // Set apart from baseStepDelay, so that the return to 20 can be seen when the effects end.
    a.stepDelay = 5;
    a.ghost = 1;
    a.ghostStart = now;
    // 73/75 of 7500 ms is 7300 ms: the bar would be 2 pixels wide.
    Advance(7299);
    a.DrawActor();
    EXPECT_TRUE(a.bombTrail);
    EXPECT_TRUE(a.ghost);
    EXPECT_FALSE(Pole[10][10].exploding);
    Advance(1);
    a.DrawActor();
    EXPECT_FALSE(a.bombTrail);
    EXPECT_FALSE(a.ghost);
    EXPECT_EQ(a.stepDelay, 20);
    EXPECT_TRUE(Pole[10][10].exploding);   // the tile underfoot goes off
    EXPECT_EQ(Pole[10][10].explosionStart, now);
}

// The first bar lies 70 above the tile's top, at y 180, and the next one 20 higher. With 3750 of
// 7500 ms gone, 37 of 75 pixels are left. A bar is drawn before it moves on: frame 9 is on the
// screen while the field already reads 0.
TEST_F(DeathTest, BarsStackUpwardAndShrinkAsTheirEffectRunsOut)
{
    SpawnActor(10, 10, KindSammy);
    Actor& a = actors[0];
    a.bombTrail = 1;
    a.bombTrailStart = now;
    a.bombTrailBarFrame = 3;
    a.bombTrailBarTime = now;
    a.deadlyTouch = 1;
    a.deadlyTouchStart = now - 3750;   // half gone
    a.deadlyTouchBarFrame = 9;
    a.deadlyTouchBarTime = now - 101;
    a.ghost = 0;
    a.DrawActor();
    Expect(sammyPicture, 250 - 23, 200, 75, 100, 6 * 75, 100);
    Expect(barBackPicture, 230, 180, 75, 25, 0, 0);
    Expect(barPicture, 230, 180, 75, 25, 3 * 75, 0);
    Expect(barBackPicture, 230, 160, 75, 25, 0, 0);
    Expect(barPicture, 230, 160, 37, 25, 9 * 75, 50);
    EXPECT_TRUE(Same());
    EXPECT_EQ(a.bombTrailBarFrame, 3);      // 100 ms have not passed
    EXPECT_EQ(a.deadlyTouchBarFrame, 0);    // 10 wraps to 0
}

// Sampled every 50 ms, he is shown at 0 and 50 and hidden at 100 and 150, then the same again.
// Hidden, he leaves the screen blank, which differs from the expected picture and gives '-'.
TEST_F(DeathTest, AHurtActorBlinksInPhasesOfAHundredMilliseconds)
{
    SpawnActor(10, 10, KindSammy);
    Actor& a = actors[0];
    a.ghost = 0;
    a.hurt = 1;
    a.blinkTime = now;
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        Blank();
        a.DrawActor();
        Expect(sammyPicture, 227, 200, 75, 100, 6 * 75, 100);
        seen += Same() ? 'v' : '-';
        Advance(50);
    }
    EXPECT_EQ(seen, "vv--vv--");
}

TEST_F(DeathTest, TheOverlayMarksAnActorsTileAndTarget)
{
    SpawnActor(10, 10, KindCat);
    Actor& a = actors[0];
    a.targetColumn = -1;
    a.targetRow = -1;
    overlayOn = 1;
    // MapColours ties the drawing colours to one surface, so it is given the one whose pixel is
    // read below.
    MapColours(actual);
    a.DrawActor();
    // The star's centre on its own tile; nothing of the diamond at (-25, -25) shows.
    Rgb8 p = PixelRgb(actual, 262, 262);
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 60);
}

}  // namespace

namespace {

// A dying player's slot is freed in the same call that brings him back, so
// even a full table has room for him, in his own slot.
TEST_F(DeathTest, ARespawnFindsRoomInAFullTable)
{
    twoPlayer = 1;
    SpawnActor(25, 13, KindSammy);
    SpawnActor(17, 18, KindTeddy);
    // Fills each slot after the two players, so the one place left for a new life is the slot
    // Teddy gives up.
    for (int i = 2; i < ActorSlots; ++i) SpawnActor(i, 24, KindCat);
    Actor& teddy = actors[1];
    teddy.deaths = 1;
    teddy.Kill();
    teddy.DrawActor();
    Advance(700);
    teddy.DrawActor();
    EXPECT_TRUE(teddy.inUse);
    EXPECT_EQ(teddy.kind, KindTeddy);
    EXPECT_EQ(teddy.deaths, 2);
    // No cat may have lost its slot to him.
    for (int i = 2; i < ActorSlots; ++i) EXPECT_EQ(actors[i].kind, KindCat) << i;
}

}  // namespace
