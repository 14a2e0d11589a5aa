// config.cpp -- reading "data\opt.txt", "data\SetSin.txt" and "data\SetMul.txt".
#include "shell/config.h"

#include "shell/exits.h"
#include "shell/paths.h"
#include "shell/state.h"

#include <cstdlib>

// For the whole run.
int noSound = 0;
int volume = 0;
int filmsOn = 0;

// Built-in sets that match the shipped files; they stay in force when a
// tuning file cannot be opened.
TuningSet soloSet = {10000, 8000, 8000, 14, 15, 2500};
TuningSet duoSet = {8000, 6000, 6000, 14, 15, 2000};

namespace {

FILE* configFile = nullptr;   // the file ReadValue reads, or null

}  // namespace

void SetConfigFile(FILE* file) { configFile = file; }

// The integer after the next colon, or -1 when the file ends first. A value
// whose text does not begin with an integer also reads as -1, and the search
// for the next value goes on from there.
int ReadValue()
{
    if (!configFile) return -1;
    int c;
    while ((c = fgetc(configFile)) != EOF && c != ':') {
    }
    if (c == EOF) return -1;
    int value;
    if (fscanf(configFile, "%d", &value) != 1) return -1;
    return value;
}

void LoadOpt()
{
    FILE* f = OpenFile("data\\opt.txt", "r");
    if (!f) exit(ExitOptionsMissing);
    SetConfigFile(f);
    noSound = ReadValue();
    volume = ReadValue();
    filmsOn = ReadValue();
    fclose(f);
    SetConfigFile(nullptr);
}

bool OpenTuningFile(const char* path)
{
    configFile = OpenFile(path, "r");
    return configFile != nullptr;
}

void CloseTuningFile()
{
    if (configFile) fclose(configFile);
    configFile = nullptr;
}

// Reads one set; a file that cannot be opened leaves the set as it was.
static void ReadSet(const char* path, TuningSet& set)
{
    if (!OpenTuningFile(path)) {
        printf("Soubor %s nelze otevrit, plati vychozi hodnoty\n", path);
        return;
    }
    set.redMs = ReadValue();
    set.blueMs = ReadValue();
    set.greenMs = ReadValue();
    set.playerStepMs = ReadValue();
    set.enemyStepMs = ReadValue();
    set.paralysisMs = ReadValue();
    CloseTuningFile();
}

void LoadTuning()
{
    ReadSet("data\\SetSin.txt", soloSet);
    ReadSet("data\\SetMul.txt", duoSet);
}

void ApplyTuning()
{
    const TuningSet& s = twoPlayer ? duoSet : soloSet;
    redMs = s.redMs;
    blueMs = s.blueMs;
    greenMs = s.greenMs;
    playerStepMs = s.playerStepMs;
    enemyStepMs = s.enemyStepMs;
    paralysisMs = s.paralysisMs;
}

void StartGameMode(int twoPlayers)
{
    twoPlayer = twoPlayers;
    ApplyTuning();
}
