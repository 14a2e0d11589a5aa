// config.cpp -- reading "data\opt.txt", "data\SetSin.txt" and "data\SetMul.txt".
#include "shell/config.h"

#include "shell/exits.h"
#include "shell/paths.h"
#include "shell/state.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

// For the whole run.
int noSound = 0;
int volume = 0;
int filmsOn = 0;

// Built-in sets that match the shipped files; they stay in force when a
// tuning file cannot be opened.
TuningSet soloSet = ShippedSoloSet;
TuningSet duoSet = ShippedDuoSet;

namespace {

FILE* configFile = nullptr;   // the file ReadValue reads, or null

// The label's text: what follows the last line break before the colon,
// without the spaces round it, cut to fit.
void KeepLabel(const char* seen, int length, char* label)
{
    int from = length;
    while (from > 0 && seen[from - 1] != '\n' && seen[from - 1] != '\r') --from;
    while (from < length && isspace((unsigned char)seen[from])) ++from;
    while (length > from && isspace((unsigned char)seen[length - 1])) --length;
    snprintf(label, ConfigLabelSize, "%.*s", length - from, seen + from);
}

}  // namespace

void SetConfigFile(FILE* file) { configFile = file; }

// Reads the way fscanf's %d reads (spaces and line breaks skipped, a sign,
// decimal digits), but takes every digit and tells a number too large for
// an int from one that fits.
ConfigValue ReadConfigValue()
{
    ConfigValue v{-1, ValueMissing, "", ""};
    if (!configFile) return v;
    char seen[256];
    int length = 0, c;
    while ((c = fgetc(configFile)) != EOF && c != ':') {
        if (length == int(sizeof seen)) {   // a long label: keep its end
            memmove(seen, seen + sizeof seen / 2, sizeof seen / 2);
            length = sizeof seen / 2;
        }
        seen[length++] = char(c);
    }
    if (c == EOF) return v;
    KeepLabel(seen, length, v.label);
    v.status = ValueNotANumber;
    while ((c = fgetc(configFile)) != EOF && isspace(c)) {
    }
    bool negative = false;
    int n = 0;   // characters in v.text
    if (c == '-' || c == '+') {
        negative = c == '-';
        if (negative) v.text[n++] = '-';
        c = fgetc(configFile);
    }
    long long number = 0;   // held just past an int's reach, so that it cannot overflow
    int digits = 0;
    for (; c != EOF && isdigit(c); c = fgetc(configFile), ++digits) {
        if (n + 1 < ConfigTextSize) v.text[n++] = char(c);
        number = number * 10 + (c - '0');
        if (number > 2LL + INT_MAX) number = 2LL + INT_MAX;
    }
    v.text[n] = 0;
    // The character after the number (or after a sign with no digits) is
    // left for the next search.
    if (c != EOF) ungetc(c, configFile);
    if (digits == 0) return v;
    if (number > (negative ? 1LL + INT_MAX : INT_MAX)) {
        v.status = ValueTooLarge;
        return v;
    }
    v.value = int(negative ? -number : number);
    v.status = ValueFound;
    return v;
}

int ReadValue() { return ReadConfigValue().value; }

int UsableValue(const char* path, const ConfigValue& v, int lowest, int highest, int shipped)
{
    if (v.status != ValueTooLarge && v.value >= lowest && v.value <= highest) return v.value;
    if (v.status == ValueMissing)
        printf("%s: hodnota chybi, plati %d\n", path, shipped);
    else if (v.status == ValueNotANumber)
        printf("%s: %s: neni cislo, plati %d\n", path, v.label, shipped);
    else
        printf("%s: %s: %s nelze pouzit, plati %d\n", path, v.label, v.text, shipped);
    return shipped;
}

void LoadOpt()
{
    const char* path = "data\\opt.txt";
    FILE* f = OpenFile(path, "r");
    if (!f) exit(ExitOptionsMissing);
    SetConfigFile(f);
    // Sound and films are switches: any number is 0 or not, and a missing
    // line reads -1 (sound off, films on) as it always has.
    noSound = UsableValue(path, ReadConfigValue(), INT_MIN, INT_MAX, ShippedNoSound);
    volume = UsableValue(path, ReadConfigValue(), 0, MaxVolume, ShippedVolume);
    filmsOn = UsableValue(path, ReadConfigValue(), INT_MIN, INT_MAX, ShippedFilmsOn);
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

// Reads one set; a file that cannot be opened leaves the set as it was. A
// time the game cannot use (negative, missing, not a number, too large for
// an int) is named and replaced by the shipped one.
static void ReadSet(const char* path, TuningSet& set, const TuningSet& shipped)
{
    if (!OpenTuningFile(path)) {
        printf("Soubor %s nelze otevrit, plati vychozi hodnoty\n", path);
        return;
    }
    set.redMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.redMs);
    set.blueMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.blueMs);
    set.greenMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.greenMs);
    set.playerStepMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.playerStepMs);
    set.enemyStepMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.enemyStepMs);
    set.paralysisMs = UsableValue(path, ReadConfigValue(), 0, INT_MAX, shipped.paralysisMs);
    CloseTuningFile();
}

void LoadTuning()
{
    ReadSet("data\\SetSin.txt", soloSet, ShippedSoloSet);
    ReadSet("data\\SetMul.txt", duoSet, ShippedDuoSet);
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
