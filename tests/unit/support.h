// support.h -- shared fixtures of the game's tests: a scratch copy of the
// game folder to run in, SDL on its dummy drivers, fake clocks.
#pragma once

#include "shell/random.h"
#include "input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The built game folder (pictures, sounds, data) the tests read.
std::string GameDir();

// Every test starts from the game's own resets. Before each test (and
// before each suite's own set-up) a listener in the test main makes a fresh
// scratch game folder and enters it: Gfx and sfx link to the built ones,
// data is a copy the test may change, with films turned off in its options.
// Then FreshStart() puts the game where a run starts: neither recording nor
// replaying, no network game (its port closed), the options and the tuning as that folder holds them (as
// shipped, films off), ResetRun, the
// single-player mode with its tuning, no level, no actor, no scene object,
// the log rewritten in the folder, the fake clocks at FreshStartMs, the
// pauses faked, GameRandom() seeded, no key held, no event waiting, no sound
// playing. A value a test changes is given back by the next start, so no
// test undoes anything itself. After each test its folder is removed.
constexpr Uint32 FreshStartMs = 100000;   // both fake clocks as a test starts
void FreshStart();

// The folder of the running test (or of the suite while its set-up runs).
// A handle only: every copy acts on the folder of the moment.
class ScratchFolder {
public:
    // Without sfx: the sound folder is taken away for this test.
    explicit ScratchFolder(bool withSfx = true);
    std::string path() const;
    std::string Read(const std::string& relative) const;      // whole file, "" if missing
    void Write(const std::string& relative, const std::string& text) const;
    bool Exists(const std::string& relative) const;
    // Takes a file of the game folder away for this test only: its folder
    // becomes a folder of links, so the built file itself stays.
    void TakeAway(const std::string& relative) const;
};

// The game's two fake clocks, moved together: the tick counter at `now`,
// the process clock `processOffset` apart from it (0 unless a test sets
// the process clock on its own).
class FakeClocks {
public:
    void At(Uint32 ticks);           // both clocks to `ticks` (and the offset)
    void Advance(Uint32 ms);         // both clocks `ms` on
    void SetProcessClock(long ms);   // the process clock alone, kept apart from now on
    Uint32 now = FreshStartMs;       // ms on the tick counter
    long processOffset = 0;          // process clock minus tick counter, ms
};

// The fixture of tests that drive the game: the fresh start has run, and
// `now` is the fake tick counter.
class GameTest : public ::testing::Test, public FakeClocks {};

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

// Lets go of every key and pad control the input layer holds.
void ReleaseAllKeys();
// A key as the game reads it: held (or tapped this pass) and not taken.
bool KeyDown(int key);
void SetKey(int key, bool down);   // pressed (a new press) or let go

// The keyboard as a test writes it: keyboard[k] = 1 presses the key (again),
// = 0 lets it go, and reading it says whether the game reads it as down.
struct TestKeyboard {
    struct Key {
        int key;
        Key& operator=(int down)
        {
            SetKey(key, down != 0);
            return *this;
        }
        Key& operator=(const Key& other) { return *this = int(other); }
        operator int() const { return KeyDown(key); }
    };
    Key operator[](int key) const { return {key}; }
};

// Bytes the program holds on the heap now (the sanitizer's count in a
// sanitizer build), for tests that look for leaks.
size_t HeapInUse();

// Whole games in this process on the fake clocks: a game started as the
// front end starts one (GameRandom() seeded, so every run plays the same game),
// then frames of play 16 ms apart.
class InProcessGameTest : public GameTest {
protected:
    void Tick() { At(now); }                     // both clocks to `now`
    // The clocks at `at`, the run's start values and no key held, as a test
    // starts.
    void StartFresh(Uint32 at);
    void Play(int twoPlayers, const char* map);
    virtual void Frame();                        // one frame of play, 16 ms after the last
    // Holds one key until the player in `slot` stands still on the tile,
    // at most 200 frames (3.2 s).
    void WalkTo(int slot, SDLKey key, int column, int row);
    void WalkSammyTo(SDLKey key, int column, int row) { WalkTo(0, key, column, row); }
};
