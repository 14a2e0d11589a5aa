// explosion_test.cpp -- bombs and explosions: the fourteen frames and where
// they are drawn, the fire running along a trail, the sound gate, tiles at
// the map's edges.
#include "support.h"

#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/explosion.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class ExplosionTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        LoadActorPictures();
        OpenPausedAudio();
        actual = MakeTestScreen();
        expected = MakeTestScreen();
    }
    static void TearDownTestSuite()
    {
        ClosePausedAudio();
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
        screen = nullptr;
    }
    void SetUp() override
    {
        At(90000);
        ResetPole();
        // The gate opened just now and its sound is used up.
        explosionGateTime = now;
        explosionSoundReady = 0;
        Mix_HaltChannel(-1);
        Blank();
    }
    static void Blank()
    {
        SDL_FillRect(actual, nullptr, 0);
        SDL_FillRect(expected, nullptr, 0);
        screen = actual;
    }
    static void ExpectFire(int c, int r, int frame)
    {
        screen = expected;
        DrawPictureFrame(explosionPicture, c * 25 - 36, r * 25 - 33, 96, 96, frame * 96, 0);
        screen = actual;
    }
    static void ExpectBomb(int c, int r)
    {
        screen = expected;
        DrawPictureFrame(bombPicture, c * 25, r * 25, 25, 25, 0, 0);
        screen = actual;
    }
    static bool Same() { return SameScreens(actual, expected); }
    static int ExplosionSounds()
    {
        int n = 0;
        for (int s : SoundsPlaying()) {
            EXPECT_EQ(s, SfxExplosion);
            n += 1;
        }
        return n;
    }

    static SDL_Surface* actual;
    static SDL_Surface* expected;
};

SDL_Surface* ExplosionTest::actual = nullptr;
SDL_Surface* ExplosionTest::expected = nullptr;

TEST_F(ExplosionTest, ALoneFireShowsFourteenFramesOfEightyMillisecondsInSilence)
{
    IgniteTile(10, 10);
    const Uint32 start = now;
    for (Uint32 t = 0; t <= 1300; t += 10) {
        SetFakeTicks(start + t);
        Blank();
        UpdateExplosions();
        const int frame = int(t / 80);
        if (frame <= 13) ExpectFire(10, 10, frame);
        ASSERT_TRUE(Same()) << t << " ms";
        EXPECT_EQ(Pole[10][10].exploding != 0, frame <= 13) << t << " ms";
    }
    EXPECT_EQ(ExplosionSounds(), 0);
}

TEST_F(ExplosionTest, BombsLieOnTheirTilesUntilTheFireReachesThem)
{
    Pole[3][4].bombMarker = 1;
    Pole[0][0].bombMarker = 1;
    UpdateExplosions();
    ExpectBomb(0, 0);
    ExpectBomb(3, 4);
    EXPECT_TRUE(Same());
    // Set off by the player: no bomb any more, and no sound.
    IgniteTile(3, 4);
    EXPECT_FALSE(Pole[3][4].bombMarker);
    EXPECT_TRUE(Pole[3][4].exploding);
    EXPECT_EQ(Pole[3][4].explosionStart, now);
    EXPECT_EQ(ExplosionSounds(), 0);
}

// A trail of bombs along row 10 set off at its left end: the time each
// further tile caught fire, and the times the sound was heard, from the
// first ignition.
struct ChainRun {
    std::vector<Uint32> ignitions;
    std::vector<Uint32> sounds;
};

TEST_F(ExplosionTest, TheFireRunsAlongATrailTileByTileAndTheGateLetsOneSoundThroughPerOpening)
{
    struct Case {
        const char* gate;
        Uint32 openedBefore;   // ms before the first ignition the gate last opened
        Uint8 ready;           // its sound not used yet
        int trail;             // tiles in the trail
        std::vector<Uint32> sounds;
    } cases[] = {
        {"open long ago", 5000, 0, 5, {160}},
        {"opened 600 ms before, its sound used", 600, 0, 5, {160}},
        {"opened 500 ms before, its sound used", 500, 0, 5, {320}},
        {"opened 540 ms before: open again at the ignition, 700 ms on", 540, 0, 5, {160}},
        {"opened 500 ms before, its sound unused", 500, 1, 5, {160, 320}},
        {"opened at the first ignition", 0, 0, 5, {}},
        // counted from the openings (700, 1400), not from the last sound
        {"opened at the first ignition, a long trail", 0, 0, 10, {800, 1440}},
    };
    for (const Case& c : cases) {
        SetUp();
        const Uint32 start = now;
        explosionGateTime = start - c.openedBefore;
        explosionSoundReady = c.ready;
        for (int k = 0; k < c.trail; ++k) Pole[5 + k][10].bombMarker = 1;
        IgniteTile(5, 10);
        ChainRun run;
        int heard = 0;
        for (Uint32 t = 0; t <= 3000; t += 10) {
            SetFakeTicks(start + t);
            UpdateExplosions();
            for (int k = int(run.ignitions.size()) + 1; k < c.trail && Pole[5 + k][10].exploding; ++k)
                run.ignitions.push_back(Pole[5 + k][10].explosionStart - start);
            for (int n = ExplosionSounds(); heard < n; ++heard) run.sounds.push_back(t);
        }
        std::vector<Uint32> every160;
        for (int k = 1; k < c.trail; ++k) every160.push_back(160 * k);
        EXPECT_EQ(run.ignitions, every160) << c.gate;
        EXPECT_EQ(run.sounds, c.sounds) << c.gate;
        for (int k = 0; k < c.trail; ++k) {
            EXPECT_FALSE(Pole[5 + k][10].bombMarker) << c.gate << ", tile " << k;
            EXPECT_FALSE(Pole[5 + k][10].exploding) << c.gate << ", tile " << k;   // all burnt out
        }
    }
}

TEST_F(ExplosionTest, ATileSetOffLaterInThePassIsDrawnAtOnceAndAnEarlierOneOnTheNextPass)
{
    IgniteTile(10, 10);
    Advance(160);   // frame 2: the fire spreads
    Pole[10][9].bombMarker = 1;    // visited before the burning tile
    Pole[10][11].bombMarker = 1;   // after it
    Pole[11][10].bombMarker = 1;   // in the next column
    UpdateExplosions();
    for (auto [c, r] : {std::pair{10, 9}, {10, 11}, {11, 10}}) {
        EXPECT_TRUE(Pole[c][r].exploding) << c << "," << r;
        EXPECT_EQ(Pole[c][r].explosionStart, now) << c << "," << r;
    }
    ExpectBomb(10, 9);   // its marker was drawn before the fire reached it
    ExpectFire(10, 10, 2);
    ExpectFire(10, 11, 0);
    ExpectFire(11, 10, 0);
    EXPECT_TRUE(Same());
    // Only one sound for the three: the gate was opened once.
    SetUp();
    explosionGateTime = now - 700;
    IgniteTile(10, 10);
    Advance(160);
    Pole[10][9].bombMarker = Pole[10][11].bombMarker = Pole[11][10].bombMarker = 1;
    UpdateExplosions();
    EXPECT_EQ(ExplosionSounds(), 1);
}

TEST_F(ExplosionTest, TwoFiresNextToOneBombSetItOffOnce)
{
    explosionGateTime = now - 700;   // the gate opens on the first pass
    IgniteTile(4, 10);
    IgniteTile(6, 10);
    Pole[5][10].bombMarker = 1;
    const Uint32 start = now;
    for (Uint32 t = 0; t <= 1000; t += 10) {
        SetFakeTicks(start + t);
        UpdateExplosions();
    }
    EXPECT_EQ(Pole[5][10].explosionStart, start + 160);   // not started again by the second fire
    EXPECT_EQ(ExplosionSounds(), 1);
}

TEST_F(ExplosionTest, FiresAtTheMapsEdgesReachOnlyTilesOnTheMap)
{
    struct Case {
        int fireColumn, fireRow;
        std::vector<std::pair<int, int>> bombs;   // all set off
    } cases[] = {
        {1, 5, {{0, 4}, {0, 5}, {0, 6}}},
        {31, 23, {{30, 22}, {31, 22}, {30, 23}}},
        {0, 0, {{1, 0}, {0, 1}, {1, 1}}},
        {31, 0, {{30, 0}, {30, 1}, {31, 1}}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (auto [bc, br] : c.bombs) Pole[bc][br].bombMarker = 1;
        IgniteTile(c.fireColumn, c.fireRow);
        Advance(160);
        UpdateExplosions();
        for (auto [bc, br] : c.bombs)
            EXPECT_TRUE(Pole[bc][br].exploding) << c.fireColumn << "," << c.fireRow << " -> " << bc << "," << br;
    }
    // Nothing below the map to set off.
    SetUp();
    IgniteTile(5, 24);
    for (const auto& column : Pole)
        for (const MapCell& cell : column) EXPECT_FALSE(cell.exploding);
}

}  // namespace
