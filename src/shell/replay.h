// replay.h -- a run written down as it is played (--record FILE) and played
// back from it (--replay FILE): everything the game's outcome depends on
// that comes from outside the game's own rules.
//
// That is: the version and the launch options, the clocks' readings, the
// events the loop polls, the files the game reads that a player may change
// (the options, the two tuning sets, the key file, the progress marker),
// the random seed, the pads found at start-up and, after a film, where the
// film left the keys. While a run is recorded or replayed the clocks are
// read once a loop pass and stand still within it, and the process clock
// is the tick counter plus the distance the two had at start-up, so that
// one reading a pass says both.
//
// The file is a header and then a stream of items and pass ends: the items
// of a pass (its events, a file read, a checksum) come before the byte that
// ends it, which says how far the tick counter moved since the pass
// before. Its layout, byte for byte, is in docs/replays.md.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "shell/options.h"

enum ReplayMode {
    ReplayOff,         // a game as designed
    ReplayRecording,   // --record: the run is written as it goes
    ReplayPlaying,     // --replay: the run comes from the record
};
extern ReplayMode replayMode;   // for the whole run, set before start-up
extern bool replayFast;         // --fast: no pacing, the films skipped

constexpr char ReplayMagic[8] = {'S', 'A', 'M', 'M', 'Y', 'R', 'E', 'C'};
constexpr int ReplayFormat = 1;                  // the layout's version, in the header

// Exit statuses of a replay that does not end as the recording did.
constexpr int ExitReplayDrifted = 3;      // the game went another way than the record
constexpr int ExitReplayUnusable = 4;     // not a record, another version, damaged
constexpr int ExitReplayCutShort = 5;     // played all it holds; the recording was cut off

// The bytes of the stream. A pass end is one byte below ItemFirst: the
// first three ranges say how many passes it ends and how far the clock
// moved; PassTicks is followed by the ticks as a varint. Every other byte
// starts an item: the kind, a varint length, the payload.
enum ReplayByte : Uint8 {
    PassesOneOn = 0x00,      // 0x00-0x3F: n = b + 1 passes, the first 1 ms on, the rest 0
    PassesSame = 0x40,       // 0x40-0x7F: n = b - 0x3F passes, none moving the clock
    PassAfter = 0x80,        // 0x80-0xBF: one pass, b - 0x7E ms (2 to 65) on
    PassTicks = 0xC0,        // one pass, a varint of ms on
    ItemFirst = 0xC8,
    ItemKeyDown = 0xC8,      // u16 key, u16 modifiers
    ItemKeyUp = 0xC9,        // u16 key, u16 modifiers
    ItemPadDown = 0xCA,      // u8 pad, u8 button
    ItemPadUp = 0xCB,        // u8 pad, u8 button
    ItemPadHat = 0xCC,       // u8 pad, u8 hat, u8 value
    ItemPadAxis = 0xCD,      // u8 pad, u8 axis, s16 value
    ItemFocus = 0xCE,        // u8 gain, u8 state, u8 shown in a window
    ItemQuit = 0xCF,         // u8 shown in a window
    ItemHeldKeys = 0xD0,     // u16 keys each: held as the window got the focus
    ItemFile = 0xD1,         // u8 file (ReplayFile), u8 present, its bytes
    ItemSeed = 0xD2,         // u32 the random seed
    ItemPads = 0xD3,         // u8 pads, then each pad's two stick axes as s16
    ItemClock = 0xD4,        // varint ms the clock moved within a pass (a pause of the game's own)
    ItemFilmBegins = 0xD5,   // u8 film
    ItemFilmEnds = 0xD6,     // u32 ticks after it, then the keys as the film left them
    ItemCheck = 0xD7,        // u32 game ms, then u32 checksums, one per part of the game's state
    ItemStartUpDone = 0xD8,  // start-up is over; the first pass follows
    ItemEnd = 0xD9,          // s32 the exit status, u32 passes played
    ItemBindings = 0xDA,     // per action: u8 inputs, then each u16 input, u8 modifiers
    ItemNetSession = 0xDB,   // u8 role: the run is a network game (1 hosting, 2 joining)
    ItemNetEvent = 0xDC,     // u8 kind, u32 data, the message's bytes: what the network brought
    ItemNetRoundTrip = 0xDD, // u32 ms, u32 ms: the round trip and its spread as read
};
constexpr int NetEventMaxBytes = 64;   // a network event's message bytes at most

// The files a player may change, which the record carries.
enum ReplayFile { FileOptions, FileSolo, FileDuo, FileKeys, FileMarker, ReplayFileCount };

// The header, as written after the magic and the format.
struct ReplayHeader {
    char version[32];        // the game's version that recorded it
    LaunchOptions options;   // window, scale, fps and language as recorded (record/replay unset)
    Uint32 startTicks;       // the tick counter at start-up
    Sint32 processOffset;    // process clock minus tick counter at start-up, ms
};
extern ReplayHeader replayHeader;

// --- Recording

// The file opened and the header written; the clocks read and standing still.
// A file that cannot be written is said once on standard output and the
// game plays on without a record.
void BeginRecording(const char* path);
void PutItem(Uint8 kind, const void* payload, int size);
// What is written so far goes onto the disk now (a network duel that went
// two ways keeps its record whole for the bug report).
void FlushRecord();

// --- Playing back

// The whole record read and checked before anything plays; a file that
// cannot be used is named with what is wrong on standard output, and the
// program ends with ExitReplayUnusable.
void BeginReplay(const char* path);
// The check BeginReplay makes, on bytes in memory: the header into *header,
// where the stream starts, and true; or false with what is wrong in `why`.
bool ReadRecord(const Uint8* data, long size, ReplayHeader* header, long* streamStart, char* why, int whySize);
// The next item of this pass must be `kind`: its payload, or the replay
// stops as drifted naming what the game asked for.
const Uint8* TakeItem(Uint8 kind, int* size, const char* what);
bool NextItemIs(Uint8 kind);
// The replay stops: the game went another way than the record.
[[noreturn]] void ReplayDrifted(const char* what);
[[noreturn]] void ReplayStops(const char* why);   // the same, saying why
const char* ReplayPath();

// --- Both

// A loop pass begins: recording, the clocks are read once; playing, the
// pass's items and clock reading come from the record. False when the
// record has no more passes (its end, or where it was cut off).
bool ReplayPassBegins();
void ReplayPassEnds();            // the game's part of the pass is over
bool ReplayEnded(int* status);    // playing: the record's end was reached; the status it recorded
bool ReplayCutShort();            // playing: the record stops without its end
// Playing: the game ends in the middle of a pass; true when the record
// ends right after this pass, with *recorded its status.
bool ReplayEndsHere(int status, int* recorded);
unsigned long ReplayPasses();     // passes recorded or played so far
long ReplayBytes();               // bytes written so far (recording)

// At the program's end, recording: the end item with the status, and the
// file closed.
void EndRecording(int status);

// A loop pass's clock moved inside it: Delay() asks for this.
void ReplayDelayed();

// The random seed start-up proposes (the time of day): recorded, or the
// record's in its place.
uint32_t TakeSeed(uint32_t proposed);

// A file of ReplayFile read or written through OpenFile. True when the
// record handles it: *file is then what the game gets.
bool ReplayOpenFile(const char* name, const char* mode, FILE** file);

// A film: the clocks run free while it plays (recording, and playing one
// back on the wall clock from where the record had it); afterwards they
// stand at the record's reading again.
void ReplayFilmBegins(int film);
// Recording: the keys as the film left them, `size` bytes of the input
// layer's own. Playing: *size gets their size; the bytes are the record's.
void ReplayFilmEnds(const Uint8* keys, int size);
const Uint8* ReplayFilmKeys(int* size);

// Small readers and writers of the format (little-endian), for the game's
// own items.
void PutU16(Uint8* at, unsigned value);
void PutU32(Uint8* at, Uint32 value);
unsigned GetU16(const Uint8* at);
Uint32 GetU32(const Uint8* at);

// Tests: everything back to a game as designed (files closed).
void ResetReplay();

// --- A record walked through without a game (tests and fuzzing)

// What a walk over a record found.
struct RecordWalk {
    unsigned long passes;    // passes played
    unsigned long items;     // items taken, start-up's too
    Uint32 lastReading;      // the raw tick counter where the last pass left it
    Uint32 checkSum;         // every check's game time and parts, folded together
    bool ended;              // its end item was reached, with `status`
    int status;              // the exit status it recorded
    bool cutShort;           // it stops without its end item
    bool drifted;            // a replay would stop there as drifted: `why`
    char why[400];           // what is wrong, when it cannot be played or drifted
};
// The floors above the shell take their own items (the events, the pads,
// the keys held as the focus came, the keys after a film): true when it
// took the item of `kind` at hand through TakeItem, false to leave it to
// the walk, which then takes its bytes.
using ItemTaker = bool (*)(Uint8 kind);
// The bytes checked as BeginReplay checks a file, then every pass and item
// taken as a replay takes them: the pass bytes by the replay's own pass
// reader, every item by TakeItem and the shell's readers of it (the files,
// the seed, pauses, films, checks) or by `taker`. Where a replay would stop
// as drifted the walk stops and says why; nothing exits. False when the
// record cannot be played at all (`why`). Afterwards the replay is reset.
bool WalkRecord(const Uint8* data, long size, ItemTaker taker, RecordWalk* walk);
