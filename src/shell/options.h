// options.h -- the command line: how the game is shown and paced.
//
// Started with no option the game takes the whole screen at 800 x 600 x 16
// and runs its loop as fast as it can. The options only change how the
// picture reaches the display and how often a frame is shown; the game
// itself draws into the same 800 x 600 x 16 picture and keeps the same
// clocks whatever they say.
#pragma once

#include <cstdio>

struct LaunchOptions {
    int window;                     // a window instead of the full screen
    int scale;                      // the picture shown this many times larger, 1 to MaxScale
    int fps;                        // at most this many frames a second; 0: no limit
    int lang = 0;                   // Language (shell/manifest.h) of every word shown, Czech unless asked; the log and messages stay as they are
    const char* record = nullptr;   // --record: the run is written to this file; null: not
    const char* replay = nullptr;   // --replay: the run is played back from this file; null: not
    int fast = 0;                   // --fast: a replay runs as fast as it can, on no display
    int langGiven = 0;              // --lang was on the command line (a replay is otherwise in the recorded language)
    int host = 0;                   // --host: wait for an opponent over the network, on `port`
    const char* connect = nullptr;  // --connect: the host's name or address to join, on `port`; null: not
    int port = 0;                   // the UDP port of --host or --connect
};

constexpr int MaxScale = 4;
constexpr int MaxFps = 1000;   // the game's clocks count milliseconds
constexpr int NetDefaultPort = 7112;   // --host and --connect without a port

// For the whole run: what main read from the command line. The defaults
// are the game as it starts with no option.
constexpr LaunchOptions DefaultLaunch = {0, 1, 0, 0};   // Czech
extern LaunchOptions launchOptions;

// Anything but the game as designed: the loop and the display then do
// their part differently. The language is not among them: it only changes
// which files are read; nor are recording and replaying: a recorded game
// is played as it would be without them.
inline bool AnyOption(const LaunchOptions& o)
{
    return o.window != DefaultLaunch.window || o.scale != DefaultLaunch.scale || o.fps != DefaultLaunch.fps;
}

enum OptionsVerdict {
    OptionsPlay,      // start the game with `out`
    OptionsAnswered,  // --help or --version was printed on `info`: exit 0
    OptionsRefused,   // a usage error was printed on `errors`: exit 2
};

// Reads argv in the form Unix programs use (getopt_long: "--scale 2",
// "--scale=2", "-s2", unambiguous abbreviations; a later option overrides
// an earlier one). Prints nothing when the game is to start.
const char* GameVersion();   // "1.0"

OptionsVerdict ReadOptions(int argc, char** argv, LaunchOptions& out, FILE* info, FILE* errors);
