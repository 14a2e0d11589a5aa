// paths.h -- maps the game's file names onto the disk.
//
// The game names its files with backslashes and spells some folders two ways
// ("Gfx\" and "gfx\", "Data\" and "data\"). ResolvePath turns backslashes
// into slashes and matches every folder (and, failing an exact match, the
// file itself) against the entries on disk without regard to case, so both
// spellings reach the same folder. Every file the game opens or writes goes
// through here.
//
// Started with --lang en, a file of the picture folder ("Gfx\X" in either
// spelling) is looked for first as the language's twin ("Gfx\en\X"); where
// there is none the designed file is used. A file that should have a twin
// (a picture with words, a film, its subtitles; shell/manifest.h) but has
// none is named once in the log, and the designed file stands in.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdio>

// Writes the disk path for `name` into out (always zero-terminated). Returns
// false when the result would not fit; out then holds an empty string.
bool ResolvePath(const char* name, char* out, size_t outSize);

// Back to a run's start: no missing twin named in the log yet.
void ResetMissingTwins();

FILE* OpenFile(const char* name, const char* mode);          // fopen
SDL_RWops* OpenRWops(const char* name, const char* mode);    // SDL_RWFromFile

// A line read with fgets into a buffer too short for it: the rest of the
// line is read and dropped, so that it does not count as a line of its own.
void SkipRestOfLine(FILE* file, const char* line);

// A level file that cannot be opened: "Soubor <path> se nepodarilo
// otevrit." on standard output, SDL shut down, a pause of 5 s, and the end
// of the program with the file's own exit code.
[[noreturn]] void LevelFileMissing(const char* path, int code);
