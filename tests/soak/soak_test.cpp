// soak_test.cpp -- hours of play through the real loop on the fake clocks:
// random keys, steered by what the screen shows, lead from the menus into
// one-player days and duels on both maps, again and again, and after every
// pass the soak checks what must always hold (actors on the map, every
// table index inside its table, no bonus on a wall, no timer after now, a
// heap that does not grow from one period to the next).
//
// Its length and seed come from the environment, so ./test runs a short one
// and scripts/soak a long one:
//   SAMMY_SOAK_SEED          the seed of the keys and of the game's GameRandom()  (1)
//   SAMMY_SOAK_MINUTES       minutes of game frames in each mode           (3)
//   SAMMY_SOAK_HEAP_MINUTES  game minutes between two heap readings       (60)
//   SAMMY_SOAK_HEAP_MARGIN   bytes a reading may lie over the first    (65536)
//   SAMMY_SOAK_REPORT        print the figures at the end                 (off)
//   SAMMY_SOAK_CARRIED_FAIL  a bonus of the last level on a wall of the new
//                            one fails too, to find such a load        (off)
//   SAMMY_SOAK_SECONDS       game seconds in each mode, in place of the minutes;
//                            under 60, a game is left with Esc soon after
//                            its mode has had its time
//   SAMMY_SOAK_RECORD        a file: the run is recorded into it       (off)
//
// Recorded, the soak starts the game as `sammy --record FILE --window`
// would, from start-up in this process, and does only what a player can:
// its keys go into SDL's queue as key events, which the loop polls (a game
// in a window takes every event of a pass) and the recorder writes down; no
// blue bonus is put under Sammy, his guard is the tuning's instead (every
// life starts as a ghost for SoakGhostMs); the game's random numbers are
// seeded by start-up with the soak's seed. The checks are the same. When
// one fails the record ends at that pass, and the soak prints the command
// that replays it; at the end it prints the state's final checksum, which
// the replay's report must show too.
#include "shell/random.h"
#include "support.h"

#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/drawlist.h"
#include "game/game.h"
#include "game/pause.h"
#include "game/playback.h"
#include "path/path.h"
#include "shell/clock.h"
#include "shell/options.h"
#include "shell/replay.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <malloc.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

long EnvNumber(const char* name, long fallback)
{
    const char* v = getenv(name);
    return v && *v ? strtol(v, nullptr, 10) : fallback;
}

// The folder the soak was started in: a record's relative path is read from
// there (each test runs in a scratch folder of its own).
const std::string startFolder = [] {
    char here[PATH_MAX];
    return std::string(getcwd(here, sizeof here) ? here : ".");
}();

// A recorded soak's guard: each of Sammy's lives starts as a ghost this long
// (the single-player tuning's blue time), so that some days are won and
// some lost.
constexpr int SoakGhostMs = 60000;

struct SoakSettings {
    unsigned seed;
    long minutesPerMode;
    long secondsPerMode;
    long heapPeriodMinutes;
    long heapMarginBytes;
    bool report;
    bool carriedFail;
    std::string record;   // the record's file, or "" for a soak not recorded
};

SoakSettings FromEnvironment()
{
    const long minutes = EnvNumber("SAMMY_SOAK_MINUTES", 3);
    const char* record = getenv("SAMMY_SOAK_RECORD");
    std::string path = record ? record : "";
    if (!path.empty() && path[0] != '/') path = startFolder + "/" + path;
    return {unsigned(EnvNumber("SAMMY_SOAK_SEED", 1)),
            minutes,
            EnvNumber("SAMMY_SOAK_SECONDS", minutes * 60),
            EnvNumber("SAMMY_SOAK_HEAP_MINUTES", 60),
            EnvNumber("SAMMY_SOAK_HEAP_MARGIN", 65536),
            EnvNumber("SAMMY_SOAK_REPORT", 0) != 0,
            EnvNumber("SAMMY_SOAK_CARRIED_FAIL", 0) != 0,
            path};
}

// Every byte the program holds from malloc: the small blocks and the large
// ones glibc maps apart (a background of 800 x 600 is one of those).
size_t HeapFigure()
{
#if defined(__SANITIZE_ADDRESS__)
    return HeapInUse();
#else
    return HeapInUse() + mallinfo2().hblkhd;
#endif
}

// --- What must hold after every pass. Each check names what broke, or
// gives "" when all is well.

std::string CheckActors()
{
    std::ostringstream out;
    for (int i = 0; i < ActorSlots; ++i) {
        const Actor& a = actors[i];
        if (!a.inUse) continue;
        const int lastRow = a.IsPlayer() ? MapRows - 1 : EnemyEntryRow;
        if (a.column < 0 || a.column >= MapColumns || a.row < 0 || a.row > lastRow)
            out << "actor in slot " << i << " (kind " << a.kind << ") stands at (" << a.column << ", " << a.row
                << "), off the map";
        else if (a.slot != i)
            out << "actor in slot " << i << " thinks it is in slot " << a.slot;
        else if (a.dying && (a.bloodSlot < 0 || a.bloodSlot >= BloodSlots))
            out << "dying actor in slot " << i << " is timed by blood splat " << a.bloodSlot << " of " << BloodSlots;
        if (!out.str().empty()) return out.str();
    }
    return "";
}

std::string CheckTables()
{
    std::ostringstream out;
    if (nextBonusSlot < 0 || nextBonusSlot >= BonusSlots)
        out << "bonus ring index " << nextBonusSlot << " outside its " << BonusSlots << " slots";
    else if (bloodRing < 0 || bloodRing >= BloodSlots)
        out << "blood ring index " << bloodRing << " outside its " << BloodSlots << " slots";
    else if (corpseRing < 0 || corpseRing >= CorpseSlots)
        out << "body ring index " << corpseRing << " outside its " << CorpseSlots << " slots";
    else if (drawListCount < 0 || drawListCount > DrawListSize)
        out << "draw list holds " << drawListCount << " items of " << DrawListSize;
    else if (sceneObjectCount < 0 || sceneObjectCount > SceneObjectSlots)
        out << "scene holds " << sceneObjectCount << " objects of " << SceneObjectSlots;
    else if (pathLength < 0 || pathLength > PathCapacity)
        out << "path length " << pathLength << " of " << PathCapacity;
    else
        for (int i = 0; i < pathLength; ++i)
            if (pathSteps[i] < 0 || pathSteps[i] >= CellNumber(0, EnemyEntryRow + 1)) {
                out << "path step " << i << " is cell " << pathSteps[i] << ", off the map";
                break;
            }
    return out.str();
}

// Bonuses put down since the level was loaded (`loadedAt`, on the process
// clock) lie on its map, off its walls. The ring is the run's: a bonus of
// the last level stays on after a new one loads, where its tile may be a
// wall of the new map; those are counted, not failed.
std::string CheckBonuses(long loadedAt)
{
    std::ostringstream out;
    for (int i = 0; i < BonusSlots; ++i) {
        const Bonus& b = bonuses[i];
        if (!b.active || b.createdAt < float(loadedAt)) continue;
        const int c = b.x / TILE, r = b.y / TILE;
        if (b.x < 0 || b.y < 0 || c >= MapColumns || r >= MapRows)
            out << "bonus in slot " << i << " lies at (" << b.x << ", " << b.y << "), off the map";
        else if (Pole[c][r].kind == Wall)
            out << "bonus in slot " << i << " (kind " << b.bonusKind << ", " << b.lifetime << " s, put down at "
                << b.createdAt << ") lies on the wall at (" << c << ", " << r << ")";
        if (!out.str().empty()) return out.str();
    }
    return "";
}

// A start after now: the unsigned difference from now is "negative".
bool After(Uint32 start, Uint32 now) { return Sint32(now - start) < 0; }

std::string CheckTimers()
{
    const Uint32 now = GetTicks();
    const long process = ProcessClock();
    std::ostringstream out;
    auto late = [&](const char* what, Uint32 start) {
        if (out.str().empty() && After(start, now)) out << what << " started at " << start << ", after now (" << now << ")";
    };
    if (currentMap) late("the level clock", levelStartTicks);
    late("the last enemy spawn", lastSpawn);
    late("the last regeneration", lastRegen);
    late("the explosion sound gate", explosionGateTime);
    for (int i = 0; i < ActorSlots && out.str().empty(); ++i) {
        const Actor& a = actors[i];
        if (!a.inUse) continue;
        if (a.ghost) late("an actor's ghost time", a.ghostStart);
        if (a.bombTrail) late("an actor's bomb trail", a.bombTrailStart);
        if (a.deadlyTouch) late("an actor's deadly touch", a.deadlyTouchStart);
        if (a.hurt) late("an actor's hurt time", a.hurtStart);
        if (a.paralysed) late("an actor's paralysis", a.paralysedStart);
        if (a.moving) late("an actor's step", a.stepTime);
        if (!out.str().empty()) out << " (slot " << i << ")";
    }
    for (int i = 0; i < BloodSlots; ++i)
        if (bloodSplats[i].active) late("a blood splat", bloodSplats[i].start);
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r)
            if (Pole[c][r].exploding) late("an explosion", Pole[c][r].explosionStart);
    if (!out.str().empty()) return out.str();
    if (lastCycle > process)
        out << "the drop cycle's last beat " << lastCycle << " is after the process clock (" << process << ")";
    for (int i = 0; i < BonusSlots && out.str().empty(); ++i)
        if (bonuses[i].active && bonuses[i].createdAt > float(process))
            out << "bonus in slot " << i << " was put down at " << bonuses[i].createdAt
                << ", after the process clock (" << process << ")";
    return out.str();
}

std::string CheckAll(long levelLoadedAt)
{
    for (auto check : {CheckActors, CheckTables, CheckTimers}) {
        std::string broke = check();
        if (!broke.empty()) return broke;
    }
    return CheckBonuses(levelLoadedAt);
}

// Bonuses of an earlier level lying on a wall of this one.
int CarriedOntoWalls(long loadedAt)
{
    int n = 0;
    for (const Bonus& b : bonuses)
        if (b.active && b.createdAt < float(loadedAt) && b.x >= 0 && b.y >= 0 && b.x / TILE < MapColumns &&
            b.y / TILE < MapRows && Pole[b.x / TILE][b.y / TILE].kind == Wall)
            n += 1;
    return n;
}

// --- The figures of a run.

struct Figures {
    uint64_t passes = 0;
    uint64_t gameFrames[2] = {0, 0};     // by mode: one player, duel
    uint64_t gameMs[2] = {0, 0};
    uint64_t totalMs = 0;
    int sammyDeaths = 0;                 // one player
    int cats = 0, crows = 0;
    int duelDeaths[2] = {0, 0};          // Sammy, Teddy
    int days[2] = {0, 0};                // by map: garden, attic
    int daysWon[2] = {0, 0};
    int daysLost = 0;                    // Sammy died
    int duels[2] = {0, 0};               // by map
    int duelsToLimit = 0;
    int protectedDays = 0;
    int bonusRingTurns = 0, bloodRingTurns = 0, bodyRingTurns = 0;
    int screenshots = 0, overlayFlips = 0, fullSlots = 0, pauses = 0;
    int carriedOntoWalls = 0;            // level loads that found an old bonus on a wall of the new map
    size_t peakHeap = 0;
    std::vector<size_t> heapByPeriod;
};

std::string Clock(uint64_t ms)
{
    char text[32];
    snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60);
    return text;
}

void Print(const Figures& f, const SoakSettings& s, long heapPeriodMs)
{
    printf("soak seed %u: %s of play, %" PRIu64 " passes\n", s.seed, Clock(f.totalMs).c_str(), f.passes);
    printf("  one player: %s in %" PRIu64 " frames; days %d garden + %d attic, won %d + %d, lost %d, "
           "%d of them with a ghost held over Sammy\n",
           Clock(f.gameMs[0]).c_str(), f.gameFrames[0], f.days[0], f.days[1], f.daysWon[0], f.daysWon[1], f.daysLost,
           f.protectedDays);
    printf("  duel: %s in %" PRIu64 " frames; duels %d garden + %d attic, %d played to the limit\n",
           Clock(f.gameMs[1]).c_str(), f.gameFrames[1], f.duels[0], f.duels[1], f.duelsToLimit);
    printf("  deaths: Sammy alone %d, cats %d, crows %d; in the duel Sammy %d, Teddy %d\n", f.sammyDeaths, f.cats,
           f.crows, f.duelDeaths[0], f.duelDeaths[1]);
    printf("  rings turned over: bonuses %d, blood %d, bodies %d; spawns refused with all slots full %d\n",
           f.bonusRingTurns, f.bloodRingTurns, f.bodyRingTurns, f.fullSlots);
    printf("  screenshots %d, overlay flips %d, pauses %d; level loads with a bonus of the last level on a wall %d\n",
           f.screenshots, f.overlayFlips, f.pauses, f.carriedOntoWalls);
    printf("  peak heap %zu bytes; heap every %ld game minutes:", f.peakHeap, heapPeriodMs / 60000);
    for (size_t h : f.heapByPeriod) printf(" %zu", h);
    printf("\n");
    fflush(stdout);
}

// --- The keys. Each pass starts with no key down; the soak then presses
// what suits the screen. In a game a direction is held over many passes.

enum Mode { OnePlayer = 0, Duel = 1 };

struct Keys {
    SDLKey up, down, right, left;
};
constexpr Keys Arrows = {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT};
constexpr Keys Wasd = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};

// A direction held by one player until a tick.
struct Hold {
    int direction = -1;   // 0-7, or -1 for standing
    Uint32 until = 0;
};

// The keys the soak wants down this pass, and how they reach the game.
struct KeyWish {
    Uint8 down[SDLK_LAST] = {};      // wanted down this pass
    Uint8 pressed[SDLK_LAST] = {};   // pressed anew this pass
    Uint8 sent[SDLK_LAST] = {};      // recorded: down as the events last said
    Uint8& operator[](int key) { return down[key]; }

    // A pass begins with no key wanted.
    void Clear()
    {
        memset(down, 0, sizeof down);
        memset(pressed, 0, sizeof pressed);
    }

    static void Send(int key, bool isDown)
    {
        SDL_Event e = {};
        e.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = isDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLKey(key);
        SDL_PushEvent(&e);
    }

    // Not recorded, straight into the input layer: every key let go as the
    // pass begins (ReleaseAllKeys) and the wanted ones pressed again.
    // Recorded, as a keyboard would send them: the keys that changed, and a
    // key pressed anew let go first.
    void Deliver(bool recorded)
    {
        for (int k = 0; k < SDLK_LAST; ++k) {
            if (!recorded) {
                if (down[k]) PressKey(k);
                continue;
            }
            if (sent[k] && (!down[k] || pressed[k])) Send(k, false);
            if (down[k] && (!sent[k] || pressed[k])) Send(k, true);
            sent[k] = down[k];
        }
    }
};

class Steering {
public:
    explicit Steering(unsigned seed, bool recorded) : rng(seed), recorded(recorded) {}

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void Press(SDLKey key)
    {
        held[key] = 1;
        held.pressed[key] = 1;
        if (!recorded) PushKey(key);
    }

    void HoldDirection(const Keys& k, int direction)
    {
        if (direction < 0) return;
        const int dc = DirectionColumn[direction], dr = DirectionRow[direction];
        if (dr < 0) held[k.up] = 1;
        if (dr > 0) held[k.down] = 1;
        if (dc > 0) held[k.right] = 1;
        if (dc < 0) held[k.left] = 1;
    }

    // The direction from one point toward another, -1 on it.
    static int Toward(int fromX, int fromY, int toX, int toY)
    {
        const int dc = (toX > fromX + 12) - (toX < fromX - 12), dr = (toY > fromY + 12) - (toY < fromY - 12);
        for (int d = 0; d < 8; ++d)
            if (DirectionColumn[d] == dc && DirectionRow[d] == dr) return d;
        return -1;
    }

    // A new hold for the player in `slot`: often toward the nearest bonus,
    // in the duel sometimes at the other player (a deadly touch kills him,
    // his kills this one), else a random direction or standing.
    Hold NewHold(int slot, Uint32 now, bool duel)
    {
        Hold h;
        h.until = now + Uint32(Between(80, 1200));
        const Actor& a = actors[slot];
        const int seek = Between(0, 99);
        // A deadly touch goes for the other player, and half the time the
        // other walks into it.
        if (duel) {
            const Actor& other = actors[1 - slot];
            if (other.inUse && !other.dying && ((a.deadlyTouch && !other.ghost) || (other.deadlyTouch && seek < 50))) {
                h.until = now + 200;
                h.direction = Toward(a.PixelX(), a.PixelY(), other.PixelX(), other.PixelY());
                return h;
            }
        }
        if (seek < (duel ? 60 : 40)) {
            int best = -1, bestDistance = 0;
            for (int i = 0; i < BonusSlots; ++i) {
                if (!bonuses[i].active) continue;
                const int d = DistanceSquared(a.PixelX(), a.PixelY(), bonuses[i].x, bonuses[i].y);
                if (best < 0 || d < bestDistance) best = i, bestDistance = d;
            }
            if (best >= 0) {
                h.direction = Toward(a.PixelX(), a.PixelY(), bonuses[best].x, bonuses[best].y);
                return h;
            }
        }
        if (duel && seek < 80) {
            const Actor& other = actors[1 - slot];
            if (other.inUse) {
                h.direction = Toward(a.PixelX(), a.PixelY(), other.PixelX(), other.PixelY());
                return h;
            }
        }
        h.direction = Chance(0.15) ? -1 : Between(0, 7);
        return h;
    }

    std::mt19937 rng;
    bool recorded;            // the keys go to the game as events, for the record
    KeyWish held;             // the keys of this pass
    Hold holds[2];
    Uint32 nextMenuKey = 0;    // ticks before which the menus get no key
    bool protectedDay = false; // a blue bonus is put under Sammy as his ghost time runs out
    int duelLimit = 3;         // the limit the settings are steered to
    int duelMap = 0;           // garden or attic
    int dayMap = 0;
};

// The slot of a bonus lying within Sammy's pick-up reach, or -1.
int BonusNear(const Actor& a)
{
    for (int i = 0; i < BonusSlots; ++i)
        if (bonuses[i].active && DistanceSquared(a.PixelX(), a.PixelY(), bonuses[i].x, bonuses[i].y) < 25 * 25) return i;
    return -1;
}

class SoakTest : public InProcessGameTest {
protected:
    static void SetUpTestSuite()
    {
        // A recorded soak starts the game in the test itself, as main would.
        if (!FromEnvironment().record.empty()) return;
        testing::internal::CaptureStdout();   // the object files are echoed
        StartUp();
        testing::internal::GetCapturedStdout();
    }
};

// The game started as `sammy --record FILE --window` starts it, on the
// soak's clocks, with the soak's seed and a guarded single-player tuning.
void StartRecorded(const SoakSettings& settings)
{
    ScratchFolder().Write("data/SetSin.txt",
                          "Cervena premie, stopa bomb (ms): 10000\nModra premie, duch (ms): " +
                              std::to_string(SoakGhostMs) +
                              "\nZelena premie, smrtici dotek (ms): 8000\nKrok hrace (ms mezi posuny o pixel): 14\n"
                              "Krok nepritele (ms mezi posuny o pixel): 15\nOchromeni (ms): 2500\n");
    // The values of one game as a program starts, before any game set them
    // (the test's fresh start sets the one-player mode's).
    twoPlayer = 0;
    redMs = blueMs = greenMs = playerStepMs = enemyStepMs = paralysisMs = 0;
    launchOptions = DefaultLaunch;
    launchOptions.window = 1;
    launchOptions.record = settings.record.c_str();
    FixStartSeed(settings.seed);
    BeginPlayback();
    StartUp();
}

TEST_F(SoakTest, HoursOfPlayKeepEveryTableWhole)
{
    const SoakSettings settings = FromEnvironment();
    const uint64_t targetMs = uint64_t(settings.secondsPerMode) * 1000;
    const bool recorded = !settings.record.empty();
    const long heapPeriodMs = settings.heapPeriodMinutes * 60000;
    // Steering that never gets into a game shows as a run far over its time.
    const uint64_t giveUpMs = targetMs * 4 + 600000;
    const std::string where = "seed " + std::to_string(settings.seed) +
                              " (repeat in build/tests: GLIBC_TUNABLES=glibc.malloc.tcache_count=0 SAMMY_SOAK_SEED=" +
                              std::to_string(settings.seed) + " SAMMY_SOAK_SECONDS=" +
                              std::to_string(settings.secondsPerMode) + " SAMMY_SOAK_HEAP_MINUTES=" +
                              std::to_string(settings.heapPeriodMinutes) +
                              (recorded ? " SAMMY_SOAK_RECORD=" + settings.record : std::string()) + " ./sammy_soak)";

    // The level loads echo every object line: not onto the screen for hours.
    fflush(stdout);
    const int savedStdout = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    close(devNull);

    if (recorded)
        StartRecorded(settings);
    else
        SeedRandom(settings.seed);
    Steering steer(settings.seed, recorded);
    Figures f;
    std::string broke;

    bool wasDying[ActorSlots] = {};
    int lastBonusSlot = nextBonusSlot, lastBloodRing = bloodRing, lastBodyRing = corpseRing;
    Uint32 lastLevelStart = levelStartTicks;
    long levelLoadedAt = ProcessClock();
    int lastSnaps = snapCount;
    int wasGameOver = gameOver, wasIntermezzo = intermezzoPending;
    uint64_t nextHeapMs = uint64_t(heapPeriodMs);

    Uint32 gameClockAfter = 0;   // the game's clock after the last pass
    while ((f.gameMs[OnePlayer] < targetMs || f.gameMs[Duel] < targetMs) && broke.empty()) {
        if (f.totalMs > giveUpMs) {
            broke = "the keys did not lead far enough into the games in " + Clock(f.totalMs) + " (one player " +
                    Clock(f.gameMs[0]) + ", duel " + Clock(f.gameMs[1]) + ")";
            break;
        }
        const Mode wanted = f.gameMs[OnePlayer] <= f.gameMs[Duel] ? OnePlayer : Duel;
        const Uint32 dt = steer.Chance(0.002) ? Uint32(steer.Between(40, 250)) : 16;
        now += dt;
        Tick();
        if (!recorded) ReleaseAllKeys();
        steer.held.Clear();
        const bool inGame = !intermezzoPending && !menuActive && !gameOver && !gamePaused;
        const bool pausedBefore = gamePaused;
        const int mode = twoPlayer ? Duel : OnePlayer;

        // --- The keys of this pass, by what shows.
        if (intermezzoPending) {
            if (steer.Chance(0.05)) steer.Press(steer.Chance(0.5) ? SDLK_RETURN : steer.Chance(0.5) ? SDLK_SPACE : SDLK_ESCAPE);
        } else if (menuActive) {
            if (Sint32(now - steer.nextMenuKey) >= 0) {
                steer.nextMenuKey = now + Uint32(steer.Between(30, 400));
                switch (GameScreen) {
                case ScreenMainOnePlayer:
                case ScreenMainTwoPlayers:
                case ScreenMainQuit: {
                    const int target = wanted == OnePlayer ? ScreenMainOnePlayer : ScreenMainTwoPlayers;
                    if (steer.Chance(0.03))
                        steer.Press(SDLK_ESCAPE);
                    else if (GameScreen == target && steer.Chance(0.6))
                        steer.Press(steer.Chance(0.5) ? SDLK_RETURN : SDLK_SPACE);
                    else
                        steer.Press(steer.Chance(0.5) ? SDLK_DOWN : steer.Chance(0.5) ? SDLK_UP : SDLK_LEFT);
                    break;
                }
                case ScreenGamePlay:
                case ScreenGameCredits:
                case ScreenGameHelp:
                case ScreenGameBack: {
                    const int target = wanted == OnePlayer && !steer.Chance(0.1) ? ScreenGamePlay
                                       : steer.Chance(0.5)                      ? ScreenGameBack
                                                                                : ScreenGameCredits + steer.Between(0, 1);
                    if (GameScreen == target)
                        steer.Press(steer.Chance(0.5) ? SDLK_RETURN : SDLK_SPACE);
                    else if (steer.Chance(0.05))
                        steer.Press(SDLK_ESCAPE);
                    else
                        steer.Press(steer.Chance(0.7) ? SDLK_DOWN : SDLK_UP);
                    if (GameScreen == ScreenGamePlay && steer.held[SDLK_RETURN] + steer.held[SDLK_SPACE]) {
                        steer.dayMap = steer.Between(0, 1);
                        steer.protectedDay = steer.Chance(0.5) && !recorded;
                    }
                    break;
                }
                case ScreenCredits:
                case ScreenHelp:
                    steer.Press(steer.Chance(0.4) ? SDLK_ESCAPE : steer.Chance(0.5) ? SDLK_RETURN : SDLK_SPACE);
                    break;
                case ScreenSettings:
                    if (wanted == OnePlayer || steer.Chance(0.01)) {
                        steer.Press(SDLK_ESCAPE);
                    } else if (settingsSelection == SettingsNone) {
                        steer.Press(SDLK_DOWN);
                    } else if (settingsSelection == SettingsLimit && deathLimit != steer.duelLimit) {
                        steer.Press(deathLimit < steer.duelLimit ? SDLK_RIGHT : SDLK_LEFT);
                        steer.nextMenuKey = now;
                    } else if (settingsSelection == SettingsMap && duoMapFirst != (steer.duelMap == 0)) {
                        steer.Press(steer.Chance(0.5) ? SDLK_RIGHT : SDLK_LEFT);
                    } else if (settingsSelection != SettingsStart) {
                        steer.Press(SDLK_DOWN);
                    } else if (deathLimit == 0) {
                        steer.Press(SDLK_UP);
                    } else {
                        steer.Press(SDLK_RETURN);
                        // The next duel's limit and map.
                        const int kind = steer.Between(0, 9);
                        steer.duelLimit = kind < 6 ? steer.Between(1, 3) : kind < 9 ? steer.Between(4, 8) : steer.Between(9, 15);
                        steer.duelMap = f.duels[0] < f.duels[1] ? 0 : f.duels[1] < f.duels[0] ? 1 : steer.Between(0, 1);
                    }
                    break;
                case ScreenMapChoice:
                    if (choiceMapFirst != (steer.dayMap == 0))
                        steer.Press(steer.Chance(0.5) ? SDLK_LEFT : SDLK_RIGHT);
                    else
                        steer.Press(SDLK_RETURN);
                    break;
                default: steer.Press(SDLK_ESCAPE); break;
                }
            }
            // Quitting ends the program: on the main menu Enter and Space go
            // alone, never with a key that could move onto the quit item.
            if (GameScreen >= ScreenMainOnePlayer && GameScreen <= ScreenMainQuit &&
                (GameScreen == ScreenMainQuit || steer.held[SDLK_ESCAPE] || steer.held[SDLK_UP] || steer.held[SDLK_DOWN] ||
                 steer.held[SDLK_LEFT]))
                steer.held[SDLK_RETURN] = steer.held[SDLK_SPACE] = 0;
        } else if (gamePaused) {
            // A pause of a few seconds; now and then Esc out of it.
            if (steer.Chance(1.0 / 300)) steer.Press(SDLK_p);
            else if (steer.Chance(1.0 / 20000)) steer.Press(SDLK_ESCAPE);
            else if (steer.Chance(0.01)) steer.HoldDirection(Arrows, steer.Between(0, 7));
        } else if (gameOver) {
            if (Sint32(now - steer.nextMenuKey) >= 0) {
                steer.nextMenuKey = now + Uint32(steer.Between(200, 2000));
                if (steer.Chance(0.3)) {
                    const bool again = mode == OnePlayer ? steer.Chance(0.75) : steer.Chance(0.3);
                    steer.Press(again ? SDLK_RETURN : SDLK_ESCAPE);
                    if (again) steer.protectedDay = steer.Chance(0.5) && !recorded;
                }
            }
        } else {
            for (int p = 0; p < (mode == Duel ? 2 : 1); ++p) {
                Hold& h = steer.holds[p];
                if (Sint32(now - h.until) >= 0) h = steer.NewHold(p, now, mode == Duel);
                // A guarded Sammy keeps walking, and turns soon when a wall stops him.
                if (mode == OnePlayer && steer.protectedDay && (h.direction < 0 || Sint32(h.until - now) > 300)) {
                    if (h.direction < 0) h.direction = steer.Between(0, 7);
                    h.until = now + 300;
                }
                steer.HoldDirection(p == 0 ? Arrows : Wasd, h.direction);
            }
            if (mode == OnePlayer) {
                // Teddy's keys do nothing here; pressed now and then all the same.
                if (steer.Chance(0.01)) steer.held[SDLK_w + steer.Between(0, 3)] = 1;
                // On a guarded day a blue bonus lies under Sammy as his
                // ghost time runs out (one at a time), so he takes it with
                // his next pixel step.
                const Actor& s = actors[0];
                const bool ending = !s.ghost || Sint32(now - s.ghostStart) > blueMs - 1500;
                if (steer.protectedDay && s.inUse && !s.dying && ending && !s.moving && BonusNear(s) < 0)
                    AddBonus(s.PixelX(), s.PixelY(), BonusBlue, 3);
            }
            if (steer.Chance(1.0 / 150000)) steer.Press(SDLK_ESCAPE);
            // A short run (under a game minute a mode) leaves a game soon
            // once its mode has had its time and the other has not.
            if (settings.secondsPerMode < 60 && f.gameMs[mode] >= targetMs && f.gameMs[1 - mode] < targetMs &&
                steer.Chance(1.0 / 300))
                steer.Press(SDLK_ESCAPE);
            if (steer.Chance(1.0 / 3000)) {
                steer.Press(SDLK_F1);
                f.overlayFlips += 1;
            }
            if (steer.Chance(1.0 / 20000)) steer.Press(SDLK_F9);
            if (steer.Chance(1.0 / 25000)) steer.Press(SDLK_p);
        }

        steer.held.Deliver(recorded);
        const int slotsInUse = [] {
            int n = 0;
            for (const Actor& a : actors) n += a.inUse;
            return n;
        }();
        const Uint32 spawnBefore = lastSpawn;
        LoopPass();

        // --- What the pass did.
        f.passes += 1;
        if (gamePaused && !pausedBefore) f.pauses += 1;
        f.totalMs += dt;
        if (inGame) {
            f.gameMs[mode] += dt;
            f.gameFrames[mode] += 1;
        }
        if (inGame && mode == OnePlayer && lastSpawn != spawnBefore && slotsInUse == ActorSlots) f.fullSlots += 1;
        if (levelStartTicks != lastLevelStart) {
            lastLevelStart = levelStartTicks;
            levelLoadedAt = ProcessClock();
            f.carriedOntoWalls += CarriedOntoWalls(levelLoadedAt) > 0;
            const int map = currentMap == &mapRules[AtticMap];
            if (twoPlayer)
                f.duels[map] += 1;
            else
                f.days[map] += 1, f.protectedDays += steer.protectedDay;
            steer.holds[0] = steer.holds[1] = Hold{};
        }
        if (intermezzoPending && !wasIntermezzo) f.daysWon[0] += 1;
        if (inGame && !twoPlayer && menuActive && GameScreen == ScreenCredits) f.daysWon[1] += 1;
        if (gameOver && !wasGameOver) (twoPlayer ? f.duelsToLimit : f.daysLost) += 1;
        wasGameOver = gameOver;
        wasIntermezzo = intermezzoPending;
        for (int i = 0; i < ActorSlots; ++i) {
            const Actor& a = actors[i];
            const bool dying = a.inUse && a.dying;
            if (dying && !wasDying[i]) {
                if (a.kind == KindSammy && !twoPlayer) f.sammyDeaths += 1;
                if (a.kind == KindSammy && twoPlayer) f.duelDeaths[0] += 1;
                if (a.kind == KindTeddy) f.duelDeaths[1] += 1;
                if (a.kind == KindCat) f.cats += 1;
                if (a.kind == KindCrow) f.crows += 1;
            }
            wasDying[i] = dying;
        }
        if (nextBonusSlot < lastBonusSlot) f.bonusRingTurns += 1;
        if (bloodRing < lastBloodRing) f.bloodRingTurns += 1;
        if (corpseRing < lastBodyRing) f.bodyRingTurns += 1;
        lastBonusSlot = nextBonusSlot;
        lastBloodRing = bloodRing;
        lastBodyRing = corpseRing;
        if (snapCount != lastSnaps) {
            for (int n = lastSnaps; n < snapCount; ++n) remove(("snap" + std::to_string(n) + ".bmp").c_str());
            f.screenshots += snapCount - lastSnaps;
            lastSnaps = snapCount;
        }

        broke = CheckAll(settings.carriedFail ? 0 : levelLoadedAt);
        // From one paused pass to the next the game's clock stands.
        if (broke.empty() && pausedBefore && gamePaused && GetTicks() != gameClockAfter)
            broke = "the game's clock ran while the game stood paused";
        gameClockAfter = GetTicks();
        if (f.passes % 256 == 0 || f.totalMs >= nextHeapMs) {
            const size_t heap = HeapFigure();
            if (heap > f.peakHeap) f.peakHeap = heap;
            if (f.totalMs >= nextHeapMs) {
                nextHeapMs += uint64_t(heapPeriodMs);
                f.heapByPeriod.push_back(heap);
                if (broke.empty() && heap > f.heapByPeriod.front() + size_t(settings.heapMarginBytes))
                    broke = "the heap grew to " + std::to_string(heap) + " bytes by the end of period " +
                            std::to_string(f.heapByPeriod.size()) + ", from " +
                            std::to_string(f.heapByPeriod.front()) + " after the first (margin " +
                            std::to_string(settings.heapMarginBytes) + ")";
            }
        }
        if (!broke.empty())
            broke += "; at game time " + Clock(f.totalMs) + " (tick " + std::to_string(now) + "), pass " +
                     std::to_string(f.passes) + ", " + where;
    }

    // The record ends after the last pass played, the failing one if a
    // check failed.
    Uint32 finalState = 0;
    if (recorded) {
        finalState = StateChecksum();
        EndRecording(0);
        ResetReplay();
    }
    fflush(stdout);
    dup2(savedStdout, 1);
    close(savedStdout);
    ReleaseAllKeys();
    if (recorded) {
        const std::string play = "(cd " + GameDir() + " && ./sammy --replay " + settings.record + ")";
        printf("soak seed %u recorded in %s, final state %08x; replay it with %s\n", settings.seed,
               settings.record.c_str(), finalState, play.c_str());
        fflush(stdout);
        if (!broke.empty()) broke += "; the failing run is recorded: replay it with " + play;
    }
    if (settings.report || !broke.empty()) Print(f, settings, heapPeriodMs);
    ASSERT_TRUE(broke.empty()) << broke;
    // What the keys must have reached, in any run: both modes played.
    EXPECT_GT(f.days[0] + f.days[1], 0) << where;
    EXPECT_GT(f.duels[0] + f.duels[1], 0) << where;
    // An hour in each mode gets everywhere: both days won and lost, duels
    // on both maps to their limit, the rings round.
    if (settings.minutesPerMode >= 60) {
        for (int map = 0; map < 2; ++map) {
            EXPECT_GT(f.daysWon[map], 0) << "no day won on map " << map << ", " << where;
            EXPECT_GT(f.duels[map], 0) << "no duel on map " << map << ", " << where;
        }
        EXPECT_GT(f.daysLost, 0) << where;
        EXPECT_GT(f.duelsToLimit, 1) << where;
        EXPECT_GT(f.bonusRingTurns, 1) << where;
        EXPECT_GT(f.bodyRingTurns, 1) << where;
    }
}

}  // namespace
