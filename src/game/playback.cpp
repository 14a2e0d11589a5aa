// playback.cpp -- polling through the record, the state's checksums, a
// replay's watcher, pace and report.
#include "game/playback.h"

#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/pause.h"
#include "input/input.h"
#include "shell/clock.h"
#include "shell/display.h"
#include "shell/hash.h"
#include "shell/random.h"
#include "shell/replay.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Ties the game loop to a record, either writing one or playing one back and checking the run
// against it. Each pass is bracketed by PlaybackPassBegins and PlaybackPassEnds: the first paces a
// replay and takes the watcher's keys, the second compares or writes checksums and notes days and
// duels that began or ended. Events in between come through PollGameEvent, from SDL or from the
// record. BeginPlayback has to come before the passes, since it registers AtExit, which closes a
// recording or judges and reports a replay. The counters and outcome lines gathered on the way are
// file-wide state that Report prints.
const char* const stateParts[StateParts] = {
    "the run", "the characters", "the map", "the scene objects", "the bonuses", "blood and bodies", "the keys",
};

namespace {

// The game time and the random generator's state are part of this sum, so two runs agree here only
// at the same millisecond and after the same random draws. A value added to or taken from these
// lists changes the sum, and records made before then no longer agree.
Uint32 RunChecksum()
{
    Hash k;
    for (Sint32 v : {Sint32(menuActive), Sint32(GameScreen), Sint32(twoPlayer), Sint32(deathLimit),
                     Sint32(intermezzoPending), Sint32(overlayOn), Sint32(snapCount), Sint32(spawnInterval),
                     Sint32(redMs), Sint32(blueMs), Sint32(greenMs), Sint32(playerStepMs), Sint32(enemyStepMs),
                     Sint32(paralysisMs), Sint32(gameOver), Sint32(gamePaused), Sint32(settingsSelection),
                     Sint32(duoMapFirst), Sint32(choiceMapFirst), Sint32(sceneObjectCount), Sint32(nextBonusSlot),
                     Sint32(bloodRing), Sint32(corpseRing), Sint32(explosionSoundReady)})
        k.Add(v);
    for (Uint32 v : {lastSpawn, lastRegen, levelStartTicks, inputReady, explosionGateTime, GetTicks()}) k.Add(v);
    k.Add(dropCycleInterval);
    k.Add(int64_t(lastCycle));
    k.Add(int64_t(ProcessClock()));
    k.Add(int64_t(RandomState()));
    // Stops at the terminator, so leftovers of a longer earlier name don't count. Going through
    // Uint8 gives the same number whether char is signed or not.
    for (const char* c = mapName; *c; ++c) k.Add(Uint32(Uint8(*c)));
    return k.h;
}

// Goes over the whole array whatever inUse says, so stale values in a free slot count too and must
// come out the same in a replay. Fields are added one by one, which keeps padding bytes out of the
// sum.
Uint32 ActorsChecksum()
{
    Hash k;
    for (const Actor& a : actors) {
        for (Sint32 v : {a.column, a.row, a.frame, a.offsetX, a.offsetY, a.direction, a.stepCount, a.health,
                         a.targetColumn, a.targetRow, a.ghostBarFrame, a.bombTrailBarFrame, a.deadlyTouchBarFrame,
                         a.bloodSlot, a.stepDelay, a.baseStepDelay, a.deaths, a.slot, a.kind, a.depth})
            k.Add(v);
        for (Uint32 v : {a.stepTime, a.planTime, a.ghostStart, a.bombTrailStart, a.deadlyTouchStart, a.ghostBarTime,
                         a.bombTrailBarTime, a.deadlyTouchBarTime, a.hurtStart, a.blinkTime, a.paralysedStart})
            k.Add(v);
        for (Uint8 v : {a.ghost, a.deadlyTouch, a.bombTrail, a.dying, a.moving, a.inUse, a.corpseLeft, a.paralysed,
                        a.hurt, a.blinkHidden, a.deathSoundPlayed})
            k.Add(Uint32(v));
    }
    return k.h;
}

Uint32 MapChecksum()
{
    Hash k;
    for (const auto& column : Pole)
        for (const MapCell& c : column) {
            k.Add(c.kind);
            // The marker sits in the low bits and the exploding flag from bit 8 up, so the two
            // stay distinct: 1 and 0 give 1, 0 and 1 give 256, both give 257.
            k.Add(Uint32(c.bombMarker) | Uint32(c.exploding) << 8);
            k.Add(c.explosionStart);
        }
    for (const auto& row : openFloor)
        for (Sint32 v : row) k.Add(v);
    return k.h;
}

Uint32 ObjectsChecksum()
{
    Hash k;
    for (const SceneObject& o : sceneObjects) {
        for (Sint32 v : {o.id, o.x, o.y, o.sheetX, o.sheetY, o.frameWidth, o.frameHeight, o.depthOffset, o.phase,
                         o.frame, o.frameCount, o.behaviour, o.frameStamp, o.active})
            k.Add(v);
        k.Add(o.secondsPerFrame);
    }
    return k.h;
}

// Inactive bonuses are summed as well, so clearing or reusing a slot differently shows up as a
// difference.
Uint32 BonusesChecksum()
{
    Hash k;
    for (const Bonus& b : bonuses) {
        for (Sint32 v : {b.x, b.y, b.frameWidth, b.frameHeight, b.reach, b.bonusKind, Sint32(b.active), b.frame,
                         b.frameCount, b.frameStamp})
            k.Add(v);
        k.Add(b.lifetime);
        k.Add(b.secondsPerFrame);
    }
    return k.h;
}

Uint32 BloodChecksum()
{
    Hash k;
    for (const BloodSplat& s : bloodSplats) {
        k.Add(s.x);
        k.Add(s.y);
        k.Add(Uint32(s.active));
        k.Add(s.start);
    }
    for (const Corpse& c : corpses) {
        for (Sint32 v : {c.x, c.y, c.kind, c.direction, Sint32(c.active)}) k.Add(v);
    }
    return k.h;
}

// --- The replay's side.

// For the whole run.
bool windowedEvent = false;        // the polled event came while in a window
unsigned long framesPlayed = 0;    // GameFrame calls
Uint32 lastCheckSecond = 0;        // game seconds of the last check
// Needed because lastCheckSecond starts at 0: without it a run beginning in game second 0 would
// skip that second's check.
bool checkedOnce = false;
unsigned long checks = 0;          // checks compared (replaying) or written (recording)
int screenshotsAtStart = 0;

// The watcher: pace and pause.
bool paceSet = false;
// The record's clock and the real clock read at the same moment. Pace is judged by how far each
// has moved since, so the two must be set together.
Uint32 paceRecorded = 0, paceReal = 0;
Uint32 replayRealStart = 0;
// Must be set before exit is called, because AtExit looks at it first and then skips the
// comparison with the record's end.
const char* endedEarly = nullptr;  // the watcher (or a signal) ended the replay
bool shownOnce = false;            // a replayed frame has been shown
Uint32 lastShown = 0;              // wall ticks when the last one was

// The days and duels the run saw.
constexpr int MaxOutcomes = 64;
char outcomes[MaxOutcomes][120];
int outcomeCount = 0;
int outcomesLost = 0;
bool wasPlaying = false;
// The levelStartTicks of the day being watched. A different value means another day has begun,
// even if no pass in between was outside play.
Uint32 dayStart = 0;
int dayNumber = 0;
char dayMap[16] = "";
int dayTwoPlayers = 0;

// Keeps the first 64 lines, each cut to 119 characters, and merely counts the later ones for the
// report's "and N more".
void Outcome(const char* text)
{
    if (outcomeCount < MaxOutcomes)
        snprintf(outcomes[outcomeCount++], sizeof outcomes[0], "%s", text);
    else
        outcomesLost += 1;
}

}  // namespace

void NoteOutcome(const char* text)
{
    if (replayMode == ReplayPlaying) Outcome(text);
}

namespace {

bool PlayingNow() { return !menuActive && !gameOver && !intermezzoPending && levelBackground; }

// Compares this pass with the previous one to find where a day or duel ends or begins. The end is
// handled before the beginning, so a level restarted between two passes first closes the old day
// with its own number, map and start, and then opens the new one.
void WatchOutcomes()
{
    const bool playing = PlayingNow();
    if (wasPlaying && (!playing || levelStartTicks != dayStart)) {
        const double seconds = (GetTicks() - dayStart) / 1000.0;
        char line[120];
        const char* mode = dayTwoPlayers ? "duel" : "day";
        if (dayTwoPlayers && gameOver) {
            // The first actor is Sammy; if his deaths have reached the limit the duel went to
            // Teddy, otherwise to Sammy.
            const char* winner = actors[0].deaths == deathLimit ? "Teddy" : "Sammy";
            snprintf(line, sizeof line, "%s %d on %s to %d: %s won, deaths Sammy %d Teddy %d (%.1f s)", mode,
                     dayNumber, dayMap, deathLimit, winner, actors[0].deaths, actors[1].deaths, seconds);
        } else if (!dayTwoPlayers && (intermezzoPending || (menuActive && GameScreen == ScreenCredits))) {
            snprintf(line, sizeof line, "%s %d on %s: survived (%.1f s)", mode, dayNumber, dayMap, seconds);
        } else if (!dayTwoPlayers && gameOver) {
            snprintf(line, sizeof line, "%s %d on %s: lost, Sammy died (%.1f s)", mode, dayNumber, dayMap, seconds);
        } else {
            snprintf(line, sizeof line, "%s %d on %s: left with Esc (%.1f s)", mode, dayNumber, dayMap, seconds);
        }
        Outcome(line);
    }
    if (playing && (!wasPlaying || levelStartTicks != dayStart)) {
        dayNumber += 1;
        dayStart = levelStartTicks;
        snprintf(dayMap, sizeof dayMap, "%.15s", mapName);
        // Kept from the start, as twoPlayer may already have changed by the time the end is
        // described.
        dayTwoPlayers = twoPlayer;
    }
    wasPlaying = playing;
}

// Runs on the first pass of each new game second: with passes at 1998, 2003 and 2500 ms the one at
// 2003 checks and the one at 2500 does not. A jump over several seconds gives a single check.
// Recording and replay must reach this at the same passes, because the replay takes the record's
// next check item here.
void Check()
{
    const Uint32 second = GetTicks() / 1000;
    if (checkedOnce && second == lastCheckSecond) return;
    checkedOnce = true;
    lastCheckSecond = second;
    Uint32 parts[StateParts];
    StateChecksums(parts);
    // The game time followed by the seven sums, 4 bytes each: 32 bytes in all.
    Uint8 p[4 + 4 * StateParts];
    if (replayMode == ReplayRecording) {
        PutU32(p, GetTicks());
        for (int i = 0; i < StateParts; ++i) PutU32(p + 4 + 4 * i, parts[i]);
        PutItem(ItemCheck, p, int(sizeof p));
        checks += 1;
        return;
    }
    int size;
    const Uint8* r = TakeItem(ItemCheck, &size, "a check of the game's state");
    checks += 1;
    char differs[200] = "";
    if (size != int(sizeof p) || GetU32(r) != GetTicks()) snprintf(differs, sizeof differs, "the game time");
    // Compares just the parts the item really holds: an item of 24 bytes has room for the time and
    // five sums, so i stops after 4.
    for (int i = 0; i < StateParts && 4 + 4 * i + 4 <= size; ++i) {
        if (GetU32(r + 4 + 4 * i) == parts[i]) continue;
        const size_t n = strlen(differs);
        snprintf(differs + n, sizeof differs - n, "%s%s", n ? ", " : "", stateParts[i]);
    }
    if (!differs[0]) return;
    char what[260];
    snprintf(what, sizeof what, "the check of game second %u differs in %s", GetU32(r) / 1000, differs);
    ReplayStops(what);
}

// The options named are those stored in the record, not the ones on this command line. An option
// at its plain value is left out.
void Report(const char* end)
{
    const double realSeconds = (SDL_GetTicks() - replayRealStart) / 1000.0;
    const LaunchOptions& o = replayHeader.options;
    char shown[64] = "";
    if (o.window) strcat(shown, " --window");
    if (o.scale != 1) snprintf(shown + strlen(shown), sizeof shown - strlen(shown), " --scale %d", o.scale);
    if (o.fps) snprintf(shown + strlen(shown), sizeof shown - strlen(shown), " --fps %d", o.fps);
    if (o.lang != DefaultLaunch.lang)
        snprintf(shown + strlen(shown), sizeof shown - strlen(shown), " --lang %s", languages[o.lang].code);
    printf("replay %s: recorded by sammy %s (format %d), played with%s\n", ReplayPath(), replayHeader.version,
           ReplayFormat, shown[0] ? shown : " no option");
    for (int i = 0; i < outcomeCount; ++i) printf("  %s\n", outcomes[i]);
    if (outcomesLost) printf("  and %d more\n", outcomesLost);
    // Measured from the record's first clock reading, so 83456 ms prints as 83.456 s.
    const Uint32 gameMs = RawClockReading() - replayHeader.startTicks;
    printf("game time %u.%03u s, %lu passes, %lu game frames, %d screenshots\n", gameMs / 1000, gameMs % 1000,
           ReplayPasses(), framesPlayed, snapCount - screenshotsAtStart);
    printf("checks: %lu agree; final state %08x\n", checks, StateChecksum());
    printf("end: %s\n", end);
    if (realSeconds > 0)
        printf("ran %.0f passes a second, %.0f game frames a second, %.1f times the recorded pace, in %.2f s\n",
               ReplayPasses() / realSeconds, framesPlayed / realSeconds, gameMs / 1000.0 / realSeconds,
               realSeconds);
    // AtExit may leave through _Exit right after this, which does not flush stdio; without the
    // flush a report sent to a pipe or file could be lost.
    fflush(stdout);
}

// Runs inside exit with the status given there. For a replay the order of the tests matters: an
// end asked for by the watcher comes first, then a record that was cut off, then a proper end
// whose status must match, and what remains is a game that ended before its record did.
void AtExit(int status, void*)
{
    if (replayMode == ReplayRecording) {
        EndRecording(status);
        return;
    }
    if (replayMode != ReplayPlaying) return;
    char end[160];
    int recorded = 0;
    if (endedEarly) {
        snprintf(end, sizeof end, "%s, after %lu passes", endedEarly, ReplayPasses());
    } else if (ReplayCutShort()) {
        snprintf(end, sizeof end, "the record stops here without its end: the recording was cut off");
        Report(end);
        // The program is already inside exit, which must not be called again; _Exit is what can
        // still replace the status at this point.
        _Exit(ExitReplayCutShort);
    } else if (ReplayEnded(&recorded) || ReplayEndsHere(status, &recorded)) {
        if (recorded != status) {
            printf("replay %s: the game ended with status %d, the record with %d\n", ReplayPath(), status, recorded);
            Report("not as recorded");
            _Exit(ExitReplayDrifted);
        }
        snprintf(end, sizeof end, "as recorded (status %d)", recorded);
    } else {
        printf("replay %s: the game ended (status %d) where the record goes on\n", ReplayPath(), status);
        Report("not as recorded");
        _Exit(ExitReplayDrifted);
    }
    Report(end);
}

// Esc ends a replay, P pauses it; a window's close button ends it too.
void WatcherKeys(bool* paused)
{
    // These are the live events of the person watching. The game itself gets the record's events
    // in a replay, so nothing pressed here reaches it.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (WatcherKey(e)) {
        case WatcherEnd:
            endedEarly = e.type == SDL_QUIT ? "ended by closing its window" : "ended with Esc";
            exit(0);
        case WatcherPause: *paused = !*paused; break;
        default: break;
        }
    }
}

// Holds the pass back until the real clock has caught up with the record's. With --fast the keys
// still work but nothing waits.
void Watch()
{
    // Kept from one call to the next: a P taken while the pass waits for
    // its pace comes back here paused (a fresh `false` lost it, and a
    // replay that kept up with its pace could not be paused).
    static bool paused = false;
    WatcherKeys(&paused);
    while (paused) {
        SDL_Delay(20);
        WatcherKeys(&paused);
        ShowScreen();
        // Drops the reference readings, so that the time spent paused is not taken for lag once
        // the replay goes on.
        paceSet = false;
    }
    if (replayFast) return;
    // The wall clock follows the record's; far behind or ahead (a film
    // skipped, a slow machine) it starts afresh from here.
    const Uint32 recorded = RawClockReading();
    if (!paceSet) {
        paceSet = true;
        paceRecorded = recorded;
        paceReal = SDL_GetTicks();
    }
    for (;;) {
        // Positive when the record's clock has moved further than the real one: 500 ms recorded
        // against 480 ms real gives 20, waited out in slices of at most 10 ms so that keys are
        // taken in between. The signed cast turns a lag into a negative number instead of a huge
        // one.
        const Sint32 ahead = Sint32((recorded - paceRecorded) - (SDL_GetTicks() - paceReal));
        if (ahead <= 0) break;
        if (ahead > 250) {
            paceRecorded = recorded;
            paceReal = SDL_GetTicks();
            break;
        }
        SDL_Delay(ahead < 10 ? Uint32(ahead) : 10);
        WatcherKeys(&paused);
        // Starting over enters the pause loop above, and afterwards the pace is set afresh.
        if (paused) return Watch();
    }
    // A lag of up to 250 ms is left standing, so the next passes run without waiting until it is
    // made up.
    if (Sint32((SDL_GetTicks() - paceReal) - (recorded - paceRecorded)) > 250) {
        paceRecorded = recorded;
        paceReal = SDL_GetTicks();
    }
}

}  // namespace

void StateChecksums(Uint32 out[StateParts])
{
    out[0] = RunChecksum();
    out[1] = ActorsChecksum();
    out[2] = MapChecksum();
    out[3] = ObjectsChecksum();
    out[4] = BonusesChecksum();
    out[5] = BloodChecksum();
    out[6] = InputChecksum();
}

Uint32 StateChecksum()
{
    Uint32 parts[StateParts];
    StateChecksums(parts);
    Hash k;
    for (Uint32 p : parts) k.Add(p);
    return k.h;
}

namespace {

// A relative file name of the command line is taken from where the player
// started the launcher (which runs the game in its own folder).
const char* FromCaller(const char* name)
{
    // Two buffers used in turn, so a returned name stays valid through one more call; the call
    // after that overwrites it.
    static char joined[2][1200];
    static int next = 0;
    const char* caller = getenv("SAMMY_CALLER_DIR");
    if (!name || name[0] == '/' || !caller || !*caller) return name;
    char* out = joined[next++ % 2];
    snprintf(out, sizeof joined[0], "%s/%s", caller, name);
    return out;
}

}  // namespace

void BeginPlayback()
{
    if (!launchOptions.replay && !launchOptions.record) return;
    // on_exit, unlike atexit, hands the handler the exit status, which AtExit writes to the record
    // or compares with it.
    on_exit(AtExit, nullptr);
    // SDL's tick counter starts with SDL: a record's first reading needs it.
    SDL_Init(0);
    // If both options are given the replay wins and nothing is recorded.
    if (launchOptions.replay) {
        if (launchOptions.fast) {
            replayFast = true;
            // The last argument 0 keeps a driver already set in the environment. This has to
            // happen before SDL's video and audio are started, since SDL reads these variables
            // then.
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
        BeginReplay(FromCaller(launchOptions.replay));
        // Shown in the recorded language unless the watcher asks for another.
        if (!launchOptions.langGiven) launchOptions.lang = replayHeader.options.lang;
        // Taken after the record is opened, so the speeds in the report leave out the time that
        // took.
        replayRealStart = SDL_GetTicks();
        screenshotsAtStart = snapCount;
    } else if (launchOptions.record) {
        BeginRecording(FromCaller(launchOptions.record));
    }
}

// While recording, an event is stored together with whether the game was in a window at that
// moment. A replay returns before SDL is polled, leaving live events to WatcherKeys.
bool PollGameEvent(SDL_Event& event)
{
    if (replayMode == ReplayPlaying) return ReplayedEvent(event, &windowedEvent);
    if (!SDL_PollEvent(&event)) return false;
    RecordEvent(event, ShownInWindow());
    return true;
}

bool EventWindowed() { return replayMode == ReplayPlaying ? windowedEvent : ShownInWindow(); }

const LaunchOptions& PlayedOptions() { return replayMode == ReplayPlaying ? replayHeader.options : launchOptions; }

void PlaybackPassBegins()
{
    if (replayMode == ReplayOff) return;
    if (!ReplayPassBegins()) {
        // The record's end, or where it was cut off: AtExit says which.
        int status = 0;
        // Passing on the recorded status lets AtExit find a match. For a record cut off there is
        // none, and the 0 is replaced there by ExitReplayCutShort.
        exit(ReplayEnded(&status) ? status : 0);
    }
    if (replayMode == ReplayPlaying) Watch();
}

void PlaybackPassEnds()
{
    if (replayMode == ReplayOff) return;
    // The check goes before ReplayPassEnds, in recording and replaying alike, so that items are
    // taken in the order they were written.
    Check();
    WatchOutcomes();
    ReplayPassEnds();
}

void CountGameFrame() { framesPlayed += 1; }

bool ShowsThisPass()
{
    if (replayMode != ReplayPlaying) return true;
    // A display flipped between two buffers must see every flip, or the
    // game would draw over the other one's picture.
    const SDL_Surface* shown = SDL_GetVideoSurface();
    // Both flags must be set: a surface with just one of them goes on to the time limit below.
    if (shown && (shown->flags & (SDL_HWSURFACE | SDL_DOUBLEBUF)) == (SDL_HWSURFACE | SDL_DOUBLEBUF)) return true;
    const Uint32 now = WallTicks();
    // With a frame shown at wall tick 1000, passes up to 1009 are held back and the one at 1010 is
    // shown. Unsigned subtraction keeps this right when the counter wraps.
    if (shownOnce && now - lastShown < ShowEveryMs) return false;
    shownOnce = true;
    lastShown = now;
    return true;
}

// Does nothing unless a replay is running, so the caller must end a normal or recorded run itself.
void PlaybackStopped()
{
    if (replayMode == ReplayPlaying) {
        endedEarly = "ended by a signal";
        exit(0);
    }
}

bool SaveScreenBmp(SDL_Surface* s, const char* path)
{
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    const int w = s->w, h = s->h;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are written as 16.
    const int pitch = (w * 3 + 3) & ~3;
    // 14 bytes of file header and 40 of picture header. Fields not set below stay zero, which for
    // the compression field means plain pixels.
    Uint8 head[54] = {'B', 'M'};
    PutU32(head + 2, Uint32(54 + pitch * h));
    PutU32(head + 10, 54);
    PutU32(head + 14, 40);
    PutU32(head + 18, Uint32(w));
    PutU32(head + 22, Uint32(h));
    PutU16(head + 26, 1);
    PutU16(head + 28, 24);
    PutU32(head + 34, Uint32(pitch * h));
    bool ok = fwrite(head, 1, sizeof head, f) == sizeof head;
    static Uint8 row[4 * 4096];
    const SDL_PixelFormat* fmt = s->format;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Each colour widened by its shift alone, the same on either runtime.
    for (int y = h - 1; y >= 0 && ok; --y) {
        memset(row, 0, size_t(pitch));
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w && x < 4096; ++x) {
            Uint32 v = 0;
            memcpy(&v, line + x * fmt->BytesPerPixel, fmt->BytesPerPixel);
            // Bytes go out blue, green, red. A 5-bit channel loses 3 bits, so its full value 31
            // becomes 248, not 255.
            row[x * 3 + 0] = Uint8(((v & fmt->Bmask) >> fmt->Bshift) << fmt->Bloss);
            row[x * 3 + 1] = Uint8(((v & fmt->Gmask) >> fmt->Gshift) << fmt->Gloss);
            row[x * 3 + 2] = Uint8(((v & fmt->Rmask) >> fmt->Rshift) << fmt->Rloss);
        }
        ok = fwrite(row, 1, size_t(pitch), f) == size_t(pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // fclose is called first so the file is closed even after a failed write, and so that an error
    // in writing out the last buffered bytes also gives false.
    return fclose(f) == 0 && ok;
}
