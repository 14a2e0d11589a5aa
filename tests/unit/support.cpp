// support.cpp -- scratch game folders, the test screen and the test main.
#include "shell/random.h"
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "cutscene/film.h"
#include "game/drawlist.h"
#include "game/game.h"
#include "game/netplay.h"
#include "level/start.h"
#include "shell/clock.h"
#include "shell/options.h"
#include "shell/replay.h"
#include "shell/config.h"
#include "shell/font.h"
#include "shell/log.h"
#include "shell/state.h"
#include "shell/stop.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/scene.h"
#include <SDL_mixer.h>
#include <filesystem>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of the moment: the running test's, or the suite's while its
// set-up runs; empty between suites.
std::string currentFolder;
bool currentBorrowed = false;   // the folder belongs to the parent process
std::string homeFolder;         // where the test program was started

// A death test runs its statement in a fresh copy of the test program; that
// copy finds the folder of its parent through the environment and works in
// it, so the parent can look at what the child left (its log, say).
void EnterNewFolder()
{
    if (const char* inherited = getenv("SAMMY_SCRATCH_FOLDER")) {
        currentFolder = inherited;
        currentBorrowed = true;
    } else {
        char tmpl[] = "/tmp/sammy-test-XXXXXX";
        if (!mkdtemp(tmpl)) {
            ADD_FAILURE() << "cannot make a scratch folder";
            return;
        }
        currentFolder = tmpl;
        currentBorrowed = false;
        const std::string game = GameDir();
        namespace fs = std::filesystem;
        std::error_code e;
        fs::create_directory_symlink(game + "/Gfx", currentFolder + "/Gfx", e);
        fs::create_directory_symlink(game + "/sfx", currentFolder + "/sfx", e);
        fs::copy(game + "/data", currentFolder + "/data", fs::copy_options::recursive, e);
        if (e) ADD_FAILURE() << "cannot copy " << game << "/data: " << e.message();
        // Films off in the copy: a test that starts the garden from the menu
        // would otherwise sit through the intro. The film tests turn them on.
        ScratchFolder here;
        std::string opt = here.Read("data/opt.txt");
        size_t third = opt.find('\n', opt.find('\n') + 1) + 1;
        size_t colon = opt.rfind(':', opt.find('\n', third));
        if (third == 0 || colon == std::string::npos || colon < third)
            ADD_FAILURE() << "no third option in " << currentFolder << "/data/opt.txt";
        else
            here.Write("data/opt.txt", opt.substr(0, colon + 1) + " 0" + opt.substr(opt.find('\n', third)));
        setenv("SAMMY_SCRATCH_FOLDER", currentFolder.c_str(), 1);
    }
    if (chdir(currentFolder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << currentFolder;
}

void LeaveFolder()
{
    if (currentFolder.empty()) return;
    if (chdir(homeFolder.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << homeFolder;
    if (!currentBorrowed) {
        unsetenv("SAMMY_SCRATCH_FOLDER");
        std::error_code e;
        std::filesystem::remove_all(currentFolder, e);
    }
    currentFolder.clear();
}

// Makes the fresh start before every suite's set-up and every test, and
// clears up after them.
class FreshStartListener : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override
    {
        EnterNewFolder();
        FreshStart();
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { LeaveFolder(); }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        suiteFolder = currentFolder;
        suiteBorrowed = currentBorrowed;
        if (!currentBorrowed) unsetenv("SAMMY_SCRATCH_FOLDER");
        EnterNewFolder();
        FreshStart();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ReleaseAllKeys();
        LeaveFolder();
        // Back in the suite's folder for its tear-down.
        currentFolder = suiteFolder;
        currentBorrowed = suiteBorrowed;
        if (!currentFolder.empty()) {
            if (chdir(currentFolder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << currentFolder;
            setenv("SAMMY_SCRATCH_FOLDER", currentFolder.c_str(), 1);
        }
    }
    std::string suiteFolder;
    bool suiteBorrowed = false;
};

}  // namespace

std::string GameDir()
{
    const char* d = getenv("SAMMY_GAME_DIR");
    return d ? d : SAMMY_GAME_DIR_BUILT;
}

void FreshStart()
{
    ResetReplay();                    // neither recording nor replaying, the clocks live
    ResetNetPlay();                   // no network game, the port closed
    UseFakeDelay(true);
    SetFakeTicks(FreshStartMs);
    SetFakeProcessClock(long(FreshStartMs));
    SeedRandom(1);
    OpenLog();                        // a new log in the folder
    LoadOpt();                        // the folder's options: as shipped, films off
    LoadTuning();                     // both tuning sets as shipped
    ResetRun();                       // the run's start values
    launchOptions = DefaultLaunch;    // started with no option
    deathLimit = 10;                  // as the front end's loading sets it
    StartGameMode(0);                 // one player, the single-player tuning live
    SetMapName("");
    ResetPole();                      // no level: every tile free, no blood or bodies
    ClearSceneObjects();
    ClearDrawList();
    ResetLevel();                     // no game over, every actor slot free
    filmDone = 0;
    ResetStopRequest();               // no signal asked the game to end
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) > 0) Mix_HaltChannel(-1);
    }
    UseShippedBindings();             // the designed keys, no pad
    SetPadsForTests(0);
    ReleaseAllKeys();
    ReadInput(false);
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        ReleaseAllKeys();
    }
}

ScratchFolder::ScratchFolder(bool withSfx)
{
    if (currentFolder.empty()) ADD_FAILURE() << "no scratch folder outside a test";
    if (!withSfx) {
        std::error_code e;
        std::filesystem::remove(currentFolder + "/sfx", e);
    }
}

std::string ScratchFolder::path() const { return currentFolder; }

std::string ScratchFolder::Read(const std::string& relative) const
{
    std::ifstream in(path() + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ScratchFolder::Write(const std::string& relative, const std::string& text) const
{
    std::ofstream out(path() + "/" + relative, std::ios::binary);
    out << text;
}

bool ScratchFolder::Exists(const std::string& relative) const
{
    struct stat st;
    return stat((path() + "/" + relative).c_str(), &st) == 0;
}

void ScratchFolder::TakeAway(const std::string& relative) const
{
    const std::string dir = path();
    // Each folder on the way that is a link (Gfx, Gfx/en) becomes a folder
    // of links, so that nothing of the built folder is removed.
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
        const std::string folder = relative.substr(0, slash);
        const std::string here = dir + "/" + folder;
        struct stat st;
        if (lstat(here.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            std::string links = "rm '" + here + "' && mkdir '" + here + "' && ln -s '" + GameDir() + "/" + folder +
                                "'/* '" + here + "/'";
            if (system(links.c_str()) != 0) ADD_FAILURE() << "cannot make links for " << folder;
        }
    }
    if (remove((dir + "/" + relative).c_str()) != 0) ADD_FAILURE() << "cannot take away " << relative;
}

void FakeClocks::At(Uint32 ticks)
{
    now = ticks;
    SetFakeTicks(now);
    SetFakeProcessClock(long(now) + processOffset);
}

void FakeClocks::Advance(Uint32 ms) { At(now + ms); }

void FakeClocks::SetProcessClock(long ms)
{
    processOffset = ms - long(now);
    SetFakeProcessClock(ms);
}

SDL_Surface* MakeTestScreen()
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 16, 0xF800, 0x07E0, 0x001F, 0);
}

Rgb8 PixelRgb(SDL_Surface* s, int x, int y)
{
    Uint8 r, g, b;
    SDL_GetRGB(GetPixel(s, x, y), s->format, &r, &g, &b);
    return {r, g, b};
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Run on a runtime of its own (SAMMY_EXPECT_SDL names its folder): the
    // program must really have loaded that SDL, or its tests prove nothing.
    if (const char* expected = getenv("SAMMY_EXPECT_SDL")) {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        bool loaded = false;
        while (std::getline(maps, line)) loaded = loaded || line.find(std::string(expected) + "/libSDL") != std::string::npos;
        if (!loaded) {
            fprintf(stderr, "SDL was not loaded from %s\n", expected);
            return 1;
        }
    }
    // Death tests start a fresh copy of the program: SDL's threads make fork alone unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char buf[PATH_MAX];
    homeFolder = getcwd(buf, sizeof buf) ? buf : "/tmp";
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStartListener);
    // A death test's child runs its one test with the listeners silenced:
    // it starts fresh here, in the folder of the test that started it.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
        EnterNewFolder();
        FreshStart();
    }
    return RUN_ALL_TESTS();
}

#include <iconv.h>

std::string Cp1250(const char* utf8)
{
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    std::string in = utf8, out(in.size() * 2 + 1, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = in.size(), dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

void PushKey(SDLKey key)
{
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void ReleaseAllKeys() { LetGoEverything(); }

bool KeyDown(int key) { return InputReadsDown(KeyInput(key)); }

void SetKey(int key, bool down)
{
    if (down)
        PressKey(key);
    else
        LetGoKey(key);
}

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int SpawnStanding(int column, int row, int kind)
{
    const int slot = SpawnActor(column, row, kind);
    actors[slot].ghost = 0;
    actors[slot].targetColumn = actors[slot].targetRow = -1;
    return slot;
}

void OpenPausedAudio()
{
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
    Mix_AllocateChannels(MixChannels);
    LoadAudio();
    SDL_PauseAudio(1);
}

void ClosePausedAudio()
{
    Mix_HaltChannel(-1);
    SDL_PauseAudio(0);
    Mix_CloseAudio();
}

void CloseMixerFully()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    while (Mix_QuerySpec(&frequency, &format, &channels) > 0) Mix_CloseAudio();
}

bool SameScreens(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                   size_t(a->w) * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

std::vector<int> SoundsPlaying()
{
    std::vector<int> out;
    for (int c = 0; c < MixChannels; ++c)
        if (Mix_Playing(c))
            for (int n = 0; n < SoundCount; ++n)
                if (Mix_GetChunk(c) == sounds[n]) out.push_back(n);
    return out;
}

void InProcessGameTest::StartFresh(Uint32 at)
{
    processOffset = 0;
    At(at);
    ResetRun();
    ReadInput(false);
    ReleaseAllKeys();
}

void InProcessGameTest::Play(int twoPlayers, const char* map)
{
    SeedRandom(2026);
    StartGameMode(twoPlayers);
    SetMapName(map);
    LoadLevel(mapName);
    menuActive = 0;
}

void InProcessGameTest::Frame()
{
    now += 16;
    Tick();
    ReadInput(false);
    GameFrame();
}

void InProcessGameTest::WalkTo(int slot, SDLKey key, int column, int row)
{
    ReleaseAllKeys();
    PressKey(key);
    for (int i = 0; i < 200 && !(actors[slot].column == column && actors[slot].row == row && !actors[slot].moving); ++i)
        Frame();
    LetGoKey(key);
    ASSERT_EQ(actors[slot].column, column);
    ASSERT_EQ(actors[slot].row, row);
}
