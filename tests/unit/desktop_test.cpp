// desktop_test.cpp -- the command line, the pause and the frame pace.
//
// The pause and the pace must leave the game itself as it is: a garden
// game played through the real loop on the fake clocks with the same keys
// and the same seed makes the same moves, spawns, bites, fires and bonuses
// at the same game times whether it ran unpaced a pass a millisecond, was
// paused for a minute on the way, or was shown at a pace of a frame every
// 16 or 40 ms.
#include "recorded.h"
#include "support.h"

#include "actors/actor.h"
#include "game/game.h"
#include "game/pace.h"
#include "game/pause.h"
#include "shell/clock.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/options.h"
#include "shell/record.h"
#include "shell/state.h"
#include "shell/stop.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// --- The command line

struct OptionsCase {
    std::vector<const char*> args;   // after the program's name
    OptionsVerdict verdict;
    LaunchOptions read;              // what a start reads (only for OptionsPlay)
    const char* says;                // on the info stream for OptionsAnswered, the error stream for OptionsRefused
};

// A network game as the command line asks for it.
LaunchOptions Hosting(int port, int window = 0)
{
    LaunchOptions o = DefaultLaunch;
    o.window = window;
    o.host = 1;
    o.port = port;
    return o;
}

LaunchOptions Joining(const char* host, int port)
{
    LaunchOptions o = DefaultLaunch;
    o.connect = host;
    o.port = port;
    return o;
}

const OptionsCase optionsCases[] = {
    {{}, OptionsPlay, {0, 1, 0}, ""},
    {{"--window"}, OptionsPlay, {1, 1, 0}, ""},
    {{"-w"}, OptionsPlay, {1, 1, 0}, ""},
    {{"--scale", "2"}, OptionsPlay, {0, 2, 0}, ""},
    {{"--scale=4"}, OptionsPlay, {0, 4, 0}, ""},
    {{"-s", "3"}, OptionsPlay, {0, 3, 0}, ""},
    {{"-s1"}, OptionsPlay, {0, 1, 0}, ""},
    {{"--sc", "2"}, OptionsPlay, {0, 2, 0}, ""},   // an abbreviation only one option has
    {{"--fps", "60"}, OptionsPlay, {0, 1, 60}, ""},
    {{"--fps=1"}, OptionsPlay, {0, 1, 1}, ""},
    {{"-f", "1000"}, OptionsPlay, {0, 1, 1000}, ""},
    {{"-ws2"}, OptionsPlay, {1, 2, 0}, ""},
    {{"--window", "--scale", "2", "--fps", "30"}, OptionsPlay, {1, 2, 30}, ""},
    {{"--scale", "2", "--scale", "3"}, OptionsPlay, {0, 3, 0}, ""},   // the later one holds
    {{"--help"}, OptionsAnswered, {}, "Usage: sammy [OPTION]..."},
    {{"-h"}, OptionsAnswered, {}, "--scale N"},
    {{"--version"}, OptionsAnswered, {}, "sammy "},
    {{"-V"}, OptionsAnswered, {}, "sammy "},
    {{"--window", "--help", "--scale", "9"}, OptionsAnswered, {}, "Usage:"},   // read in order, as Unix tools do
    {{"--scale", "0"}, OptionsRefused, {}, "sammy: --scale takes a whole number from 1 to 4, not '0'"},
    {{"--scale", "5"}, OptionsRefused, {}, "not '5'"},
    {{"--scale", "x"}, OptionsRefused, {}, "not 'x'"},
    {{"--scale=2x"}, OptionsRefused, {}, "not '2x'"},
    {{"--scale", "-1"}, OptionsRefused, {}, "not '-1'"},
    {{"--scale", ""}, OptionsRefused, {}, "not ''"},
    {{"--scale", " 2"}, OptionsRefused, {}, "not ' 2'"},
    {{"--scale", "99999999999999999999"}, OptionsRefused, {}, "not '99999999999999999999'"},
    {{"--fps", "0"}, OptionsRefused, {}, "sammy: --fps takes a whole number from 1 to 1000, not '0'"},
    {{"--fps", "-30"}, OptionsRefused, {}, "not '-30'"},
    {{"--fps", "1001"}, OptionsRefused, {}, "not '1001'"},
    {{"--fps", "60.5"}, OptionsRefused, {}, "not '60.5'"},
    {{"--scale"}, OptionsRefused, {}, "sammy: option '--scale' needs a number"},
    {{"-f"}, OptionsRefused, {}, "sammy: option '-f' needs a number"},
    {{"--window=yes"}, OptionsRefused, {}, "sammy: option '--window' takes no value"},
    {{"--fullscreen"}, OptionsRefused, {}, "sammy: unknown option '--fullscreen'"},
    {{"-x"}, OptionsRefused, {}, "sammy: unknown option '-x'"},
    {{"-wx"}, OptionsRefused, {}, "sammy: unknown option '-x'"},
    {{"m02"}, OptionsRefused, {}, "sammy: unexpected argument 'm02'"},
    {{"--window", "m02"}, OptionsRefused, {}, "unexpected argument 'm02'"},
    {{"--", "--window"}, OptionsRefused, {}, "unexpected argument '--window'"},
    {{"--lang", "en"}, OptionsPlay, {0, 1, 0, LangEnglish}, ""},
    {{"--lang=cs"}, OptionsPlay, {0, 1, 0, LangCzech}, ""},
    {{"--la", "en", "-w"}, OptionsPlay, {1, 1, 0, LangEnglish}, ""},
    {{"--lang", "en", "--lang", "cs"}, OptionsPlay, {0, 1, 0, LangCzech}, ""},   // the later one holds
    {{"--lang", "de"}, OptionsRefused, {}, "sammy: --lang takes cs or en, not 'de'"},
    {{"--lang", ""}, OptionsRefused, {}, "not ''"},
    {{"--lang="}, OptionsRefused, {}, "not ''"},
    {{"--lang", "EN"}, OptionsRefused, {}, "not 'EN'"},
    {{"--lang", "english"}, OptionsRefused, {}, "not 'english'"},
    {{"--lang", "en "}, OptionsRefused, {}, "not 'en '"},
    {{"--lang", "--window"}, OptionsRefused, {}, "not '--window'"},
    {{"--lang"}, OptionsRefused, {}, "sammy: option '--lang' needs a language (cs or en)"},
    {{"-l", "en"}, OptionsRefused, {}, "sammy: unknown option '-l'"},
    {{"--help"}, OptionsAnswered, {}, "--lang L"},
    {{"--host"}, OptionsPlay, Hosting(7112), ""},
    {{"--host", "7113"}, OptionsPlay, Hosting(7113), ""},
    {{"--host=7113"}, OptionsPlay, Hosting(7113), ""},
    {{"--host", "65535"}, OptionsPlay, Hosting(65535), ""},
    {{"--host", "-w"}, OptionsPlay, Hosting(7112, 1), ""},   // the next word is another option, not a port
    {{"--host", "7113", "--host", "7114"}, OptionsPlay, Hosting(7114), ""},   // the later one holds
    {{"--host", "0"}, OptionsRefused, {}, "sammy: --host takes a port from 1 to 65535, not '0'"},
    {{"--host", "65536"}, OptionsRefused, {}, "not '65536'"},
    {{"--host", "7113x"}, OptionsRefused, {}, "not '7113x'"},
    {{"--host=abc"}, OptionsRefused, {}, "not 'abc'"},
    {{"--host="}, OptionsRefused, {}, "not ''"},
    {{"--host", "abc"}, OptionsRefused, {}, "sammy: unexpected argument 'abc'"},   // no port: a word of its own
    {{"--connect", "10.0.0.1"}, OptionsPlay, Joining("10.0.0.1", 7112), ""},
    {{"--connect", "h:7200"}, OptionsPlay, Joining("h", 7200), ""},
    {{"--connect=h:1"}, OptionsPlay, Joining("h", 1), ""},
    {{"--connect", "h:7200", "--connect", "g"}, OptionsPlay, Joining("g", 7112), ""},   // the later one, whole
    {{"--connect", "h:0"}, OptionsRefused, {},
     "sammy: --connect takes HOST or HOST:PORT (a port from 1 to 65535), not 'h:0'"},
    {{"--connect", "h:99999"}, OptionsRefused, {}, "not 'h:99999'"},
    {{"--connect", ":7200"}, OptionsRefused, {}, "not ':7200'"},
    {{"--connect", ""}, OptionsRefused, {}, "not ''"},
    {{"--connect", "h:"}, OptionsRefused, {}, "not 'h:'"},
    {{"--connect", "h:72x"}, OptionsRefused, {}, "not 'h:72x'"},
    {{"--connect"}, OptionsRefused, {}, "sammy: option '--connect' needs a host (HOST or HOST:PORT)"},
    {{"--host", "--connect", "h"}, OptionsRefused, {}, "sammy: --host and --connect cannot be used together"},
    {{"--connect", "h", "--host", "7113"}, OptionsRefused, {}, "--host and --connect cannot be used together"},
    {{"--host", "--replay", "duel.rec"}, OptionsRefused, {}, "--host and --connect cannot be used with --replay"},
    {{"--replay", "duel.rec", "--connect", "h"}, OptionsRefused, {}, "--host and --connect cannot be used with --replay"},
    {{"--help"}, OptionsAnswered, {}, "--host [PORT]"},
    {{"--help"}, OptionsAnswered, {}, "--connect HOST[:PORT]"},
};

// What a memory stream holds so far.
std::string Held(FILE* f, char*& buffer)
{
    fflush(f);
    return buffer ? buffer : "";
}

TEST(CommandLine, EachFormIsReadOrRefused)
{
    for (const OptionsCase& c : optionsCases) {
        std::vector<char*> argv;
        char name[] = "/usr/lib/games/sammy/sammy";
        argv.push_back(name);
        std::vector<std::string> words(c.args.begin(), c.args.end());
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::string shown;
        for (const char* a : c.args) shown += std::string(" '") + a + "'";

        char* infoText = nullptr;
        char* errorText = nullptr;
        size_t infoSize = 0, errorSize = 0;
        FILE* info = open_memstream(&infoText, &infoSize);
        FILE* errors = open_memstream(&errorText, &errorSize);
        LaunchOptions read = {7, 7, 7, 7};
        const OptionsVerdict v = ReadOptions(int(argv.size()) - 1, argv.data(), read, info, errors);
        const std::string out = Held(info, infoText), err = Held(errors, errorText);
        fclose(info);
        fclose(errors);
        free(infoText);
        free(errorText);

        EXPECT_EQ(v, c.verdict) << shown;
        if (c.verdict == OptionsPlay) {
            EXPECT_EQ(read.window, c.read.window) << shown;
            EXPECT_EQ(read.scale, c.read.scale) << shown;
            EXPECT_EQ(read.fps, c.read.fps) << shown;
            EXPECT_EQ(read.lang, c.read.lang) << shown;
            EXPECT_EQ(read.host, c.read.host) << shown;
            EXPECT_EQ(read.port, c.read.port) << shown;
            EXPECT_EQ(std::string(read.connect ? read.connect : "(none)"), c.read.connect ? c.read.connect : "(none)")
                << shown;
            EXPECT_EQ(out + err, "") << shown << ": a start prints nothing";
        } else {
            // Nothing read is handed on when the game does not start.
            EXPECT_EQ(read.window, 7) << shown;
            const std::string& said = c.verdict == OptionsAnswered ? out : err;
            const std::string& quiet = c.verdict == OptionsAnswered ? err : out;
            EXPECT_NE(said.find(c.says), std::string::npos) << shown << " said: " << said;
            EXPECT_EQ(quiet, "") << shown;
            if (c.verdict == OptionsRefused) {
                EXPECT_NE(err.find("Try 'sammy --help' for more information."), std::string::npos) << shown;
            }
        }
    }
}

// --- The same game, paused or paced

constexpr Uint32 RunMs = 20000;          // game time played
constexpr Uint32 FireMs = 10000;         // the red effect's shipped time: the trail goes off
constexpr Uint32 PausedMs = 60000;       // a minute of pause

// The state a game frame leaves, as text: every actor in use, the bombs
// and fires, the bonuses, the scene objects' frames and the countdown.
std::string StateNow()
{
    std::string s;
    char line[256];
    for (const Actor& a : actors) {
        if (!a.inUse) continue;
        // A start time counts only while it times something: a slot keeps
        // the last one from actor to actor.
        snprintf(line, sizeof line, "a%d k%d %d,%d+%d,%d f%d d%d h%d g%d p%d b%d t%d dy%d hu%d bl%d s%u ps%u hs%u|", a.slot,
                 a.kind, a.column, a.row, a.offsetX, a.offsetY, a.frame, a.direction, a.health, a.ghost, a.paralysed,
                 a.bombTrail, a.deadlyTouch, a.dying, a.hurt, a.blinkHidden, a.moving ? a.stepTime : 0,
                 a.paralysed ? a.paralysedStart : 0, a.hurt ? a.hurtStart : 0);
        s += line;
    }
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r)
            if (Pole[c][r].bombMarker || Pole[c][r].exploding) {
                snprintf(line, sizeof line, "x%d,%d %d%d %u|", c, r, Pole[c][r].bombMarker, Pole[c][r].exploding,
                         Pole[c][r].exploding ? Pole[c][r].explosionStart : 0);
                s += line;
            }
    for (const Bonus& b : bonuses)
        if (b.active) {
            snprintf(line, sizeof line, "b%d %d,%d f%d|", b.bonusKind, b.x, b.y, b.frame);
            s += line;
        }
    for (int i = 0; i < sceneObjectCount; ++i) {
        snprintf(line, sizeof line, "o%d|", sceneObjects[i].frame);
        s += line;
    }
    snprintf(line, sizeof line, "r%d", int(levelStartTicks));
    return s + line;
}

struct Played {
    std::map<Uint32, std::string> states;          // game time -> the state its last frame left
    std::vector<std::pair<Uint32, int>> sounds;    // every sound asked for, with its game time
    bool pauseShown = false;                       // the paused passes showed the dimmed frame with the word
};

// How a run is shown: passes `stepMs` of wall time apart, at the pace
// `fps` (0: unpaced), paused at the given game times for a minute each.
struct Showing {
    Uint32 stepMs;
    int fps;
    std::vector<Uint32> pauses;   // game time after the start at which P goes down
};

class SameGame : public RecordedGameTest {
protected:
    // A garden game started at `now`, Sammy holding the right arrow from
    // the start with the red effect on: he lays a trail along his row and
    // stops at the hedge, the cats come in every 6 s, the drop cycle brings
    // bonuses, the trail goes off after 10 s and the cats bite him once his
    // first life's ghost time is over.
    Played Run(const Showing& how)
    {
        launchOptions = DefaultLaunch;
        launchOptions.fps = how.fps;
        Play(0, "m01");
        const Uint32 start = now;
        actors[0].bombTrail = 1;
        actors[0].bombTrailBarFrame = 1;
        actors[0].bombTrailStart = start;
        lastSpawn = start;
        ReleaseAllKeys();
        PressKey(SDLK_RIGHT);

        Played p;
        // The recorder's table is emptied after every pass, its sounds kept.
        const auto keepSounds = [&p] {
            for (int i = 0; i < recordCount; ++i)
                if (recordTable[i].kind == RecordSound) p.sounds.push_back({recordTable[i].ticks, recordTable[i].sound});
            RecordClear();
        };
        size_t nextPause = 0;
        Uint32 wall = now;   // the raw clocks
        for (;;) {
            const Uint32 game = GetTicks() - start;
            if (game >= RunMs) break;
            if (nextPause < how.pauses.size() && game >= how.pauses[nextPause]) {
                nextPause += 1;
                PressKey(SDLK_p);
                LoopPass();
                keepSounds();
                EXPECT_EQ(gamePaused, 1);
                // A minute in passes of a second: the clocks stand still.
                for (Uint32 waited = 0; waited < PausedMs; waited += 1000) {
                    wall += 1000;
                    At(wall);
                    LoopPass();
                    keepSounds();
                    EXPECT_EQ(GetTicks() - start, game) << "the clock ran in the pause";
                }
                p.pauseShown = PauseShown();
                wall += how.stepMs;
                At(wall);
                PressKey(SDLK_p);
                LoopPass();                      // P again: shown, no frame
                keepSounds();
                EXPECT_EQ(gamePaused, 0);
                wall += how.stepMs;
                At(wall);
                continue;
            }
            LoopPass();
            keepSounds();
            if (!menuActive && !gameOver) p.states[GetTicks()] = StateNow();
            wall += how.stepMs;
            At(wall);
        }
        return p;
    }

    // Passes of the loop 16 ms apart, then one with P down.
    void PassesThenP(int passes)
    {
        for (int i = 0; i < passes; ++i) {
            now += 16;
            Tick();
            LoopPass();
        }
        PressKey(SDLK_p);
        LoopPass();
    }

    // The screen shows the word on a darker band over a dimmed frame.
    static bool PauseShown()
    {
        // Somewhere in the band a white pixel of the word.
        bool word = false;
        for (int x = 300; x < 500 && !word; ++x)
            for (int y = PauseWordY; y < PauseWordY + font.height && !word; ++y) {
                const Rgb8 c = PixelRgb(screen, x, y);
                word = c.r > 200 && c.g > 200 && c.b > 200;
            }
        return word;
    }
};

// The compared runs start where the reference starts and at the same seed.
TEST_F(SameGame, PausedOrPacedItIsTheGameThatNeverPaused)
{
    const Uint32 begin = now;
    const Played reference = Run({1, 0, {}});
    ASSERT_FALSE(HasFailure());

    // The reference is the game the others must be: check it holds what
    // they are compared on.
    int cries = 0, bites = 0, blasts = 0;
    for (auto [t, s] : reference.sounds) {
        cries += s == SfxCatSpawn;
        bites += s == SfxSammyHit;
        blasts += s == SfxExplosion;
    }
    EXPECT_GE(cries, 3) << "cats coming in";
    EXPECT_GE(bites, 1) << "a cat biting Sammy";
    EXPECT_GE(blasts, 1) << "the trail going off";
    ASSERT_GT(reference.states.size(), size_t(RunMs - 10));

    const Showing showings[] = {
        {1, 0, {FireMs + 80}},                 // unpaced, paused while the trail burns
        {1, 0, {3001, 12345}},                 // twice
        {16, 60, {}},                          // a frame every 16 ms
        {40, 25, {FireMs + 80}},               // every 40 ms, paused
        {16, 60, {7000}},                      // paused in the ghost's last second
    };
    for (const Showing& how : showings) {
        const std::string name = "passes " + std::to_string(how.stepMs) + " ms apart at pace " + std::to_string(how.fps) +
                                 ", " + std::to_string(how.pauses.size()) + " pauses";
        StartFresh(begin);
        RecordStart();
        now = begin;
        const Played p = Run(how);
        EXPECT_EQ(p.sounds, reference.sounds) << name;
        if (!how.pauses.empty()) {
            EXPECT_TRUE(p.pauseShown) << name;
        }
        int compared = 0;
        for (const auto& [t, state] : p.states) {
            const auto r = reference.states.find(t);
            ASSERT_NE(r, reference.states.end()) << name << ": a frame at " << t << " the reference never ran";
            ASSERT_EQ(state, r->second) << name << ": the game differs at " << t;
            compared += 1;
        }
        EXPECT_GT(compared, int(RunMs / how.stepMs) - 10) << name;
    }
}

// While paused the screen holds the frame the game paused on, every pixel
// at half brightness (a quarter in the band behind the word); keys but P
// and Esc do nothing; P shows the frame whole again; Esc leaves for the
// menu with the clocks running.
TEST_F(SameGame, PauseDimsTheFrameAndOnlyPAndEscAct)
{
    Play(0, "m01");
    PassesThenP(30);
    ASSERT_EQ(gamePaused, 1);
    EXPECT_TRUE(ClocksStopped());
    const Actor sammy = actors[0];
    // Keys of the game held while paused.
    // (F1 flips the overlay on every pass it is held: an odd count of
    // passes would leave it on.)
    for (int key : {SDLK_LEFT, SDLK_F1, SDLK_RETURN}) PressKey(key);
    for (int i = 0; i < 49; ++i) {
        now += 16;
        Tick();
        LoopPass();
    }
    EXPECT_EQ(actors[0].column, sammy.column);
    EXPECT_EQ(actors[0].offsetX, sammy.offsetX);
    EXPECT_EQ(overlayOn, 0);
    EXPECT_EQ(gamePaused, 1);
    EXPECT_EQ(menuActive, 0);
    SDL_Surface* paused = MakeTestScreen();
    SDL_BlitSurface(screen, nullptr, paused, nullptr);
    ReleaseAllKeys();

    PressKey(SDLK_p);
    LoopPass();
    EXPECT_EQ(gamePaused, 0);
    EXPECT_FALSE(ClocksStopped());
    SDL_Surface* whole = MakeTestScreen();
    SDL_BlitSurface(screen, nullptr, whole, nullptr);
    const SDL_PixelFormat* f = screen->format;
    const Uint32 low = (f->Rmask & (~f->Rmask + 1)) | (f->Gmask & (~f->Gmask + 1)) | (f->Bmask & (~f->Bmask + 1));
    // Only the word's own box may differ from the dimmed frame.
    const int wordW = StringWidth(languages[LangCzech].pauseWord), wordX = (ScreenWidth - wordW) / 2;
    int wrong = 0, lit = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const bool band = y >= PauseBandRect.y && y < PauseBandRect.y + PauseBandRect.h;
            const bool word = y >= PauseWordY && y < PauseWordY + FontHeight && x >= wordX &&
                              x < wordX + wordW;
            Uint32 want = (GetPixel(whole, x, y) & ~low) >> 1;
            if (band) want = (want & ~low) >> 1;
            const Uint32 got = GetPixel(paused, x, y);
            if (word && got != want) {
                lit += 1;
                continue;
            }
            wrong += got != want;
        }
    EXPECT_EQ(wrong, 0) << "pixels not dimmed from the frame the game paused on";
    EXPECT_GT(lit, 100) << "the word over the band";
    EXPECT_FALSE(SameScreens(paused, whole));
    SDL_FreeSurface(paused);
    SDL_FreeSurface(whole);

    // Paused again, Esc: the menu, as Esc in a game leads to it.
    PassesThenP(1);
    ASSERT_EQ(gamePaused, 1);
    PressKey(SDLK_ESCAPE);
    LoopPass();
    EXPECT_EQ(gamePaused, 0);
    EXPECT_FALSE(ClocksStopped());
    EXPECT_EQ(menuActive, 1);
    EXPECT_TRUE(KeyDown(SDLK_ESCAPE)) << "Esc is left for the menu, as from a game";
}

}  // namespace

namespace {

// Tests that open the display their own way and give the suite the one
// its start-up set (no option) when they end.
class OwnDisplay : public InProcessGameTest {
protected:
    // The display as the game opens it with these options.
    void Open(const LaunchOptions& options)
    {
        launchOptions = options;
        // Whatever desktop an earlier test's display left read: none known,
        // as the suite's own start-up had it.
        ForgetDesktop();
        ASSERT_NE(OpenDisplay(options), nullptr);
        MapColours(screen);   // as start-up does
    }
    void TearDown() override { Open(DefaultLaunch); }
};

// --- What the window system says to a game

class WindowEvents : public OwnDisplay {};

// Losing the input focus pauses a game shown in a window, and nothing
// else; the window's close request ends the game as "Konec" does, and full
// screen it is let go.
TEST_F(WindowEvents, FocusLostPausesAWindowedGameAndCloseEndsIt)
{
    SDL_Event lost{}, mouseOnly{}, gained{}, quit{};
    lost.type = mouseOnly.type = gained.type = SDL_ACTIVEEVENT;
    lost.active = {SDL_ACTIVEEVENT, 0, SDL_APPINPUTFOCUS};
    mouseOnly.active = {SDL_ACTIVEEVENT, 0, SDL_APPMOUSEFOCUS};
    gained.active = {SDL_ACTIVEEVENT, 1, SDL_APPINPUTFOCUS};
    quit.type = SDL_QUIT;
    enum Where { InGame, InMenu };
    const struct {
        const char* name;
        int window;
        Where where;
        const SDL_Event* event;
        bool paused;
    } cases[] = {
        {"window, game, focus lost", 1, InGame, &lost, true},
        {"window, game, only the mouse left", 1, InGame, &mouseOnly, false},
        {"window, game, focus gained", 1, InGame, &gained, false},
        {"window, menu, focus lost", 1, InMenu, &lost, false},
        {"full screen, game, focus lost", 0, InGame, &lost, false},
        {"full screen, game, close request", 0, InGame, &quit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({c.window, 1, 0});
        ASSERT_EQ(ShownInWindow(), c.window == 1);
        Play(0, "m01");
        ReleaseAllKeys();
        if (c.where == InMenu) menuActive = 1;
        LoopEvent(*c.event);
        now += 16;
        Tick();
        LoopPass();
        EXPECT_EQ(gamePaused, c.paused ? 1 : 0);
        EXPECT_EQ(ClocksStopped(), c.paused);
        EXPECT_EQ(menuActive, c.where == InMenu ? 1 : 0);
        if (c.where == InMenu) {
            // The focus lost in the menu does not pause the game started next.
            menuActive = 0;
            LoopPass();
            EXPECT_EQ(gamePaused, 0);
        }
        if (c.paused) {
            // It stays paused until P, whatever focus comes back.
            LoopEvent(gained);
            for (int i = 0; i < 3; ++i) LoopPass();
            EXPECT_EQ(gamePaused, 1);
            PressKey(SDLK_p);
            LoopPass();
            EXPECT_EQ(gamePaused, 0);
        }
        ResetPause();
        ResetLoopEvents();
    }

    Open({1, 1, 0});
    Play(0, "m01");
    EXPECT_EXIT(LoopEvent(quit), ::testing::ExitedWithCode(ExitQuit & 0xFF), "");
}

// Full screen with any option the desktop keeps its mode and the picture
// lies sharp and centred on it at the largest whole scale that fits; a
// window is the picture at the asked scale.
TEST(Placement, FullScreenKeepsTheDesktopAndCentresTheLargestWholeScale)
{
    const struct {
        bool full;
        int asked, desktopW, desktopH;
        Placement want;
    } cases[] = {
        {false, 1, 1920, 1080, {800, 600, 1, 0, 0}},
        {false, 3, 1920, 1080, {2400, 1800, 3, 0, 0}},       // a window may be larger than the desktop
        {true, 1, 800, 600, {800, 600, 1, 0, 0}},
        {true, 1, 1024, 768, {1024, 768, 1, 112, 84}},
        {true, 2, 1024, 768, {1024, 768, 1, 112, 84}},       // scale 2 would not fit
        {true, 1, 1920, 1080, {1920, 1080, 1, 560, 240}},    // 1080 is not two pictures high
        {true, 1, 1920, 1280, {1920, 1280, 2, 160, 40}},
        {true, 4, 3840, 2160, {3840, 2160, 3, 720, 180}},
        {true, 1, 7680, 4320, {7680, 4320, 7, 1040, 60}},
        {true, 2, 640, 480, {1600, 1200, 2, 0, 0}},          // smaller than the picture: the picture's mode
        {true, 2, 0, 0, {1600, 1200, 2, 0, 0}},              // not known
    };
    for (const auto& c : cases) {
        const Placement p = PlaceOnDisplay(c.full, c.asked, c.desktopW, c.desktopH);
        const std::string name = std::string(c.full ? "full screen " : "window ") + std::to_string(c.desktopW) + "x" +
                                 std::to_string(c.desktopH) + " scale " + std::to_string(c.asked);
        EXPECT_EQ(p.w, c.want.w) << name;
        EXPECT_EQ(p.h, c.want.h) << name;
        EXPECT_EQ(p.scale, c.want.scale) << name;
        EXPECT_EQ(p.x, c.want.x) << name;
        EXPECT_EQ(p.y, c.want.y) << name;
    }
}

// Ctrl+C, a logout's SIGTERM and a closed terminal's SIGHUP end the game
// after the frame under way, as "Konec" does, in a window and full screen,
// in the menu and in a game; nothing ends before the frame is shown.
class StopSignals : public OwnDisplay {};

TEST_F(StopSignals, EndTheGameAfterTheFrameAsKonecDoes)
{
    const struct {
        const char* name;
        int signal;
        int window;
        bool inGame;
    } cases[] = {
        {"SIGINT, full screen, menu", SIGINT, 0, false},
        {"SIGTERM, full screen, game", SIGTERM, 0, true},
        {"SIGHUP, window, game", SIGHUP, 1, true},
        {"SIGTERM, window, menu", SIGTERM, 1, false},
    };
    CatchStopSignals();   // as start-up does once the display runs
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({c.window, 1, 0});
        if (c.inGame) Play(0, "m01");
        ResetStopRequest();
        LoopPass();   // nothing asked: the game goes on
        EXPECT_EXIT(
            {
                raise(c.signal);
                // The signal only asks: the frame under way is still drawn.
                if (!StopRequested()) exit(1);
                LoopPass();
                exit(3);
            },
            ::testing::ExitedWithCode(ExitQuit & 0xFF), "");
    }
}

// --- Showing the picture larger

// A pattern of every kind of pixel value over the game's picture.
void DrawPattern(SDL_Surface* s)
{
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = Uint16(x * 37 + y * 1009 + (x * y) % 251);
    }
    SDL_UnlockSurface(s);
}

class Display : public OwnDisplay {};

// Each pixel of the game's picture becomes a scale x scale block of the
// display in the colour SDL itself gives that pixel on the display; a part
// shown (as the film player does) changes only its own blocks.
TEST_F(Display, EveryPixelBecomesABlockOfItsOwnColour)
{
    for (int scale = 1; scale <= MaxScale; ++scale) {
        ASSERT_NE(OpenDisplay({1, scale, 0}), nullptr) << scale;
        ASSERT_FALSE(ScreenIsDisplay());
        SDL_Surface* shown = SDL_GetVideoSurface();
        ASSERT_EQ(shown->w, ScreenWidth * scale);
        ASSERT_EQ(shown->h, ScreenHeight * scale);
        EXPECT_EQ(screen->w, ScreenWidth);
        EXPECT_EQ(screen->format->BitsPerPixel, ScreenBits);
        DrawPattern(screen);
        ShowScreen();
        // What SDL's blit makes of the game's picture in the display's format.
        const SDL_PixelFormat* f = shown->format;
        SDL_Surface* want = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, f->BitsPerPixel, f->Rmask,
                                                 f->Gmask, f->Bmask, 0);
        SDL_BlitSurface(screen, nullptr, want, nullptr);
        int wrong = 0;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) wrong += GetPixel(shown, x, y) != GetPixel(want, x / scale, y / scale);
        EXPECT_EQ(wrong, 0) << "at scale " << scale;

        // A part: only its blocks take the new pixels.
        SDL_FillRect(screen, nullptr, 0);
        ShowScreenPart(screen, 10, 20, 30, 40);
        wrong = 0;
        for (int y = 0; y < shown->h; y += 3)
            for (int x = 0; x < shown->w; x += 3) {
                const int sx = x / scale, sy = y / scale;
                const bool inside = sx >= 10 && sx < 40 && sy >= 20 && sy < 60;
                // Black inside, by its colour: a runtime may set the unused byte.
                Uint8 r, g, b;
                SDL_GetRGB(GetPixel(shown, x, y), f, &r, &g, &b);
                wrong += inside ? (r | g | b) != 0 : GetPixel(shown, x, y) != GetPixel(want, sx, sy);
            }
        EXPECT_EQ(wrong, 0) << "a part at scale " << scale;
        SDL_FreeSurface(want);
    }
}

// Alt+Enter: a window and the full screen in turn, the picture kept.
TEST_F(Display, SwitchingKeepsThePicture)
{
    // Started with no option (full screen, the picture the display's own),
    // and in a window at scales 1 and 2.
    for (LaunchOptions launch : {DefaultLaunch, LaunchOptions{1, 1, 0}, LaunchOptions{1, 2, 0}}) {
        const int scale = launch.scale;
        Open(launch);
        EXPECT_EQ(ShownInWindow(), launch.window == 1);
        DrawPattern(screen);
        SDL_Surface* before = MakeTestScreen();
        SDL_BlitSurface(screen, nullptr, before, nullptr);
        for (int turn = 0; turn < 2; ++turn) {
            ASSERT_TRUE(SwitchFullScreen());
            EXPECT_EQ(ShownInWindow(), (turn == 1) == (launch.window == 1)) << "scale " << scale << ", turn " << turn;
            EXPECT_EQ(screen->w, ScreenWidth);
            EXPECT_EQ(SDL_GetVideoSurface()->w, ScreenWidth * scale);
            EXPECT_TRUE(SameScreens(screen, before)) << "scale " << scale << ", turn " << turn;
            EXPECT_EQ(colourSurface, screen);
        }
        SDL_FreeSurface(before);
    }
}

}  // namespace
