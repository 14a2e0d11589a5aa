// support.cpp -- scratch game folders, the test screen and the test main.
#include "support.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/font.h"
#include "shell/game.h"
#include "shell/state.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

std::string GameDir()
{
    const char* d = getenv("SAMMY_GAME_DIR");
    return d ? d : SAMMY_GAME_DIR_BUILT;
}

// A death test runs its statement in a fresh copy of the test program; that
// copy finds the folder of its parent through the environment and works in
// it, so the parent can look at what the child left (its log, say).
ScratchFolder::ScratchFolder(bool withSfx)
{
    char buf[PATH_MAX];
    previous = getcwd(buf, sizeof buf) ? buf : ".";
    if (const char* inherited = getenv("SAMMY_SCRATCH_FOLDER")) {
        dir = inherited;
        borrowed = true;
        if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
        return;
    }
    char tmpl[] = "/tmp/sammy-test-XXXXXX";
    dir = mkdtemp(tmpl);
    setenv("SAMMY_SCRATCH_FOLDER", dir.c_str(), 1);
    std::string game = GameDir();
    symlink((game + "/Gfx").c_str(), (dir + "/Gfx").c_str());
    if (withSfx) symlink((game + "/sfx").c_str(), (dir + "/sfx").c_str());
    std::string copy = "cp -r '" + game + "/data' '" + dir + "/data'";
    if (system(copy.c_str()) != 0) ADD_FAILURE() << "cannot copy " << game << "/data";
    // Films off in the copy: a test that starts the garden from the menu
    // would otherwise sit through the intro. The film tests turn them on.
    std::string filmsOff = "sed -i '3s/:[^:]*$/: 0/' '" + dir + "/data/opt.txt'";
    if (system(filmsOff.c_str()) != 0) ADD_FAILURE() << "cannot turn films off in " << dir;
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}

ScratchFolder::~ScratchFolder()
{
    if (chdir(previous.c_str()) != 0) return;
    if (borrowed) return;
    unsetenv("SAMMY_SCRATCH_FOLDER");
    std::string rm = "rm -rf '" + dir + "'";
    if (system(rm.c_str()) != 0) return;
}

std::string ScratchFolder::Read(const std::string& relative) const
{
    std::ifstream in(dir + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ScratchFolder::Write(const std::string& relative, const std::string& text) const
{
    std::ofstream out(dir + "/" + relative, std::ios::binary);
    out << text;
}

bool ScratchFolder::Exists(const std::string& relative) const
{
    struct stat st;
    return stat((dir + "/" + relative).c_str(), &st) == 0;
}

void ScratchFolder::TakeAway(const std::string& relative) const
{
    std::string folder = relative.substr(0, relative.find('/'));
    std::string here = dir + "/" + folder;
    struct stat st;
    if (lstat(here.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::string links = "rm '" + here + "' && mkdir '" + here + "' && ln -s '" + GameDir() + "/" + folder +
                            "'/* '" + here + "/'";
        if (system(links.c_str()) != 0) ADD_FAILURE() << "cannot make links for " << folder;
    }
    if (remove((dir + "/" + relative).c_str()) != 0) ADD_FAILURE() << "cannot take away " << relative;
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
    // Death tests start a fresh copy of the program: SDL's threads make fork alone unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    UseFakeDelay(true);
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

void ReleaseAllKeys()
{
    int count = 0;
    Uint8* k = SDL_GetKeyState(&count);
    for (int i = 0; i < count; ++i) k[i] = 0;
}

void EndOfTest()
{
    ReleaseAllKeys();
    UseRealClocks();
    UseFakeDelay(true);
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

void InProcessGameTest::Tick()
{
    SetFakeTicks(now);
    SetFakeProcessClock(long(now));
}

void InProcessGameTest::StartFresh(Uint32 at)
{
    now = at;
    Tick();
    ResetRun();
    TakeKeySnapshot();
    ReleaseAllKeys();
}

void InProcessGameTest::Play(int twoPlayers, const char* map)
{
    srand(2026);
    StartGameMode(twoPlayers);
    SetMapName(map);
    LoadLevel(mapName);
    menuActive = 0;
}

void InProcessGameTest::Frame()
{
    now += 16;
    Tick();
    TakeKeySnapshot();
    GameFrame();
}
