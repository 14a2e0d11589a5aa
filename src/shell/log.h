// log.h -- the diagnostic log "zapis.txt" and the timing probe.
//
// The log is rewritten on every run and flushed after every line, so it
// survives a crash or an exit up to its last line. If it cannot be created,
// the game runs on without a log (one line on standard output, where file failures go).
#pragma once

#include <SDL.h>

void OpenLog();
void LogLine(const char* text);     // text + "\n", flushed

// The timing probe: every 1000 measured calls it logs "<ms spent> z <ms passed>".
void TimingStart();
void TimingStop();
void ResetTimingProbe();            // back to the start-of-run state: nothing measured, the period from tick 0
