// level_test.cpp -- starting a level from the shipped maps, and every way
// into a game through the real loop: the garden from the menu, the attic
// after the intermezzo, the credits after the attic, the map choice once
// the garden has been survived, and the duel from the settings screen.
#include "level/start.h"
#include "support.h"

#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class LevelTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        StartUp();
    }
    void SetUp() override
    {
        At(900000);
        ReadInput(false);
        ReleaseAllKeys();
        ResetRun();
        ResetLevel();
        remove((ScratchFolder().path() + "/data/file.txt").c_str());
    }
    void Pass(Uint32 ms = 10)
    {
        Advance(ms);
        LoopPass();
    }
    // A key pressed and let go, as a finger does: down for one pass.
    void Tap(int key)
    {
        PressKey(key);
        Pass(300);
        LetGoKey(key);
    }
};


TEST_F(LevelTest, LoadingAMapRunsItsStepsInOrder)
{
    ScratchFolder().Write("zapis.txt", "");
    OpenLog();
    twoPlayer = 0;
    SetMapName("m01");
    gameOver = 1;
    testing::internal::CaptureStdout();
    LoadLevel(mapName);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ScratchFolder().Read("zapis.txt"), "ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n");
    EXPECT_EQ(out.rfind("otevira soubor:Data\\m01.txt\n", 0), 0u) << out;
    // One echo line per object, in the file's order.
    int lines = 0;
    for (char ch : out) lines += ch == '\n';
    EXPECT_EQ(lines, 1 + sceneObjectCount);
    EXPECT_GE(sceneObjectCount, 8);
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(levelStartTicks, now);
    ASSERT_NE(levelBackground, nullptr);
    EXPECT_EQ(levelBackground->w, 800);
    EXPECT_TRUE(actors[0].inUse);
    EXPECT_EQ(actors[0].kind, KindSammy);
    EXPECT_EQ(actors[0].column, 25);
    EXPECT_EQ(actors[0].row, 13);
    EXPECT_FALSE(actors[1].inUse);
    for (const GridCell& c : EnemyOnlyCellsM01) EXPECT_EQ(Pole[c.column][c.row].kind, EnemyOnly);

    twoPlayer = 1;
    SetMapName("m02");
    testing::internal::CaptureStdout();
    LoadLevel(mapName);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(actors[1].kind, KindTeddy);
    EXPECT_EQ(actors[1].column, 17);
    EXPECT_EQ(actors[1].row, 18);
    for (int c = 0; c < MapColumns; ++c) EXPECT_EQ(Pole[c][23].kind, EnemyOnly);
}

TEST_F(LevelTest, ReloadingAMapClearsBombsFiresBloodAndBodies)
{
    twoPlayer = 0;
    SetMapName("m01");
    testing::internal::CaptureStdout();
    LoadLevel(mapName);
    Pole[5][5].bombMarker = 1;
    Pole[6][5].exploding = 1;
    AddBlood(1, 2);
    AddCorpse(3, 4, 5, 0);
    actors[0].column = 3;
    SpawnActor(2, 24, KindCat);
    LoadLevel(mapName);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Pole[5][5].bombMarker);
    EXPECT_FALSE(Pole[6][5].exploding);
    EXPECT_FALSE(bloodSplats[0].active);
    EXPECT_FALSE(corpses[0].active);
    EXPECT_EQ(actors[0].column, 25);
    EXPECT_FALSE(actors[1].inUse);
}

// The whole single-player road, through the loop with a fake clock.
TEST_F(LevelTest, TheGardenThenTheIntermezzoThenTheAtticThenTheCredits)
{
    testing::internal::CaptureStdout();
    set_bonus_probability(5, 5, 5);   // as a duel left them
    Tap(SDLK_RETURN);   // main menu: one player
    EXPECT_EQ(GameScreen, ScreenGamePlay);
    PressKey(SDLK_RETURN);   // game menu: play, the key still down after the pass
    Pass(300);
    EXPECT_EQ(menuActive, 0);
    EXPECT_STREQ(mapName, "m01");
    EXPECT_EQ(twoPlayer, 0);
    EXPECT_EQ(std::vector<int>(bonusLottery, bonusLottery + LotterySize),
              (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_FALSE(KeyDown(SDLK_RETURN));
    Pass();
    EXPECT_TRUE(actors[0].inUse);
    EXPECT_FALSE(ScratchFolder().Exists("data/file.txt"));

    Pass(300000);   // five minutes later
    EXPECT_TRUE(ScratchFolder().Exists("data/file.txt"));
    EXPECT_EQ(ScratchFolder().Read("data/file.txt"), "");
    EXPECT_EQ(intermezzoPending, 1);
    Pass();
    EXPECT_EQ(intermezzoPending, 1);   // the intermezzo waits for a key
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(intermezzoPending, 0);
    EXPECT_STREQ(mapName, "m02");
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(levelStartTicks, now);
    Pass();
    Pass(300000);
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, ScreenCredits);
    Tap(SDLK_RETURN);
    EXPECT_EQ(GameScreen, ScreenGameCredits);
    testing::internal::GetCapturedStdout();
}

TEST_F(LevelTest, WithTheMarkerTheMapChoiceStartsEitherDay)
{
    ScratchFolder().Write("data/file.txt", "");
    struct Case {
        int flips;          // Left presses on the map choice
        const char* map;
    } cases[] = {{0, "m02"}, {1, "m01"}, {2, "m02"}};
    for (const Case& c : cases) {
        SetUp();
        ScratchFolder().Write("data/file.txt", "");
        set_bonus_probability(5, 5, 5);   // as a duel left them
        testing::internal::CaptureStdout();
        GameScreen = ScreenGamePlay;
        Tap(SDLK_SPACE);
        EXPECT_EQ(GameScreen, ScreenMapChoice) << c.flips;
        EXPECT_EQ(menuActive, 1) << c.flips;
        for (int i = 0; i < c.flips; ++i) Tap(SDLK_LEFT);
        Tap(SDLK_RETURN);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(menuActive, 0) << c.flips;
        EXPECT_STREQ(mapName, c.map) << c.flips;
        EXPECT_EQ(twoPlayer, 0) << c.flips;
        EXPECT_EQ(bonusLottery[5], BonusBlue) << "the odds stay as they were";
        EXPECT_EQ(bonusLottery[10], BonusGreen) << "the odds stay as they were";
        EXPECT_FALSE(KeyDown(SDLK_RETURN)) << c.flips;
    }
}

TEST_F(LevelTest, TheDuelStartsFromTheSettingsOnTheChosenMap)
{
    testing::internal::CaptureStdout();
    GameScreen = ScreenMainTwoPlayers;
    Tap(SDLK_RETURN);
    EXPECT_EQ(GameScreen, ScreenSettings);
    Tap(SDLK_DOWN);                 // the map
    PressKey(SDLK_RIGHT);
    Pass(600);                      // one flip: "m01"
    LetGoKey(SDLK_RIGHT);
    Pass(600);                      // the flip holds the keys for 500 ms
    Tap(SDLK_DOWN);                 // start
    Tap(SDLK_RETURN);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(menuActive, 0);
    EXPECT_STREQ(mapName, "m01");
    EXPECT_EQ(twoPlayer, 1);
    ASSERT_TRUE(actors[1].inUse);
    EXPECT_EQ(actors[1].kind, KindTeddy);
    // Both start as ghosts, for the whole blue time.
    EXPECT_TRUE(actors[0].ghost);
    EXPECT_TRUE(actors[1].ghost);
    Pass(Uint32(blueMs));
    EXPECT_FALSE(actors[0].ghost);
    EXPECT_FALSE(actors[1].ghost);
}

}  // namespace

namespace {

// Until damage exists, deaths come through the death sequence directly.
TEST_F(LevelTest, TheDuelEndsWhenAPlayerDiesAsOftenAsTheLimit)
{
    testing::internal::CaptureStdout();
    StartGameMode(1);
    deathLimit = 2;
    SetMapName("m02");
    LoadLevel(mapName);
    menuActive = 0;
    for (int death = 1; death <= 2; ++death) {
        actors[1].Kill();
        for (int i = 0; i < 80 && actors[1].deaths < death; ++i) Pass(10);
        ASSERT_EQ(actors[1].deaths, death);
        ASSERT_TRUE(actors[1].inUse);
        EXPECT_EQ(actors[1].kind, KindTeddy);
    }
    EXPECT_EQ(gameOver, 1);   // the score, later in the same frame, sees the limit
    // Game over: Enter plays the same map again, with the counts from zero.
    PressKey(SDLK_RETURN);
    Pass();
    LetGoKey(SDLK_RETURN);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(menuActive, 0);
    EXPECT_STREQ(mapName, "m02");
    EXPECT_EQ(twoPlayer, 1);
    EXPECT_EQ(actors[1].deaths, 0);
}

}  // namespace
