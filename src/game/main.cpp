// main.cpp -- the program's entry: the command line, then everything
// happens in RunGame.
#include "game/game.h"
#include "game/netplay.h"
#include "game/playback.h"
#include "shell/options.h"

#include <cstdio>

int main(int argc, char** argv)
{
    switch (ReadOptions(argc, argv, launchOptions, stdout, stderr)) {
    case OptionsAnswered: return 0;
    case OptionsRefused: return 2;   // a usage error, before anything opens
    case OptionsPlay: break;
    }
    // A network game is always recorded, for a bug report when the two
    // machines' duels go two ways.
    if ((launchOptions.host || launchOptions.connect) && !launchOptions.record)
        launchOptions.record = NetworkRecordName(launchOptions.host);
    BeginPlayback();   // --record, --replay
    RunGame();
}
