// stop.h -- the console's and the desktop's requests to end the game:
// Ctrl+C (SIGINT), a logout or `kill` (SIGTERM) and a closed terminal
// (SIGHUP).
//
// SDL turns SIGINT and SIGTERM into a quit request, which the game lets go
// full screen; these signals instead end the game after the frame under
// way, as the main menu's "Konec" does, in a window, full screen and in a
// film alike (a film ends first, then the game).
#pragma once

#include <csignal>

void CatchStopSignals();        // after SDL_Init, which puts in handlers of its own
void StopSignalled(int signal); // the handler itself (async-signal-safe), also the film's
bool StopRequested();           // a signal came since the last reset
void ResetStopRequest();
