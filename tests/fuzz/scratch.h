// scratch.h -- a private folder where a fuzz target lays the input down as
// the file the game would read.
//
// The readers take a file, not bytes, so each input is written to disk and
// read back through the game's own path resolver. The folder is made under
// $TMPDIR (or /tmp) on first use and removed when the target exits, so a
// target run from anywhere, the repository included, never writes beside
// its working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The folder's absolute path, without a trailing slash.
const std::string& ScratchDir();

// Writes the bytes to ScratchDir()/relative (its folder made if needed) and
// returns the absolute path. Aborts when the file cannot be written: a
// reader that finds no file ends the program, which is not a finding.
std::string WriteScratchFile(const std::string& relative, const uint8_t* data, size_t size);

// Call after each input of a reader that opens files: aborts when a file
// descriptor has been left open (the lowest free one has moved up).
// LeakSanitizer cannot see a FILE that was never closed: the C library
// keeps every open FILE on a list of its own.
void CheckNoFileLeftOpen(const char* reader);
