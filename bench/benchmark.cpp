// benchmark.cpp -- sammy-bench: game frames timed headless on the real content.
//
//   sammy-bench [game folder]
//
// Needs the built game folder (default: the one this build makes, normally
// build/game): start-up ends the program when a picture, sound or data file
// is missing, and a scenario whose map files are not there is skipped. The
// program runs in a scratch copy of that folder (Gfx and sfx linked, data
// copied), so the log and the progress marker never land in the build.
//
// SDL runs on its dummy video and audio drivers. Game time is driven by the
// fake clocks, 16 ms per frame, so every run plays the same game; what is
// timed is the wall time of each frame, GameFrame() and SDL_Flip(), on a
// steady clock. It prints one row per scenario (frames, mean, 99th
// percentile and worst frame in ms), then the path search's mean time per
// search, the game's against the plain list-scanning one of the tests over
// the same random situations (and whether they ever disagreed), and the
// peak resident memory.
//
// A scenario is a row of the table Scenarios below: a setup that starts its
// game, a driver called before every frame (keys to hold, things to
// spawn), and the files it needs beyond start-up's.
#include "shell/random.h"
#include "actors/actor.h"
#include "game/game.h"
#include "input/input.h"
#include "level/start.h"
#include "path/path.h"
#include "path_cases.h"
#include "plain_path.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef SAMMY_GAME_DIR_BUILT
#define SAMMY_GAME_DIR_BUILT "build/game"
#endif

namespace {

constexpr Uint32 FrameMs = 16;   // game time per frame, on the fake clocks

// --- The clock the game sees: fake, advanced by FrameMs before each frame.

Uint32 gameTime = 1000;   // ms; starts past zero so nothing reads as "never"

void AdvanceGameTime()
{
    gameTime += FrameMs;
    SetFakeTicks(gameTime);
    SetFakeProcessClock(long(gameTime));
}

// --- Held keys.

// A key pressed or let go through the input layer, as its event would.
void Hold(int key, bool down)
{
    if (down)
        PressKey(key);
    else
        LetGoKey(key);
}

void ReleaseAllKeys() { LetGoEverything(); }

// A player walking around the map by holding its four keys: a new
// direction (one of eight, drawn from a seeded generator) every so often,
// and at once when a wall has stopped it.
struct Walker {
    int slot;                       // actor slot of the player
    SDLKey up, down, right, left;   // its keys
    int direction = -1;             // 0 up, clockwise to 7 up-left; -1 none yet
    int framesLeft = 0;             // frames until the next change
    int stillFrames = 0;            // frames without a tile change
    int lastColumn = -1, lastRow = -1;
    int tilesWalked = 0;            // tile changes seen

    void Hold(std::mt19937& rng)
    {
        const Actor& a = actors[slot];
        if (a.column == lastColumn && a.row == lastRow) {
            stillFrames += 1;
        } else {
            stillFrames = 0;
            if (lastColumn >= 0) tilesWalked += 1;
        }
        lastColumn = a.column;
        lastRow = a.row;
        if (--framesLeft <= 0 || stillFrames > 30) {
            direction = int(rng() % 8);
            framesLeft = 60 + int(rng() % 180);
            stillFrames = 0;
        }
        ::Hold(up, direction == 7 || direction == 0 || direction == 1);
        ::Hold(right, direction >= 1 && direction <= 3);
        ::Hold(down, direction >= 3 && direction <= 5);
        ::Hold(left, direction >= 5 && direction <= 7);
    }
};

// --- What a scenario works with.

struct Run {
    std::mt19937 rng{20261218};
    std::vector<Walker> walkers;
    int frames = 0;                 // frames of the scenario
    long searches = 0;              // path searches counted by a crowd driver
    int mostBurning = 0;            // tiles burning at once, at most, after a frame
    int fewestBonuses = -1;         // bonuses on the map, at least, once the driver filled it
    Uint32 previousFrameTime = 0;   // game time of the frame before
};

// F1 is read on every pass while held: holding it for one frame turns the
// overlay over once. The overlay is on over the middle third of the run.
void OverlayInMiddleThird(const Run& run, int frame)
{
    Hold(SDLK_F1, frame == run.frames / 3 || frame == 2 * run.frames / 3);
}

void StartGame(Run& run, int twoPlayers, const char* map)
{
    ReleaseAllKeys();
    StartGameMode(twoPlayers);
    SetMapName(map);
    LoadLevel(mapName);
    menuActive = 0;
    overlayOn = 0;
    run.walkers.clear();
    run.walkers.push_back({0, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT});
    if (twoPlayers) run.walkers.push_back({1, SDLK_w, SDLK_s, SDLK_d, SDLK_a});
}

void WalkAndOverlay(Run& run, int frame)
{
    for (Walker& w : run.walkers) w.Hold(run.rng);
    OverlayInMiddleThird(run, frame);
}

// The worst crowd a player can meet: Sammy and 28 cats chasing him on
// "m01", kept at 28 (the mower kills those that cross it; new ones come in
// below the map at random columns) and kept from killing him, so that every
// frame is a playing frame. The timed spawn is held off: the crowd is the
// driver's. Counts the path searches made, from each cat's planTime.
constexpr int Crowd = 28;

void KeepTheCrowd(Run& run)
{
    Actor& sammy = actors[0];
    sammy.health = 20;
    // Bonuses he walks over would make him a ghost or deadly and thin the
    // crowd: the crowd meets a plain Sammy.
    sammy.ghost = sammy.deadlyTouch = sammy.bombTrail = 0;
    sammy.stepDelay = sammy.baseStepDelay;
    lastSpawn = gameTime;
    int enemies = 0;
    for (const Actor& a : actors)
        if (a.inUse && a.IsEnemy()) {
            enemies += 1;
            run.searches += a.planTime == run.previousFrameTime;
        }
    for (; enemies < Crowd; ++enemies) SpawnActor(int(run.rng() % MapColumns), EnemyEntryRow, KindCat);
    run.previousFrameTime = gameTime;
}

void StartTheCrowd(Run& run, bool walking)
{
    StartGame(run, 0, "m01");
    actors[0].ghost = 0;   // bitten from the first frame, as after the blue time
    if (!walking) run.walkers.clear();
    KeepTheCrowd(run);
}

// The heaviest frames a long duel can reach: the ring full with 50 bonuses
// lying on open tiles (topped up as the players take them, so their effects
// and bars run), and bomb trails going off in chains all over the map:
// every 2 s two long trails wander over the floor and a field of bombs
// covers a block of it where trails would cross, each set off at one end,
// so that fronts of fire burn on many tiles at once. The overlay is on
// throughout, and the death limit out of reach.
constexpr int TrailLength = 60;
constexpr int FieldSide = 10;
constexpr int ChainEveryFrames = 125;

bool Floor(int c, int r) { return InsideMap(c, r) && Pole[c][r].kind != Wall; }

void RandomFloorTile(Run& run, int& c, int& r)
{
    do {
        c = int(run.rng() % MapColumns);
        r = int(run.rng() % MapRows);
    } while (!Floor(c, r));
}

void LayTrail(Run& run)
{
    int c, r;
    RandomFloorTile(run, c, r);
    const int startC = c, startR = r;
    for (int laid = 0, tries = 0; laid < TrailLength && tries < 10 * TrailLength; ++tries) {
        const int d = int(run.rng() % 8);
        const int nc = c + NeighbourColumn[d], nr = r + NeighbourRow[d];
        if (!Floor(nc, nr)) continue;
        c = nc;
        r = nr;
        if (!Pole[c][r].exploding && !Pole[c][r].bombMarker) {
            Pole[c][r].bombMarker = 1;
            laid += 1;
        }
    }
    IgniteTile(startC, startR);
}

void LayField(Run& run)
{
    const int left = int(run.rng() % (MapColumns - FieldSide)), top = int(run.rng() % (MapRows - FieldSide));
    for (int c = left; c < left + FieldSide; ++c)
        for (int r = top; r < top + FieldSide; ++r)
            if (Floor(c, r) && !Pole[c][r].exploding) Pole[c][r].bombMarker = 1;
    IgniteTile(left + FieldSide / 2, top + FieldSide / 2);
}

void KeepTheBonuses(Run& run)
{
    int lying = 0;
    for (const Bonus& b : bonuses) lying += b.active;
    for (; lying < BonusSlots; ++lying) {
        int c, r;
        do {
            c = int(run.rng() % MapColumns);
            r = int(run.rng() % MapRows);
        } while (!openFloor[r][c]);
        // The ring's next slot may still hold one: look for a free slot first.
        for (int k = 0; k < BonusSlots && bonuses[nextBonusSlot].active; ++k)
            nextBonusSlot = (nextBonusSlot + 1) % BonusSlots;
        AddBonus(c * TILE, r * TILE, RandomBonusKind(), 21);
    }
    lying = 0;
    for (const Bonus& b : bonuses) lying += b.active;
    if (run.fewestBonuses < 0 || lying < run.fewestBonuses) run.fewestBonuses = lying;
}

void StartTheLongDuel(Run& run)
{
    StartGame(run, 1, "m01");
    deathLimit = 1000000;
    Hold(SDLK_F1, true);   // read on the first frame: the overlay comes on and stays
    KeepTheBonuses(run);
}

void FireAndBonuses(Run& run, int frame)
{
    for (Walker& w : run.walkers) w.Hold(run.rng);
    Hold(SDLK_F1, frame == 0);
    if (frame > 0) {
        int burning = 0;
        for (const auto& column : Pole)
            for (const MapCell& cell : column) burning += cell.exploding;
        run.mostBurning = std::max(run.mostBurning, burning);
    }
    KeepTheBonuses(run);
    if (frame % ChainEveryFrames == 0) {
        LayTrail(run);
        LayTrail(run);
        LayField(run);
    }
}

// --- The scenarios.

struct Scenario {
    const char* name;
    int frames;
    std::vector<const char*> needs;   // files in the game folder beyond start-up's
    void (*setup)(Run&);
    void (*perFrame)(Run&, int frame);
};

const Scenario Scenarios[] = {
    {"two players walking, m01", 5000, {"data/m01.txt", "data/m01_o.txt", "Gfx/m01.pcx"},
     [](Run& run) { StartGame(run, 1, "m01"); }, WalkAndOverlay},
    // The crows of the timed spawn come in; Sammy is kept alive so that the
    // game stays in play.
    {"one player walking, m02", 5000, {"data/m02.txt", "data/m02_o.txt", "Gfx/m02.pcx"},
     [](Run& run) { StartGame(run, 0, "m02"); },
     [](Run& run, int frame) {
         actors[0].health = 20;
         WalkAndOverlay(run, frame);
     }},
    {"28 cats chasing a walking Sammy, m01", 5000, {"data/m01.txt", "data/m01_o.txt", "Gfx/m01.pcx"},
     [](Run& run) { StartTheCrowd(run, true); },
     [](Run& run, int frame) {
         KeepTheCrowd(run);
         WalkAndOverlay(run, frame);
     }},
    {"28 cats crowding a standing Sammy, m01", 5000, {"data/m01.txt", "data/m01_o.txt", "Gfx/m01.pcx"},
     [](Run& run) { StartTheCrowd(run, false); }, [](Run& run, int) { KeepTheCrowd(run); }},
    {"duel, 50 bonuses, bomb chains, F1, m01", 5000, {"data/m01.txt", "data/m01_o.txt", "Gfx/m01.pcx"},
     StartTheLongDuel, FireAndBonuses},
};

// --- Running and reporting.

struct Figures {
    int frames = 0;
    double meanMs = 0, p99Ms = 0, worstMs = 0;
};

Figures Summarise(std::vector<double> ms)
{
    Figures f;
    if (ms.empty()) return f;
    f.frames = int(ms.size());
    double total = 0;
    for (double m : ms) total += m;
    f.meanMs = total / double(ms.size());
    std::sort(ms.begin(), ms.end());
    f.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.worstMs = ms.back();
    return f;
}

struct Result {
    std::string name;
    Figures all;         // every frame
    Figures overlay;     // the frames with the grid overlay on
    std::string note;    // why it was skipped, or what happened on the way
};

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

Result RunScenario(const Scenario& s)
{
    Result result;
    result.name = s.name;
    for (const char* file : s.needs)
        if (!Exists(file)) {
            result.note = std::string("skipped: no ") + file + " in the game folder";
            return result;
        }
    Run run;
    run.frames = s.frames;
    AdvanceGameTime();
    // Start-up seeded the game's random numbers with the time of day: every
    // scenario starts from the same seed instead, so every run plays the
    // same games.
    SeedRandom(20261218);
    s.setup(run);

    std::vector<double> ms, overlayMs;
    ms.reserve(size_t(s.frames));
    bool gameLeft = false;
    for (int frame = 0; frame < s.frames; ++frame) {
        AdvanceGameTime();
        s.perFrame(run, frame);
        ReadInput(false);
        const auto start = std::chrono::steady_clock::now();
        GameFrame();
        SDL_Flip(screen);
        const auto end = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::milli>(end - start).count();
        ms.push_back(took);
        if (overlayOn) overlayMs.push_back(took);
        gameLeft = gameLeft || gameOver || menuActive;
    }
    ReleaseAllKeys();
    overlayOn = 0;

    result.all = Summarise(ms);
    result.overlay = Summarise(overlayMs);
    std::vector<std::string> notes;
    for (const Walker& w : run.walkers)
        if (w.tilesWalked == 0) notes.push_back("a player never moved");
    if (overlayMs.empty() && !run.walkers.empty()) notes.push_back("the overlay never came on");
    if (run.searches) {
        char text[64];
        snprintf(text, sizeof text, "%.1f path searches a frame", double(run.searches) / double(s.frames));
        notes.push_back(text);
    }
    if (run.mostBurning) {
        char text[96];
        snprintf(text, sizeof text, "up to %d tiles burning at once; %d bonuses lying as each frame begins", run.mostBurning,
                 run.fewestBonuses);
        notes.push_back(text);
    }
    if (gameLeft) notes.push_back("the game left play on the way");
    for (const std::string& n : notes) result.note += (result.note.empty() ? "" : "; ") + n;
    return result;
}

// --- The path search, fast and plain, over the same situations.

struct SearchTimes {
    const char* name;
    int cases = 0;
    double fastUs = 0, plainUs = 0;   // mean microseconds per search
    int differences = 0;              // cases where the two disagreed
    int found = 0;                    // cases where a way was found
};

template <typename Search>
double MeanMicroseconds(Search search, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) search();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / repeats;
}

// Each case is set up once and searched several times by each search; a
// search changes nothing the next one reads.
SearchTimes TimeSearches(const char* name, bool randomGrid, int cases)
{
    SearchTimes t;
    t.name = name;
    std::mt19937 rng(4242);
    constexpr int Repeats = 5;
    double fast = 0, plain = 0;
    for (int i = 0; i < cases; ++i) {
        const PathCase pc = MakePathCase(rng, randomGrid);
        pathLength = plainPathLength = -1;
        plain += MeanMicroseconds([&] { PlainFindPath(pc.start, pc.goal, pc.slot); }, Repeats);
        fast += MeanMicroseconds([&] { FindActorPath(pc.start, pc.goal, pc.slot); }, Repeats);
        const bool same = pathLength == plainPathLength &&
                          (pathLength < 0 || memcmp(pathSteps, plainPathSteps, sizeof(Sint32) * size_t(pathLength)) == 0);
        t.differences += !same;
        t.found += pathLength > 0;
    }
    t.cases = cases;
    t.fastUs = fast / cases;
    t.plainUs = plain / cases;
    return t;
}

std::vector<SearchTimes> TimeAllSearches()
{
    std::vector<SearchTimes> all;
    all.push_back(TimeSearches("random grids and crowds", true, 3000));
    if (Exists("data/m01.txt")) {
        SetMapName("m01");
        ClearPole("data\\m01.txt");
        all.push_back(TimeSearches("crowds on m01", false, 3000));
    }
    if (Exists("data/m02.txt")) {
        SetMapName("m02");
        ClearPole("data\\m02.txt");
        all.push_back(TimeSearches("crowds on m02", false, 3000));
    }
    return all;
}

double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // ru_maxrss is in KiB
}

// --- The scratch game folder.

std::string scratch;   // for the whole run

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveScratch()
{
    if (!scratch.empty()) nftw(scratch.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
}

bool CopyFile(const std::string& from, const std::string& to)
{
    FILE* in = fopen(from.c_str(), "rb");
    if (!in) return false;
    FILE* out = fopen(to.c_str(), "wb");
    if (!out) {
        fclose(in);
        return false;
    }
    char buffer[8192];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;) fwrite(buffer, 1, n, out);
    fclose(in);
    return fclose(out) == 0;
}

// Gfx and sfx linked to the built ones, data copied; the working directory
// moves into it.
void EnterScratchCopy(const std::string& game)
{
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sammy-bench-XXXXXX";
    if (!mkdtemp(&pattern[0])) {
        perror("mkdtemp");
        exit(1);
    }
    scratch = pattern;
    atexit(RemoveScratch);
    for (const char* folder : {"Gfx", "sfx"})
        if (symlink((game + "/" + folder).c_str(), (scratch + "/" + folder).c_str()) != 0) {
            perror(folder);
            exit(1);
        }
    mkdir((scratch + "/data").c_str(), 0755);
    if (DIR* d = opendir((game + "/data").c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') CopyFile(game + "/data/" + e->d_name, scratch + "/data/" + e->d_name);
        closedir(d);
    }
    if (chdir(scratch.c_str()) != 0) {
        perror(scratch.c_str());
        exit(1);
    }
}

// Start-up and the level loader end the program when a file is missing,
// with a line on standard output: show the game's last lines then.
bool finished = false;   // the table is printed
int realStdout = -1;

void ShowGameOutputIfCutShort()
{
    if (finished) return;
    fflush(stdout);
    fprintf(stderr, "sammy-bench: the game ended the program; its last lines:\n");
    if (FILE* f = fopen((scratch + "/game-output.txt").c_str(), "r")) {
        std::vector<std::string> lines;
        char line[512];
        while (fgets(line, sizeof line, f)) lines.push_back(line);
        fclose(f);
        for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
            fputs(lines[i].c_str(), stderr);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        fprintf(stderr, "usage: %s [game folder, default %s]\n", argv[0], SAMMY_GAME_DIR_BUILT);
        return 2;
    }
    char resolved[PATH_MAX];
    const char* game = argc == 2 ? argv[1] : SAMMY_GAME_DIR_BUILT;
    if (!realpath(game, resolved) || !Exists(std::string(resolved) + "/data/opt.txt") ||
        !Exists(std::string(resolved) + "/Gfx")) {
        fprintf(stderr, "%s: %s is not a built game folder (build it first: cmake --build build)\n", argv[0], game);
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EnterScratchCopy(resolved);

    // The game's own lines (what it loads, each object line) go to a file in
    // the scratch folder; the table goes to the real standard output.
    fflush(stdout);
    realStdout = dup(1);
    const int gameOutput = open("game-output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (realStdout < 0 || gameOutput < 0 || dup2(gameOutput, 1) < 0) {
        perror("game-output.txt");
        return 1;
    }
    close(gameOutput);
    atexit(ShowGameOutputIfCutShort);
    UseFakeDelay(true);
    SetFakeTicks(gameTime);
    SetFakeProcessClock(long(gameTime));
    StartUp();

    std::vector<Result> results;
    for (const Scenario& s : Scenarios) results.push_back(RunScenario(s));
    const std::vector<SearchTimes> searches = TimeAllSearches();
    const double peak = PeakResidentMiB();

    finished = true;
    FILE* out = fdopen(realStdout, "w");
    fprintf(out, "sammy-bench: %s, %u ms of game time per frame, dummy video and audio\n\n", resolved,
            unsigned(FrameMs));
    fprintf(out, "%-40s %7s %9s %9s %9s\n", "scenario", "frames", "mean ms", "p99 ms", "worst ms");
    auto row = [out](const std::string& name, const Figures& f, const std::string& note) {
        fprintf(out, "%-40s %7d %9.3f %9.3f %9.3f%s%s\n", name.c_str(), f.frames, f.meanMs, f.p99Ms, f.worstMs,
                note.empty() ? "" : "  ", note.c_str());
    };
    for (const Result& r : results) {
        if (r.all.frames == 0) {
            fprintf(out, "%-40s %s\n", r.name.c_str(), r.note.c_str());
            continue;
        }
        row(r.name, r.all, r.note);
        if (r.overlay.frames) row("  of which with the F1 overlay", r.overlay, "");
    }
    fprintf(out, "\npath search, mean time per search over the same cases\n");
    fprintf(out, "%-28s %6s %6s %10s %10s %7s %s\n", "cases", "count", "found", "fast us", "plain us", "ratio",
            "differences");
    for (const SearchTimes& t : searches)
        fprintf(out, "%-28s %6d %6d %10.2f %10.2f %6.1fx %d\n", t.name, t.cases, t.found, t.fastUs, t.plainUs,
                t.fastUs > 0 ? t.plainUs / t.fastUs : 0.0, t.differences);
    fprintf(out, "\npeak resident memory: %.1f MiB\n", peak);
    fflush(out);
    // Through exit, as the game ends: its atexit handlers close SDL, and
    // the scratch folder goes.
    exit(0);
}
