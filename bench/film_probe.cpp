// film_probe.cpp -- sammy-film-probe: how many frames a second the game's
// film player lets smpeg show.
//
// Plays a film through the game's own PlayFilm on the dummy video driver
// (or on the display SDL_VIDEODRIVER names) for a few seconds of wall time,
// then stops it the way a key would and prints the frames smpeg had shown,
// the pictures that reached the screen (a sampler watches the film area)
// and the frames per second, with the
// CPU time the process used. Run it pinned to one core beside a busy loop
// to see the player and smpeg's own thread share a loaded machine:
//   taskset -c 3 sammy-film-probe [seconds] [film]   (and a busy loop on core 3)
// No test runs it; it measures.
#include "cutscene/film.h"
#include "cutscene/subtitles.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/manifest.h"
#include "shell/state.h"

#include "probe.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double seconds = 10;   // wall time the film plays

volatile int sampling = 1;
int pictures = 0;   // changes of the film area seen by the sampler

// A cheap fingerprint of the film area: every 7th pixel of every 5th row.
Uint32 Fingerprint()
{
    Uint32 h = 2166136261u;
    const Uint8* p = static_cast<const Uint8*>(screen->pixels);
    for (int y = 0; y < FilmRect.h; y += 5) {
        const Uint16* row = reinterpret_cast<const Uint16*>(p + y * screen->pitch);
        for (int x = 0; x < FilmRect.w; x += 7) h = (h ^ row[x]) * 16777619u;
    }
    return h;
}

// Looks at the film area every 2 ms and counts the pictures that differ
// from the one before: the frames that reached the screen.
int Sample(void*)
{
    Uint32 last = 0;
    while (sampling) {
        // Under the film's screen lock, so that a picture half drawn is not
        // counted as one more.
        SDL_mutex* lock = filmScreenLock;
        if (lock) SDL_mutexP(lock);
        const Uint32 now = Fingerprint();
        if (lock) SDL_mutexV(lock);
        if (now != last) pictures += 1;
        last = now;
        SDL_Delay(2);
    }
    return 0;
}

int StopTheFilm(void*)
{
    SDL_Delay(Uint32(seconds * 1000));
    filmDone = 1;
    return 0;
}


}  // namespace

int main(int argc, char** argv)
{
    if (argc > 3 || (argc >= 2 && atof(argv[1]) <= 0)) {
        fprintf(stderr, "usage: %s [seconds, default 10] [film: intro or outro]\n", argv[0]);
        return 2;
    }
    if (argc >= 2) seconds = atof(argv[1]);
    const int film = argc == 3 && std::string(argv[2]) == "outro" ? FilmOutro : FilmIntro;
    const std::string folder = EnterScratchGame("sammy-film-probe", SAMMY_GAME_DIR_BUILT);
    if (folder.empty()) return 1;
    fflush(stdout);
    // The game's lines (what it loads, the film's description) are not the
    // probe's: they go nowhere.
    const int probeOut = dup(1);
    if (probeOut < 0 || !freopen("/dev/null", "w", stdout)) return 1;
    UseFakeDelay(true);   // start-up's pauses; the film runs on the wall clock
    StartUp();
    noSound = 1;

    SDL_Thread* sampler = SDL_CreateThread(Sample, nullptr);
    SDL_CreateThread(StopTheFilm, nullptr);
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    const FilmFile& f = filmFiles[film];
    LoadSubtitles(f.subtitles);
    PlayFilm(screen, f.film, f.subtitles, 0, 0, ScreenWidth, ScreenHeight, 0);
    const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
    sampling = 0;
    SDL_WaitThread(sampler, nullptr);

    LeaveScratchGame(folder);
    FILE* out = fdopen(probeOut, "w");
    fprintf(out,
            "%s, %.1f s: smpeg counted %d frames (%.1f a second); %d pictures reached the screen (%.1f a second); "
            "CPU %.2f s (%.0f%% of a core)\n",
            f.film, wall, lastFilmFrames, lastFilmFrames / wall, pictures, pictures / wall, cpu, 100 * cpu / wall);
    return 0;
}
