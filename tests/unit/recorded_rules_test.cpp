// recorded_rules_test.cpp -- rules of the one-player game read from the
// recorder in whole games on the fake clocks: the countdown, the effect
// bars, bombs only where Sammy walked with the red, the green touch on a
// paralysed cat, crows in the attic, enemies never on a wall, a cat going
// round a block of walls, the game-over picture after the last bite; and
// the duel settings' held keys.
#include "recorded.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "frontend/menu.h"
#include "shell/manifest.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Ticks = std::vector<Uint32>;
using Tile = std::pair<int, int>;

class RecordedRulesTest : public RecordedGameTest {
protected:
    // For the long runs where no picture matters: everything is drawn onto
    // one pixel (blits clip), so the rules run at the speed of the logic.
    void DrawOntoAPixel()
    {
        pixel = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
        realScreen = screen;
        screen = pixel;
    }
    void TearDown() override
    {
        if (pixel) {
            screen = realScreen;
            SDL_FreeSurface(pixel);
        }
        RecordedGameTest::TearDown();
    }
    SDL_Surface* pixel = nullptr;
    SDL_Surface* realScreen = nullptr;
    // Every enemy standing on or stepping into a wall tile, as "c,r at t".
    static void ExpectNoEnemyOnAWall(Uint32 t)
    {
        for (const Actor& a : actors) {
            if (!a.inUse || !a.IsEnemy()) continue;
            if (InsideMap(a.column, a.row)) {
                EXPECT_NE(Pole[a.column][a.row].kind, int(Wall)) << a.column << "," << a.row << " at " << t;
            }
            if (a.moving && a.targetColumn >= 0 && InsideMap(a.targetColumn, a.targetRow)) {
                EXPECT_NE(Pole[a.targetColumn][a.targetRow].kind, int(Wall))
                    << "stepping into " << a.targetColumn << "," << a.targetRow << " at " << t;
            }
        }
    }
    // The number the countdown showed on the frame at `t`, -1 if none.
    static int CountdownAt(Uint32 t)
    {
        std::vector<Draw> digits;
        for (const Draw& d : DrawsOf(numbersPicture))
            if (d.ticks == t && d.y == CountdownY && d.x >= CountdownX) digits.push_back(d);
        if (digits.empty()) return -1;
        std::sort(digits.begin(), digits.end(), [](const Draw& a, const Draw& b) { return a.x < b.x; });
        int n = 0;
        for (size_t k = 0; k < digits.size(); ++k) {
            EXPECT_EQ(digits[k].x, CountdownX + int(k) * DigitWidth);
            n = n * 10 + digits[k].sx / DigitWidth;
        }
        return n;
    }
};

// The garden's countdown from the level's start: 300 on its first frame,
// 299 through the first second, one less each second of the game's clock.
TEST_F(RecordedRulesTest, TheCountdownStartsAtThreeHundredAndFallsOneASecond)
{
    Play(0, "m01");
    spawns = false;
    blueMs = 1000000;
    const Uint32 start = levelStartTicks;
    ASSERT_EQ(start, now);
    std::vector<Uint32> at = {0, 1, 999, 1000, 1001, 1999, 2000, 2001};
    for (Uint32 e = 2125; e <= 298000; e += 125) at.push_back(e);
    for (Uint32 e : at) FrameAfter(start + e - now);
    for (Uint32 e : at) EXPECT_EQ(CountdownAt(start + e), int((300000 - e) / 1000)) << e << " ms into the day";
    EXPECT_EQ(CountdownAt(start), 300);
    EXPECT_EQ(CountdownAt(start + 1), 299);
    EXPECT_EQ(CountdownAt(start + 1000), 299);
    EXPECT_EQ(CountdownAt(start + 1001), 298);
    EXPECT_EQ(CountdownAt(start + 298000), 2);
}

// Sammy walks up to row 10, takes a red bonus with his first step left
// and stops two tiles on; later he takes a blue one with a step more: the
// red bar over him shrinks from the right frame by frame with the time
// left; the blue bar, stacked above it, is whole on the frame it is taken.
TEST_F(RecordedRulesTest, EachEffectBarIsAsLongAsItsTimeLeftAndWholeWhenTaken)
{
    Play(0, "m01");
    spawns = false;
    redMs = 3000;
    Actor& sammy = actors[0];
    WalkSammyTo(SDLK_UP, 25, 10);
    sammy.ghost = 0;   // the start's ghost over
    RecordClear();
    AddBonus(24 * TILE, 10 * TILE, BonusRed, 21);
    WalkSammyTo(SDLK_LEFT, 23, 10);
    ASSERT_TRUE(sammy.bombTrail);
    const Uint32 redStart = sammy.bombTrailStart;
    PlayFor(500, [] { return false; });
    AddBonus(22 * TILE, 10 * TILE, BonusBlue, 21);
    WalkSammyTo(SDLK_LEFT, 22, 10);
    ASSERT_TRUE(sammy.ghost);
    const Uint32 blueStart = sammy.ghostStart;
    ASSERT_TRUE(PlayFor(3000, [&] { return !sammy.bombTrail; }));
    const Uint32 ended = now;
    PlayFor(200, [] { return false; });

    // Where Sammy was drawn on each frame, in whichever of his pictures.
    std::map<Uint32, std::pair<int, int>> drawnAt;
    for (SDL_Surface* p : {sammyPicture, sammyDarkPicture, ghostPicture})
        for (const Draw& d : DrawsOf(p)) drawnAt[d.ticks] = {d.x + 23, d.y + 50};
    Ticks red, blue;
    for (const Draw& d : DrawsOf(barPicture)) {
        SCOPED_TRACE(testing::Message() << (d.sy == 0 ? "red " : "blue ") << d);
        ASSERT_TRUE(drawnAt.count(d.ticks));
        const auto [px, py] = drawnAt[d.ticks];
        EXPECT_EQ(d.x, px - 20) << "the left end stays over him";
        if (d.sy == 0) {
            red.push_back(d.ticks);
            EXPECT_EQ(d.y, py - 70);
            EXPECT_EQ(d.w, int((1.0f - float(d.ticks - redStart) / 3000.0f) * 75.0f));
        } else {
            ASSERT_EQ(d.sy, 25);
            blue.push_back(d.ticks);
            const bool redShown = std::count(red.begin(), red.end(), d.ticks) > 0;
            EXPECT_EQ(d.y, redShown ? py - 90 : py - 70) << "stacked above the red while it lasts";
            EXPECT_EQ(d.w, int((1.0f - float(d.ticks - blueStart) / float(blueMs)) * 75.0f));
        }
    }
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.size(), size_t((red.back() - red.front()) / 16 + 1)) << "drawn on every frame";
    EXPECT_EQ(red.front(), redStart + 16) << "from the frame after the pick-up";
    EXPECT_EQ(red.back(), ended - 16) << "the last frame before it would be 2 pixels wide";
    ASSERT_FALSE(blue.empty());
    EXPECT_EQ(blue.front(), blueStart + 16);
    for (const Draw& d : DrawsOf(barPicture))
        if (d.ticks == blue.front() && d.sy == 25) {
            EXPECT_GE(d.w, 74) << "whole, less the first frame's pixel";
        }
}

// Sammy walks up to row 10 from his start, takes a red bonus with his
// first step left and walks on to column 20; in the second case he comes
// back to the tile he took it from. Bombs lie on the tiles he entered with
// the red and nowhere else; when the red time is over the tile under him
// goes off, and only bombed tiles burn.
TEST_F(RecordedRulesTest, BombsLieOnlyOnTilesWalkedWithTheRedAndOnlyTheyBurn)
{
    struct Case {
        bool back;   // he steps back onto the tile he took it from
        Tile end;    // where he stands when the red runs out
    } cases[] = {{false, {20, 10}}, {true, {25, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back ? "back onto the start" : "on along the row");
        StartFresh(FreshStartMs);
        RecordStart();
        Play(0, "m01");
        spawns = false;
        redMs = 6000;
        Actor& sammy = actors[0];
        const Tile home = {sammy.column, sammy.row};
        WalkSammyTo(SDLK_UP, 25, 10);
        sammy.ghost = 0;
        AddBonus(24 * TILE, 10 * TILE, BonusRed, 21);
        WalkSammyTo(SDLK_LEFT, 20, 10);
        if (c.back) WalkSammyTo(SDLK_RIGHT, 25, 10);
        ASSERT_TRUE(sammy.bombTrail);
        const Uint32 picked = sammy.bombTrailStart;
        std::set<Tile> expected;
        for (int col = 24; col >= 20; --col) expected.insert({col, 10});
        if (c.back) expected.insert({25, 10});
        std::set<Tile> bombed;
        for (int col = 0; col < MapColumns; ++col)
            for (int row = 0; row < MapRows; ++row)
                if (Pole[col][row].bombMarker) bombed.insert({col, row});
        EXPECT_EQ(bombed, expected);
        EXPECT_EQ(home.first, 25);
        EXPECT_FALSE(Pole[25][11].bombMarker) << "walked before the red";

        ASSERT_TRUE(PlayFor(7000, [&] { return !sammy.bombTrail; }));
        const Uint32 ended = now;
        EXPECT_EQ(ended, picked + (5840 + 15) / 16 * 16) << "73/75 of 6000 ms, on the next 16 ms frame";
        PlayFor(3000, [] { return false; });
        std::set<Tile> burned;
        Uint32 firstFire = 0;
        for (const Draw& d : DrawsOf(explosionPicture)) {
            const Tile t = {(d.x + 36) / TILE, (d.y + 33) / TILE};
            burned.insert(t);
            if (!firstFire) {
                firstFire = d.ticks;
                EXPECT_EQ(t, c.end) << "the fire starts under him";
            }
        }
        EXPECT_EQ(burned, expected);
        EXPECT_EQ(firstFire, ended + 16);
    }
}

// Sammy on row 10 with a paralysed cat on the tile above him: it neither
// bites nor dies. He steps right onto a green bonus, the cat still within
// his reach, and it dies at once: its mark goes, its blood and then its
// body where it stood. The pick-up sound comes on the frame the bonus is
// taken off the map.
TEST_F(RecordedRulesTest, AParalysedCatInReachLivesUntilTheGreenIsTakenThenDiesAtOnce)
{
    Play(0, "m01");
    spawns = false;
    paralysisMs = 1000000;
    Actor& sammy = actors[0];
    WalkSammyTo(SDLK_UP, 25, 10);
    sammy.ghost = 0;
    const int cat = SpawnStanding(25, 9, KindCat);
    actors[cat].paralysed = 1;
    actors[cat].paralysedStart = now;
    const int cx = actors[cat].PixelX(), cy = actors[cat].PixelY();
    RecordClear();
    PlayFor(3000, [] { return false; });
    EXPECT_EQ(AskedAt(SfxCatDeath), Ticks{}) << "no kill before the green";
    EXPECT_EQ(AskedAt(SfxCatAttack), Ticks{}) << "a paralysed cat does not bite";
    EXPECT_FALSE(actors[cat].dying);

    AddBonus(26 * TILE, 10 * TILE, BonusGreen, 21);
    WalkSammyTo(SDLK_RIGHT, 26, 10);
    PlayFor(1500, [] { return false; });
    const Ticks picked = AskedAt(SfxPickupGreen);
    ASSERT_EQ(picked.size(), 1u);
    const Uint32 t = picked.front();
    const Ticks bonusDrawn = TicksAt(bonusPicture, 26 * TILE, 10 * TILE);
    ASSERT_FALSE(bonusDrawn.empty());
    EXPECT_EQ(bonusDrawn.back(), t) << "drawn up to the frame it is taken, then gone";
    // Killed by the touch of the next frame (after that frame's drawing):
    // its death heard and its blood drawn from the frame after.
    EXPECT_EQ(AskedAt(SfxCatDeath), Ticks{t + 32});
    const std::vector<Draw> blood = DrawsAt(bloodPicture, cx - 30, cy - 50);
    ASSERT_FALSE(blood.empty());
    EXPECT_EQ(blood.front().ticks, t + 32);
    EXPECT_EQ(blood.back().ticks, t + 32 + 672);

    // Its mark over it on every frame until its death is over, then gone.
    const Ticks marks = TicksAt(paralysedPicture, cx + 2, cy - 90);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back(), blood.back().ticks);
    EXPECT_EQ(marks.size(), size_t((marks.back() - marks.front()) / 16 + 1));
    EXPECT_EQ(DrawsOf(paralysedPicture).size(), marks.size());
    EXPECT_FALSE(actors[cat].inUse);
    const Ticks body = TicksAt(enemyBodyPicture, cx - 45, cy - 28);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back(), now);
    EXPECT_EQ(DrawsOf(enemyBodyPicture).size(), DrawsAt(enemyBodyPicture, cx - 45, cy - 28).size());
}

// The attic from the program's start: a crow's cry every 6 s of the
// program's time from 6 s, each crow coming in below the bottom row;
// over the whole day no crow stands on a wall.
TEST_F(RecordedRulesTest, CrowsComeIntoTheAtticEverySixSecondsFromBelowAndNeverStandOnAWall)
{
    StartFresh(0);
    RecordStart();
    now = 1504;
    Tick();
    Play(0, "m02");
    blueMs = 1000000;   // a ghost: nothing ends the day early
    const Uint32 start = now;
    // Till the ramp brings them faster, 50 s into the day.
    while (now - start < 49000) {
        Frame();
        ExpectNoEnemyOnAWall(now);
    }
    const Ticks cries = AskedAt(SfxCrowSpawn);
    ASSERT_FALSE(cries.empty());
    for (size_t k = 0; k < cries.size(); ++k) EXPECT_EQ(cries[k], 6000 * (k + 1)) << "cry " << k;
    EXPECT_GE(cries.back() + 6000, now);
    EXPECT_EQ(AskedAt(SfxCatSpawn), Ticks{});
    for (Uint32 cry : cries) {
        bool below = false;
        for (const Draw& d : DrawsOf(crowPicture))
            if (d.ticks == cry && d.y == EnemyEntryRow * TILE - 50 && (d.x + 48) % TILE == 0) below = true;
        EXPECT_TRUE(below) << "no crow below the bottom row at " << cry;
    }
    Ticks crowDrawn;
    for (const Draw& d : DrawsOf(crowPicture)) crowDrawn.push_back(d.ticks);
    ASSERT_FALSE(crowDrawn.empty());
    EXPECT_EQ(crowDrawn.front(), 6000u) << "no enemy before 6 s";
}

// A whole day in each map with Sammy kept alive: no enemy ever on a wall.
TEST_F(RecordedRulesTest, NoEnemyStandsOnAWallOverAWholeDay)
{
    for (const char* map : {"m01", "m02"}) {
        SCOPED_TRACE(map);
        StartFresh(FreshStartMs);
        Play(0, map);
        RecordStop();
        if (!pixel) DrawOntoAPixel();
        int seen = 0;
        while (now - levelStartTicks < 299000) {
            Frame();
            actors[0].health = 20;
            ExpectNoEnemyOnAWall(now);
            for (const Actor& a : actors) seen += a.inUse && a.IsEnemy() && a.row < MapRows;
            if (HasFailure()) return;
        }
        EXPECT_GT(seen, 0);
    }
}

// Sammy stands at (29,11) behind the walls of (27-29,12); a cat below them
// finds its way round and bites him, never through the wall.
TEST_F(RecordedRulesTest, ACatGetsRoundABlockOfWallsToSammyBehindIt)
{
    Play(0, "m01");
    spawns = false;
    Actor& sammy = actors[0];
    sammy.ghost = 0;
    sammy.column = 29;
    sammy.row = 11;
    for (int col = 27; col <= 29; ++col) ASSERT_EQ(Pole[col][12].kind, int(Wall));
    SpawnStanding(28, 14, KindCat);
    ASSERT_TRUE(PlayFor(15000, [&] {
        ExpectNoEnemyOnAWall(now);
        return !AskedAt(SfxCatAttack).empty();
    })) << "no bite behind the wall";
    bool round = false;
    for (const Actor& a : actors)
        if (a.inUse && a.kind == KindCat) {
            round = a.column == 30 || a.targetColumn == 30 || a.column == 26 || a.targetColumn == 26;
        }
    EXPECT_TRUE(round);
}

// Sammy beside a cat until he dies, through the loop's own pass: no
// game-over picture while the bites go on; it comes on the pass after his
// blood has run its seven frames, and stays, with no game frame after.
TEST_F(RecordedRulesTest, TheGameOverPictureComesOnlyAfterTheLastBite)
{
    Play(0, "m01");
    Actor& sammy = actors[0];
    sammy.ghost = 0;
    SpawnStanding(sammy.column - 1, sammy.row, KindCat);
    Uint32 over = 0;
    for (int i = 0; i < 4000 && !over; ++i) {
        now += 16;
        Tick();
        lastSpawn = now;
        LoopPass();
        if (gameOver) over = now;
    }
    ASSERT_NE(over, 0u) << "Sammy still alive";
    for (int i = 0; i < 20; ++i) {
        now += 16;
        Tick();
        LoopPass();
    }
    const Ticks bites = AskedAt(SfxCatAttack);
    ASSERT_GE(bites.size(), 6u);
    const Ticks shown = TicksAt(gameOverPicture, GameOverRect.x, GameOverRect.y);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), over + 16);
    EXPECT_EQ(over, bites.back() + 16 + 704) << "the frame his blood ended";
    EXPECT_EQ(shown.size(), 20u) << "on every pass after";
    const Ticks frames = TicksAt(levelBackground, 0, 0);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), over);
}

// Held Left or Right on the duel settings, passes 1 ms apart: the limit
// moves by one at once and then on the first pass 51 ms after its last
// change; the map flips at once and then every 501 ms.
TEST_F(RecordedRulesTest, HeldSidewaysKeysOnTheDuelSettingsActAtTheirPace)
{
    struct Case {
        int selection;
        SDLKey key;
        Uint32 pace;   // ms between changes
        Uint32 heldMs;
    } cases[] = {
        {SettingsLimit, SDLK_RIGHT, 51, 2000},
        {SettingsLimit, SDLK_LEFT, 51, 2000},
        {SettingsMap, SDLK_RIGHT, 501, 1300},
        {SettingsMap, SDLK_LEFT, 501, 1300},
    };
    DrawOntoAPixel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selection " << c.selection << " key " << c.key);
        StartFresh(FreshStartMs);
        menuActive = 1;
        GameScreen = ScreenSettings;
        settingsSelection = c.selection;
        deathLimit = 100;
        duoMapFirst = 0;
        ReleaseAllKeys();
        PressKey(c.key);
        Ticks changes;
        int limit = deathLimit, map = duoMapFirst;
        const Uint32 first = now + 1;
        for (Uint32 k = 0; k < c.heldMs; ++k) {
            now += 1;
            Tick();
            UpdateMenu();
            if (deathLimit != limit || duoMapFirst != map) {
                changes.push_back(now);
                const bool onLimit = c.selection == SettingsLimit;
                EXPECT_EQ(deathLimit - limit, onLimit ? (c.key == SDLK_RIGHT ? 1 : -1) : 0);
                EXPECT_EQ(duoMapFirst != map, !onLimit);
                limit = deathLimit;
                map = duoMapFirst;
            }
        }
        Ticks expected;
        for (Uint32 t = first; t < first + c.heldMs; t += c.pace) expected.push_back(t);
        EXPECT_EQ(changes, expected);
    }
}

}  // namespace
