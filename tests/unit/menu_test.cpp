// menu_test.cpp -- the main menu: drawing, cursor moves, Esc, and quitting.
#include "support.h"

#include "audio/sound.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/state.h"
#include "world/bonus.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class MainMenuTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        OpenLog();
        noSound = 0;
        volume = 64;
        SDL_Init(SDL_INIT_VIDEO);
        screen = SDL_SetVideoMode(800, 600, 16, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
        init_audio();
        LoadMenuPictures();
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
    }
    void SetUp() override
    {
        At(100000);
        ResetRun();
        ReadInput(false);
        ReleaseAllKeys();
        Mix_HaltChannel(-1);
    }
    // One front-end pass `ms` after the previous one.
    void Pass(Uint32 ms = 300)
    {
        Advance(ms);
        UpdateMenu();
    }
    // The sounds now playing, by number.
    std::vector<int> Playing() { return SoundsPlaying(); }
};


TEST_F(MainMenuTest, CursorKeysMoveWithWrapAroundAndTheCursorSound)
{
    struct Case {
        int from;
        int key;
        int to;
    } cases[] = {
        {1, SDLK_UP, 3},   {2, SDLK_UP, 1},   {3, SDLK_UP, 2},      // up wraps from the top
        {1, SDLK_DOWN, 2}, {2, SDLK_DOWN, 3}, {3, SDLK_DOWN, 1},    // down wraps from the bottom
        {1, SDLK_LEFT, 2}, {3, SDLK_LEFT, 1},                       // left moves down like down
    };
    for (const Case& c : cases) {
        GameScreen = c.from;
        Mix_HaltChannel(-1);
        PressKey(c.key);
        Pass();
        EXPECT_EQ(GameScreen, c.to) << c.from << " key " << c.key;
        EXPECT_FALSE(KeyDown(c.key)) << "the key is consumed";
        EXPECT_EQ(Playing(), std::vector<int>{SfxCatDeath});
    }
}

TEST_F(MainMenuTest, RightDoesNothing)
{
    GameScreen = 2;
    PressKey(SDLK_RIGHT);
    Pass();
    EXPECT_EQ(GameScreen, 2);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(MainMenuTest, AMoveHoldsTheKeysFor200ms)
{
    PressKey(SDLK_DOWN);
    Pass();
    EXPECT_EQ(GameScreen, 2);
    PressKey(SDLK_DOWN);   // pressed again at once
    Pass(100);
    Pass(99);
    EXPECT_EQ(GameScreen, 2);
    Pass(2);
    EXPECT_EQ(GameScreen, 3);
}

TEST_F(MainMenuTest, EscJumpsToQuitAndStaysDown)
{
    GameScreen = 1;
    PressKey(SDLK_ESCAPE);
    Pass();
    EXPECT_EQ(GameScreen, 3);
    EXPECT_TRUE(KeyDown(SDLK_ESCAPE)) << "Esc is not consumed";
    PressKey(SDLK_UP);   // Esc wins while it is held
    Pass();
    EXPECT_EQ(GameScreen, 3);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(MainMenuTest, EnterOnTheFirstTwoItemsOpensTheirScreens)
{
    GameScreen = 1;
    PressKey(SDLK_RETURN);
    Pass();
    EXPECT_EQ(GameScreen, 4);
    EXPECT_EQ(Playing(), std::vector<int>{SfxSammyHit});
    GameScreen = 2;
    settingsSelection = SettingsNone;
    PressKey(SDLK_SPACE);
    Pass();
    EXPECT_EQ(GameScreen, 13);
    EXPECT_EQ(settingsSelection, SettingsLimit);
    EXPECT_FALSE(KeyDown(SDLK_SPACE));
}

TEST_F(MainMenuTest, EnterIsReadOnThePassOfAMove)
{
    GameScreen = 3;
    PressKey(SDLK_DOWN);
    PressKey(SDLK_RETURN);
    Pass();
    EXPECT_EQ(GameScreen, 4);   // moved to 1, then entered it
}

TEST_F(MainMenuTest, DrawsTheMenuPictureOfTheCurrentItemOnBlack)
{
    SDL_Surface* pictures[3] = {LoadPicture(PicMainMenu1), LoadPicture(PicMainMenu2),
                                LoadPicture(PicMainMenu3)};
    for (int item = 1; item <= 3; ++item) {
        GameScreen = item;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        Pass();
        EXPECT_EQ(PixelRgb(screen, 10, 10).r, 0);
        EXPECT_EQ(PixelRgb(screen, 790, 590).g, 0);
        // Inside the picture: the item's own picture, not the others.
        int same[3] = {0, 0, 0};
        for (int y = 0; y < 242; y += 3)
            for (int x = 0; x < 631; x += 3) {
                Rgb8 s = PixelRgb(screen, 84 + x, 179 + y);
                for (int k = 0; k < 3; ++k) {
                    Rgb8 p = PixelRgb(pictures[k], x, y);
                    if (abs(p.r - s.r) < 9 && abs(p.g - s.g) < 5 && abs(p.b - s.b) < 9) same[k] += 1;
                }
            }
        for (int k = 0; k < 3; ++k) {
            if (k == item - 1) continue;
            EXPECT_GT(same[item - 1], same[k]) << "item " << item;
        }
    }
    for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
}

// The other front-end screens: a key on a screen leads to another screen.
// The screens as a graph: from a screen, one key leads to a screen, with
// its sound, and is used up or left down.
TEST_F(MainMenuTest, TheScreenGraph)
{
    struct Case {
        int from;
        int key;
        int to;
        int sound;       // -1: none
        bool consumed;
    } cases[] = {
        {1, SDLK_ESCAPE, 3, -1, false},          {2, SDLK_ESCAPE, 3, -1, false},
        {1, SDLK_UP, 3, SfxCatDeath, true},      {3, SDLK_UP, 2, SfxCatDeath, true},
        {3, SDLK_DOWN, 1, SfxCatDeath, true},    {1, SDLK_LEFT, 2, SfxCatDeath, true},
        {1, SDLK_RIGHT, 1, -1, false},           {1, SDLK_RETURN, 4, SfxSammyHit, true},
        {2, SDLK_SPACE, 13, SfxSammyHit, true},
        {4, SDLK_UP, 7, SfxCatDeath, true},      {5, SDLK_UP, 4, SfxCatDeath, true},
        {7, SDLK_DOWN, 4, SfxCatDeath, true},    {6, SDLK_DOWN, 7, SfxCatDeath, true},
        {5, SDLK_RETURN, 10, -1, true},          {6, SDLK_SPACE, 11, -1, true},
        {7, SDLK_RETURN, 1, -1, true},           {4, SDLK_ESCAPE, 7, SfxSammyHit, true},
        {5, SDLK_LEFT, 5, -1, false},
        {10, SDLK_ESCAPE, 5, SfxSammyHit, true}, {10, SDLK_RETURN, 5, SfxSammyHit, true},
        {11, SDLK_SPACE, 6, SfxSammyHit, true},  {11, SDLK_UP, 11, -1, false},
        {13, SDLK_ESCAPE, 2, -1, false},         {13, SDLK_UP, 13, SfxCatDeath, true},
        {13, SDLK_LEFT, 13, -1, false},          {13, SDLK_SPACE, 13, -1, false},
        {14, SDLK_ESCAPE, 14, -1, false},        {14, SDLK_LEFT, 14, -1, true},
        {14, SDLK_UP, 14, -1, false},
    };
    for (const Case& c : cases) {
        GameScreen = c.from;
        settingsSelection = SettingsLimit;
        Mix_HaltChannel(-1);
        ReleaseAllKeys();
        PressKey(c.key);
        Pass();
        std::string what = "from " + std::to_string(c.from) + " key " + std::to_string(c.key);
        EXPECT_EQ(GameScreen, c.to) << what;
        std::vector<int> expected;
        if (c.sound >= 0) expected.push_back(c.sound);
        EXPECT_EQ(Playing(), expected) << what;
        EXPECT_EQ(KeyDown(c.key) == 0, c.consumed) << what;
    }
}

TEST_F(MainMenuTest, SettingsMoveTheSelectionAndChangeLimitAndMap)
{
    GameScreen = 13;
    settingsSelection = SettingsLimit;
    deathLimit = 10;
    duoMapFirst = 0;
    // Holding Right on the limit raises it one step about every 51 ms.
    PressKey(SDLK_RIGHT);
    for (int i = 0; i < 10; ++i) Pass(51);
    EXPECT_EQ(deathLimit, 20);
    Pass(30);
    EXPECT_EQ(deathLimit, 20);
    // ... and it stops at 200; Left brings it down to 0 and no further.
    deathLimit = 199;
    Pass(60);
    Pass(60);
    EXPECT_EQ(deathLimit, 200);
    ReleaseAllKeys();
    deathLimit = 1;
    PressKey(SDLK_LEFT);
    Pass(60);
    Pass(60);
    EXPECT_EQ(deathLimit, 0);
    ReleaseAllKeys();
    // Down: limit, map, start, limit. Up goes the other way.
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        PressKey(SDLK_DOWN);
        Pass();
        seen.push_back(settingsSelection);
    }
    PressKey(SDLK_UP);
    Pass();
    seen.push_back(settingsSelection);
    EXPECT_EQ(seen, (std::vector<int>{SettingsMap, SettingsStart, SettingsLimit, SettingsStart}));
    // The map flips about every 501 ms while Left is held on it.
    settingsSelection = SettingsMap;
    PressKey(SDLK_LEFT);
    Pass();
    EXPECT_EQ(duoMapFirst, 1);
    Pass(400);
    EXPECT_EQ(duoMapFirst, 1);
    Pass(200);
    EXPECT_EQ(duoMapFirst, 0);
}

// Left and Right act only on the limit and the map. With start selected
// they do nothing, so the rows below them, Enter among them, are still read.
TEST_F(MainMenuTest, EnterOnStartBeginsTheDuelEvenWithASidewaysKeyHeld)
{
    struct Case {
        int selection;
        int limit;
        int held;          // a sideways key held with Enter, or 0
        int enterKey;      // SDLK_RETURN or SDLK_SPACE
        bool starts;
        int limitAfter;
    } cases[] = {
        {SettingsStart, 10, 0, SDLK_RETURN, true, 10},
        {SettingsStart, 10, SDLK_LEFT, SDLK_RETURN, true, 10},
        {SettingsStart, 10, SDLK_RIGHT, SDLK_RETURN, true, 10},
        {SettingsStart, 0, 0, SDLK_RETURN, false, 0},          // no duel to a limit of 0
        {SettingsStart, 10, 0, SDLK_SPACE, false, 10},         // only Enter starts it
        {SettingsLimit, 10, SDLK_LEFT, SDLK_RETURN, false, 9},  // Left acted: Enter is not read
        {SettingsMap, 10, 0, SDLK_RETURN, false, 10},
    };
    for (const Case& c : cases) {
        ResetRun();
        GameScreen = ScreenSettings;
        settingsSelection = c.selection;
        deathLimit = c.limit;
        duoMapFirst = 1;
        twoPlayer = 0;
        set_bonus_probability(5, 7, 3);
        ReleaseAllKeys();
        Mix_HaltChannel(-1);
        if (c.held) PressKey(c.held);
        PressKey(c.enterKey);
        // The dummy audio device plays in real time, and loading the map can
        // outlast the short confirmation sound on a slow build: the device
        // is paused so that a sound started in the pass is still playing.
        SDL_PauseAudio(1);
        Pass();
        std::vector<int> playing = Playing();
        SDL_PauseAudio(0);
        std::string what = "selection " + std::to_string(c.selection) + " limit " + std::to_string(c.limit) +
                           " held " + std::to_string(c.held) + " key " + std::to_string(c.enterKey);
        EXPECT_EQ(menuActive, c.starts ? 0 : 1) << what;
        EXPECT_EQ(deathLimit, c.limitAfter) << what;
        if (c.starts) {
            EXPECT_EQ(twoPlayer, 1) << what;
            EXPECT_STREQ(mapName, "m01") << what;
            EXPECT_EQ(settingsSelection, SettingsNone) << what;
            EXPECT_FALSE(KeyDown(SDLK_RETURN)) << what;
            EXPECT_EQ(std::vector<int>(bonusLottery, bonusLottery + LotterySize),
                      (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
            EXPECT_EQ(playing, std::vector<int>{SfxSammyHit}) << what;
        } else {
            EXPECT_TRUE(KeyDown(c.enterKey)) << what << ": a key that did not act is not consumed";
            EXPECT_EQ(twoPlayer, 0) << what;
        }
    }
    twoPlayer = 0;
}

TEST_F(MainMenuTest, SettingsShowTheLimitRightAligned)
{
    GameScreen = 13;
    settingsSelection = SettingsNone;
    struct Case {
        int limit;
        int x;   // first digit
    } cases[] = {{5, 405}, {10, 375}, {200, 345}};
    for (const Case& c : cases) {
        deathLimit = c.limit;
        SDL_FillRect(screen, nullptr, 0);
        Pass();
        // The last digit ends at x 434 whatever the count; the digit strip's
        // cells are opaque only where a digit is drawn, so compare the
        // screen with the settings picture alone around the number.
        bool drawnLeft = false, drawnRight = false;
        SDL_Surface* bare = LoadPicture(PicSettings);
        for (int y = 160; y < 200; ++y) {
            for (int x = c.x - 10; x < c.x; ++x) {
                Rgb8 s = PixelRgb(screen, x, y), b = PixelRgb(bare, x, y);
                if (abs(s.r - b.r) + abs(s.g - b.g) + abs(s.b - b.b) > 40) drawnLeft = true;
            }
            for (int x = c.x; x < 435; ++x) {
                Rgb8 s = PixelRgb(screen, x, y), b = PixelRgb(bare, x, y);
                if (abs(s.r - b.r) + abs(s.g - b.g) + abs(s.b - b.b) > 40) drawnRight = true;
            }
        }
        SDL_FreeSurface(bare);
        EXPECT_FALSE(drawnLeft) << c.limit;
        EXPECT_TRUE(drawnRight) << c.limit;
    }
}

TEST_F(MainMenuTest, TheMarkerFileOpensTheMapChoice)
{
    // Without the marker the garden would start; with it, the map choice opens.
    remove((ScratchFolder().path() + "/data/file.txt").c_str());
    GameScreen = 4;
    PressKey(SDLK_RETURN);
    Pass();
    EXPECT_EQ(GameScreen, 4);
    ScratchFolder().Write("data/file.txt", "");
    choiceMapFirst = 0;
    PressKey(SDLK_RETURN);
    Pass();
    EXPECT_EQ(GameScreen, 14);
    EXPECT_FALSE(KeyDown(SDLK_RETURN)) << "the press must not also confirm the choice";
    EXPECT_TRUE(Playing().empty());
    // The frame starts on the second map, and Left or Right flip it at once.
    SDL_Surface* frame = LoadPicture(PicLargeFrame);
    auto framedAt = [&](int x) {
        Rgb8 s = PixelRgb(screen, x + 1, 270 + 60), f = PixelRgb(frame, 1, 60);
        return abs(s.r - f.r) < 9 && abs(s.g - f.g) < 5 && abs(s.b - f.b) < 9;
    };
    Pass();
    EXPECT_TRUE(framedAt(400));
    PressKey(SDLK_LEFT);
    Pass(2);
    EXPECT_EQ(choiceMapFirst, 1);
    EXPECT_FALSE(KeyDown(SDLK_LEFT));
    Pass(2);
    EXPECT_TRUE(framedAt(220));
    PressKey(SDLK_RIGHT);
    Pass(2);
    EXPECT_EQ(choiceMapFirst, 0);
    // There is no way back from the map choice.
    PressKey(SDLK_ESCAPE);
    Pass();
    EXPECT_EQ(GameScreen, 14);
    SDL_FreeSurface(frame);
    remove((ScratchFolder().path() + "/data/file.txt").c_str());
}

TEST_F(MainMenuTest, EscTogetherWithEnterQuits)
{
    GameScreen = 1;
    PressKey(SDLK_ESCAPE);
    PressKey(SDLK_RETURN);
    EXPECT_EXIT(Pass(), ::testing::ExitedWithCode(ExitQuit & 0xFF), "");
}

}  // namespace

namespace {

// Writes the settings screen as the game draws it, with the largest death
// limit inside its highlight frame, into the gallery, for people to look at.
// The settings screen with each selection, for the gallery: the highlight
// stands on the selected item's well and on no other.
TEST_F(MainMenuTest, DrawsTheSettingsScreenForTheGallery)
{
    SDL_Surface* bare = LoadPicture(PicSettings);
    // Pixels of the screen inside a rectangle that differ from the bare
    // settings picture (the digits of the limit left out).
    auto changed = [&](const ScreenRect& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                if (y >= LimitNumberY && y < LimitNumberY + DigitHeight && x >= LimitNumberX[2] && x < 435) continue;
                Rgb8 a = PixelRgb(screen, x, y), b = PixelRgb(bare, x, y);
                n += abs(a.r - b.r) + abs(a.g - b.g) + abs(a.b - b.b) > 40;
            }
        return n;
    };
    std::string dir = SAMMY_GALLERY_DIR_BUILT;
    mkdir(dir.c_str(), 0755);   // a build without the generator has no gallery yet
    struct Case {
        int selection, limit;
        const char* file;
    } cases[] = {{SettingsLimit, DeathLimitMax, "screen_settings.bmp"}, {SettingsStart, 7, "screen_settings_start.bmp"}};
    for (const Case& c : cases) {
        GameScreen = ScreenSettings;
        settingsSelection = c.selection;
        deathLimit = c.limit;
        Pass();
        const int onLimit = changed(LimitWellRect), onStart = changed(StartButtonRect);
        if (c.selection == SettingsLimit) {
            EXPECT_GT(onLimit, LimitWellRect.w) << "no highlight on the limit";
            EXPECT_LT(onStart, StartButtonRect.w) << "a highlight on Start";
        } else {
            EXPECT_GT(onStart, StartButtonRect.w) << "no highlight on Start";
            EXPECT_LT(onLimit, LimitWellRect.w) << "a highlight on the limit";
        }
        EXPECT_EQ(SDL_SaveBMP(screen, (dir + "/" + c.file).c_str()), 0);
    }
    SDL_FreeSurface(bare);
}

}  // namespace
