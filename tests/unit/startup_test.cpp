// startup_test.cpp -- the whole start-up on the dummy drivers, and the loop
// pass: its branches, the playing keys and the screenshots.
#include "shell/random.h"
#include "level/start.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One start-up serves the whole suite: SetUpTestSuite runs it and copies what it left into
// started, and SetUp then puts the clock, keys, run and level back before each test. A test sets
// the globals it needs, presses keys and calls Pass, which moves the clock and runs one loop pass.
// The display and the mixer stay open from test to test, so a test must not rely on pixels or
// flags it did not set itself.
class StartUpTest : public GameTest {
protected:
    // The values start-up leaves, seen before any test's own reset.
    struct StartValues {
        int deathLimit, spawnInterval;
        Uint32 lastSpawn, lastRegen;
        float dropCycleInterval;
        std::vector<int> lottery;
        int menuActive, screen;
        std::string log;     // the log as start-up left it; later tests load levels, which log too
    };
    static void SetUpTestSuite()
    {
        // Values a run could hold before: start-up must set every one.
        spawnInterval = 1;
        // A non-zero value here lets the later check for 0 prove that start-up wrote it.
        lastSpawn = lastRegen = 77;
        dropCycleInterval = 9;
        menuActive = 0;
        GameScreen = 13;
        StartUp();
        // Copied at once, because SetUp's resets and the tests themselves change these globals
        // afterwards.
        started = {deathLimit, spawnInterval, lastSpawn, lastRegen, dropCycleInterval,
                   std::vector<int>(bonusLottery, bonusLottery + LotterySize), menuActive, GameScreen,
                   ScratchFolder().Read("zapis.txt")};
    }
    void SetUp() override
    {
        At(500000);
        ReleaseAllKeys();
        ResetRun();
        ResetLevel();
        // A game frame without a level: no day to end, its clock from now.
        SetMapName("");
        levelStartTicks = now;
    }
    void Pass(Uint32 ms = 10)
    {
        // The clock moves before the pass, so the pass already sees the new time: Pass(2999) and
        // then Pass(1) runs the second pass exactly 3000 ms after the start.
        Advance(ms);
        LoopPass();
    }
    void Press(int key) { PressKey(key); }
    static StartValues started;
};

StartUpTest::StartValues StartUpTest::started = {};

TEST_F(StartUpTest, WritesTheEightStartUpLogLinesInOrder)
{
    // The samples are loaded twice, once inside init_audio() and once after it, so the LoadAudio
    // lines come again after "konec". The blank lines are not among the eight.
    EXPECT_EQ(started.log,
              "LoadOpt();\n"
              "init_audio();\n"
              " init_audio()\n"
              "LoadAudio();\n\n"
              "LoadingAudio\n\n"
              "konec init_audio()\n"
              "LoadAudio();\n"
              "LoadingAudio\n\n");
}

TEST_F(StartUpTest, OpensTheDisplayAndTheMixer)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 800);
    EXPECT_EQ(screen->h, 600);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(channelCount, 50);
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(StartUpTest, SetsTheStartValues)
{
    // The checks read the copy in started, since SetUp has already reset the run by now.
    EXPECT_EQ(started.deathLimit, 10);
    EXPECT_EQ(started.spawnInterval, 6000);
    EXPECT_EQ(started.lastSpawn, 0u);
    EXPECT_EQ(started.lastRegen, 0u);
    EXPECT_FLOAT_EQ(started.dropCycleInterval, 2.0f);
    // Fifteen places: five of kind 0, seven of kind 1 and three of kind 2.
    EXPECT_EQ(started.lottery, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(started.menuActive, 1);
    EXPECT_EQ(started.screen, 1);
    EXPECT_NE(font.sheet, nullptr);
    EXPECT_EQ(font.height, font.sheet->h);
    EXPECT_TRUE(bonusShadowPicture->flags & SDL_SRCALPHA);
    EXPECT_EQ(bonusShadowPicture->format->alpha, 128);
}

TEST_F(StartUpTest, TheFirstPassShowsTheMainMenu)
{
    // Whatever the screen held before, the first pass draws the first main
    // menu picture on black.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 120, 40));
    Pass();
    EXPECT_EQ(GameScreen, 1);
    EXPECT_EQ(menuActive, 1);
    Rgb8 outside = PixelRgb(screen, 40, 40);
    // The channels cannot be negative, so a sum of 0 means pure black.
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    SDL_Surface* menu = LoadPicture(PicMainMenu1);
    const ScreenRect& r = MainMenuPictureRect;
    int compared = 0, alike = 0;
    for (int y = 0; y < r.h; y += 7)
        for (int x = 0; x < r.w; x += 7) {
            Rgb8 p = PixelRgb(menu, x, y), s = PixelRgb(screen, r.x + x, r.y + y);
            if (p.r + p.g + p.b < 60) continue;   // where the picture is dark, black would pass too
            compared += 1;
            // A 16-bit screen keeps 5 or 6 bits a channel, so red and blue move in steps of 8 and
            // green in steps of 4. The limits allow one such step of rounding.
            alike += abs(p.r - s.r) < 9 && abs(p.g - s.g) < 5 && abs(p.b - s.b) < 9;
        }
    SDL_FreeSurface(menu);
    // Without a minimum, a picture with no bright samples would pass as 0 equal to 0.
    EXPECT_GT(compared, 500);
    EXPECT_EQ(alike, compared);
}

TEST_F(StartUpTest, AQuitRequestFromTheWindowSystemIsIgnored)
{
    SDL_Event quit;
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local one need not outlive the call.
    SDL_PushEvent(&quit);
    Pass();
    Pass();
    EXPECT_EQ(menuActive, 1);
}

TEST_F(StartUpTest, EscInAGameGoesToTheMenuAndLandsOnQuitWhileHeld)
{
    menuActive = 0;
    Press(SDLK_ESCAPE);
    Pass();
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, 1);
    // The first pass leaves Esc down, which is why one press can act twice.
    Pass();   // still held: the main menu takes it as its Esc
    EXPECT_EQ(GameScreen, 3);
}

TEST_F(StartUpTest, F1FlipsTheOverlayOnEveryPassWhileHeld)
{
    menuActive = 0;
    overlayOn = 0;
    Press(SDLK_F1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Pass();
        seen.push_back(overlayOn);
    }
    // The key is neither consumed nor checked for a fresh press, so each pass flips the flag. An
    // even number of passes ends where it began.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));
    ReleaseAllKeys();
    Pass();
    EXPECT_EQ(overlayOn, 0);
}

TEST_F(StartUpTest, F9WritesNumberedScreenshotsOncePerPress)
{
    menuActive = 0;
    snapCount = 0;
    Press(SDLK_F9);
    Pass();
    Pass();   // held: consumed, no second file
    EXPECT_TRUE(ScratchFolder().Exists("snap0.bmp"));
    EXPECT_FALSE(ScratchFolder().Exists("snap1.bmp"));
    // The first press was consumed, so the key has to be set down again for a second file.
    Press(SDLK_F9);
    Pass();
    EXPECT_TRUE(ScratchFolder().Exists("snap1.bmp"));
    SDL_Surface* shot = SDL_LoadBMP((ScratchFolder().path() + "/snap1.bmp").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    SDL_FreeSurface(shot);
    EXPECT_EQ(snapCount, 2);
}

TEST_F(StartUpTest, AScreenshotThatCannotBeWrittenIsSkipped)
{
    menuActive = 0;
    snapCount = 7;
    // A folder with the file's name makes the write fail even for root, whom file permissions
    // would not stop.
    mkdir((ScratchFolder().path() + "/snap7.bmp").c_str(), 0755);
    Press(SDLK_F9);
    Pass();
    // The failed number is used up, so the next press writes snap8 and does not try 7 again.
    EXPECT_EQ(snapCount, 8);
    Press(SDLK_F9);
    Pass();
    EXPECT_TRUE(ScratchFolder().Exists("snap8.bmp"));
}

TEST_F(StartUpTest, SammyRegainsOnePointEveryThreeSecondsUpToTwenty)
{
    menuActive = 0;
    actors[0].health = 18;
    lastRegen = now;
    Pass(2999);
    EXPECT_EQ(actors[0].health, 18);
    // The limit is inclusive: the point comes at exactly 3000 ms, not one later.
    Pass(1);
    EXPECT_EQ(actors[0].health, 19);
    Pass(3000);
    EXPECT_EQ(actors[0].health, 20);
    Pass(3000);
    EXPECT_EQ(actors[0].health, 20);
    // No regeneration outside the playing branch.
    actors[0].health = 5;
    menuActive = 1;
    Pass(10000);
    EXPECT_EQ(actors[0].health, 5);
}

TEST_F(StartUpTest, GameOverShowsItsPictureAndEscLeavesForTheMenu)
{
    menuActive = 0;
    gameOver = 1;
    twoPlayer = 0;
    SDL_FillRect(screen, nullptr, 0);
    Pass();
    // This is (400, 300), the middle of the screen. It was filled with black before the pass, so
    // any light there was drawn by the pass.
    Rgb8 inside = PixelRgb(screen, 247 + 153, 193 + 107);
    EXPECT_GT(inside.r + inside.g + inside.b, 0);
    Press(SDLK_ESCAPE);
    Pass();
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, 1);
    // Esc is consumed here, unlike in a running game, so the menu does not also take it on the
    // next pass.
    EXPECT_FALSE(KeyDown(SDLK_ESCAPE));
}

TEST_F(StartUpTest, EnterAfterGameOverRestartsTheSameMap)
{
    menuActive = 0;
    gameOver = 1;
    SetMapName("m01");
    Press(SDLK_RETURN);
    Pass();
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(menuActive, 0);
    EXPECT_STREQ(mapName, "m01");
    // SetUp set this 10 ms earlier, before Pass moved the clock, so equality shows the level was
    // started anew.
    EXPECT_EQ(levelStartTicks, now);
}

TEST_F(StartUpTest, TheIntermezzoGoesOnToTheSecondMap)
{
    intermezzoPending = 1;
    SetMapName("m01");
    // Without a key the intermezzo stays up, however many passes run.
    Pass();
    EXPECT_EQ(intermezzoPending, 1);
    Press(SDLK_SPACE);
    Pass();
    EXPECT_EQ(intermezzoPending, 0);
    EXPECT_STREQ(mapName, "m02");
    EXPECT_FALSE(KeyDown(SDLK_SPACE));
}

// Needs no start-up, as the table is filled from the counts alone. Each row's counts add up to the
// 15 places, and a count of 0 leaves its kind out.
TEST(BonusLottery, CountsFillTheLotteryInKindOrder)
{
    struct Case {
        int red, blue, green;
        std::vector<int> lottery;
    } cases[] = {
        {5, 7, 3, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
        {15, 0, 0, std::vector<int>(15, 0)},
        {0, 0, 15, std::vector<int>(15, 2)},
        {5, 5, 5, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        set_bonus_probability(c.red, c.blue, c.green);
        EXPECT_EQ(std::vector<int>(bonusLottery, bonusLottery + LotterySize), c.lottery)
            << c.red << ", " << c.blue << ", " << c.green;
    }
}

TEST(BonusLottery, KindsComeInTheRatioOfTheCounts)
{
    set_bonus_probability(5, 7, 3);
    // A fixed seed gives the same draws on each run, so the result cannot vary by chance.
    SeedRandom(7);
    int count[3] = {0, 0, 0};
    for (int i = 0; i < 15000; ++i) count[RandomBonusKind()] += 1;
    // 15000 draws at 5 places in 15 give 5000, and 7 and 3 places give 7000 and 3000. The margin
    // of 300 is about five standard deviations.
    EXPECT_NEAR(count[0], 5000, 300);
    EXPECT_NEAR(count[1], 7000, 300);
    EXPECT_NEAR(count[2], 3000, 300);
}

}  // namespace
