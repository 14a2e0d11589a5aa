// make_replays.cpp -- makes the recorded games the tests replay: real runs of
// the game, started as main starts it with --record and --fps 60, on SDL's
// dummy drivers and the fake clocks, steered by a small player of its own
// through keys pushed into SDL's queue (so the loop polls them and the
// recorder writes them down), each written with what its replay must reach.
//
//   sammy-make-replays GAME_DIR OUT_DIR [fixture...]
//
// Every fixture plays in a child process of its own, in a scratch copy of
// the game folder, and ends as a player ends the game: the main menu's quit
// item. The child checks that its game did what the fixture is for (the
// bonuses taken, a chain of bombs, Sammy's death, a duel to its limit) and
// writes OUT_DIR/<fixture>.expect: the exit status of its replay, the days
// and duels as the replay's report must tell them, its end and the state's
// final checksum. The same seed and keys give the same record every time.
#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "game/pause.h"
#include "game/playback.h"
#include "shell/clock.h"
#include "shell/exits.h"
#include "shell/options.h"
#include "shell/random.h"
#include "shell/record.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include "keyboard.h"
#include "walk.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum FixtureKind { GardenSurvived, AtticLost, DuelToLimit };

struct Fixture {
    const char* name;          // the record is <name>.rec, its aims <name>.expect
    const char* what;          // the first line of the .expect
    FixtureKind kind;
    uint32_t seed;             // the game's random seed (start-up's)
    const char* soloTuning;    // data/SetSin.txt for this game, or null for the shipped one
    bool gardenSurvived;       // data/file.txt lies there: "Hrát" opens the map choice
    bool duelOnGarden;         // the duel's map: the garden, else the attic
    int duelLimit;             // the duel's death limit
};

// Sammy lives through the garden's day as a ghost by the game's own rule:
// each life starts as a ghost for the blue time, and here it is ten minutes.
constexpr const char* GhostTuning =
    "Cervena premie, stopa bomb (ms): 10000\nModra premie, duch (ms): 600000\n"
    "Zelena premie, smrtici dotek (ms): 8000\nKrok hrace (ms mezi posuny o pixel): 14\n"
    "Krok nepritele (ms mezi posuny o pixel): 15\nOchromeni (ms): 2500\n";

const Fixture fixtures[] = {
    {"garden", "the garden's day survived: every bonus kind taken, a trail of bombs going off in a chain",
     GardenSurvived, 2026, GhostTuning, false, false, 0},
    {"attic", "a day in the attic lost: Sammy stands still until the crows have bitten him to death", AtticLost, 7,
     nullptr, true, false, 0},
    {"duel-garden", "a duel in the garden to a limit of 3: Teddy's deadly touch", DuelToLimit, 11, nullptr, false,
     true, 3},
    {"duel-attic", "a duel in the attic to a limit of 2: Teddy's deadly touch", DuelToLimit, 2026, nullptr, false,
     false, 2},
};

constexpr Uint32 StartTicks = 1000;   // both fake clocks as the program starts
constexpr Uint32 GiveUpMs = 900000;   // a game that has not reached its aim in this time fails

// --- The players, at the keyboard (keyboard.h).

// Sammy in the garden: to the nearest bonus; with a red trail he lays four
// bombs on tiles without one and stands while the cats gather round him.
void SteerSammy()
{
    const Actor& s = actors[0];
    int direction = -1;
    if (s.inUse && !s.dying) {
        if (s.bombTrail) {
            int laid = 0;
            for (int c = 0; c < MapColumns; ++c)
                for (int r = 0; r < MapRows; ++r) laid += BombAt(c, r);
            if (laid < 4)
                for (int d = 0; d < 8 && direction < 0; ++d) {
                    const int c = s.column + DirectionColumn[d], r = s.row + DirectionRow[d];
                    if (Walkable(c, r) && !BombAt(c, r) && !ExplodingAt(c, r) && !BonusAt(c, r)) direction = d;
                }
        } else {
            direction = FirstStep(s.column, s.row, [](int c, int r) { return BonusAt(c, r); });
        }
    }
    HoldDirection(SammyKeys, direction);
}

// Teddy in the duel: with the deadly touch he walks up to Sammy, else to
// the nearest green bonus, round the red ones. Sammy stands.
void SteerTeddy()
{
    const Actor& teddy = actors[1];
    const Actor& sammy = actors[0];
    int direction = -1;
    auto red = [](int c, int r) { return BonusAt(c, r, BonusRed); };
    if (teddy.inUse && !teddy.dying) {
        if (teddy.deadlyTouch && sammy.inUse && !sammy.dying)
            direction = FirstStep(teddy.column, teddy.row,
                                  [&](int c, int r) { return abs(c - sammy.column) <= 1 && abs(r - sammy.row) <= 1; }, red);
        else
            direction = FirstStep(teddy.column, teddy.row, [](int c, int r) { return BonusAt(c, r, BonusGreen); }, red);
    }
    HoldDirection(TeddyKeys, direction);
}

// --- The player's script: steps one after another, each asked once a pass
// (before it) whether it is done.

struct Step {
    std::function<bool()> pass;   // true when the step is over
};
std::vector<Step> script;
size_t stepAt = 0;
int stepPasses = 0;               // passes of the current step so far

// A key held for `passes` passes, then let go, then a rest of `restPasses`.
Step Tap(SDLKey key, int passes = 1, int restPasses = 20)
{
    return {[=] {
        if (stepPasses == 0) SendKey(key, true);
        if (stepPasses == passes) SendKey(key, false);
        return stepPasses >= passes + restPasses;
    }};
}

Step Play(std::function<void()> steer, std::function<bool()> over)
{
    return {[=] {
        if (over()) {
            for (int k = 0; k < SDLK_LAST; ++k) SendKey(SDLKey(k), false);
            return true;
        }
        steer();
        return false;
    }};
}

// Back to the main menu's quit item (Esc held over two passes) and Enter.
void Quit()
{
    script.push_back(Tap(SDLK_ESCAPE, 3));
    script.push_back(Tap(SDLK_RETURN, 1, 1000));
}

bool InGame() { return !menuActive && !gameOver && !intermezzoPending && !gamePaused && levelBackground; }

// --- What the game did, as the replay's report tells it.

struct Seen {
    std::vector<std::string> outcomes;
    bool wasPlaying = false;
    char map[16] = "";
    Uint32 dayStart = 0;
    int days = 0;
    int pickups[3] = {0, 0, 0};   // by the pick-up sounds heard
    int mostBurning = 0;          // tiles on fire at once
    int sammyDeaths = 0, teddyDeaths = 0;
    bool sammyWasDying = false, teddyWasDying = false;
};
Seen seen;
const Fixture* current = nullptr;
std::string outDir;

void Observe()
{
    for (int i = 0; i < recordCount && i < RecordCapacity; ++i) {
        if (recordTable[i].kind != RecordSound) continue;
        if (recordTable[i].sound == SfxPickupRed) seen.pickups[BonusRed] += 1;
        if (recordTable[i].sound == SfxPickupBlue) seen.pickups[BonusBlue] += 1;
        if (recordTable[i].sound == SfxPickupGreen) seen.pickups[BonusGreen] += 1;
    }
    int burning = 0;
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r) burning += Pole[c][r].exploding != 0;
    if (burning > seen.mostBurning) seen.mostBurning = burning;
    if (actors[0].inUse && actors[0].dying && !seen.sammyWasDying) seen.sammyDeaths += 1;
    if (twoPlayer && actors[1].inUse && actors[1].dying && !seen.teddyWasDying) seen.teddyDeaths += 1;
    seen.sammyWasDying = actors[0].inUse && actors[0].dying;
    seen.teddyWasDying = actors[1].inUse && actors[1].dying;

    // A day or duel ends when its game gives way to a menu, a picture or
    // game over, or another map is loaded.
    const bool playing = !menuActive && !gameOver && !intermezzoPending && levelBackground;
    if (seen.wasPlaying && (!playing || levelStartTicks != seen.dayStart)) {
        char line[160];
        const unsigned ms = GetTicks() - seen.dayStart;
        const std::string map = seen.map;
        if (twoPlayer && gameOver)
            snprintf(line, sizeof line, "duel %d on %s to %d: %s won, deaths Sammy %d Teddy %d (%u.%u s)", seen.days,
                     map.c_str(), current->duelLimit, seen.sammyDeaths == current->duelLimit ? "Teddy" : "Sammy",
                     seen.sammyDeaths, seen.teddyDeaths, ms / 1000, ms % 1000 / 100);
        else if (!twoPlayer && intermezzoPending)
            snprintf(line, sizeof line, "day %d on %s: survived (%u.%u s)", seen.days, map.c_str(), ms / 1000,
                     ms % 1000 / 100);
        else if (!twoPlayer && gameOver)
            snprintf(line, sizeof line, "day %d on %s: lost, Sammy died (%u.%u s)", seen.days, map.c_str(), ms / 1000,
                     ms % 1000 / 100);
        else
            snprintf(line, sizeof line, "%s %d on %s: left with Esc (%u.%u s)", twoPlayer ? "duel" : "day", seen.days,
                     map.c_str(), ms / 1000, ms % 1000 / 100);
        seen.outcomes.push_back(line);
    }
    if (playing && (!seen.wasPlaying || levelStartTicks != seen.dayStart)) {
        seen.days += 1;
        seen.dayStart = levelStartTicks;
        snprintf(seen.map, sizeof seen.map, "%.15s", mapName);
    }
    seen.wasPlaying = playing;
}

// What the fixture is for, or what it missed.
std::string AimMissed()
{
    const Fixture& f = *current;
    switch (f.kind) {
    case GardenSurvived:
        if (seen.outcomes.empty() || seen.outcomes[0].find("day 1 on m01: survived") != 0) return "the garden not survived";
        if (!seen.pickups[BonusRed] || !seen.pickups[BonusBlue] || !seen.pickups[BonusGreen])
            return "not every bonus kind taken";
        if (seen.mostBurning < 3) return "no chain of bombs";
        return "";
    case AtticLost:
        if (seen.outcomes.empty() || seen.outcomes[0].find("day 1 on m02: lost, Sammy died") != 0) return "Sammy lived";
        return "";
    case DuelToLimit:
        if (seen.outcomes.empty() || seen.outcomes[0].find("won") == std::string::npos) return "no winner";
        return "";
    }
    return "";
}

void Finished(int status, void*)
{
    const std::string missed = AimMissed();
    if (!missed.empty()) {
        fprintf(stderr, "make-replays: %s: %s\n", current->name, missed.c_str());
        _exit(1);
    }
    const std::string path = outDir + "/" + current->name + ".expect";
    FILE* f = fopen(path.c_str(), "w");
    if (!f) {
        fprintf(stderr, "make-replays: cannot write %s\n", path.c_str());
        _exit(1);
    }
    fprintf(f, "# %s.rec: %s (scripts/update-replays writes this file)\n", current->name, current->what);
    fprintf(f, "exit %d\n", status & 0xFF);
    for (const std::string& o : seen.outcomes) fprintf(f, "  %s\n", o.c_str());
    fprintf(f, "end: as recorded (status %d)\n", status);
    fprintf(f, "final state %08x\n", StateChecksum());
    fclose(f);
    fprintf(stderr, "make-replays: %s: %zu outcomes, pickups red %d blue %d green %d, %d tiles on fire at most\n",
            current->name, seen.outcomes.size(), seen.pickups[0], seen.pickups[1], seen.pickups[2], seen.mostBurning);
}

void BuildScript(const Fixture& f)
{
    script.push_back({[] { return stepPasses >= 20; }});   // the menu shows
    switch (f.kind) {
    case GardenSurvived:
        script.push_back(Tap(SDLK_RETURN));   // main menu: one player
        script.push_back(Tap(SDLK_RETURN));   // "Hrát": the garden
        script.push_back(Play(SteerSammy, [] { return !InGame() && (intermezzoPending || gameOver); }));
        script.push_back(Tap(SDLK_RETURN, 1, 30));   // the intermezzo: on into the attic
        break;
    case AtticLost:
        script.push_back(Tap(SDLK_RETURN));   // main menu: one player
        script.push_back(Tap(SDLK_RETURN));   // "Hrát": the map choice, on the attic
        script.push_back(Tap(SDLK_RETURN));   // the attic
        script.push_back(Play([] {}, [] { return gameOver != 0; }));
        script.push_back(Tap(SDLK_ESCAPE, 1, 30));   // game over: back to the menu
        break;
    case DuelToLimit:
        script.push_back(Tap(SDLK_DOWN));     // main menu: two players
        script.push_back(Tap(SDLK_RETURN));   // the settings, on the limit
        for (int limit = 10; limit > f.duelLimit; --limit) script.push_back(Tap(SDLK_LEFT, 1, 6));
        script.push_back(Tap(SDLK_DOWN));     // the map
        if (f.duelOnGarden) script.push_back(Tap(SDLK_RIGHT, 1, 40));
        script.push_back(Tap(SDLK_DOWN));     // start
        script.push_back(Tap(SDLK_RETURN));
        script.push_back(Play(SteerTeddy, [] { return gameOver != 0; }));
        script.push_back(Tap(SDLK_ESCAPE, 1, 30));
        break;
    }
    Quit();
}

bool Run(const char* cmd)
{
    const int r = system(cmd);
    return r == 0;
}

// One fixture, in this (child) process; ends through the game's exit.
[[noreturn]] void MakeFixture(const Fixture& f, const std::string& gameDir, const std::string& s)
{
    current = &f;
    if (symlink((gameDir + "/Gfx").c_str(), (s + "/Gfx").c_str()) != 0 ||
        symlink((gameDir + "/sfx").c_str(), (s + "/sfx").c_str()) != 0 ||
        !Run(("cp -r '" + gameDir + "/data' '" + s + "/data'").c_str()))
        _exit(1);
    auto write = [&](const char* name, const char* text) {
        FILE* file = fopen((s + "/data/" + name).c_str(), "w");
        if (!file) _exit(1);
        fputs(text, file);
        fclose(file);
    };
    write("opt.txt", "Bez zvuku (1 = ticho, 0 = zvuky hraji): 0\nHlasitost (0 az 128): 80\n"
                     "Filmy (1 = uvod a zaver se prehraji, 0 = ne): 0\n");
    remove((s + "/data/file.txt").c_str());
    if (f.gardenSurvived) write("file.txt", "");
    if (f.soloTuning) write("SetSin.txt", f.soloTuning);
    if (chdir(s.c_str()) != 0) _exit(1);
    // The level loads echo their object lines: not into the maker's output.
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    close(devNull);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetFakeTicks(StartTicks);
    SetFakeProcessClock(StartTicks);
    UseFakeDelay(true);
    FixStartSeed(f.seed);
    static std::string record;
    record = outDir + "/" + f.name + ".rec";
    launchOptions = DefaultLaunch;
    launchOptions.fps = 60;
    launchOptions.record = record.c_str();
    BeginPlayback();
    on_exit(Finished, nullptr);   // before the recorder's own handler ends the record
    StartUp();
    BuildScript(f);
    Uint32 now = StartTicks;
    for (unsigned long pass = 0;; ++pass) {
        if (now - StartTicks > GiveUpMs) {
            fprintf(stderr, "make-replays: %s: still at step %zu after %u s\n", f.name, stepAt, GiveUpMs / 1000);
            _exit(1);
        }
        if (stepAt < script.size() && script[stepAt].pass()) {
            stepAt += 1;
            stepPasses = 0;
            continue;   // the next step begins in this same pass
        }
        stepPasses += 1;
        RecordStart();
        LoopPass();
        RecordStop();
        Observe();
        // 60 passes a second: 16, 17, 17 ms.
        now += pass % 3 == 0 ? 16 : 17;
        SetFakeTicks(now);
        SetFakeProcessClock(now);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s GAME_DIR OUT_DIR [fixture...]\n", argv[0]);
        return 2;
    }
    char resolved[4096];
    if (!realpath(argv[1], resolved)) return 2;
    const std::string gameDir = resolved;
    if (!realpath(argv[2], resolved)) return 2;
    outDir = resolved;
    int failed = 0;
    for (const Fixture& f : fixtures) {
        bool wanted = argc == 3;
        for (int i = 3; i < argc; ++i) wanted = wanted || strcmp(argv[i], f.name) == 0;
        if (!wanted) continue;
        char scratch[] = "/tmp/sammy-make-replays-XXXXXX";
        if (!mkdtemp(scratch)) return 1;
        fflush(stdout);
        const pid_t child = fork();
        if (child == 0) MakeFixture(f, gameDir, scratch);
        int status = 0;
        waitpid(child, &status, 0);
        Run(("rm -rf '" + std::string(scratch) + "'").c_str());
        // The quit item's 2112, as a shell sees it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != (ExitQuit & 0xFF)) {
            fprintf(stderr, "make-replays: %s failed\n", f.name);
            failed += 1;
            continue;
        }
        struct stat st;
        stat((outDir + "/" + f.name + ".rec").c_str(), &st);
        printf("%s.rec: %ld bytes\n", f.name, long(st.st_size));
    }
    return failed ? 1 : 0;
}
