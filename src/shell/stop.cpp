// stop.cpp -- SIGINT, SIGTERM and SIGHUP become one request to end the game.
#include "shell/stop.h"

#include <initializer_list>

namespace {

// For the whole run: the last signal that asked the game to end, 0 for none.
volatile sig_atomic_t stopSignal = 0;

}  // namespace

void StopSignalled(int signal) { stopSignal = signal; }

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = StopSignalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

bool StopRequested() { return stopSignal != 0; }

void ResetStopRequest() { stopSignal = 0; }
