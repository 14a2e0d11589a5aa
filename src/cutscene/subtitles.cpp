// subtitles.cpp -- reading, timing and drawing the films' subtitles.
#include "cutscene/subtitles.h"

#include "shell/clock.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/paths.h"
#include "shell/state.h"

#include <cstdio>
#include <cstring>

Subtitle subtitles[SubtitleMax];
int subtitleCount = 0;
int currentSubtitle = 0;
Uint8 subtitleShown = 0;
Uint8 subtitlesOver = 0;
float subtitleClock = 0;
char secondLine[SubtitleSecondLineSize];
SDL_mutex* filmScreenLock = nullptr;

namespace {

// One line of the file, line feed included; a longer line comes in pieces.
constexpr int LineSize = 100;

void LockScreen()
{
    if (filmScreenLock) SDL_mutexP(filmScreenLock);
}

void UnlockScreen()
{
    if (filmScreenLock) SDL_mutexV(filmScreenLock);
}

double Milliseconds(Sint32 minutes, Sint32 seconds, Sint32 ms)
{
    // In floating point throughout, so that no field can overflow.
    return (double(minutes) * 60 + double(seconds) + double(ms) / 1000) * 1000;
}

// A text line centred on the screen's width at height y.
void DrawCentred(SDL_Surface* target, int x, int y, const char* text)
{
    DrawString(target, x + target->w / 2 - StringWidth(text) / 2, y, text);
}

// The game's screen reaches the display however it is shown; any other
// target is flipped as it is.
void ShowTarget(SDL_Surface* target)
{
    if (target == screen)
        ShowScreen();
    else
        SDL_Flip(target);
}

}  // namespace

double SubtitleStart(const Subtitle& s) { return Milliseconds(s.startMinutes, s.startSeconds, s.startMs); }

double SubtitleEnd(const Subtitle& s) { return Milliseconds(s.endMinutes, s.endSeconds, s.endMs); }

void LoadSubtitles(const char* path)
{
    // Read only: nothing is written, and the game may be installed where
    // it cannot write.
    FILE* file = OpenFile(path, "r");
    if (!file) LevelFileMissing(path, ExitSubtitlesMissing);

    char line[LineSize];
    int index = 0;
    int n = 0;
    while (fgets(line, sizeof line, file)) {
        if (line[0] == ' ' || line[0] == '\n') continue;
        if (n == SubtitleMax) break;   // the table is full: the rest of the file is left
        sscanf(line, "%d\n", &index);
        printf("%d\n", index);

        // A file that ends inside an entry leaves the rest of it empty.
        Subtitle& s = subtitles[n];
        memset(&s, 0, sizeof s);
        if (fgets(line, sizeof line, file))
            sscanf(line, "%d:%d:%d,%d --> %d:%d:%d,%d", &s.startHours, &s.startMinutes, &s.startSeconds,
                   &s.startMs, &s.endHours, &s.endMinutes, &s.endSeconds, &s.endMs);
        printf("%d:%d:%d,%d --> %d:%d:%d,%d \n", s.startHours, s.startMinutes, s.startSeconds, s.startMs,
               s.endHours, s.endMinutes, s.endSeconds, s.endMs);
        if (!fgets(s.text, sizeof s.text, file)) s.text[0] = 0;
        n += 1;
    }
    subtitleCount = n;
    printf("%d", subtitleCount);
    fclose(file);
}

void StartSubtitles(SDL_Surface* target, SDL_Surface* stripe, const char* path, int x, int y)
{
    subtitleClock = float(ProcessClock());
    subtitleShown = 0;
    subtitlesOver = 0;
    currentSubtitle = 0;
    secondLine[0] = 0;
    LockScreen();
    DrawPicture(stripe, x, y);
    ShowTarget(target);
    UnlockScreen();
    LoadSubtitles(path);
}

bool SplitSubtitle(char* text, char* second)
{
    second[0] = 0;
    const int length = int(strlen(text));
    if (length <= SubtitleSplitFrom) return false;
    for (int p = SubtitleSplitFrom; p <= SubtitleSplitTo && p < length; ++p) {
        if (text[p] != ' ') continue;
        int n = 0;
        while (text[p + n] != 0 && text[p + n] != '\n' && n < SubtitleSecondLineSize - 1) {
            second[n] = text[p + n];
            n += 1;
        }
        second[n] = 0;
        text[p] = 0;
        return true;
    }
    return false;
}

void SubtitleTick(SDL_Surface* target, SDL_Surface* stripe, int x, int y)
{
    if (subtitlesOver || subtitleCount <= 0) return;
    const double elapsed = double(ProcessClock()) - double(subtitleClock);
    Subtitle& s = subtitles[currentSubtitle];

    if (!subtitleShown && elapsed > SubtitleStart(s)) {
        LockScreen();
        DrawPicture(stripe, x, y);   // over the one before
        const bool split = SplitSubtitle(s.text, secondLine);
        DrawCentred(target, x, y + stripe->h / 2, s.text);
        if (split) DrawCentred(target, x, y + stripe->h / 2 + SubtitleLineGap, secondLine);
        subtitleShown = 1;
        ShowTarget(target);
        UnlockScreen();
    }
    if (elapsed > SubtitleEnd(s)) {
        currentSubtitle += 1;
        if (currentSubtitle >= subtitleCount)
            subtitlesOver = 1;
        else
            subtitleShown = 0;
    }
}
