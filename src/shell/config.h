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

// Options, read once at start-up.
extern int noSound;     // non-zero: no audio at all
extern int volume;      // mixer channel volume, 0..128
extern int filmsOn;     // non-zero: play the intro and outro films

// Tuning sets, read once at start-up.
extern TuningSet soloSet;
extern TuningSet duoSet;

// The live values they are copied into live in shell/state.h.

void LoadOpt();
void SetConfigFile(FILE* file);
int ReadValue();
bool OpenTuningFile(const char* path);
void CloseTuningFile();
void LoadTuning();
void ApplyTuning();

// Starts the lifetime of one game: the mode, then its tuning set as the
// live values. The front end calls it each time it starts a game.
void StartGameMode(int twoPlayers);
