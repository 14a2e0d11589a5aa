// scene_test.cpp -- the object file reader and the six behaviours' frame
// sequences on the process clock.
#include "support.h"

#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new ScratchFolder();
        screen = MakeTestScreen();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(screen);
        screen = nullptr;
        delete folder;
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
        EndOfTest();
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
    static ScratchFolder* folder;
    static SDL_Surface* picture;
    long clockMs = 0;
};

ScratchFolder* SceneTest::folder = nullptr;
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

class ObjectFileTest : public SceneTest {
protected:
    std::string Load(const std::string& text)
    {
        folder->Write("data/objects.txt", text);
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
