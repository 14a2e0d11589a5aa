// support.h -- shared fixtures of the game's tests: a scratch copy of the
// game folder to run in, SDL on its dummy drivers, fake clocks.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The built game folder (pictures, sounds, data) the tests read.
std::string GameDir();

// A scratch game folder: Gfx and sfx link to the built ones, data is a copy
// the test may change, with films turned off in its options. The working directory moves into it until the object
// goes away.
class ScratchFolder {
public:
    explicit ScratchFolder(bool withSfx = true);
    ~ScratchFolder();
    const std::string& path() const { return dir; }
    std::string Read(const std::string& relative) const;      // whole file, "" if missing
    void Write(const std::string& relative, const std::string& text) const;
    bool Exists(const std::string& relative) const;
    // Takes a file of the game folder away for this test only: its folder
    // becomes a folder of links, so the built file itself stays.
    void TakeAway(const std::string& relative) const;

private:
    std::string dir;
    std::string previous;
    bool borrowed = false;   // the folder belongs to the parent process
};

// A 16-bit 800 x 600 software surface standing in for the screen.
SDL_Surface* MakeTestScreen();

// The RGB of a pixel of a surface.
struct Rgb8 {
    int r, g, b;
};
Rgb8 PixelRgb(SDL_Surface* s, int x, int y);

// A UTF-8 text turned into the Windows-1250 bytes the game draws.
std::string Cp1250(const char* utf8);

// A new actor in the lowest free slot that stands still on its tile: not a
// ghost (as new players are) and stepping into no tile. Its slot.
int SpawnStanding(int column, int row, int kind);

// The sounds playing now, by number, in the order of their channels (the
// order they began while nothing has ended; tests pause the audio device).
std::vector<int> SoundsPlaying();

// Audio opened on the dummy driver with the game's 50 channels and sounds,
// and paused, so that nothing finishes playing while a test looks; and
// closed again.
void OpenPausedAudio();
void ClosePausedAudio();
// The mixer closed as often as it was opened, so that the sound device is
// free (as the game leaves it for a film), whatever earlier tests left.
void CloseMixerFully();

// Two surfaces of the test screen's size hold the same pixels.
bool SameScreens(SDL_Surface* a, SDL_Surface* b);

// A key press put in SDL's event queue, as a film's loop reads its keys
// (SDL's key-state array is left as it is).
void PushKey(SDLKey key);

// Lets go of every key in SDL's key-state array.
void ReleaseAllKeys();

// What every test that drives the game leaves behind: no key held, the real
// clocks back, the pauses still faked.
void EndOfTest();

// Bytes the program holds on the heap now (the sanitizer's count in a
// sanitizer build), for tests that look for leaks.
size_t HeapInUse();

// Whole games in this process on the fake clocks: a game started as the
// front end starts one (rand() seeded, so every run plays the same game),
// then frames of play 16 ms apart.
class InProcessGameTest : public ::testing::Test {
protected:
    void Tick();                                 // both clocks to `now`
    // The clocks at `at`, the run's start values and no key held, as a test
    // starts.
    void StartFresh(Uint32 at);
    void Play(int twoPlayers, const char* map);
    void Frame();                                // one frame of play, 16 ms after the last
    Uint32 now = 0;
};
