// replay.cpp -- writing a record as the run goes, and reading one back.
#include "shell/replay.h"

#include "shell/clock.h"
#include "shell/manifest.h"
#include "shell/paths.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

ReplayMode replayMode = ReplayOff;
bool replayFast = false;
ReplayHeader replayHeader = {};

namespace {

// The game's names of the files a record carries, by ReplayFile.
const char* const CarriedFiles[ReplayFileCount] = {
    "data\\opt.txt", "data\\SetSin.txt", "data\\SetMul.txt", "data\\keys.txt", "data\\file.txt",
};
constexpr long MaxCarried = 1 << 20;          // bytes of one carried file the record keeps
constexpr long MaxRecordBytes = 1L << 30;     // a record larger than this is not read
constexpr int FlushBytes = 1 << 16;           // the buffer written out when this full
constexpr Uint32 FlushEveryMs = 500;          // and at least this often

// For the whole run.
char recordPath[1024] = "";
FILE* recordFile = nullptr;
bool recordFailed = false;        // said once; nothing more is written
Uint8 outBuffer[FlushBytes + MaxCarried + 64];
int outUsed = 0;
Uint32 lastFlush = 0;             // live ticks of the last write-out
long bytesWritten = 0;

// The passes played but not yet written: the first moved the clock
// `pendingFirst` ms (its items are written already, before it), the rest
// did not move it and had no items.
int pendingCount = 0;
Uint32 pendingFirst = 0;
bool inPass = false;              // a pass is under way (not start-up, not between passes)
Uint32 currentMoved = 0;          // how far the pass under way moved the clock
bool currentHasItems = false;     // an item was written in the pass under way
bool passOpen = false;            // the game's part of a pass (or start-up) is under way
Uint32 lastReading = 0;           // the raw ticks of the last reading
long offsetAtStart = 0;           // process clock minus tick counter, ms
unsigned long passes = 0;

// Playing back: the whole record in memory.
Uint8* record = nullptr;
long recordSize = 0;
long at = 0;                      // the next byte to read
long passEnd = 0;                 // where this pass's items end (its pass byte)
int passesLeft = 0;               // passes of the current pass byte still to play
bool ended = false;               // the end item was reached
int endStatus = 0;
bool cutShort = false;
long passAfterByte = 0;           // the far side of the current pass's byte
const Uint8* filmKeys = nullptr;  // the keys after the last film, in the record
int filmKeysSize = 0;

// A walk over a record without a game (WalkRecord): where a replay would
// stop as drifted, the walk is told instead, and nothing exits.
struct WalkStopped {};
bool walking = false;
char* walkWhy = nullptr;
int walkWhySize = 0;

// Carried files handed to the game, one buffer each.
Uint8 carried[ReplayFileCount][MaxCarried];

void Write(const void* bytes, int size)
{
    if (!recordFile || recordFailed) return;
    memcpy(outBuffer + outUsed, bytes, size_t(size));
    outUsed += size;
}

void Flush()
{
    if (!recordFile || recordFailed || outUsed == 0) return;
    if (fwrite(outBuffer, 1, size_t(outUsed), recordFile) != size_t(outUsed) || fflush(recordFile) != 0) {
        recordFailed = true;
        printf("Zaznam %.200s nelze zapsat, hra bezi dal bez nej\n", recordPath);
        fflush(stdout);
    } else {
        bytesWritten += outUsed;
    }
    outUsed = 0;
    lastFlush = LiveTicks();
}

// v as a varint into b (5 bytes at most); its length.
int EncodeVarint(Uint32 v, Uint8* b)
{
    int n = 0;
    do {
        b[n] = Uint8(v & 0x7F);
        v >>= 7;
        if (v) b[n] |= 0x80;
        ++n;
    } while (v);
    return n;
}

void WriteVarint(Uint32 v)
{
    Uint8 b[5];
    Write(b, EncodeVarint(v, b));
}

// The passes waiting, as pass bytes.
void WritePending()
{
    if (pendingCount == 0) return;
    Uint8 b;
    int rest = pendingCount - 1;   // after the first
    if (pendingFirst == 1) {
        b = Uint8(PassesOneOn + (rest < 63 ? rest : 63));
        Write(&b, 1);
        rest -= rest < 63 ? rest : 63;
    } else if (pendingFirst == 0) {
        rest += 1;
    } else if (pendingFirst <= 65) {
        b = Uint8(PassAfter + pendingFirst - 2);
        Write(&b, 1);
    } else {
        b = PassTicks;
        Write(&b, 1);
        WriteVarint(pendingFirst);
    }
    while (rest > 0) {
        const int n = rest < 64 ? rest : 64;
        b = Uint8(PassesSame + n - 1);
        Write(&b, 1);
        rest -= n;
    }
    pendingCount = 0;
}

void SayUnusable(const char* what)
{
    printf("replay %.200s: cannot be played: %s\n", recordPath, what);
    fflush(stdout);
    exit(ExitReplayUnusable);
}

bool ReadVarintIn(const Uint8* data, long& pos, long limit, Uint32& v)
{
    v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (pos >= limit) return false;
        const Uint8 b = data[pos++];
        v |= Uint32(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool ReadVarint(long& pos, long limit, Uint32& v) { return ReadVarintIn(record, pos, limit, v); }

// The payload sizes an item of each kind may have: exact, or at most.
struct ItemShape {
    Uint8 kind;
    int least, most;
};
constexpr ItemShape Shapes[] = {
    {ItemKeyDown, 4, 4},   {ItemKeyUp, 4, 4},       {ItemPadDown, 2, 2},
    {ItemPadUp, 2, 2},     {ItemPadHat, 3, 3},      {ItemPadAxis, 4, 4},
    {ItemFocus, 3, 3},     {ItemQuit, 1, 1},        {ItemHeldKeys, 0, 2 * 1024},
    {ItemFile, 2, 2 + MaxCarried},                  {ItemSeed, 4, 4},
    {ItemPads, 1, 1 + 16 * 4},                      {ItemClock, 1, 5},
    {ItemFilmBegins, 1, 1}, {ItemFilmEnds, 4, 4 + (1 << 16)}, {ItemCheck, 4, 4 + 4 * 32},
    {ItemStartUpDone, 0, 0}, {ItemEnd, 8, 8}, {ItemBindings, 0, 64 * (1 + 16 * 3)},
    {ItemNetSession, 1, 1}, {ItemNetEvent, 5, 5 + NetEventMaxBytes}, {ItemNetRoundTrip, 8, 8},
};

const ItemShape* ShapeOf(Uint8 kind)
{
    for (const ItemShape& s : Shapes)
        if (s.kind == kind) return &s;
    return nullptr;
}

// The stream checked from `from` to its end before anything plays: every
// item of a known kind and a size it may have, nothing past the end. A
// record that stops on an item's or a pass's boundary without its end item
// was cut off (a kill, a crash): it plays up to there.
bool CheckStream(const Uint8* data, long size, long from, char* why, int whySize)
{
    long pos = from;
    while (pos < size) {
        const long start = pos;
        const Uint8 b = data[pos++];
        if (b < ItemFirst) {
            if (b > PassTicks) {
                snprintf(why, size_t(whySize), "byte %ld is of no known kind (0x%02X)", start, b);
                return false;
            }
            if (b == PassTicks) {
                Uint32 v;
                if (!ReadVarintIn(data, pos, size, v)) {
                    snprintf(why, size_t(whySize), "the pass at byte %ld is cut off", start);
                    return false;
                }
            }
            continue;
        }
        const ItemShape* shape = ShapeOf(b);
        if (!shape) {
            snprintf(why, size_t(whySize), "byte %ld is of no known kind (0x%02X)", start, b);
            return false;
        }
        Uint32 len;
        if (!ReadVarintIn(data, pos, size, len) || len > Uint32(size - pos)) {
            snprintf(why, size_t(whySize), "the item at byte %ld runs past the end of the file", start);
            return false;
        }
        if (long(len) < shape->least || long(len) > shape->most) {
            snprintf(why, size_t(whySize), "the item at byte %ld (0x%02X) is %u bytes long, which it cannot be",
                     start, b, len);
            return false;
        }
        pos += len;
        if (b == ItemEnd && pos != size) {
            snprintf(why, size_t(whySize), "%ld %s its end", size - pos, size - pos == 1 ? "byte follows" : "bytes follow");
            return false;
        }
    }
    return true;
}

// The status in the end item at `pos` (checked whole by CheckStream).
int EndStatusAt(long pos)
{
    Uint32 len;
    pos += 1;
    ReadVarint(pos, recordSize, len);
    return Sint32(GetU32(record + pos));
}

// The items of the next pass, up to its pass byte; false at the end.
bool NextPass()
{
    if (passesLeft > 0) {
        // A later pass of a run: no items, the clock where it stands.
        passesLeft -= 1;
        passEnd = at;
        passAfterByte = at;
        return true;
    }
    // Over this pass's items to its byte; they are read in place.
    long pos = at;
    while (pos < recordSize && record[pos] >= ItemFirst) {
        if (record[pos] == ItemEnd) {
            endStatus = EndStatusAt(pos);
            ended = true;
            at = pos;
            return false;
        }
        Uint32 len;
        pos += 1;
        ReadVarint(pos, recordSize, len);
        pos += len;
    }
    if (pos >= recordSize) {
        // No byte for this pass: the recording was cut off here.
        cutShort = true;
        return false;
    }
    passEnd = pos;
    const Uint8 b = record[pos];
    Uint32 moved = 0;
    int count = 1;
    long after = pos + 1;
    if (b < PassesSame) {
        moved = 1;
        count = b - PassesOneOn + 1;
    } else if (b < PassAfter) {
        count = b - PassesSame + 1;
    } else if (b < PassTicks) {
        moved = b - PassAfter + 2;
    } else {
        ReadVarint(after, recordSize, moved);
    }
    passAfterByte = after;
    lastReading += moved;
    passesLeft = count - 1;
    StandClocksAt(lastReading, replayHeader.processOffset);
    return true;
}

// The pass under way joins the passes waiting to be written.
void PassPlayed()
{
    if (!inPass) return;
    inPass = false;
    if (currentHasItems) {
        pendingFirst = currentMoved;
        pendingCount = 1;
    } else if (pendingCount > 0 && currentMoved == 0 && pendingCount < (1 << 24)) {
        pendingCount += 1;
    } else {
        WritePending();
        pendingFirst = currentMoved;
        pendingCount = 1;
    }
}

// The record in `record` checked, and the replay set at its beginning:
// the clocks at its first reading, start-up's items next.
bool StartPlaying(char* why, int whySize)
{
    if (!ReadRecord(record, recordSize, &replayHeader, &at, why, whySize)) return false;
    replayMode = ReplayPlaying;
    lastReading = replayHeader.startTicks;
    StandClocksAt(lastReading, replayHeader.processOffset);
    passOpen = true;
    // Start-up's items run up to ItemStartUpDone.
    passEnd = recordSize;
    return true;
}

}  // namespace

void PutU16(Uint8* p, unsigned v)
{
    p[0] = Uint8(v);
    p[1] = Uint8(v >> 8);
}

void PutU32(Uint8* p, Uint32 v)
{
    for (int i = 0; i < 4; ++i) p[i] = Uint8(v >> (8 * i));
}

unsigned GetU16(const Uint8* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

Uint32 GetU32(const Uint8* p) { return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24; }

const char* ReplayPath() { return recordPath; }

void BeginRecording(const char* path)
{
    snprintf(recordPath, sizeof recordPath, "%s", path);
    replayMode = ReplayRecording;
    const Uint32 ticks = LiveTicks();
    long offset = LiveProcessClock() - long(ticks);
    if (offset > INT32_MAX || offset < INT32_MIN) offset = 0;   // as the header holds it
    StandClocksAt(ticks, offset);
    lastReading = ticks;
    offsetAtStart = offset;
    passOpen = true;   // start-up is the first stretch of the record
    recordFile = fopen(path, "wb");
    if (!recordFile) {
        recordFailed = true;
        printf("Zaznam %.200s nelze zapsat, hra bezi dal bez nej\n", recordPath);
        fflush(stdout);
        return;
    }
    Uint8 head[64] = {};
    memcpy(head, ReplayMagic, 8);
    PutU16(head + 8, ReplayFormat);
    // The header's own length, then its fields.
    const char* version = GameVersion();
    const int vlen = int(strnlen(version, sizeof replayHeader.version - 1));
    int n = 12;
    head[n++] = Uint8(vlen);
    memcpy(head + n, version, size_t(vlen));
    n += vlen;
    head[n++] = Uint8(launchOptions.window);
    head[n++] = Uint8(launchOptions.scale);
    PutU16(head + n, unsigned(launchOptions.fps));
    n += 2;
    head[n++] = Uint8(launchOptions.lang);
    PutU32(head + n, ticks);
    n += 4;
    PutU32(head + n, Uint32(Sint32(offset)));
    n += 4;
    PutU16(head + 10, unsigned(n - 12));
    Write(head, n);
    Flush();
}

void FlushRecord() { Flush(); }

void PutItem(Uint8 kind, const void* payload, int size)
{
    if (replayMode != ReplayRecording) return;
    // The passes before this one go first: the item is this pass's.
    WritePending();
    currentHasItems = true;
    Write(&kind, 1);
    WriteVarint(Uint32(size));
    if (size > 0) Write(payload, size);
    if (outUsed >= FlushBytes) Flush();
}

bool ReadRecord(const Uint8* data, long size, ReplayHeader* header, long* streamStart, char* why, int whySize)
{
    if (size < 12 || memcmp(data, ReplayMagic, 8) != 0) {
        snprintf(why, size_t(whySize), "it is not a record of this game");
        return false;
    }
    const unsigned format = GetU16(data + 8);
    if (format != ReplayFormat) {
        snprintf(why, size_t(whySize), "it is of format %u, this game reads format %d", format, ReplayFormat);
        return false;
    }
    const unsigned headLen = GetU16(data + 10);
    if (headLen < 1 || 12 + long(headLen) > size) {
        snprintf(why, size_t(whySize), "its header is cut off");
        return false;
    }
    const Uint8* h = data + 12;
    const unsigned vlen = h[0];
    if (1 + vlen + 13 != headLen || vlen >= sizeof header->version) {
        snprintf(why, size_t(whySize), "its header is damaged");
        return false;
    }
    *header = ReplayHeader{};
    memcpy(header->version, h + 1, vlen);
    header->version[vlen] = 0;
    if (strcmp(header->version, GameVersion()) != 0) {
        // Only printable ASCII of it reaches the terminal.
        char shown[sizeof header->version];
        for (unsigned i = 0; i <= vlen; ++i)
            shown[i] = i == vlen ? 0 : (header->version[i] >= 32 && header->version[i] < 127 ? header->version[i] : '?');
        snprintf(why, size_t(whySize), "it was recorded by version %s, this is version %s", shown, GameVersion());
        return false;
    }
    const Uint8* o = h + 1 + vlen;
    header->options = DefaultLaunch;
    header->options.window = o[0];
    header->options.scale = o[1];
    header->options.fps = int(GetU16(o + 2));
    header->options.lang = o[4];
    if (o[0] > 1 || o[1] < 1 || o[1] > MaxScale || header->options.fps > MaxFps || o[4] >= LanguageCount) {
        snprintf(why, size_t(whySize), "its launch options are out of range");
        return false;
    }
    header->startTicks = GetU32(o + 5);
    header->processOffset = Sint32(GetU32(o + 9));
    *streamStart = 12 + headLen;
    return CheckStream(data, size, *streamStart, why, whySize);
}

void BeginReplay(const char* path)
{
    snprintf(recordPath, sizeof recordPath, "%s", path);
    FILE* f = fopen(path, "rb");
    if (!f) SayUnusable("the file cannot be opened");
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) SayUnusable("it is not a file");
    if (st.st_size > MaxRecordBytes) SayUnusable("it is larger than any record (1 GiB)");
    recordSize = long(st.st_size);
    record = static_cast<Uint8*>(malloc(size_t(recordSize > 0 ? recordSize : 1)));
    if (!record || fread(record, 1, size_t(recordSize), f) != size_t(recordSize)) SayUnusable("it cannot be read");
    fclose(f);
    char why[200];
    if (!StartPlaying(why, sizeof why)) SayUnusable(why);
}

bool NextItemIs(Uint8 kind) { return replayMode == ReplayPlaying && at < passEnd && record[at] == kind; }

const Uint8* TakeItem(Uint8 kind, int* size, const char* what)
{
    if (!NextItemIs(kind)) ReplayDrifted(what);
    long pos = at + 1;
    Uint32 len;
    ReadVarint(pos, recordSize, len);
    *size = int(len);
    at = pos + len;
    return record + pos;
}

void ReplayDrifted(const char* what)
{
    // The game wants more than the record holds: only start-up's stretch
    // runs to the file's end, and a record that stops there was cut off
    // before start-up was over (a kill, a crash). The program's end says so.
    if (replayMode == ReplayPlaying && at >= recordSize) {
        cutShort = true;
        if (walking) throw WalkStopped{};
        exit(0);
    }
    char name[40] = "the end of the pass";
    if (at < passEnd) snprintf(name, sizeof name, "an item of kind 0x%02X", record[at]);
    char text[400];
    snprintf(text, sizeof text, "it wanted %s, the record has %s", what, name);
    ReplayStops(text);
}

void ReplayStops(const char* why)
{
    if (walking) {
        snprintf(walkWhy, size_t(walkWhySize), "the game went another way at pass %lu (game time %u ms): %s", passes,
                 GetTicks(), why);
        throw WalkStopped{};
    }
    printf("replay %.200s: the game went another way at pass %lu (game time %u ms): %s\n", recordPath, passes,
           GetTicks(), why);
    fflush(stdout);
    _Exit(ExitReplayDrifted);
}

bool ReplayPassBegins()
{
    if (replayMode == ReplayRecording) {
        // The first pass also ends start-up's stretch.
        if (passes == 0) PutItem(ItemStartUpDone, nullptr, 0);
        PassPlayed();
        const Uint32 now = LiveTicks();
        currentMoved = now - lastReading;
        lastReading = now;
        StandClocksAt(now, offsetAtStart);
        inPass = true;
        currentHasItems = false;
        passOpen = true;
        passes += 1;
        if (LiveTicks() - lastFlush >= FlushEveryMs) Flush();
        return true;
    }
    if (replayMode != ReplayPlaying) return true;
    if (passes == 0) {
        int size;
        TakeItem(ItemStartUpDone, &size, "the end of start-up");
    }
    if (!NextPass()) return false;
    passOpen = true;
    passes += 1;
    return true;
}

void ReplayPassEnds()
{
    passOpen = false;
    if (replayMode != ReplayPlaying) return;
    if (at != passEnd) ReplayDrifted("the end of a pass");
    at = passAfterByte;
}

bool ReplayEnded(int* status)
{
    if (status) *status = endStatus;
    return ended;
}

bool ReplayCutShort() { return cutShort; }

bool ReplayEndsHere(int status, int* recorded)
{
    (void)status;
    if (replayMode != ReplayPlaying) return false;
    // In start-up's stretch the end item comes where the game ended (a run
    // that never got past start-up); in a pass, after the pass's byte.
    long pos = at;
    if (passes > 0) {
        if (at != passEnd || passesLeft > 0) return false;
        pos = passAfterByte;
    }
    if (pos >= recordSize || record[pos] != ItemEnd) return false;
    *recorded = EndStatusAt(pos);
    return true;
}
unsigned long ReplayPasses() { return passes; }
long ReplayBytes() { return bytesWritten + outUsed; }

void EndRecording(int status)
{
    if (replayMode != ReplayRecording) return;
    PassPlayed();
    WritePending();
    Uint8 p[8];
    PutU32(p, Uint32(status));
    PutU32(p + 4, Uint32(passes));
    const Uint8 kind = ItemEnd;
    Write(&kind, 1);
    WriteVarint(8);
    Write(p, 8);
    Flush();
    if (recordFile) fclose(recordFile);
    recordFile = nullptr;
}

void ReplayDelayed()
{
    if (!passOpen) return;
    if (replayMode == ReplayRecording) {
        const Uint32 now = LiveTicks();
        Uint8 b[5];
        PutItem(ItemClock, b, EncodeVarint(now - lastReading, b));
        // The moved time belongs to this pass, not to the next one's reading.
        lastReading = now;
        StandClocksAt(now, offsetAtStart);
    } else if (replayMode == ReplayPlaying) {
        int size;
        const Uint8* p = TakeItem(ItemClock, &size, "a pause");
        long pos = p - record;
        Uint32 moved;
        ReadVarint(pos, pos + size, moved);
        lastReading += moved;
        StandClocksAt(lastReading, replayHeader.processOffset);
    }
}

uint32_t TakeSeed(uint32_t proposed)
{
    Uint8 p[4];
    if (replayMode == ReplayRecording) {
        PutU32(p, proposed);
        PutItem(ItemSeed, p, 4);
    } else if (replayMode == ReplayPlaying) {
        int size;
        return GetU32(TakeItem(ItemSeed, &size, "the random seed"));
    }
    return proposed;
}

bool ReplayOpenFile(const char* name, const char* mode, FILE** file)
{
    if (replayMode == ReplayOff) return false;
    int id = -1;
    for (int i = 0; i < ReplayFileCount; ++i)
        if (strcasecmp(name, CarriedFiles[i]) == 0) id = i;
    if (id < 0) return false;
    const bool reading = mode[0] == 'r' && !strchr(mode, '+');
    if (!reading) {
        // A replay leaves the player's files as they are.
        if (replayMode == ReplayPlaying) {
            *file = nullptr;
            return true;
        }
        return false;
    }
    long size = 0;
    bool present = false;
    if (replayMode == ReplayRecording) {
        char path[1024];
        FILE* f = ResolvePath(name, path, sizeof path) ? fopen(path, mode) : nullptr;
        if (f) {
            present = true;
            size = long(fread(carried[id], 1, size_t(MaxCarried), f));
            fclose(f);
        }
        static Uint8 payload[2 + MaxCarried];
        payload[0] = Uint8(id);
        payload[1] = present ? 1 : 0;
        memcpy(payload + 2, carried[id], size_t(size));
        PutItem(ItemFile, payload, int(2 + size));
    } else {
        int len;
        const Uint8* p = TakeItem(ItemFile, &len, CarriedFiles[id]);
        if (p[0] != id) ReplayDrifted(CarriedFiles[id]);
        present = p[1] != 0;
        size = len - 2;
        memcpy(carried[id], p + 2, size_t(size));
    }
    *file = present ? fmemopen(carried[id], size_t(size), "r") : nullptr;
    return true;
}

void ReplayFilmBegins(int film)
{
    if (replayMode == ReplayRecording) {
        const Uint8 id = Uint8(film);
        PutItem(ItemFilmBegins, &id, 1);
        Flush();
        LiveClocks();
    } else if (replayMode == ReplayPlaying) {
        int size;
        const Uint8* p = TakeItem(ItemFilmBegins, &size, "a film");
        if (p[0] != film) ReplayDrifted("another film");
        RunClocksOn();
    }
}

void ReplayFilmEnds(const Uint8* keys, int size)
{
    if (replayMode == ReplayRecording) {
        const Uint32 now = LiveTicks();
        static Uint8 payload[4 + (1 << 16)];
        const int n = size < (1 << 16) ? size : (1 << 16);
        PutU32(payload, now - lastReading);
        memcpy(payload + 4, keys, size_t(n));
        PutItem(ItemFilmEnds, payload, 4 + n);
        lastReading = now;
        StandClocksAt(now, offsetAtStart);
    } else if (replayMode == ReplayPlaying) {
        int len;
        const Uint8* p = TakeItem(ItemFilmEnds, &len, "the end of a film");
        lastReading += GetU32(p);
        StandClocksAt(lastReading, replayHeader.processOffset);
        filmKeys = p + 4;
        filmKeysSize = len - 4;
    }
}

const Uint8* ReplayFilmKeys(int* size)
{
    *size = filmKeysSize;
    return filmKeys;
}

void ResetReplay()
{
    if (recordFile) fclose(recordFile);
    recordFile = nullptr;
    recordFailed = false;
    outUsed = 0;
    bytesWritten = 0;
    free(record);
    record = nullptr;
    recordSize = at = passEnd = passAfterByte = 0;
    passesLeft = 0;
    ended = cutShort = false;
    endStatus = 0;
    pendingCount = 0;
    pendingFirst = currentMoved = 0;
    inPass = currentHasItems = passOpen = false;
    passes = 0;
    filmKeys = nullptr;
    filmKeysSize = 0;
    replayMode = ReplayOff;
    replayFast = false;
    replayHeader = {};
    recordPath[0] = 0;
    LiveClocks();
}

namespace {

// The items of the pass under way (or of start-up), each taken as the game
// takes it: by `taker` for the floors above, else by the shell's readers.
void TakeItemsOfPass(ItemTaker taker, RecordWalk* walk)
{
    while (at < passEnd && record[at] >= ItemFirst && record[at] != ItemStartUpDone && record[at] != ItemEnd) {
        const Uint8 kind = record[at];
        const long before = at;
        walk->items += 1;
        if (taker && taker(kind)) {
            if (at == before) ReplayDrifted("an item taken");   // nothing taken: it would never end
            continue;
        }
        int size;
        switch (kind) {
        case ItemFile:
            {
                // The file the game would ask for is the one the record has.
                const Uint8* p = TakeItem(ItemFile, &size, "a carried file");
                at = before;
                if (p[0] >= ReplayFileCount) ReplayDrifted("a carried file");
                FILE* f = nullptr;
                ReplayOpenFile(CarriedFiles[p[0]], "r", &f);
                if (f) {
                    while (fgetc(f) != EOF) {
                    }
                    fclose(f);
                }
            }
            break;
        case ItemSeed: TakeSeed(0); break;
        case ItemClock: ReplayDelayed(); break;
        case ItemFilmBegins:
            {
                const Uint8* p = TakeItem(ItemFilmBegins, &size, "a film");
                at = before;
                ReplayFilmBegins(p[0]);
            }
            break;
        case ItemFilmEnds: ReplayFilmEnds(nullptr, 0); break;
        case ItemCheck:
            {
                // The game time and as many parts as it holds, as a check reads them.
                const Uint8* r = TakeItem(ItemCheck, &size, "a check of the game's state");
                Uint32 sum = GetU32(r);
                for (int i = 0; 4 + 4 * i + 4 <= size; ++i) sum ^= GetU32(r + 4 + 4 * i);
                walk->checkSum ^= sum;
            }
            break;
        default: TakeItem(kind, &size, "an item"); break;   // events, pads, held keys: their bytes
        }
    }
}

}  // namespace

bool WalkRecord(const Uint8* data, long size, ItemTaker taker, RecordWalk* walk)
{
    ResetReplay();
    *walk = RecordWalk{};
    snprintf(recordPath, sizeof recordPath, "(a record in memory)");
    recordSize = size > 0 ? size : 0;
    record = static_cast<Uint8*>(malloc(size_t(recordSize > 0 ? recordSize : 1)));
    if (!record) abort();
    if (recordSize > 0) memcpy(record, data, size_t(recordSize));
    const bool usable = StartPlaying(walk->why, int(sizeof walk->why));
    if (usable) {
        walking = true;
        walkWhy = walk->why;
        walkWhySize = int(sizeof walk->why);
        try {
            TakeItemsOfPass(taker, walk);   // start-up's
            int status = 0;
            if (ReplayEndsHere(0, &status)) {
                // The run ended in start-up.
                ended = true;
                endStatus = status;
            } else {
                while (ReplayPassBegins()) {
                    TakeItemsOfPass(taker, walk);
                    ReplayPassEnds();
                }
            }
            walk->ended = ReplayEnded(&walk->status);
            walk->cutShort = ReplayCutShort();
        } catch (const WalkStopped&) {
            walk->cutShort = ReplayCutShort();
            walk->drifted = !walk->cutShort;
        }
        walk->passes = passes;
        walk->lastReading = lastReading;
        walking = false;
    }
    ResetReplay();
    return usable;
}
