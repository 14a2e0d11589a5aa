// trail_test.cpp -- bonuses in whole games in one process, on the shipped
// garden with fake clocks: the red bonus taken on the way, bombs on every
// tile walked, the chain going off along the trail when the red time runs
// out and the cats beside it dying; the drop cycle putting bonuses down; in
// the duel, bombs and the deadly touch killing the other player up to the
// limit.
#include "recorded.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/pictures.h"
#include "shell/record.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

class TrailTest : public InProcessGameTest {
protected:
    static void SetUpTestSuite()
    {
        StartUp();
        SDL_PauseAudio(1);   // sounds stay on their channels to be counted
    }
    static void TearDownTestSuite()
    {
        Mix_HaltChannel(-1);
        SDL_PauseAudio(0);
    }
    void SetUp() override
    {
        StartFresh(200000);
        Mix_HaltChannel(-1);
    }
    static int Playing(int sound)
    {
        int n = 0;
        for (int s : SoundsPlaying()) n += s == sound;
        return n;
    }
};


TEST_F(TrailTest, TheRedTrailGoesOffTileByTileWhenItsTimeRunsOutAndKillsTheCatsBesideIt)
{
    Play(0, "m01");
    redMs = 3000;
    paralysisMs = 60000;
    lastSpawn = now;             // no cat from below during the test
    spawnInterval = 1000000;
    Actor& sammy = actors[0];
    sammy.ghost = 0;             // not the start's ghost
    AddBonus(24 * 25, 13 * 25, BonusRed, 21);
    const Uint32 walkStart = now;
    WalkSammyTo(SDLK_LEFT, 23, 13);   // the wall at 22 stops him
    EXPECT_EQ(Playing(SfxPickupRed), 1);
    ASSERT_TRUE(sammy.bombTrail);
    const Uint32 picked = sammy.bombTrailStart;
    EXPECT_LT(picked - walkStart, 100u);
    WalkSammyTo(SDLK_UP, 23, 10);     // the wall at (23, 9) stops him
    const std::vector<std::pair<int, int>> trail = {{24, 13}, {23, 13}, {23, 12}, {23, 11}, {23, 10}};
    for (auto [c, r] : trail) EXPECT_TRUE(Pole[c][r].bombMarker) << c << "," << r;
    EXPECT_FALSE(Pole[25][13].bombMarker) << "none where he took it from";

    // Cats held where they stand, beside the trail, and one far off.
    struct Standing {
        int column, row;
        bool dies;
    } cats[] = {{24, 12, true}, {22, 10, true}, {10, 10, false}};
    std::vector<int> catSlots;
    for (const Standing& s : cats) {
        const int slot = SpawnStanding(s.column, s.row, KindCat);
        actors[slot].paralysed = 1;
        actors[slot].paralysedStart = now;
        catSlots.push_back(slot);
    }
    // He stands on the end of his trail until the red time runs out; as a
    // ghost the fire cannot touch him.
    sammy.ghost = 1;
    sammy.ghostStart = now;
    while (sammy.bombTrail && now - picked < 5000) Frame();
    EXPECT_FALSE(sammy.bombTrail);
    const Uint32 ended = now;
    EXPECT_GE(ended - picked, 3000u * 73 / 75);
    EXPECT_LT(ended - picked, 3000u * 73 / 75 + 32);
    EXPECT_TRUE(Pole[23][10].exploding);
    EXPECT_EQ(Pole[23][10].explosionStart, ended);

    // The fire runs back along the trail.
    std::vector<Uint32> caught(trail.size(), 0);
    std::vector<bool> dead(catSlots.size(), false);
    int sounds = 0;
    while (now - ended < 4000) {
        Frame();
        for (size_t k = 0; k < trail.size(); ++k)
            if (!caught[k] && Pole[trail[k].first][trail[k].second].exploding)
                caught[k] = Pole[trail[k].first][trail[k].second].explosionStart;
        for (size_t i = 0; i < catSlots.size(); ++i) dead[i] = dead[i] || actors[catSlots[i]].dying;
        sounds = Playing(SfxExplosion);
    }
    // From his end (23,10) back down: a tile every 160 ms (on a 16 ms
    // frame); (24,13) lies beside (23,12) too and burns with (23,13).
    std::vector<Uint32> after;
    for (Uint32 t : caught) after.push_back(t - ended);
    EXPECT_EQ(after, (std::vector<Uint32>{480, 480, 320, 160, 0}));
    for (size_t i = 0; i < catSlots.size(); ++i) EXPECT_EQ(dead[i], cats[i].dies) << cats[i].column << "," << cats[i].row;
    EXPECT_FALSE(sammy.dying);
    // Four ignitions by the fire over 640 ms or more: one or two sounds
    // through the gate, never one each.
    EXPECT_GE(sounds, 1);
    EXPECT_LE(sounds, 2);
    for (auto [c, r] : trail) EXPECT_FALSE(Pole[c][r].bombMarker || Pole[c][r].exploding);
}

TEST_F(TrailTest, TheDropCycleKeepsPuttingBonusesDownOnOpenTilesOfTheGarden)
{
    Play(0, "m01");
    actors[0].ghost = 1;
    blueMs = 1000000;   // a ghost all along: no bite ends the game
    actors[0].ghostStart = now;
    int drops = 0;
    std::vector<int> kinds(3, 0);
    int last = nextBonusSlot;
    while (now < 200000 + 60000) {
        Frame();
        if (nextBonusSlot != last) {
            const Bonus& b = bonuses[last];
            drops += 1;
            kinds[b.bonusKind] += 1;
            EXPECT_EQ(openFloor[b.y / 25][b.x / 25], 1) << b.x << "," << b.y;
            last = nextBonusSlot;
        }
    }
    // The ramp's first rows keep the interval at 4 s: a bonus every few seconds.
    EXPECT_GE(drops, 6);
    EXPECT_LE(drops, 20);
    EXPECT_GT(kinds[BonusBlue], 0);
}

TEST_F(TrailTest, InTheDuelBombsAndTheDeadlyTouchKillTheOtherUpToTheLimit)
{
    deathLimit = 2;
    Play(1, "m01");
    Actor* sammy = &actors[0];
    Actor* teddy = &actors[1];
    sammy->ghost = teddy->ghost = 0;
    // Teddy stands where Sammy's trail goes off beside him.
    teddy->column = 24;
    teddy->row = 12;
    teddy->targetColumn = teddy->targetRow = -1;
    redMs = 3000;
    sammy->bombTrail = 1;
    sammy->bombTrailStart = now;
    WalkSammyTo(SDLK_LEFT, 23, 13);
    sammy = &actors[0];
    while (actors[0].bombTrail) Frame();
    sammy->ghost = 1;   // out of his own fire's way
    sammy->ghostStart = now;
    for (int i = 0; i < 100 && actors[1].deaths == 0; ++i) Frame();
    EXPECT_EQ(actors[1].deaths, 1) << "killed by the fire, back with one death";
    EXPECT_EQ(actors[0].deaths, 0);
    // Teddy comes back a ghost; once that is over, Sammy's deadly touch.
    teddy = &actors[1];
    teddy->ghost = 0;
    sammy->ghost = 0;
    sammy->deadlyTouch = 1;
    sammy->deadlyTouchStart = now;
    greenMs = 10000;
    sammy->column = teddy->column;
    sammy->row = teddy->row + 1 < MapRows ? teddy->row + 1 : teddy->row - 1;
    for (int i = 0; i < 100 && !gameOver; ++i) Frame();
    EXPECT_EQ(actors[1].deaths, 2);
    EXPECT_TRUE(gameOver) << "the limit reached";
}

// A frame of each day with everything the bonuses bring on the screen at
// once, written into the gallery for people to look at: Sammy with all
// three bars, a bonus of each kind, a trail going off tile by tile, a
// paralysed cat, the dropper half way down and an opened object.
TEST_F(TrailTest, DrawsAFrameOfEachDayWithTheBonusesForTheGallery)
{
    const std::string dir = SAMMY_GALLERY_DIR_BUILT;
    mkdir(dir.c_str(), 0755);   // a build without the generator has no gallery yet
    for (const char* map : {"m01", "m02"}) {
        SCOPED_TRACE(map);
        SetUp();
        Play(0, map);
        lastSpawn = now;
        spawnInterval = 1000000;
        Actor& sammy = actors[0];
        sammy.ghost = 1;
        sammy.ghostStart = now - 2000;
        sammy.bombTrail = 1;
        sammy.bombTrailStart = now - 4000;
        sammy.deadlyTouch = 1;
        sammy.deadlyTouchStart = now - 6000;
        AddBonus(27 * 25, 13 * 25, BonusRed, 21);
        AddBonus(28 * 25, 13 * 25, BonusBlue, 21);
        AddBonus(27 * 25, 14 * 25, BonusGreen, 21);
        for (int c = 18; c <= 23; ++c) Pole[c][15].bombMarker = 1;
        for (int c = 18; c <= 21; ++c) {
            IgniteTile(c, 15);
            Pole[c][15].explosionStart = now - Uint32(80 * (9 - 2 * (c - 18)));
        }
        explosionGateTime = now;
        const int cat = SpawnStanding(23, 13, KindCat);
        actors[cat].paralysed = 1;
        actors[cat].paralysedStart = now;
        paralysisMs = 60000;
        const int dropper = PlaceSceneObject(DropperId, 21 * 25, 11 * 25);
        ASSERT_GE(dropper, 0) << "no dropper on the map";
        sceneObjects[dropper].frame = 5;
        sceneObjects[dropper].frameStamp = Sint32(now);
        const int woken = ActivateSceneObject(FirstWokenId);
        ASSERT_GE(woken, 0) << "no object " << FirstWokenId << " on the map";
        sceneObjects[woken].phase = 2;
        sceneObjects[woken].frame = 6;
        sceneObjects[woken].frameStamp = Sint32(now);
        RecordStart();
        Frame();
        RecordStop();
        // What the frame must show: each bonus on its tile in its own row
        // of the strip, the bombs still waiting and the fires of the others,
        // the paralysed cat's mark, the dropper and the woken object, and
        // Sammy's three bars.
        const int kinds[3][3] = {{27, 13, BonusRed}, {28, 13, BonusBlue}, {27, 14, BonusGreen}};
        for (const auto& b : kinds) {
            bool drawn = false;
            for (const Draw& d : DrawsOf(bonusPicture))
                drawn = drawn || (d.x >= b[0] * 25 - 25 && d.x <= b[0] * 25 + 25 && d.y >= b[1] * 25 - 25 &&
                                  d.y <= b[1] * 25 + 25 && d.sy == b[2] * 25);
            EXPECT_TRUE(drawn) << "bonus of kind " << b[2] << " at " << b[0] << "," << b[1];
        }
        // The fire of column 21 reaches 22 in this very frame; 23 still waits.
        EXPECT_FALSE(DrawsAt(bombPicture, 23 * 25, 15 * 25).empty()) << "the bomb at 23";
        for (int c = 18; c <= 22; ++c)
            EXPECT_FALSE(DrawsAt(explosionPicture, c * 25 - 36, 15 * 25 - 33).empty()) << "fire " << c;
        EXPECT_FALSE(DrawsOf(paralysedPicture).empty()) << "the paralysis mark";
        EXPECT_FALSE(DrawsOf(sceneObjects[dropper].picture).empty()) << "the dropper";
        EXPECT_FALSE(DrawsOf(sceneObjects[woken].picture).empty()) << "the woken object";
        EXPECT_EQ(DrawsOf(barPicture).size(), 3u) << "Sammy's three bars";
        EXPECT_EQ(SDL_SaveBMP(screen, (dir + "/play_" + map + "_bonuses.bmp").c_str()), 0);
    }
}

}  // namespace
