// play_test.cpp -- the playing branch around the characters: the level
// clock and the end of each day, the difficulty ramp, the countdown, the
// duel's score and result, and the game-over screen.
#include "shell/random.h"
#include "level/start.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

namespace {

class PlayTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        StartUp();
        expected = MakeTestScreen();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(expected);
    }
    void SetUp() override
    {
        GameTest::At(700000);
        ReadInput(false);
        ReleaseAllKeys();
        ResetRun();
        ResetLevel();
        menuActive = 0;
        twoPlayer = 0;
        levelStartTicks = now;
        SetMapName("m01");
        remove((ScratchFolder().path() + "/data/file.txt").c_str());   // data is the test's own copy
    }
    void Frame(Uint32 ms = 10)
    {
        Advance(ms);
        GameFrame();
    }
    // The level has run for this long.
    void FrameAt(Uint32 elapsed)
    {
        GameTest::At(levelStartTicks + elapsed);
        GameFrame();
    }
    // The screen shows this frame of a picture at (x, y).
    static bool Shows(SDL_Surface* picture, int x, int y, int w, int h, int sx, int sy)
    {
        SDL_Surface* real = screen;
        SDL_BlitSurface(real, nullptr, expected, nullptr);
        screen = expected;
        DrawPictureFrame(picture, x, y, w, h, sx, sy);
        screen = real;
        for (int row = y; row < y + h; ++row)
            if (memcmp(static_cast<Uint8*>(real->pixels) + row * real->pitch + x * 2,
                       static_cast<Uint8*>(expected->pixels) + row * expected->pitch + x * 2, w * 2) != 0)
                return false;
        return true;
    }
    static SDL_Surface* expected;
};

SDL_Surface* PlayTest::expected = nullptr;

TEST_F(PlayTest, EachDayLastsFiveMinutesAndEndsByItsMap)
{
    struct Case {
        const char* map;
        bool marker, intermezzo, credits;
    } cases[] = {
        {"m01", true, true, false},
        {"m02", false, false, true},
        {"m03", false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SetMapName(c.map);
        FrameAt(299000);   // one second left
        EXPECT_FALSE(ScratchFolder().Exists("data/file.txt")) << c.map;
        EXPECT_EQ(intermezzoPending, 0) << c.map;
        EXPECT_EQ(menuActive, 0) << c.map;
        FrameAt(299001);   // less than a second: the end
        EXPECT_EQ(ScratchFolder().Exists("data/file.txt"), c.marker) << c.map;
        EXPECT_EQ(intermezzoPending, c.intermezzo ? 1 : 0) << c.map;
        EXPECT_EQ(menuActive, c.credits ? 1 : 0) << c.map;
        if (c.credits) {
            EXPECT_EQ(GameScreen, ScreenCredits) << c.map;
        }
        EXPECT_TRUE(Shows(numbersPicture, CountdownX, CountdownY, DigitWidth, DigitHeight, 0, 0)) << c.map;
    }
}

TEST_F(PlayTest, SurvivingTheGardenEmptiesAMarkerThatIsThereAlready)
{
    ScratchFolder().Write("data/file.txt", "old contents");
    FrameAt(300000);
    EXPECT_TRUE(ScratchFolder().Exists("data/file.txt"));
    EXPECT_EQ(ScratchFolder().Read("data/file.txt"), "");
    // Without the right to write it, the day still ends.
    SetUp();
    mkdir((ScratchFolder().path() + "/data/file.txt").c_str(), 0755);
    FrameAt(300000);
    EXPECT_EQ(intermezzoPending, 1);
    rmdir((ScratchFolder().path() + "/data/file.txt").c_str());
}

TEST_F(PlayTest, TheRampHardensAsTheClockRunsDown)
{
    struct Case {
        int remaining;
        float dropSeconds;
        int enemyStep, spawnMs;
    } cases[] = {
        {300, 4.0f, 15, 6000}, {250, 4.0f, 15, 6000}, {249, 3.25f, 14, 5000}, {200, 3.25f, 14, 5000},
        {199, 2.0f, 13, 4000}, {150, 2.0f, 13, 4000}, {149, 1.5f, 12, 3000}, {100, 1.5f, 12, 3000},
        {99, 1.25f, 11, 2000}, {50, 1.25f, 11, 2000}, {49, 1.0f, 10, 2000},  {0, 1.0f, 10, 2000},
    };
    for (const Case& c : cases) {
        SetUp();
        SetMapName("m03");   // no end of the day to get in the way
        FrameAt(Uint32(300 - c.remaining) * 1000);
        EXPECT_FLOAT_EQ(dropCycleInterval, c.dropSeconds) << c.remaining;
        EXPECT_EQ(enemyStepMs, c.enemyStep) << c.remaining;
        EXPECT_EQ(spawnInterval, c.spawnMs) << c.remaining;
    }
    // The duel has no ramp: the values stay as they were.
    SetUp();
    twoPlayer = 1;
    enemyStepMs = 33;
    spawnInterval = 1234;
    FrameAt(299500);
    EXPECT_EQ(enemyStepMs, 33);
    EXPECT_EQ(spawnInterval, 1234);
}

TEST_F(PlayTest, TheCountdownAndTheHealthColumnAreDrawnLast)
{
    SpawnActor(25, 13, KindSammy);
    actors[0].health = 10;
    lastRegen = levelStartTicks + 300000 - 187400;   // no point of health comes back on this frame
    FrameAt(300000 - 187400);   // 187 seconds left
    EXPECT_TRUE(Shows(numbersPicture, CountdownX, CountdownY, DigitWidth, DigitHeight, 30, 0));
    EXPECT_TRUE(Shows(numbersPicture, CountdownX + 30, CountdownY, DigitWidth, DigitHeight, 8 * 30, 0));
    EXPECT_TRUE(Shows(numbersPicture, CountdownX + 60, CountdownY, DigitWidth, DigitHeight, 7 * 30, 0));
    EXPECT_TRUE(Shows(hudSammyPicture, 300, 10, 60, 30, 0, 0));
    EXPECT_TRUE(Shows(hudSammyBloodPicture, 300, 40, 60, 30, 0, 30));
}

TEST_F(PlayTest, TheDuelShowsEachPlayersDeathsAndEndsAtTheLimit)
{
    twoPlayer = 1;
    deathLimit = 3;
    SpawnActor(25, 13, KindSammy);
    SpawnActor(17, 18, KindTeddy);
    actors[0].deaths = 2;
    actors[1].deaths = 1;
    Frame();
    EXPECT_EQ(gameOver, 0);
    EXPECT_TRUE(Shows(hudTeddyPicture, 260, 10, 60, 60, 0, 0));
    EXPECT_TRUE(Shows(numbersPicture, TeddyDeathsX, TeddyDeathsY, 30, 40, 30, 0));
    EXPECT_TRUE(Shows(hudSammyPicture, 540, 10, 60, 60, 0, 0));
    EXPECT_TRUE(Shows(numbersPicture, SammyDeathsX, SammyDeathsY, 30, 40, 60, 0));
    actors[0].deaths = 3;
    Frame();
    EXPECT_EQ(gameOver, 1);
    LoopPass();   // the game-over branch from here on: Teddy's portrait wins
    EXPECT_TRUE(Shows(hudTeddyPicture, 263, 267, 60, 60, 0, 0));
    EXPECT_TRUE(Shows(winnerPicture, 330, 280, 195, 30, 0, 0));
}

TEST_F(PlayTest, TheWinnersPortraitFollowsWhoReachedTheLimit)
{
    struct Case {
        int sammyDeaths, teddyDeaths;
        SDL_Surface** winner;
    } cases[] = {{5, 2, &hudTeddyPicture}, {2, 5, &hudSammyPicture}, {5, 5, &hudTeddyPicture}};
    for (const Case& c : cases) {
        SetUp();
        twoPlayer = 1;
        deathLimit = 5;
        gameOver = 1;
        SpawnActor(25, 13, KindSammy);
        SpawnActor(17, 18, KindTeddy);
        actors[0].deaths = c.sammyDeaths;
        actors[1].deaths = c.teddyDeaths;
        SDL_FillRect(screen, nullptr, 0);
        LoopPass();
        EXPECT_TRUE(Shows(*c.winner, 263, 267, 60, 60, 0, 0)) << c.sammyDeaths << ":" << c.teddyDeaths;
    }
}

// The timed spawn: a cat in the garden, a crow in the attic, below the
// bottom edge at a column drawn by GameRandom(), every spawnInterval ms, with the
// spawn sound; nothing in the duel or on another map.
TEST_F(PlayTest, EnemiesComeInBelowTheMapEverySpawnInterval)
{
    struct Case {
        const char* map;
        bool twoPlayers;
        int kind;      // -1: nothing comes
        int sound;
    } cases[] = {
        {"m01", false, KindCat, SfxCatSpawn},
        {"m02", false, KindCrow, SfxCrowSpawn},
        {"m03", false, -1, -1},
        {"m01", true, -1, -1},
    };
    SDL_PauseAudio(1);   // the sounds stay on their channels while looked at
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.twoPlayers ? " duel" : ""));
        SetUp();
        SetMapName(c.map);
        twoPlayer = c.twoPlayers;
        Mix_HaltChannel(-1);
        lastSpawn = now - 5990;   // the interval is 6000 at the start of a day
        Frame(9);
        EXPECT_FALSE(actors[0].inUse);
        SeedRandom(77);
        const int column = GameRandom() % MapColumns;
        SeedRandom(77);
        Frame(1);   // 6000 ms
        if (c.kind == -1) {
            EXPECT_FALSE(actors[0].inUse);
            EXPECT_EQ(Mix_Playing(-1), 0);
            EXPECT_EQ(lastSpawn, c.twoPlayers ? now - 6000 : now);
            continue;
        }
        ASSERT_TRUE(actors[0].inUse);
        EXPECT_EQ(actors[0].kind, c.kind);
        EXPECT_EQ(actors[0].row, EnemyEntryRow);
        EXPECT_EQ(actors[0].column, column);
        EXPECT_EQ(lastSpawn, now);
        EXPECT_EQ(Mix_GetChunk(0), sounds[c.sound]);
        Frame(5999);
        EXPECT_FALSE(actors[1].inUse);
        Frame(1);
        EXPECT_TRUE(actors[1].inUse);
    }
    Mix_HaltChannel(-1);
    SDL_PauseAudio(0);
}

}  // namespace
