// film_test.cpp -- the cut-scene player on the dummy drivers with the real
// films: what it says about the stream, the picture drawn into the film
// area, Space, Esc, Q, the window's close request, the console interrupt
// and the mouse, a film with sound only, and the mixer around a film.
//
// smpeg plays a film in real time on threads of its own, so these tests
// watch the screen from a thread of their own and press keys when they see
// what they wait for; no test waits for a fixed time to pass.
#include "support.h"

#include "audio/sound.h"
#include "cutscene/film.h"
#include "cutscene/subtitles.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/state.h"
#include "shell/stop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class FilmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        screen = SDL_SetVideoMode(800, 600, 16, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr);
        MapColours(screen);
        fontSheet = LoadPicture(PicFont);
        PrepareFont(fontSheet);
        SDL_FillRect(screen, nullptr, 0);
        ScratchFolder().Write("data/test.srt", "1\n00:00:00,100 --> 00:00:30,000\nAhoj\n");
        CloseMixerFully();
        // Drop whatever an earlier test left in the queue.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override
    {
        if (watcher.joinable()) watcher.join();
        SDL_FreeSurface(fontSheet);
    }

    // Plays a film to its end, or to what the watcher does; what it printed.
    std::string Play(const char* film, int audio = 0)
    {
        testing::internal::CaptureStdout();
        result = PlayFilm(screen, film, "data\\test.srt", 0, 0, 800, 600, audio);
        return testing::internal::GetCapturedStdout();
    }

    // A copy of the screen's pixels in a band of rows, taken under the
    // film's lock so that no half-drawn frame is read.
    std::vector<Uint16> Band(int top, int bottom)
    {
        if (filmScreenLock) SDL_mutexP(filmScreenLock);
        std::vector<Uint16> out;
        for (int y = top; y < bottom; ++y) {
            const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
            out.insert(out.end(), row, row + screen->w);
        }
        if (filmScreenLock) SDL_mutexV(filmScreenLock);
        return out;
    }
    static int Lit(const std::vector<Uint16>& band)
    {
        int n = 0;
        for (Uint16 p : band) n += p != 0;
        return n;
    }

    // Asks until the condition holds, `tries` times 20 ms apart; false if
    // it never did.
    static bool WaitFor(const std::function<bool()>& condition, int tries = 1000)
    {
        for (int i = 0; i < tries; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // The film's picture has reached the film area: most of it drawn, in
    // many colours (smpeg's first frame is a flat grey).
    bool Pictured()
    {
        if (!filmScreenLock) return false;
        const std::vector<Uint16> band = Band(0, 400);
        if (Lit(band) <= 800 * 400 / 4) return false;
        std::vector<bool> seen(65536);
        int colours = 0;
        for (Uint16 p : band)
            if (!seen[p]) {
                seen[p] = true;
                colours += 1;
            }
        return colours >= 64;
    }

    SDL_Surface* fontSheet = nullptr;
    std::thread watcher;
    int result = -1;
};

TEST_F(FilmTest, DescribesTheStreamAndEscEndsItAtOnce)
{
    PushKey(SDLK_ESCAPE);
    PressKey(SDLK_ESCAPE);   // as the press left it
    const std::string out = Play("gfx\\intro.mpg");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(testing::internal::RE::PartialMatch(
        out, testing::internal::RE("^gfx\\\\intro.mpg: MPEG system stream \\(audio/video\\)\n"
                                   "\tVideo 512x256 resolution\n\tAudio .+\n\tSize: [1-9][0-9]+\n"
                                   "\tTotal time: [0-9.]+\n")))
        << out;
    // The stripe is down, the film area not yet drawn.
    EXPECT_FALSE(KeyDown(SDLK_ESCAPE)) << "the Esc that ended the film would take the game back to the menu";
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "gfx\\intro.mpg");
    EXPECT_EQ(filmScreenLock, nullptr);
}

TEST_F(FilmTest, QEndsIt)
{
    PushKey(SDLK_q);
    Play("gfx\\outro.mpg");
    EXPECT_EQ(filmDone, 1);
}

TEST_F(FilmTest, DrawsTheFilmOverTheStripeAndSpacePausesAndResumes)
{
    std::atomic<bool> pictured{false}, stood{false}, resumed{false}, subtitled{false};
    watcher = std::thread([&] {
        pictured = WaitFor([&] { return Pictured(); });
        // The subtitle, due at 0.1 s, on the stripe under the film.
        subtitled = WaitFor([&] { return Lit(Band(500, 530)) > 50; });
        PushKey(SDLK_SPACE);
        // Paused, the picture stands: the same for half a second once
        // the frame in hand is done.
        stood = WaitFor([&] {
            auto a = Band(0, 400);
            std::this_thread::sleep_for(500ms);
            return a == Band(0, 400);
        }, 4);
        PushKey(SDLK_SPACE);
        resumed = WaitFor([&] {
            auto a = Band(0, 400);
            std::this_thread::sleep_for(100ms);
            return a != Band(0, 400);
        }, 20);
        PushKey(SDLK_ESCAPE);
    });
    Play("gfx\\intro.mpg");
    watcher.join();
    EXPECT_TRUE(pictured) << "no film picture in the film area";
    EXPECT_TRUE(subtitled) << "no subtitle on the stripe";
    EXPECT_TRUE(stood) << "Space did not stop the picture";
    EXPECT_TRUE(resumed) << "the second Space did not start it again";
    // The picture fills the film area's width: its right quarter is drawn too.
    int right = 0;
    for (int y = 0; y < 400; y += 4)
        for (int x = 600; x < 800; ++x) right += reinterpret_cast<Uint16*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch)[x] != 0;
    EXPECT_GT(right, 100 * 200 / 4);
}

// Space, Space and Esc: a film ended right after it was resumed ends as
// quickly as one ended by Esc alone. smpeg lets go of a film (SMPEG_delete)
// only once its picture has stopped waiting for the sound, so the measure
// is in the film's own time: when the film ended, its picture was not ahead
// of its sound, which would be the time left to wait. The sound's clock
// counts on while the film stands, so each pause lasts long enough for a
// picture that followed that clock to run far ahead. Esc comes a moment
// after the picture moves again, once the sound plays again for certain.
struct ResumedEnd {
    const char* name;
    int pauses;   // Space, a wait, Space, the picture moving again: this often
};

TEST_F(FilmTest, AFilmEndedRightAfterItWasResumedEndsAtOnce)
{
    const ResumedEnd cases[] = {
        {"one pause", 1},
        {"a second pause after the first", 2},
    };
    for (const ResumedEnd& c : cases) {
        std::atomic<bool> pictured{false}, resumed{true};
        std::chrono::steady_clock::time_point esc;
        watcher = std::thread([&] {
            pictured = WaitFor([&] { return Pictured(); });
            for (int i = 0; i < c.pauses && resumed; ++i) {
                PushKey(SDLK_SPACE);
                std::this_thread::sleep_for(2s);
                const std::vector<Uint16> standing = Band(0, 400);
                PushKey(SDLK_SPACE);
                resumed = WaitFor([&] { return Band(0, 400) != standing; }, 250);
            }
            std::this_thread::sleep_for(300ms);
            esc = std::chrono::steady_clock::now();
            PushKey(SDLK_ESCAPE);
        });
        Play("gfx\\intro.mpg", 1);
        const auto ended = std::chrono::steady_clock::now();
        watcher.join();
        ASSERT_TRUE(pictured) << c.name;
        EXPECT_TRUE(resumed) << c.name << ": Space did not start the picture again";
        EXPECT_EQ(filmDone, 1) << c.name;
        const double ahead = double(lastFilmFrames) / FilmFramesPerSecond - lastFilmSeconds;
        EXPECT_LT(ahead, 0.2) << c.name << ": at frame " << lastFilmFrames << " the picture was " << ahead
                              << " s ahead of the sound (" << lastFilmSeconds << " s); the film ended "
                              << std::chrono::duration<double>(ended - esc).count() << " s after Esc";
    }
}

// The ways a film ends from outside, and what does not end it.
struct EndCase {
    const char* name;
    std::function<void()> act;    // done once the picture shows
    bool endsTheGame;             // the game ends after the film too
};

TEST_F(FilmTest, TheWindowsCloseRequestAndTheStopSignalsEndItTheMouseDoesNot)
{
    const EndCase cases[] = {
        {"quit request",
         [] {
             SDL_Event e = {};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         false},
        {"interrupt", [] { raise(SIGINT); }, true},
        {"a logout's SIGTERM", [] { raise(SIGTERM); }, true},
    };
    CatchStopSignals();   // as start-up does
    for (const EndCase& c : cases) {
        ResetStopRequest();
        std::atomic<bool> pictured{false}, stillPlaying{false};
        watcher = std::thread([&] {
            pictured = WaitFor([&] { return Pictured(); });
            // Mouse movement and clicks first: the film goes on.
            SDL_Event e = {};
            e.type = SDL_MOUSEMOTION;
            SDL_PushEvent(&e);
            e = {};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&e);
            auto a = Band(0, 400);
            stillPlaying = WaitFor([&] { return Band(0, 400) != a; });
            c.act();
        });
        Play("gfx\\intro.mpg");
        watcher.join();
        EXPECT_TRUE(pictured) << c.name;
        EXPECT_TRUE(stillPlaying) << c.name << ": the mouse ended the film";
        EXPECT_EQ(filmDone, 1) << c.name;
        EXPECT_EQ(StopRequested(), c.endsTheGame) << c.name;
    }
    ResetStopRequest();
    // The interrupt handler stays after the film: an interrupt now ends the
    // next film before it starts.
    filmDone = 0;
    raise(SIGINT);
    EXPECT_EQ(filmDone, 1);
}

TEST_F(FilmTest, AFilmWithSoundOnlyPlaysToItsEndWithItsSubtitles)
{
    // One second of sound in an MPEG system stream, no picture.
    const std::string make = "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 "
                             "-c:a mp2 -b:a 128k -ac 2 -ar 44100 -f mpeg -muxrate 2000000 '" +
                             ScratchFolder().path() + "/data/sound.mpg'";
    ASSERT_EQ(system(make.c_str()), 0) << make;
    ScratchFolder().Write("data/test.srt", "1\n00:00:00,000 --> 00:00:00,500\nAhoj\n");
    const std::string out = Play("data\\sound.mpg", 1);
    EXPECT_NE(out.find("data\\sound.mpg: MPEG audio stream\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Video"), std::string::npos) << out;
    EXPECT_EQ(filmDone, 0) << "it ended by itself";
    EXPECT_GT(Lit(Band(500, 530)), 50) << "its subtitle on the stripe";
    EXPECT_EQ(Lit(Band(0, 400)), 0) << "nothing in the film area";
    // Its keys work as a film's: Esc ends it.
    PushKey(SDLK_ESCAPE);
    Play("data\\sound.mpg", 1);
    EXPECT_EQ(filmDone, 1);
}

TEST_F(FilmTest, ASoundDeviceThatCannotBeHadLeavesTheFilmSilent)
{
    // The device is taken before the film asks for it.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0);
    PushKey(SDLK_ESCAPE);
    testing::internal::CaptureStderr();
    const std::string out = Play("gfx\\intro.mpg", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0) << err;
    EXPECT_NE(out.find("gfx\\intro.mpg: MPEG system stream"), std::string::npos) << out;
    EXPECT_NE(err.find("Will ignore audio stream\n"), std::string::npos) << err;
    Mix_CloseAudio();
}

TEST_F(FilmTest, TheMixerClosesForTheFilmAndOpensAgainAfterIt)
{
    noSound = 0;
    OpenLog();
    init_audio();
    PushKey(SDLK_ESCAPE);
    testing::internal::CaptureStdout();
    PlayCutScene(FilmOutro);
    const std::string out = testing::internal::GetCapturedStdout();
    // The subtitles read before the film and again as it starts.
    EXPECT_NE(out.find("gfx\\outro.mpg: MPEG system stream"), std::string::npos) << out;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the mixer is open again";
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(Mix_AllocateChannels(-1), MixChannels);
    for (Mix_Chunk* s : sounds) EXPECT_NE(s, nullptr);
    const std::string log = ScratchFolder().Read("zapis.txt");
    size_t first = log.find(" init_audio()"), second = log.find(" init_audio()", first + 1);
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_NE(log.find("konec init_audio()", second), std::string::npos) << log;
    Mix_CloseAudio();
    noSound = 1;
}

}  // namespace
