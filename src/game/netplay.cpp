// netplay.cpp -- the network game: its phases, the lockstep duel and its
// words to the players.
#include "game/netplay.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "game/pause.h"
#include "game/playback.h"
#include "input/input.h"
#include "net/net.h"
#include "net/protocol.h"
#include "path/path.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/hash.h"
#include "shell/manifest.h"
#include "shell/options.h"
#include "shell/random.h"
#include "shell/replay.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/scene.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Ring = 256;                  // steps of actions kept ahead of the one to play
constexpr int CheckSlots = 16;             // checks kept while the other side's is on its way
constexpr int MinDelay = 2, MaxDelay = 12; // steps of input delay
constexpr int DelayEverySteps = StepsPerCheck / 2;   // the delay looked at again
constexpr int LowerAfterLooks = 4;                   // and shortened after this many asked for it
constexpr int CopySteps = 16;              // the latest own actions sent again with every step
constexpr int MaxStepsPerPass = 4;         // catching up after a wait
constexpr Uint32 BehindMs = 250;           // further behind than this: the beat starts afresh
constexpr Uint32 WaitShownMs = 1000;       // waiting for the other side this long is said on screen
constexpr Uint32 NoticeMs = 5000;          // the last word stays over the main menu
constexpr Uint32 RestMs = 5;               // a pass with nothing due rests at most this long

// The words of the network game on the screen, in the game's languages
// (Czech first, in the font's Windows-1250 letters), and the log's line for
// each notice.
enum Words {
    WordYou,             // under one's own portrait
    WordConnectedLabel,  // under the other's
    WordWaitingLabel,
    WordJoiningLabel,
    WordWaiting,         // the line under the map
    WordJoining,
    WordPeer,
    WordHostChooses,
    WordWaitingForPeer,  // in the duel
    WordLost,            // the notices
    WordCannotConnect,
    WordLeftSammy,
    WordLeftTeddy,
    WordOtherVersion,
    WordOtherRules,
    WordDiverged,
    WordCount
};
const char* const words[LanguageCount][WordCount] = {
    {
        "ty",
        "p\xf8ipojen",
        "\xe8" "ek\xe1 se",
        "p\xf8ipojuje se",
        "\xc8" "ek\xe1 se na soupe\xf8" "e, UDP port %d",
        "P\xf8ipojuje se k %s",
        "Soupe\xf8: %s",
        "Nastaven\xed vyb\xedr\xe1 hostitel",
        "\xc8" "ek\xe1 se na soupe\xf8" "e",
        "Spojen\xed ztraceno",
        "K %s se nelze p\xf8ipojit",
        "Sammy ode\x9al ze hry",
        "Teddy ode\x9al ze hry",
        "Soupe\xf8 m\xe1 jinou verzi s\xedt\xec (%u, tato hra %u)",
        "Soupe\xf8 m\xe1 jin\xe1 pravidla (data\\SetMul.txt)",
        "Hry se roze\x9aly v kroku %u (%u.%02u s souboje)",
    },
    {
        "you",
        "connected",
        "waiting",
        "connecting",
        "Waiting for an opponent, UDP port %d",
        "Connecting to %s",
        "Opponent: %s",
        "The host chooses the settings",
        "Waiting for the other player",
        "Connection lost",
        "Cannot connect to %s",
        "Sammy left the game",
        "Teddy left the game",
        "The other game speaks another network version (%u, this one %u)",
        "The other game has other rules (data\\SetMul.txt)",
        "The games went two ways at step %u (%u.%02u s into the duel)",
    },
};
// The log's words for the notices, whatever the language.
const char* const logWords[WordCount] = {
    "", "", "", "", "", "", "", "", "",
    "spojeni ztraceno",
    "k %s se nelze pripojit",
    "Sammy odesel ze hry",
    "Teddy odesel ze hry",
    "souper mluvi jinou verzi site (%u, tato hra %u)",
    "souper ma jina pravidla (data\\SetMul.txt)",
    "hry se rozesly v kroku %u (%u.%02u s souboje)",
};

const char* Word(int w) { return words[launchOptions.lang][w]; }

// For the whole run: the network game.
struct Session {
    NetPhase phase;
    bool hosting;
    bool greeted;              // the peer's hello came and agreed
    char where[300];           // the guest: the host as given; the host: the guest's address
    int port;
    Uint16 sentLimit;          // the settings the guest last heard of
    Uint8 sentMap, sentSelection;
    bool settingsSent;
    char notice[200];
    Uint32 noticeUntil;
    unsigned long dropped;
    bool titled;               // the window's title has been set since the display opened
    bool startPending;         // a start came during the duel before it
    Message pendingStart;
};
Session session;

// The duel under way.
struct Lockstep {
    Uint8 duel;
    Uint32 next;               // the step to play next
    Uint32 sentUpTo;           // own actions are sent for the steps below this
    Uint8 own[Ring];
    Uint8 remote[Ring];
    Uint32 remoteStep[Ring];   // the step a slot holds, when it holds one
    bool remoteHere[Ring];
    int delay;
    int lowerLooks;            // looks in a row that asked for a shorter delay
    Uint32 ticks0;             // the duel's clocks at step 0
    Sint32 processOffset;
    Uint32 due;                // raw ticks when the next step is due
    bool paused;
    Uint32 waitingSince;
    bool waiting;
    Uint32 ownSum[CheckSlots], ownSumStep[CheckSlots];
    bool ownSumHere[CheckSlots];
    Uint32 remoteSum[CheckSlots], remoteSumStep[CheckSlots];
    bool remoteSumHere[CheckSlots];
    int checksAgreed;
    Uint32 lastSum;
    Uint32 startRaw;           // raw ticks and ENet's byte counts as it began
    unsigned long sentAtStart, receivedAtStart;
};
Lockstep lock;

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    char line[400];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    printf("Sit: %s\n", line);
    fflush(stdout);
}

void Send(const Message& m, bool reliable = true)
{
    Uint8 bytes[MaxMessageSize];
    const int n = EncodeMessage(m, bytes, int(sizeof bytes));
    if (n > 0) SendToPeer(bytes, n, reliable);
}

// --- What the window's title and the settings screen say

// In plain ASCII: the classic runtime passes other letters on to the window
// manager only in a UTF-8 locale, which the game does not set.
void Title()
{
    char title[200];
    const bool en = launchOptions.lang != 0;
    switch (session.phase) {
    case PhaseOff:
    case PhaseNotice: SetGameTitle(nullptr); return;
    case PhaseWaiting:
        snprintf(title, sizeof title,
                 en ? "Sammy - network duel: you are Sammy (host), waiting for Teddy on port %d"
                    : "Sammy - sitovy souboj: jsi Sammy (hostitel), ceka se na Teddyho, port %d",
                 session.port);
        break;
    case PhaseJoining:
        snprintf(title, sizeof title,
                 en ? "Sammy - network duel: you are Teddy (guest), connecting to Sammy at %s"
                    : "Sammy - sitovy souboj: jsi Teddy (host), pripojuje se k Sammymu na %s",
                 session.where);
        break;
    default:
        if (session.hosting)
            snprintf(title, sizeof title,
                     en ? "Sammy - network duel: you are Sammy (host), Teddy is connected from %s"
                        : "Sammy - sitovy souboj: jsi Sammy (hostitel), Teddy je pripojen z %s",
                     session.where);
        else
            snprintf(title, sizeof title,
                     en ? "Sammy - network duel: you are Teddy (guest), connected to Sammy at %s"
                        : "Sammy - sitovy souboj: jsi Teddy (host), pripojen k Sammymu na %s",
                     session.where);
        break;
    }
    SetGameTitle(title);
}

void DrawCentred(int y, const char* text) { DrawString(screen, (ScreenWidth - StringWidth(text)) / 2, y, text); }

void DrawCentredAt(int x, int y, const char* text) { DrawString(screen, x - StringWidth(text) / 2, y, text); }

// Under each portrait whether it is this player or the other (and whether
// he is there); under the map the connection.
void DrawWhoIsWho()
{
    const int other = session.phase == PhaseWaiting   ? WordWaitingLabel
                      : session.phase == PhaseJoining ? WordJoiningLabel
                                                      : WordConnectedLabel;
    DrawCentredAt(NetSammyLabelX, NetPlayerLabelY, Word(session.hosting ? WordYou : other));
    DrawCentredAt(NetTeddyLabelX, NetPlayerLabelY, Word(session.hosting ? other : WordYou));
    char line[300];
    switch (session.phase) {
    case PhaseWaiting: snprintf(line, sizeof line, Word(WordWaiting), session.port); break;
    case PhaseJoining: snprintf(line, sizeof line, Word(WordJoining), session.where); break;
    default:
        if (session.hosting)
            snprintf(line, sizeof line, Word(WordPeer), session.where);
        else
            snprintf(line, sizeof line, "%s", Word(WordHostChooses));
        break;
    }
    DrawCentred(NetStatusY, line);
}

void SetPhase(NetPhase phase)
{
    session.phase = phase;
    Title();
}

// --- Leaving

// Out of the duel (and its pause), the players on their own keys again, to
// a screen of the front end.
void ToFrontEnd(int screen)
{
    if (gamePaused) LeavePause();
    UseStepActions(false);
    menuActive = 1;
    gameOver = 0;
    GameScreen = screen;
}

// A notice's words for the screen and for the log, with its values.
struct Notice {
    char screen[200];
    char log[200];
};
Notice Told(int word, ...)
{
    Notice n;
    va_list args, again;
    va_start(args, word);
    va_copy(again, args);
    vsnprintf(n.screen, sizeof n.screen, Word(word), args);
    vsnprintf(n.log, sizeof n.log, logWords[word], again);
    va_end(again);
    va_end(args);
    return n;
}

// The network game ends: its last word, and the main menu under it.
void EndWithNotice(const Notice& notice)
{
    snprintf(session.notice, sizeof session.notice, "%s", notice.screen);
    session.noticeUntil = RawClockReading() + NoticeMs;
    Say("%s", notice.log);
    ToFrontEnd(ScreenMainOnePlayer);
    lockstepFrames = false;
    if (PeerConnected()) CloseConnection(GoneLeft);
    SetPhase(PhaseNotice);
}

void LeaveWithEsc()
{
    Message m{};
    m.kind = MsgLeave;
    m.why = LeftWithEsc;
    Send(m);
    Say("odchod ze hry klavesou Esc");
    ToFrontEnd(ScreenMainOnePlayer);
    CloseConnection(GoneLeft);
    session.notice[0] = 0;
    SetPhase(PhaseOff);
}

// --- The settings

void ToSettings()
{
    ToFrontEnd(ScreenSettings);
    if (session.hosting && settingsSelection == SettingsNone) settingsSelection = SettingsLimit;
    session.settingsSent = false;
    SetPhase(PhaseSettings);
}

void SendSettings()
{
    if (!session.hosting || !session.greeted) return;
    const Uint8 map = duoMapFirst ? 1 : 0;
    if (session.settingsSent && session.sentLimit == deathLimit && session.sentMap == map &&
        session.sentSelection == settingsSelection)
        return;
    Message m{};
    m.kind = MsgSettings;
    m.limit = Uint16(deathLimit);
    m.map = map;
    m.selection = Uint8(settingsSelection);
    Send(m);
    session.settingsSent = true;
    session.sentLimit = Uint16(deathLimit);
    session.sentMap = map;
    session.sentSelection = Uint8(settingsSelection);
}

// --- The duel

Uint32 DuelChecksum()
{
    Uint32 parts[StateParts];
    StateChecksums(parts);
    // The run's part holds each machine's own front end and clocks, the keys'
    // part its own keyboard: the duel is the characters, the map, the
    // objects, the bonuses, blood and bodies and the random numbers.
    Hash k;
    for (int i = 1; i <= 5; ++i) k.Add(parts[i]);
    k.Add(int64_t(RandomState()));
    return k.h;
}

void Diverged(Uint32 step, bool tellPeer)
{
    if (tellPeer) {
        Message m{};
        m.kind = MsgDiverged;
        m.duel = lock.duel;
        m.step = step;
        Send(m);
        FlushNetwork();
    }
    FlushRecord();
    const Uint32 ms = (step + 1) * StepMs;
    if (replayMode == ReplayRecording) Say("zaznam pro hlaseni chyby: %s", ReplayPath());
    EndWithNotice(Told(WordDiverged, step, ms / 1000, ms % 1000 / 10));
}

// A check of the step, from this side or the other: compared once both are in.
void Compare(int slot)
{
    if (!lock.ownSumHere[slot] || !lock.remoteSumHere[slot] || lock.ownSumStep[slot] != lock.remoteSumStep[slot])
        return;
    const Uint32 step = lock.ownSumStep[slot];
    lock.ownSumHere[slot] = lock.remoteSumHere[slot] = false;
    if (lock.ownSum[slot] != lock.remoteSum[slot]) {
        Say("souboj %d: kontrola kroku %u nesouhlasi (%08x zde, %08x u soupere)", lock.duel, step, lock.ownSum[slot],
            lock.remoteSum[slot]);
        Diverged(step, true);
        return;
    }
    lock.checksAgreed += 1;
    lock.lastSum = lock.ownSum[slot];
}

void OwnCheck(Uint32 step)
{
    const Uint32 sum = DuelChecksum();
    const int slot = int(step / StepsPerCheck % CheckSlots);
    lock.ownSum[slot] = sum;
    lock.ownSumStep[slot] = step;
    lock.ownSumHere[slot] = true;
    Message m{};
    m.kind = MsgCheck;
    m.duel = lock.duel;
    m.step = step;
    m.sum = sum;
    Send(m);
    Compare(slot);
}

void RemoteCheck(const Message& m)
{
    // A check is of a step this side has played or will play soon; one far
    // off is nobody's.
    if (m.step > lock.next + Ring || lock.next > m.step + CheckSlots * StepsPerCheck) {
        session.dropped += 1;
        return;
    }
    const int slot = int(m.step / StepsPerCheck % CheckSlots);
    lock.remoteSum[slot] = m.sum;
    lock.remoteSumStep[slot] = m.step;
    lock.remoteSumHere[slot] = true;
    Compare(slot);
}

bool RemoteHere(Uint32 step)
{
    const int slot = int(step % Ring);
    return lock.remoteHere[slot] && lock.remoteStep[slot] == step;
}

void RemoteActions(const Message& m)
{
    for (int i = 0; i < m.count; ++i) {
        // Counted wide: steps running past the last step number are not
        // the first ones again.
        const Uint64 wide = Uint64(m.step) + Uint64(i);
        // Played already (a copy that came late), or further ahead than any
        // true peer can be: nothing to keep.
        if (wide < lock.next || wide - lock.next >= Uint64(Ring)) {
            if (wide >= lock.next) session.dropped += 1;
            continue;
        }
        const Uint32 step = Uint32(wide);
        const int slot = int(step % Ring);
        if (RemoteHere(step)) continue;   // the first word on a step holds
        lock.remote[slot] = m.actions[i];
        lock.remoteStep[slot] = step;
        lock.remoteHere[slot] = true;
    }
}

// Own actions for every step up to the delay ahead of the one to play: the
// new ones reliably, the latest again as a copy that may be lost.
void SendOwnActions()
{
    const Uint32 target = lock.next + Uint32(lock.delay);
    if (lock.sentUpTo > target) return;
    const Uint8 bits = OwnActions();
    Message m{};
    m.kind = MsgActions;
    m.duel = lock.duel;
    m.step = lock.sentUpTo;
    m.count = 0;
    while (lock.sentUpTo <= target && m.count < MaxStepsPerMessage) {
        lock.own[lock.sentUpTo % Ring] = bits;
        m.actions[m.count++] = bits;
        lock.sentUpTo += 1;
    }
    Send(m);
    Message copy{};
    copy.kind = MsgActions;
    copy.duel = lock.duel;
    const Uint32 from = lock.sentUpTo > CopySteps ? lock.sentUpTo - CopySteps : 0;
    copy.step = from > lock.next ? from : lock.next;
    for (Uint32 s = copy.step; s < lock.sentUpTo && copy.count < MaxStepsPerMessage; ++s)
        copy.actions[copy.count++] = lock.own[s % Ring];
    if (copy.count) Send(copy, false);
}

// The delay grows at once when the round trip asks for more; it shrinks
// only once four looks in a row (two seconds) asked for less, so that a
// round trip near a step's edge does not make it flap.
void LookAtDelay()
{
    Uint32 rtt, variance;
    PeerRoundTrip(&rtt, &variance);
    int delay = InputDelaySteps(rtt, variance);
    if (lock.delay && delay < lock.delay) {
        lock.lowerLooks += 1;
        if (lock.lowerLooks < LowerAfterLooks) delay = lock.delay;
    }
    if (delay >= lock.delay || lock.lowerLooks >= LowerAfterLooks) lock.lowerLooks = 0;
    if (delay != lock.delay)
        Say("souboj %d: zpozdeni vstupu %d kroku (%d ms) pri obehu %u ms +- %u ms", lock.duel, delay, delay * StepMs,
            rtt, variance);
    lock.delay = delay;
}

void BeginDuel(const Message& start)
{
    lock = Lockstep{};
    lock.duel = start.duel;
    lock.ticks0 = start.ticks;
    lock.processOffset = start.processOffset;
    lock.due = RawClockReading();
    lock.startRaw = lock.due;
    lock.sentAtStart = NetBytesSent();
    lock.receivedAtStart = NetBytesReceived();
    // Both machines start from the same world: what a run starts with,
    // the seed, and the clocks at the host's moment.
    SeedRandom(start.seed);
    SetDropCycleInterval(2.0f);
    ResetDropCycle();
    ResetBonusRing();
    ResetPathResult();
    ResetExplosionGate();
    lastSpawn = 0;
    lastRegen = start.ticks;
    deathLimit = start.limit;
    duoMapFirst = start.map;
    if (gamePaused) LeavePause();
    HoldClocksAt(lock.ticks0, long(lock.ticks0) + lock.processOffset);
    StartDuel();
    ReleaseClocks();
    UseStepActions(true);
    Say("souboj %d zacina: mapa %s, do %d smrti, seed %u", lock.duel, mapName, deathLimit, start.seed);
    SetPhase(PhaseDuel);
    LookAtDelay();
    SendOwnActions();
}

void HostStarts()
{
    Message m{};
    m.kind = MsgStart;
    m.duel = Uint8(lock.duel + 1 == 0 ? 1 : lock.duel + 1);
    // From the recorded clock and generator, so that the host's replay
    // starts the same duel.
    m.seed = Uint32(GameRandom()) ^ (Uint32(GameRandom()) << 16);
    m.limit = Uint16(deathLimit);
    m.map = duoMapFirst ? 1 : 0;
    m.ticks = GetTicks();
    m.processOffset = Sint32(ProcessClock() - long(m.ticks));
    Send(m);
    BeginDuel(m);
}

void DuelEnds()
{
    // The last state, checked on both sides too.
    OwnCheck(lock.next - 1);
    const double seconds = (RawClockReading() - lock.startRaw) / 1000.0;
    const char* winner = actors[0].deaths == deathLimit ? "Teddy" : "Sammy";
    const Uint32 final = lock.ownSum[int((lock.next - 1) / StepsPerCheck % CheckSlots)];
    Say("souboj %d skoncil: vyhral %s, smrti Sammy %d Teddy %d, %u kroku, konecny stav %08x", lock.duel, winner,
        actors[0].deaths, actors[1].deaths, lock.next, final);
    if (seconds > 0 && replayMode != ReplayPlaying)
        Say("souboj %d: odeslano %.0f B/s, prijato %.0f B/s, %.1f s hry za %.1f s", lock.duel,
            (NetBytesSent() - lock.sentAtStart) / seconds, (NetBytesReceived() - lock.receivedAtStart) / seconds,
            lock.next * StepMs / 1000.0, seconds);
    Say("souboj %d: %d kontrol shodnych, posledni %08x", lock.duel, lock.checksAgreed, lock.lastSum);
    // The same line from the replays of both sides' records.
    char line[120];
    snprintf(line, sizeof line, "network duel %d: %u steps, final state of the duel %08x", lock.duel, lock.next, final);
    NoteOutcome(line);
    UseStepActions(false);
    SetPhase(PhaseOver);
    if (session.startPending) {
        session.startPending = false;
        BeginDuel(session.pendingStart);
    }
}

void PlayStep()
{
    const Uint32 step = lock.next;
    const int slot = int(step % Ring);
    const Uint8 mine = lock.own[slot], theirs = lock.remote[slot];
    SetStepActions(0, session.hosting ? mine : theirs);
    SetStepActions(1, session.hosting ? theirs : mine);
    lockstepFrames = true;
    for (int i = 0; i < StepMs; ++i) {
        const Uint32 t = lock.ticks0 + step * StepMs + Uint32(i) + 1;
        HoldClocksAt(t, long(t) + lock.processOffset);
        drawingHeld = i != StepMs - 1;
        GameFrame();
        drawingHeld = false;
        ReleaseClocks();
        if (gameOver) break;
    }
    lockstepFrames = false;
    lock.remoteHere[slot] = false;
    lock.next = step + 1;
    if (gameOver) {
        DuelEnds();
        return;
    }
    if (step == 0 || step % StepsPerCheck == StepsPerCheck - 1) OwnCheck(step);
    if (session.phase == PhaseDuel && lock.next % DelayEverySteps == 0) LookAtDelay();
}

void DuelPass()
{
    if (ActionDown(ActionBack)) {
        LeaveWithEsc();
        return;
    }
    if (TakeActions(ActionPause)) {
        Message m{};
        m.kind = MsgPause;
        m.duel = lock.duel;
        m.paused = !lock.paused;
        Send(m);
        lock.paused = !lock.paused;
        if (lock.paused)
            EnterPause();
        else
            LeavePause();
        lock.due = RawClockReading();
    }
    if (lock.paused) {
        ShowPausedFrame();
        if (TakeActions(ActionScreenshot)) TakeScreenshot();
        return;
    }
    const Uint32 now = RawClockReading();
    SendOwnActions();
    int ran = 0;
    while (ran < MaxStepsPerPass && Sint32(now - lock.due) >= 0 && RemoteHere(lock.next)) {
        PlayStep();
        ran += 1;
        lock.due += StepMs;
        if (session.phase != PhaseDuel) return;
        SendOwnActions();
    }
    if (Sint32(now - lock.due) > Sint32(BehindMs)) lock.due = now;
    const bool waiting = Sint32(now - lock.due) >= 0 && !RemoteHere(lock.next);
    if (waiting && !lock.waiting) lock.waitingSince = now;
    lock.waiting = waiting;
    if (waiting && now - lock.waitingSince >= WaitShownMs) DrawCentred(NetWaitY, Word(WordWaitingForPeer));
    if (ran == 0 && !waiting) {
        const Sint32 until = Sint32(lock.due - now);
        RestForNetwork(Uint32(until > 0 ? (until < Sint32(RestMs) ? until : RestMs) : 0));
    } else if (waiting) {
        RestForNetwork(1);
    }
}

// --- What the network brings

// The two-player tuning both games play by: games with other values would
// play other duels.
Uint32 RulesFingerprint()
{
    const int values[] = {duoSet.redMs,        duoSet.blueMs,      duoSet.greenMs,
                          duoSet.playerStepMs, duoSet.enemyStepMs, duoSet.paralysisMs};
    Hash k;
    for (int v : values) k.Add(Sint32(v));
    return k.h;
}

void Hello()
{
    Message m{};
    m.kind = MsgHello;
    m.protocol = ProtocolVersion;
    m.rules = RulesFingerprint();
    snprintf(m.version, sizeof m.version, "%s", GameVersion());
    Send(m);
}

void Refuse(Uint32 why, const Notice& said)
{
    CloseConnection(why);
    if (session.hosting) {
        // The host waits on for another guest, with the reason on its screen.
        Say("%s", said.log);
        snprintf(session.notice, sizeof session.notice, "%s", said.screen);
        session.noticeUntil = RawClockReading() + NoticeMs;
        session.greeted = false;
        SetPhase(PhaseWaiting);
    } else {
        EndWithNotice(said);
    }
}

void Received(const Uint8* bytes, int size)
{
    Message m;
    if (!DecodeMessage(bytes, size, &m)) {
        session.dropped += 1;
        return;
    }
    switch (m.kind) {
    case MsgHello:
        if (m.protocol != ProtocolVersion) {
            Refuse(GoneRefusedVersion | Uint32(ProtocolVersion) << 16,
                   Told(WordOtherVersion, unsigned(m.protocol), unsigned(ProtocolVersion)));
            return;
        }
        if (m.rules != RulesFingerprint()) {
            Refuse(GoneRefusedRules, Told(WordOtherRules));
            return;
        }
        if (session.greeted) return;
        session.greeted = true;
        Say("souper je tu: sammy %s", m.version);
        ToSettings();
        SendSettings();
        return;
    case MsgSettings:
        if (session.hosting || !session.greeted) break;
        deathLimit = m.limit;
        duoMapFirst = m.map;
        settingsSelection = m.selection;
        return;
    case MsgStart:
        if (session.hosting || !session.greeted) break;
        if (session.phase == PhaseDuel) {
            session.startPending = true;
            session.pendingStart = m;
            return;
        }
        BeginDuel(m);
        return;
    case MsgActions:
        if ((session.phase != PhaseDuel && session.phase != PhaseOver) || m.duel != lock.duel) break;
        if (session.phase == PhaseDuel) RemoteActions(m);
        return;
    case MsgCheck:
        // The last check of a duel may come when this side has gone back to
        // the settings.
        if (session.phase < PhaseSettings || session.phase > PhaseOver || !lock.duel || m.duel != lock.duel) break;
        RemoteCheck(m);
        return;
    case MsgPause:
        if (session.phase != PhaseDuel || m.duel != lock.duel || bool(m.paused) == lock.paused) break;
        lock.paused = m.paused;
        if (lock.paused)
            EnterPause();
        else
            LeavePause();
        lock.due = RawClockReading();
        return;
    case MsgLeave:
        EndWithNotice(Told(session.hosting ? WordLeftTeddy : WordLeftSammy));
        return;
    case MsgDiverged:
        if ((session.phase != PhaseDuel && session.phase != PhaseOver) || m.duel != lock.duel) break;
        Say("souboj %d: souper hlasi nesouhlas kontroly kroku %u", lock.duel, m.step);
        Diverged(m.step, false);
        return;
    default: break;
    }
    session.dropped += 1;   // a message for no phase of ours
}

void Connected(Uint32 data)
{
    if (session.hosting) {
        // The guest asked with its protocol's version.
        if (data != ProtocolVersion) {
            Refuse(GoneRefusedVersion | Uint32(ProtocolVersion) << 16,
                   Told(WordOtherVersion, unsigned(data), unsigned(ProtocolVersion)));
            return;
        }
    }
    if (session.hosting) PeerAddress(session.where, int(sizeof session.where));
    Say("spojeno%s%s", session.hosting ? " s " : "", session.hosting ? session.where : "");
    Hello();
}

void Gone(Uint32 data)
{
    const Uint32 why = data & 0xFFFF;
    if (session.phase == PhaseWaiting) {
        session.greeted = false;
        return;   // a guest that came and went: the host waits on
    }
    if (why == GoneRefusedVersion) {
        EndWithNotice(Told(WordOtherVersion, unsigned(data >> 16), unsigned(ProtocolVersion)));
    } else if (why == GoneRefusedRules) {
        EndWithNotice(Told(WordOtherRules));
    } else if (why == GoneLeft) {
        EndWithNotice(Told(session.hosting ? WordLeftTeddy : WordLeftSammy));
    } else if (session.phase == PhaseJoining) {
        EndWithNotice(Told(WordCannotConnect, session.where));
    } else {
        EndWithNotice(Told(WordLost));
    }
}

void TakeNetworkEvents()
{
    NetEvent e;
    // Bounded: a flood is taken over several passes.
    for (int n = 0; n < 512 && session.phase != PhaseOff && session.phase != PhaseNotice && PollNetwork(&e); ++n) {
        switch (e.kind) {
        case NetConnected: Connected(e.data); break;
        case NetReceived: Received(e.bytes, e.size); break;
        case NetGone: Gone(e.data); break;
        default: break;
        }
    }
}

// --- The phases' passes

void SettingsPass()
{
    DrawSettingsScreen();
    DrawWhoIsWho();
    if (session.notice[0] && Sint32(RawClockReading() - session.noticeUntil) < 0)
        DrawCentred(NetNoticeY, session.notice);
    if (!FrontEndKeysReady()) return;
    if (!session.hosting) {
        if (ActionDown(ActionBack)) LeaveWithEsc();
        return;
    }
    switch (SettingsScreenKeys()) {
    case SettingsAskBack: LeaveWithEsc(); return;
    case SettingsAskStart:
        if (session.phase == PhaseSettings) {
            TakeActionsQuietly(ActionStart);
            HostStarts();
            return;
        }
        break;
    default: break;
    }
    SendSettings();
}

void OverPass()
{
    DrawGameOver();
    if (TakeActions(ActionBack, ActionChoose) || TakeActions(ActionStart)) ToSettings();
    SendSettings();
}

void NoticePass()
{
    UpdateMenu();
    if (Sint32(RawClockReading() - session.noticeUntil) >= 0) {
        session.notice[0] = 0;
        SetPhase(PhaseOff);
        return;
    }
    DrawCentred(NetNoticeY, session.notice);
}

// The program ends (the main menu's quit item, the window closed, a
// signal): the other side hears it at once instead of after a silence.
void TellPeerAtExit()
{
    if (replayMode == ReplayPlaying || !PeerConnected()) return;
    Message m{};
    m.kind = MsgLeave;
    m.why = LeftQuit;
    Send(m);
    CloseConnection(GoneLeft);
}

}  // namespace

int InputDelaySteps(Uint32 rtt, Uint32 variance)
{
    // Half the round trip and twice its spread is how long an action takes
    // to arrive, nearly always; a step more for the beat of the two sides.
    // Counted wide: a replayed record may give any values, and wrapped
    // round they would come out as the least delay.
    const Uint64 ms = Uint64(rtt / 2) + 2 * Uint64(variance);
    const Uint64 steps = (ms + StepMs - 1) / StepMs + 1;
    if (steps < Uint64(MinDelay)) return MinDelay;
    if (steps > Uint64(MaxDelay)) return MaxDelay;
    return int(steps);
}

const char* NetworkRecordName(bool hosting)
{
    static char path[1200];
    char here[1024];
    if (!getcwd(here, sizeof here)) snprintf(here, sizeof here, ".");
    snprintf(path, sizeof path, "%s/%s", here, hosting ? "duel-host.rec" : "duel-guest.rec");
    return path;
}

void StartNetworkGame()
{
    session = Session{};
    lock = Lockstep{};
    const NetRole role = launchOptions.host ? NetHosting : launchOptions.connect ? NetJoining : NetNone;
    char why[400];
    bool badOption = false;
    if (!OpenNetwork(role, launchOptions.connect, launchOptions.port, why, int(sizeof why), &badOption)) {
        fprintf(stderr, "sammy: %s\n", why);
        if (badOption) fprintf(stderr, "Try 'sammy --help' for more information.\n");
        exit(badOption ? ExitNotPlayable : ExitNoNetwork);
    }
    if (netRole == NetNone) return;
    static bool told = false;
    if (!told) atexit(TellPeerAtExit);
    told = true;
    session.hosting = netRole == NetHosting;
    session.port = launchOptions.port;
    if (!session.hosting)
        snprintf(session.where, sizeof session.where, "%s:%d", launchOptions.connect ? launchOptions.connect : "?",
                 launchOptions.port);
    menuActive = 1;
    GameScreen = ScreenSettings;
    settingsSelection = session.hosting ? SettingsLimit : SettingsNone;
    if (replayMode == ReplayPlaying)
        Say("sitova hra ze zaznamu: %s", session.hosting ? "hostitel" : "host");
    else if (session.hosting)
        Say("hostitel ceka na UDP portu %d", session.port);
    else
        Say("pripojuje se k %s", session.where);
    session.phase = session.hosting ? PhaseWaiting : PhaseJoining;
}

bool NetworkPass()
{
    if (session.phase == PhaseOff) return false;
    if (session.phase == PhaseNotice) {
        NoticePass();
        return true;
    }
    if (!session.titled) {
        session.titled = true;
        Title();
    }
    TakeNetworkEvents();
    // The window's focus lost in a network duel pauses neither game.
    ResetLoopEvents();
    switch (session.phase) {
    case PhaseWaiting:
    case PhaseJoining:
    case PhaseSettings: SettingsPass(); break;
    case PhaseDuel: DuelPass(); break;
    case PhaseOver: OverPass(); break;
    default: break;
    }
    FlushNetwork();
    if (session.phase != PhaseDuel && session.phase != PhaseOff) RestForNetwork(RestMs);
    return true;
}

NetPlayStats NetworkStats()
{
    NetPlayStats s{};
    s.phase = session.phase;
    s.duel = lock.duel;
    s.nextStep = lock.next;
    s.delay = lock.delay;
    s.checksAgreed = lock.checksAgreed;
    s.lastSum = lock.lastSum;
    s.dropped = session.dropped;
    return s;
}

void ResetNetPlay()
{
    session = Session{};
    lock = Lockstep{};
    lockstepFrames = false;
    UseStepActions(false);
    ResetNetwork();
}
