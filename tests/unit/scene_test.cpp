// scene_test.cpp -- the object file reader and the six behaviours' frame
// sequences on the process clock.
#include "shell/random.h"
#include "support.h"

#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        screen = MakeTestScreen();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(screen);
        screen = nullptr;
    }
    void SetUp() override
    {
        ClearSceneObjects();   // whatever a level left
        clockMs = 1000;
        SetFakeProcessClock(clockMs);
        ResetBonusRing();
        set_bonus_probability(5, 7, 3);
    }
    void TearDown() override
    {
        // The strips are the tests' own and freed by them: only forget them.
        for (SceneObject& o : sceneObjects) o = SceneObject{};
        sceneObjectCount = 0;
    }
    static SceneObject Make(int behaviour, int frames, float seconds = 0.1f)
    {
        SceneObject o{};
        o.behaviour = behaviour;
        o.frameCount = frames;
        o.secondsPerFrame = seconds;
        o.frameWidth = o.frameHeight = 1;
        o.phase = 1;
        return o;
    }
    // Calls the object every 10 ms for `ms` and lists the frame it showed
    // each time it changed; -1 stands for "not shown". A draw shows as a
    // pixel written into the test screen.
    std::vector<int> Run(SceneObject& o, int ms)
    {
        std::vector<int> seen;
        for (int t = 0; t < ms; t += 10) {
            clockMs += 10;
            SetFakeProcessClock(clockMs);
            int shown = Call(o) ? o.frame : -1;
            if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        }
        return seen;
    }
    // One call; whether it drew anything.
    bool Call(SceneObject& o)
    {
        SDL_FillRect(screen, nullptr, 0);
        o.picture = picture;
        o.x = 5;
        o.y = 5;
        UpdateSceneObject(o);
        return AnyPixel();
    }
    bool AnyPixel()
    {
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (PixelRgb(screen, x, y).r) return true;
        return false;
    }
    static SDL_Surface* WhiteStrip()
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 16, 0xF800, 0x07E0, 0x001F, 0);
        SDL_FillRect(s, nullptr, 0xFFFF);
        return s;
    }
    static SDL_Surface* picture;
    long clockMs = 0;
};

SDL_Surface* SceneTest::picture = nullptr;

TEST_F(SceneTest, EachBehaviourShowsItsFramesInOrder)
{
    picture = WhiteStrip();
    struct Case {
        const char* what;
        int behaviour, frames;
        bool activate;
        int ms;
        std::vector<int> shown;
    } cases[] = {
        {"a loop of 4", Loop, 4, false, 900, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {"ping-pong starts on frame 1", PingPong, 4, false, 1000, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
        {"play-once keeps its last frame", PlayOnce, 3, true, 800, {0, 1, 2}},
        {"play-once is hidden until activated", PlayOnce, 3, false, 500, {-1}},
        {"open-close opens to frame 6 and stays", OpenClose, 8, true, 1200, {0, 1, 2, 3, 4, 5, 6}},
        {"open-close is hidden until activated", OpenClose, 8, false, 300, {-1}},
        {"a static picture", Static, 1, false, 100, {0}},
        {"an unknown behaviour shows nothing", 9, 4, true, 300, {-1}},
    };
    for (Case& c : cases) {
        SceneObject o = Make(c.behaviour, c.frames);
        o.active = c.activate;
        EXPECT_EQ(Run(o, c.ms), c.shown) << c.what;
    }
    SDL_FreeSurface(picture);
}

TEST_F(SceneTest, AFrameLastsStrictlyLongerThanItsPeriod)
{
    picture = WhiteStrip();
    SceneObject o = Make(Loop, 4, 0.1f);
    Call(o);                     // starts on frame 0 at 1000
    EXPECT_EQ(o.frame, 0);
    clockMs += 100;              // exactly one period: not yet
    SetFakeProcessClock(clockMs);
    Call(o);
    EXPECT_EQ(o.frame, 0);
    clockMs += 1;
    SetFakeProcessClock(clockMs);
    Call(o);
    EXPECT_EQ(o.frame, 1);
    clockMs += 5000;             // a long delay still moves one frame only
    SetFakeProcessClock(clockMs);
    Call(o);
    EXPECT_EQ(o.frame, 2);
    SDL_FreeSurface(picture);
}

TEST_F(SceneTest, OpenCloseClosesFromSixDownToZeroWhenAsked)
{
    picture = WhiteStrip();
    sceneObjectCount = 1;
    sceneObjects[0] = Make(OpenClose, 8);
    sceneObjects[0].id = 12;
    EXPECT_EQ(ActivateSceneObject(12), 0);
    EXPECT_EQ(ActivateSceneObject(12), -1);   // already active
    EXPECT_EQ(Run(sceneObjects[0], 1000).back(), 6);
    EXPECT_TRUE(IsSceneObjectActive(12));
    CloseSceneObject(12);
    EXPECT_EQ(Run(sceneObjects[0], 1200), (std::vector<int>{6, 5, 4, 3, 2, 1, 0, -1}));
    EXPECT_FALSE(IsSceneObjectActive(12));
    // Closing an inactive object shows nothing; its next activation opens again.
    CloseSceneObject(12);
    EXPECT_EQ(Run(sceneObjects[0], 300), std::vector<int>{-1});
    ActivateSceneObject(12);
    EXPECT_EQ(Run(sceneObjects[0], 250).front(), 0);
    SDL_FreeSurface(picture);
}

TEST_F(SceneTest, TheDropperDropsOnFrameSevenAndWakesOneOfElevenToThirteen)
{
    picture = WhiteStrip();
    struct Case {
        int frames;
        bool drops;
    } cases[] = {{6, false}, {7, true}, {8, true}};
    for (const Case& c : cases) {
        ResetBonusRing();
        sceneObjectCount = 4;
        sceneObjects[0] = Make(Dropper, c.frames);
        sceneObjects[0].id = 10;
        for (int i = 1; i < 4; ++i) {
            sceneObjects[i] = Make(OpenClose, 8);
            sceneObjects[i].id = 10 + i;
        }
        EXPECT_EQ(PlaceSceneObject(10, 125, 250), 0);
        EXPECT_EQ(sceneObjects[0].x, 125);
        EXPECT_EQ(PlaceSceneObject(10, 0, 0), -1);   // still playing: stays where it is
        // Call every 10 ms until it vanishes; note when the bonus lands.
        int framesWhenDropped = -1, calls = 0;
        while (sceneObjects[0].active && calls < 1000) {
            clockMs += 10;
            SetFakeProcessClock(clockMs);
            UpdateSceneObject(sceneObjects[0]);
            if (framesWhenDropped < 0 && bonuses[0].active) framesWhenDropped = sceneObjects[0].frame;
            ++calls;
        }
        EXPECT_FALSE(sceneObjects[0].active) << c.frames;
        EXPECT_EQ(bonuses[0].active != 0, c.drops) << c.frames;
        if (c.drops) {
            // On its own tile's corner, for 2 to 21 seconds.
            EXPECT_EQ(bonuses[0].x, 125);
            EXPECT_EQ(bonuses[0].y, 250);
            EXPECT_GE(bonuses[0].lifetime, 2.0f);
            EXPECT_LE(bonuses[0].lifetime, 21.0f);
            // Seven frames: in the call that ends the animation; eight: when frame 7 begins.
            EXPECT_EQ(framesWhenDropped, c.frames == 7 ? 0 : 7) << c.frames;
        }
        EXPECT_TRUE(IsSceneObjectActive(11) || IsSceneObjectActive(12) || IsSceneObjectActive(13)) << c.frames;
    }
    SDL_FreeSurface(picture);
}

// The drop cycle over a table of the dropper (id 10) and the three
// objects it wakes, with the map's open tiles set by each test.
class DropCycleTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        picture = WhiteStrip();
        sceneObjectCount = 4;
        sceneObjects[0] = Make(Dropper, 8, 0.05f);
        sceneObjects[0].id = DropperId;
        for (int i = 1; i < 4; ++i) {
            sceneObjects[i] = Make(OpenClose, 8, 0.05f);
            sceneObjects[i].id = DropperId + i;
        }
        for (SceneObject& o : sceneObjects) o.picture = picture;
        memset(openFloor, 0, sizeof openFloor);
        ResetDropCycle();
        SetDropCycleInterval(2.0f);
    }
    void TearDown() override
    {
        SDL_FreeSurface(picture);
        SceneTest::TearDown();
    }
    void At(long ms)
    {
        clockMs = ms;
        SetFakeProcessClock(clockMs);
    }
    // Every object advanced once, as the draw list does, then the cycle.
    void Frame()
    {
        for (int i = 0; i < sceneObjectCount; ++i) UpdateSceneObject(sceneObjects[i]);
        UpdateDropCycle();
    }
    // Which of 11 to 13 are closing now (phase 3 while active).
    std::vector<int> Closing() const
    {
        std::vector<int> ids;
        for (int i = 1; i < 4; ++i)
            if (sceneObjects[i].active && sceneObjects[i].phase == 3) ids.push_back(sceneObjects[i].id);
        return ids;
    }
};

TEST_F(DropCycleTest, OneWokenObjectClosesPerIntervalInIdOrderAndThenTheDropperComes)
{
    openFloor[9][7] = 1;   // the only open tile
    for (int id = 11; id <= 13; ++id) ActivateSceneObject(id);
    At(1000);
    Frame();               // the cycle's first step takes the clock
    At(3000);
    Frame();               // 2000 ms: not more than the interval
    EXPECT_EQ(Closing(), std::vector<int>{});
    At(3001);
    Frame();
    EXPECT_EQ(Closing(), std::vector<int>{11});
    EXPECT_FALSE(sceneObjects[0].active) << "not while any of the three is active";
    // 11 closes within half a second; then 12, then 13, an interval apart.
    std::vector<std::pair<long, int>> closed;   // when each began to close
    closed.push_back({3001, 11});
    for (long t = 3001; t <= 12000 && !sceneObjects[0].active; t += 10) {
        At(t);
        Frame();
        for (int id : Closing())
            if (closed.back().second != id) closed.push_back({t, id});
    }
    EXPECT_EQ(closed, (std::vector<std::pair<long, int>>{{3001, 11}, {5011, 12}, {7021, 13}}));
    // Placed on the first frame with none of them active, on the open tile.
    EXPECT_TRUE(sceneObjects[0].active);
    EXPECT_EQ(sceneObjects[0].x, 7 * 25);
    EXPECT_EQ(sceneObjects[0].y, 9 * 25);
}

TEST_F(DropCycleTest, AnObjectStillClosingAtTheNextIntervalIsClosedAgainBeforeTheNext)
{
    sceneObjects[1].secondsPerFrame = 1.0f;   // 11 takes 7 s to close
    ActivateSceneObject(11);
    ActivateSceneObject(12);
    At(1000);
    Frame();
    for (long t = 1000; t <= 5010; t += 10) {
        At(t);
        Frame();
    }
    EXPECT_EQ(Closing(), std::vector<int>{11}) << "12 waits while 11 is active";
    EXPECT_EQ(sceneObjects[2].phase, 2);
}

TEST_F(DropCycleTest, TheDropperLandsOnlyOnOpenTilesOfColumnsTwoToTwentyNineAndRowsTwoToTwentyOne)
{
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) openFloor[r][c] = (c + r) % 2;   // every other tile
    sceneObjectCount = 1;   // nothing to wake
    SeedRandom(11);
    std::set<int> columns, rows;
    At(1000);
    for (int i = 0; i < 4000; ++i) {
        sceneObjects[0].active = 0;
        UpdateDropCycle();
        ASSERT_TRUE(sceneObjects[0].active);
        const int c = sceneObjects[0].x / 25, r = sceneObjects[0].y / 25;
        ASSERT_EQ(sceneObjects[0].x % 25, 0);
        ASSERT_EQ(sceneObjects[0].y % 25, 0);
        ASSERT_EQ(openFloor[r][c], 1) << c << "," << r;
        columns.insert(c);
        rows.insert(r);
    }
    EXPECT_EQ(*columns.begin(), 2);
    EXPECT_EQ(*columns.rbegin(), 29);
    EXPECT_EQ(columns.size(), 28u);
    EXPECT_EQ(*rows.begin(), 2);
    EXPECT_EQ(*rows.rbegin(), 21);
    EXPECT_EQ(rows.size(), 20u);
}

TEST_F(DropCycleTest, WithoutTheWokenObjectsTheDropperComesAgainAsSoonAsItIsGone)
{
    openFloor[9][7] = 1;
    sceneObjectCount = 1;
    At(1000);
    Frame();
    ASSERT_TRUE(sceneObjects[0].active);
    long t = 1000;
    while (sceneObjects[0].active && t < 3000) {
        t += 10;
        At(t);
        for (int i = 0; i < sceneObjectCount; ++i) UpdateSceneObject(sceneObjects[i]);
    }
    EXPECT_FALSE(sceneObjects[0].active);
    UpdateDropCycle();
    EXPECT_TRUE(sceneObjects[0].active);
    // Without a dropper the cycle puts nothing down and wakes nothing.
    sceneObjects[0].id = 99;
    sceneObjects[0].active = 0;
    ResetBonusRing();
    for (; t < 20000; t += 10) {
        At(t);
        Frame();
    }
    EXPECT_FALSE(sceneObjects[0].active);
    EXPECT_FALSE(bonuses[0].active);
}

// Two droppers: the second is placed on the frame after the first, while
// the first still plays, and both put a bonus down.
TEST_F(DropCycleTest, ASecondObjectWithTheDroppersIdComesTooAndDropsItsOwnBonus)
{
    for (int r = 2; r < 22; ++r)
        for (int c = 2; c < 30; ++c) openFloor[r][c] = 1;
    sceneObjects[1] = Make(Dropper, 8, 0.05f);
    sceneObjects[1].id = DropperId;
    sceneObjects[1].picture = picture;
    sceneObjectCount = 2;
    SeedRandom(3);
    At(1000);
    Frame();
    EXPECT_TRUE(sceneObjects[0].active);
    EXPECT_FALSE(sceneObjects[1].active);
    const std::pair<int, int> first{sceneObjects[0].x, sceneObjects[0].y};
    At(1016);
    Frame();
    EXPECT_TRUE(sceneObjects[1].active);
    const std::pair<int, int> second{sceneObjects[1].x, sceneObjects[1].y};
    for (long t = 1016; t < 1500; t += 16) {
        At(t);
        Frame();
    }
    EXPECT_EQ(std::make_pair(bonuses[0].x, bonuses[0].y), first);
    EXPECT_EQ(std::make_pair(bonuses[1].x, bonuses[1].y), second);
    EXPECT_TRUE(bonuses[0].active && bonuses[1].active);
}

TEST_F(DropCycleTest, AMapWithoutAnOpenTileInTheDroppersRangeGetsNoDropperAndDrawsNoRandomNumbers)
{
    // Open tiles only just outside the range.
    openFloor[5][1] = openFloor[5][30] = openFloor[1][5] = openFloor[22][5] = 1;
    SeedRandom(5);
    const int expected = GameRandom();
    SeedRandom(5);
    At(1000);
    for (int i = 0; i < 100; ++i) {
        At(1000 + 10 * i);
        Frame();
    }
    EXPECT_FALSE(sceneObjects[0].active);
    EXPECT_EQ(GameRandom(), expected);
}

class ObjectFileTest : public SceneTest {
protected:
    std::string Load(const std::string& text)
    {
        ScratchFolder().Write("data/objects.txt", text);
        testing::internal::CaptureStdout();
        ReadSceneObjects("Data\\objects.txt", false);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ObjectFileTest, ReadsObjectLinesSkipsCommentsAndBlankLinesAndEchoesEach)
{
    std::string out = Load(
        "// a comment\n"
        "\n"
        "tree.pcx 0 100 200 50 60 30 4 0.25 2\n"
        "/ another\n"
        "\r\n"
        "lamp.pcx 7 -5 10 20 20 -3 8 0.1 3\n");
    EXPECT_EQ(out,
              "tree.pcx 0 100 200 50 60 30 4 0.250000 2\n"
              "lamp.pcx 7 -5 10 20 20 -3 8 0.100000 3\n");
    ASSERT_EQ(sceneObjectCount, 2);
    const SceneObject& t = sceneObjects[0];
    EXPECT_EQ(t.id, 0);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 200);
    EXPECT_EQ(t.frameWidth, 50);
    EXPECT_EQ(t.frameHeight, 60);
    EXPECT_EQ(t.depthOffset, 30);
    EXPECT_EQ(t.frameCount, 4);
    EXPECT_FLOAT_EQ(t.secondsPerFrame, 0.25f);
    EXPECT_EQ(t.behaviour, Loop);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.frameStamp, 0);
    EXPECT_EQ(t.phase, 1);
    EXPECT_EQ(t.active, 0);
    EXPECT_EQ(sceneObjects[1].depthOffset, -3);
    EXPECT_EQ(Load("// only comments\n\n/x\n"), "");
    EXPECT_EQ(sceneObjectCount, 0);
}

TEST_F(ObjectFileTest, BadLinesWriteNothingPastTheTableOrTheName)
{
    // 60 object lines: 50 are kept. A name of 80 letters is cut at 49 and
    // the rest of its line does not parse. A short line keeps the values the
    // record had. An overlong line's tail is not read as a line of its own.
    std::string file;
    for (int i = 0; i < 60; ++i) file += "a.pcx " + std::to_string(i) + " 1 2 3 4 5 6 0.5 2\n";
    Load(file);
    EXPECT_EQ(sceneObjectCount, SceneObjectSlots);
    EXPECT_EQ(sceneObjects[49].id, 49);

    std::string longName(80, 'n');
    std::string padded = "b.pcx 3 1 2 3 4 5 6 0.5 2" + std::string(300, ' ') + "9 9 9\n";
    std::string out = Load(longName + " 1 2 3 4 5 6 7 0.5 2\n" + "c.pcx 8\n" + padded);
    EXPECT_EQ(sceneObjectCount, 3);
    EXPECT_EQ(out.substr(0, 50), std::string(49, 'n') + " ");
    EXPECT_EQ(sceneObjects[1].id, 8);
    EXPECT_EQ(sceneObjects[1].x, 1);      // from the record's previous load
    EXPECT_EQ(sceneObjects[2].id, 3);
}

}  // namespace
