// pace_probe.cpp -- sammy-pace-probe: the frames a second the loop shows and
// the CPU it takes, in the main menu, a garden game or a duel, at the pace
// and display the game's own options ask for.
//
//   sammy-pace-probe SECONDS menu|game|duel [game options, e.g. --fps 60]
//
// Runs the game's real loop on the display SDL_VIDEODRIVER names (dummy by
// default; under Xvfb, x11) on the real clocks for SECONDS of wall time and
// prints the passes (shown frames) a second, the CPU time a second and how
// far the game's own clock went. In a game Sammy walks back and forth (the
// arrow keys pressed through the input layer) and the cats come; the pixels
// he walked show that the pace leaves his speed as it is. No test runs it.
#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "input/input.h"
#include "level/start.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/options.h"
#include "shell/state.h"

#include "probe.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {


}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || atof(argv[1]) <= 0 ||
        (strcmp(argv[2], "menu") != 0 && strcmp(argv[2], "game") != 0 && strcmp(argv[2], "duel") != 0)) {
        fprintf(stderr, "usage: %s SECONDS menu|game|duel [game options]\n", argv[0]);
        return 2;
    }
    const double seconds = atof(argv[1]);
    const std::string where = argv[2];
    // The game's own options after the probe's two words.
    std::string name = argv[0];
    std::vector<char*> options = {name.data()};
    for (int i = 3; i < argc; ++i) options.push_back(argv[i]);
    options.push_back(nullptr);
    if (ReadOptions(int(options.size()) - 1, options.data(), launchOptions, stdout, stderr) != OptionsPlay) return 2;

    const std::string folder = EnterScratchGame("sammy-pace-probe", SAMMY_GAME_DIR_BUILT);
    if (folder.empty()) return 1;
    fflush(stdout);
    const int probeOut = dup(1);
    if (probeOut < 0 || !freopen("/dev/null", "w", stdout)) return 1;
    StartUp();
    if (where != "menu") {
        StartGameMode(where == "duel");
        SetMapName("m01");
        LoadLevel(mapName);
        menuActive = 0;
    }

    long passes = 0, walked = 0;
    int lastX = actors[0].PixelX();
    const Uint32 game0 = GetTicks();
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    double wall = 0;
    while ((wall = WallSeconds() - wall0) < seconds) {
        if (where != "menu") {
            // Right for a second, left for a second.
            const bool right = int(wall) % 2 == 0;
            if (right) {
                LetGoKey(SDLK_LEFT);
                PressKey(SDLK_RIGHT);
            } else {
                LetGoKey(SDLK_RIGHT);
                PressKey(SDLK_LEFT);
            }
            const int x = actors[0].PixelX();
            walked += abs(x - lastX);
            lastX = x;
        }
        LoopPass();
        passes += 1;
    }
    const double cpu = CpuSeconds() - cpu0;
    const Uint32 gameMs = GetTicks() - game0;

    LeaveScratchGame(folder);
    FILE* out = fdopen(probeOut, "w");
    fprintf(out, "%s, fps %s, %.1f s: %.1f frames a second; CPU %.0f ms a second (%.0f%% of a core); game clock %.3f s a second",
            where.c_str(), launchOptions.fps ? std::to_string(launchOptions.fps).c_str() : "unlimited", wall,
            passes / wall, 1000 * cpu / wall, 100 * cpu / wall, gameMs / 1000.0 / wall);
    if (where != "menu") fprintf(out, "; Sammy walked %.0f pixels a second", walked / wall);
    fprintf(out, "\n");
    return 0;
}
