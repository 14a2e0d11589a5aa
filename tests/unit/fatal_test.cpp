// fatal_test.cpp -- every way the game ends itself, one row per cause: the
// exit code, what causes it, the message and the stream it goes to, and
// the pause before the end.
#include "level/start.h"
#include "support.h"

#include "audio/sound.h"
#include "cutscene/film.h"
#include "cutscene/subtitles.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/exits.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

enum Stream {
    Silent,    // nothing on either stream
    Stdout,
    Stderr,
    Log,       // the message is a line of "zapis.txt"
};

struct FatalCase {
    int code;                        // the code the game passes to exit()
    const char* cause;
    std::function<void(ScratchFolder&)> prepare;   // in the test, before the fatal call
    std::function<void()> provoke;   // in the dying process
    const char* message;             // a regular expression (a plain text for the log)
    Stream stream;
    Uint32 pauseMs;                  // Delay() asked before the end
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.code << " " << c.cause; }

void NoPrepare(ScratchFolder&) {}

const FatalCase fatalCases[] = {
    {ExitCannotStart, "video cannot start", NoPrepare,
     [] {
         SDL_QuitSubSystem(SDL_INIT_VIDEO);
         setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
         InitVideo();
     },
     "^Problem: .+\n$", Stderr, 10000},
    // SDL 1.2 starts its audio part even without a device, so this failure
    // is met through its handler.
    {ExitCannotStart, "audio cannot start", NoPrepare,
     [] {
         SDL_SetError("no audio here");
         AudioFailed("Problem");
     },
     "^Problem: no audio here\n$", Stderr, 0},
    {ExitCannotStart, "the mixer cannot open", NoPrepare,
     [] {
         // The disk driver starts, but cannot open its file.
         SDL_QuitSubSystem(SDL_INIT_AUDIO);
         setenv("SDL_AUDIODRIVER", "disk", 1);
         setenv("SDL_DISKAUDIOFILE", "/no-such-folder/audio.raw", 1);
         noSound = 0;
         init_audio();
     },
     "^Mix_OpenAudio: .+\n$", Stderr, 0},
    {ExitCannotStart, "the font picture is missing", NoPrepare, [] { PrepareFont(nullptr); },
     "^The font has not been loaded!\n$", Stdout, 0},
    {ExitNotPlayable, "a WAV file cannot be loaded",
     [](ScratchFolder& f) { f.TakeAway("sfx/explo.wav"); },
     [] {
         noSound = 0;
         OpenLog();
         init_audio();
     },
     "Zvuk sfx\\explo.wav nebyl nahran.\n\n", Log, 2000},
    {ExitGridMissing, "the grid file cannot be opened", NoPrepare,
     [] {
         OpenLog();
         SetMapName("m09");
         LoadLevel(mapName);
     },
     "^otevira soubor:Data\\\\m09.txt\nnelze otevrit textak Data\\\\m09.txt\n"
     "Soubor Data\\\\m09.txt se nepodarilo otevrit.\n$",
     Stdout, 5000},
    {ExitObjectsMissing, "the scene-object file cannot be opened",
     [](ScratchFolder& f) { f.Write("data/m09.txt", "0000\n"); },
     [] {
         OpenLog();
         SetMapName("m09");
         LoadLevel(mapName);
     },
     "^otevira soubor:Data\\\\m09.txt\nSoubor Data\\\\m09_o.txt se nepodarilo otevrit.\n$", Stdout, 5000},
    {ExitOptionsMissing, "\"data\\opt.txt\" cannot be opened",
     [](ScratchFolder& f) { f.TakeAway("data/opt.txt"); }, [] { LoadOpt(); }, "^$", Silent, 0},
    {ExitBonusOdds, "the lottery counts do not add up to 15", NoPrepare, [] { set_bonus_probability(5, 5, 6); },
     "^set_bonus_probability\n$", Stdout, 0},
    {ExitBonusOdds, "a negative count that still adds up to 15", NoPrepare, [] { set_bonus_probability(20, -5, 0); },
     "^set_bonus_probability\n$", Stdout, 0},
    {ExitSubtitlesMissing, "a subtitle file cannot be opened", [](ScratchFolder& f) { f.TakeAway("Gfx/intro.srt"); },
     [] { LoadSubtitles("Gfx\\intro.srt"); }, "^Soubor Gfx\\\\intro.srt se nepodarilo otevrit.\n$", Stdout, 5000},
    {ExitPictureMissing, "a picture cannot be loaded", [](ScratchFolder& f) { f.TakeAway("Gfx/cursor.bmp"); },
     [] { LoadPicture(PicCursor); }, "^Obrazek \"Gfx\\\\cursor.bmp\" nebyl nalezen\n$", Stderr, 5000},
    {ExitQuit, "the player chooses the quit item",
     [](ScratchFolder&) {
         SDL_InitSubSystem(SDL_INIT_VIDEO);
         screen = SDL_SetVideoMode(800, 600, 16, SDL_SWSURFACE);
         ResetRun();
         LoadMenuPictures();
     },
     [] {
         GameScreen = ScreenMainQuit;
         ReadInput(false);
         PressKey(SDLK_RETURN);
         UpdateMenu();
     },
     "^$", Silent, 0},
    {ExitChannels, "the mixer does not grant 50 channels", NoPrepare,
     [] {
         OpenLog();
         CheckChannels(49);
     },
     "problem s Alkoaci\n", Log, 0},
    {ExitFilmBroken, "a film cannot be opened", [](ScratchFolder& f) { f.TakeAway("Gfx/intro.mpg"); },
     [] {
         SDL_InitSubSystem(SDL_INIT_VIDEO);
         screen = SDL_SetVideoMode(800, 600, 16, SDL_SWSURFACE);
         PlayFilm(screen, "gfx\\intro.mpg", "Gfx\\intro.srt", 0, 0, 800, 600, 0);
     },
     "^gfx\\\\intro.mpg: .+\n$", Stderr, 0},
};

class FatalPathTest : public ::testing::TestWithParam<FatalCase> {
protected:
};

// Points the streams so that the death test's pattern (which reads the
// standard error stream) sees exactly the row's stream. For a log row it
// sees only the pause, reported as the program ends.
void AimStreams(Stream stream)
{
    int capture = dup(2);
    int nothing = open("/dev/null", O_WRONLY);
    if (stream == Stdout || stream == Silent) dup2(capture, 1);
    if (stream == Stderr || stream == Log) dup2(nothing, 1);
    if (stream == Stdout) dup2(nothing, 2);
    if (stream == Log) atexit([] { fprintf(stderr, "paused %u ms\n", FakeDelayTotal()); });
}

TEST_P(FatalPathTest, EndsWithItsCodeAndMessage)
{
    const FatalCase& c = GetParam();
    ScratchFolder folder;
    c.prepare(folder);
    std::string pattern = c.stream == Log ? "^paused " + std::to_string(c.pauseMs) + " ms\n$" : c.message;
    EXPECT_EXIT(
        {
            AimStreams(c.stream);
            c.provoke();
        },
        ::testing::ExitedWithCode(c.code & 0xFF), pattern);
    if (c.stream == Log) {
        EXPECT_NE(folder.Read("zapis.txt").find(c.message), std::string::npos) << folder.Read("zapis.txt");
    } else if (c.pauseMs) {
        // The pause, seen apart from the message.
        EXPECT_EXIT(
            {
                int nothing = open("/dev/null", O_WRONLY);
                dup2(nothing, 1);
                atexit([] { fprintf(stderr, "\npaused %u ms\n", FakeDelayTotal()); });
                c.provoke();
            },
            ::testing::ExitedWithCode(c.code & 0xFF), "\npaused " + std::to_string(c.pauseMs) + " ms\n$");
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, FatalPathTest, ::testing::ValuesIn(fatalCases),
                         [](const ::testing::TestParamInfo<FatalCase>& info) {
                             std::string n = std::to_string(info.param.code) + "_";
                             for (const char* p = info.param.cause; *p; ++p)
                                 n += isalnum((unsigned char)*p) ? *p : '_';
                             return n;
                         });

}  // namespace
