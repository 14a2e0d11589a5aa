// config.h -- the option file and the two tuning sets.
//
// All three files share one format: each value is the integer after the next
// colon; the text before a colon is a free label. "data\opt.txt" holds the
// options, "data\SetSin.txt" the single-player set and "data\SetMul.txt" the
// two-player set. When a game starts, its mode's set becomes the live values.
#pragma once

#include <cstdio>

// Six durations in milliseconds.
struct TuningSet {
    int redMs;          // bomb trail (red bonus) lasts
    int blueMs;         // ghost (blue bonus) lasts; players also spawn with it
    int greenMs;        // deadly touch (green bonus) lasts
    int playerStepMs;   // between two pixel steps of Sammy or Teddy
    int enemyStepMs;    // between two pixel steps of a cat or a crow
    int paralysisMs;    // a paralysed actor stays unable to act
};

// The values the game ships with, in its files and built in: what stands in
// for a value of a file that the game cannot use.
constexpr TuningSet ShippedSoloSet = {10000, 8000, 8000, 14, 15, 2500};
constexpr TuningSet ShippedDuoSet = {8000, 6000, 6000, 14, 15, 2000};
constexpr int ShippedNoSound = 0;
constexpr int ShippedVolume = 80;
constexpr int ShippedFilmsOn = 1;
constexpr int MaxVolume = 128;   // the mixer's full volume

// Options, read once at start-up.
extern int noSound;     // non-zero: no audio at all
extern int volume;      // mixer channel volume, 0..128
extern int filmsOn;     // non-zero: play the intro and outro films

// Tuning sets, read once at start-up.
extern TuningSet soloSet;
extern TuningSet duoSet;

// The live values they are copied into live in shell/state.h.

// What the reader found after the next colon.
enum ValueRead {
    ValueFound = 0,        // a number that fits an int
    ValueMissing = 1,      // the file ended before a colon
    ValueNotANumber = 2,   // no digits after the colon
    ValueTooLarge = 3,     // digits that do not fit an int
};

constexpr int ConfigLabelSize = 64;   // the label's text kept for a message, with its terminator
constexpr int ConfigTextSize = 24;    // the value's text kept for a message, with its terminator

struct ConfigValue {
    int value;                     // the number, or -1 when none was read or it does not fit
    int status;                    // ValueRead
    char label[ConfigLabelSize];   // the line's text before the colon, trimmed, cut to fit
    char text[ConfigTextSize];     // the number as written (sign and digits), cut to fit
};

void LoadOpt();
void SetConfigFile(FILE* file);
ConfigValue ReadConfigValue();   // the next label and the number after its colon
int ReadValue();                 // the number after the next colon, or -1 (missing, not a number, too large)

// The value when it was read and lies in lowest..highest; otherwise one line
// on standard output names the file, the label and the value, and the
// shipped value is used.
int UsableValue(const char* path, const ConfigValue& v, int lowest, int highest, int shipped);
bool OpenTuningFile(const char* path);
void CloseTuningFile();
void LoadTuning();
void ApplyTuning();

// Starts the lifetime of one game: the mode, then its tuning set as the
// live values. The front end calls it each time it starts a game.
void StartGameMode(int twoPlayers);
