// subtitles.h -- the Czech subtitles under a film: read from an .srt file
// into a fixed table, drawn on the stripe under the picture when they are
// due.
//
// A file holds entries of three lines: an index, the times
// "h:m:s,ms --> h:m:s,ms", and one text line in Windows-1250. Lines led by
// a space and empty lines are skipped where an index is expected. Times
// run on the process clock from the moment the film started, not on the
// film's own position, so pausing the film does not pause them. A text
// longer than SubtitleSplitFrom bytes is split at its first space from
// there into two centred lines. Nothing erases a subtitle when it ends; the
// next one is drawn over it.
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

struct Subtitle {
    Sint32 startHours, startMinutes, startSeconds, startMs;   // hours are read but do not count
    Sint32 endHours, endMinutes, endSeconds, endMs;
    char text[SubtitleTextSize];    // the text line as read, its line feed kept
};

// Filled from index 0 by every LoadSubtitles; live until the next.
extern Subtitle subtitles[SubtitleMax];
extern int subtitleCount;           // entries read by the last LoadSubtitles

// Per film, set afresh by StartSubtitles.
extern int currentSubtitle;         // the entry waited for or shown
extern Uint8 subtitleShown;         // the current entry has been drawn
extern Uint8 subtitlesOver;         // the last entry has ended
extern float subtitleClock;         // process clock (ms) when the film started
extern char secondLine[SubtitleSecondLineSize];   // the second display line of the entry shown

// While a film plays its decoder draws into the screen from a thread of
// its own; the film player sets this lock, which both take around drawing
// and updating the screen. Null outside films.
extern SDL_mutex* filmScreenLock;

// Reads the file into the table. A file that cannot be opened ends the
// program: "Soubor <path> se nepodarilo otevrit." on standard output, SDL
// shut down, 5 s, exit code 569.
void LoadSubtitles(const char* path);
// The film has started: the clock, a clean stripe at (x, y), the table read again.
void StartSubtitles(SDL_Surface* target, SDL_Surface* stripe, const char* path, int x, int y);
// Draws the current entry once it is due and moves on once it has ended.
void SubtitleTick(SDL_Surface* target, SDL_Surface* stripe, int x, int y);

// An entry's times in ms: (minutes * 60 + seconds + ms / 1000) * 1000.
double SubtitleStart(const Subtitle& s);
double SubtitleEnd(const Subtitle& s);
// Splits a long text in place at its first space in SubtitleSplitFrom to
// SubtitleSplitTo: the text ends before the space, and `second` gets the
// space and the rest up to the line feed (cut to fit SubtitleSecondLineSize).
// Returns whether it split; `second` is empty otherwise.
bool SplitSubtitle(char* text, char* second);
