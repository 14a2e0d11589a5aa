// netplay.h -- the duel over the network: the settings screen both games
// show, the duel played in lockstep, its checks, pause and end, and what a
// lost peer does to it.
//
// The host plays Sammy and the guest Teddy, each with his own machine's
// Sammy keys or first pad. Both run the same duel: the host's start
// message gives the seed, the limit, the map and the moment the duel's
// clocks start at; from then on only the players' actions for each step
// (StepMs of game time) cross the network, each side sending its own a few
// steps ahead (the input delay, which follows the measured round trip), and
// a step is played when both players' actions for it are in. Every game
// second both send a checksum of the duel's state; if the two differ the
// duel stops on both with the step named. The record of the run (every
// network game writes one) then holds the whole story.
#pragma once

#include <SDL.h>

// The command line's --host or --connect taken up at start-up (a replay:
// the record's network game). A host that has no address ends the program
// with the usage status; a port that cannot be opened with ExitNoNetwork.
void StartNetworkGame();
// The loop's pass, when it belongs to the network game (waiting, its
// settings, a duel, its end, the notice after it): run, and true.
bool NetworkPass();

// The record a network game writes when --record names none, in the game's
// folder: one name for each side, so that both sides of a duel played on one
// machine keep theirs.
const char* NetworkRecordName(bool hosting);

// The input delay, in steps, for a round trip and its spread (ms).
int InputDelaySteps(Uint32 rtt, Uint32 variance);

// What the network game says about itself (tests, the log).
struct NetPlayStats {
    int phase;                 // NetPhase
    int duel;                  // duels begun
    Uint32 nextStep;           // the next step of the duel under way
    int delay;                 // steps of input delay now
    int checksAgreed;          // checks of the duel under way both sides agreed on
    Uint32 lastSum;            // the last of them
    unsigned long dropped;     // packets that were no message, or no message for now
};
enum NetPhase {
    PhaseOff,        // no network game
    PhaseWaiting,    // the host, nobody joined yet (its settings screen)
    PhaseJoining,    // the guest, the host not yet reached
    PhaseSettings,   // both there: the host's settings on both screens
    PhaseDuel,       // the duel's steps
    PhaseOver,       // its end: the winner on both screens
    PhaseNotice,     // the network game is over: its last word over the main menu
};
NetPlayStats NetworkStats();
void ResetNetPlay();         // tests: no network game
