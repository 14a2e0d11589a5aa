// replay_test.cpp -- records written and read back: the passes' clock
// readings and items through the real writer and reader, the files a
// replay cannot use, the command line of --record, --replay and --fast,
// a record that cannot be written, and the built game replaying real
// records that lie or were cut off.
#include "support.h"

#include "input/input.h"
#include "shell/clock.h"
#include "shell/options.h"
#include "shell/replay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

Bytes ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteWhole(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

const Uint8* U8(const Bytes& b) { return reinterpret_cast<const Uint8*>(b.data()); }

// --- The passes, written and read back

// One loop pass as a test plays it: how far the tick counter moved since
// the pass before, how many items (key presses) it has and where among
// them, and a pause of the game's own inside it.
struct Pass {
    Uint32 moved;          // ms since the reading of the pass before
    int items = 0;         // key-down items in the pass
    Uint32 delay = 0;      // ms a Delay() inside the pass moves the clock (0: none)
    bool delayFirst = false;   // the pause before the items, not after
};

struct RoundTripCase {
    const char* name;
    std::vector<Pass> startUp;     // start-up's stretch: only items and pauses count
    std::vector<Pass> passes;
    long streamBytes;              // the stream's size with its end item, or -1: not checked
};

std::vector<Pass> Repeat(Uint32 moved, int count)
{
    return std::vector<Pass>(size_t(count), Pass{moved});
}

std::vector<Pass> Join(std::initializer_list<std::vector<Pass>> parts)
{
    std::vector<Pass> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<Pass> EachGap(Uint32 from, Uint32 to)
{
    std::vector<Pass> v;
    for (Uint32 g = from; g <= to; ++g) v.push_back({g});
    return v;
}

const RoundTripCase roundTripCases[] = {
    // Each stream holds the end of start-up (2 bytes) and the end item (10).
    // A run of passes that stand: one byte says up to 64 of them.
    {"passes that do not move the clock", {}, Repeat(0, 10), 2 + 1 + 10},
    {"64 standing passes in one byte", {}, Repeat(0, 64), 2 + 1 + 10},
    {"65 standing passes", {}, Repeat(0, 65), 2 + 2 + 10},
    {"a thousand standing passes", {}, Repeat(0, 1000), 2 + 16 + 10},
    // A millisecond's step followed by standing passes: one byte up to 64.
    {"1 ms steps", {}, Repeat(1, 100), 2 + 100 + 10},
    {"1 ms then 63 standing", {}, Join({{Pass{1}}, Repeat(0, 63)}), 2 + 1 + 10},
    {"1 ms then 64 standing", {}, Join({{Pass{1}}, Repeat(0, 64)}), 2 + 2 + 10},
    {"1 ms then 200 standing", {}, Join({{Pass{1}}, Repeat(0, 200)}), 2 + 4 + 10},
    {"steps of 2 to 65 ms", {}, EachGap(2, 65), 2 + 64 + 10},
    {"65 ms then standing", {}, Join({{Pass{65}}, Repeat(0, 70)}), 2 + 3 + 10},
    // Larger gaps carry their milliseconds as a varint.
    {"larger gaps",
     {},
     {{66}, {127}, {128}, {16383}, {16384}, {2097151}, {2097152}, {268435456}, {0xFFFFFFF0u}, {0}, {66}},
     -1},
    {"a large gap then a long run", {}, Join({{Pass{5000}}, Repeat(0, 130)}), 2 + 3 + 3 + 10},
    // Items belong to their pass, also in the middle of a run.
    {"an item in the middle of a run",
     {},
     Join({{Pass{1}}, Repeat(0, 5), {Pass{0, 1}}, Repeat(0, 5), {Pass{1, 2}}, Repeat(0, 3), {Pass{7, 1}}}),
     -1},
    {"items in every pass", {}, {{0, 1}, {0, 2}, {1, 1}, {2, 3}, {65, 1}, {66, 1}, {100000, 2}}, -1},
    // A pause inside a pass: the clock moves within it.
    {"a pause inside a pass",
     {},
     {{1}, {0, 0, 5}, {0}, {0}, {3, 1, 20}, {3, 1, 20, true}, {0, 0, 1}, {0}, {70000, 0, 70000}},
     -1},
    {"start-up's items and pause", {{0, 2, 30}}, {{1}, {0}, {2, 1}}, -1},
    {"no pass at all", {}, {}, 10},
};

// What a test saw of one pass: the clocks' reading as it began, and after
// its pause.
struct Seen {
    Uint32 begins, afterPause;
    long processBegins;
};

Uint8 itemPayload[4];
const Uint8* KeyItem(int pass, int item)
{
    PutU16(itemPayload, unsigned(pass & 0xFFFF));
    PutU16(itemPayload + 2, unsigned(item));
    return itemPayload;
}

constexpr long ProcessApart = -12345;   // the process clock behind the tick counter, ms
constexpr int RecordedStatus = 7;

// Records the passes on the fake clocks through the real writer.
std::vector<Seen> Record(const RoundTripCase& c, const std::string& path, FakeClocks& clocks)
{
    std::vector<Seen> seen;
    clocks.At(50000);
    clocks.SetProcessClock(long(clocks.now) + ProcessApart);
    BeginRecording(path.c_str());
    auto playItems = [&](const Pass& p, int index) {
        auto pause = [&] {
            if (!p.delay) return;
            clocks.Advance(p.delay);
            Delay(p.delay);
        };
        if (p.delayFirst) pause();
        for (int i = 0; i < p.items; ++i) PutItem(ItemKeyDown, KeyItem(index, i), 4);
        if (!p.delayFirst) pause();
    };
    for (const Pass& p : c.startUp) playItems(p, -1);
    for (size_t i = 0; i < c.passes.size(); ++i) {
        const Pass& p = c.passes[i];
        clocks.Advance(p.moved);
        ReplayPassBegins();
        Seen s{GetTicks(), 0, ProcessClock()};
        playItems(p, int(i));
        s.afterPause = GetTicks();
        ReplayPassEnds();
        seen.push_back(s);
    }
    EndRecording(RecordedStatus);
    ResetReplay();
    return seen;
}

// The items of the pass at hand, as the record has them; false (and a
// failure) where they differ, so the replay never stops the test program.
bool TakeKeyItems(int pass, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!NextItemIs(ItemKeyDown)) {
            ADD_FAILURE() << "pass " << pass << ": item " << i << " missing";
            return false;
        }
        int size = 0;
        const Uint8* p = TakeItem(ItemKeyDown, &size, "a key");
        EXPECT_EQ(size, 4);
        EXPECT_EQ(GetU16(p), unsigned(pass & 0xFFFF));
        EXPECT_EQ(GetU16(p + 2), unsigned(i));
    }
    for (int kind = ItemFirst; kind <= ItemEnd; ++kind)
        if (NextItemIs(Uint8(kind))) {
            ADD_FAILURE() << "pass " << pass << ": an item of kind " << kind << " more";
            return false;
        }
    return true;
}

bool TakeClockItem(int pass)
{
    if (!NextItemIs(ItemClock)) {
        ADD_FAILURE() << "pass " << pass << ": no pause";
        return false;
    }
    Delay(1);   // the pause the game asks for; the record says how long it took
    return true;
}

class ReplayRoundTrip : public GameTest {};

TEST_F(ReplayRoundTrip, EveryPassReadsTheClocksItWasRecordedWith)
{
    const std::string path = ScratchFolder().path() + "/passes.rec";
    for (const RoundTripCase& c : roundTripCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Seen> recorded = Record(c, path, *this);
        const Bytes bytes = ReadWhole(path);
        ReplayHeader header;
        long start = 0;
        char why[200] = "";
        ASSERT_TRUE(ReadRecord(U8(bytes), long(bytes.size()), &header, &start, why, sizeof why)) << why;
        if (c.streamBytes >= 0) {
            EXPECT_EQ(long(bytes.size()) - start, c.streamBytes);
        }

        // Played back: the clocks stand where the recording read them.
        At(1);   // the live clocks are nowhere near
        BeginReplay(path.c_str());
        EXPECT_EQ(RawClockReading(), 50000u);
        bool ok = true;
        for (const Pass& p : c.startUp) {
            if (p.delay && p.delayFirst) ok = ok && TakeClockItem(-1);
            for (int i = 0; i < p.items && ok; ++i) {
                ok = NextItemIs(ItemKeyDown);
                int size;
                if (ok) TakeItem(ItemKeyDown, &size, "a key");
            }
            if (p.delay && !p.delayFirst) ok = ok && TakeClockItem(-1);
        }
        for (size_t i = 0; i < c.passes.size() && ok; ++i) {
            const Pass& p = c.passes[i];
            ASSERT_TRUE(ReplayPassBegins()) << "pass " << i;
            EXPECT_EQ(GetTicks(), recorded[i].begins) << "pass " << i;
            EXPECT_EQ(RawClockReading(), recorded[i].begins) << "pass " << i;
            EXPECT_EQ(ProcessClock(), recorded[i].processBegins) << "pass " << i;
            if (p.delay && p.delayFirst) ok = TakeClockItem(int(i));
            if (ok && p.items) {
                for (int k = 0; k < p.items && ok; ++k) {
                    ok = NextItemIs(ItemKeyDown);
                    int size = 0;
                    if (!ok) break;
                    const Uint8* q = TakeItem(ItemKeyDown, &size, "a key");
                    EXPECT_EQ(GetU16(q), unsigned(i & 0xFFFF)) << "pass " << i;
                    EXPECT_EQ(GetU16(q + 2), unsigned(k)) << "pass " << i;
                }
                if (!ok) ADD_FAILURE() << "pass " << i << ": an item missing";
            }
            if (ok && p.delay && !p.delayFirst) ok = TakeClockItem(int(i));
            ok = ok && TakeKeyItems(int(i), 0);
            EXPECT_EQ(GetTicks(), recorded[i].afterPause) << "pass " << i;
            if (ok) ReplayPassEnds();
        }
        if (ok && c.passes.empty()) {
            // The run ended in start-up: the game ends there as recorded.
            int status = -1;
            EXPECT_TRUE(ReplayEndsHere(RecordedStatus, &status));
            EXPECT_EQ(status, RecordedStatus);
        } else if (ok) {
            EXPECT_FALSE(ReplayPassBegins()) << "a pass more than recorded";
            int status = -1;
            EXPECT_TRUE(ReplayEnded(&status));
            EXPECT_EQ(status, RecordedStatus);
            EXPECT_FALSE(ReplayCutShort());
        }
        ResetReplay();

        // The walk plays the same passes to the same reading.
        RecordWalk walk;
        ASSERT_TRUE(WalkRecord(U8(bytes), long(bytes.size()), nullptr, &walk)) << walk.why;
        EXPECT_TRUE(walk.ended) << walk.why;
        EXPECT_EQ(walk.status, RecordedStatus);
        EXPECT_EQ(walk.passes, c.passes.size());
        if (!c.passes.empty()) {
            EXPECT_EQ(walk.lastReading, recorded.back().afterPause);
        }
    }
}

// --- Files a replay cannot use

// A small record of the real writer: start-up's seed and carried options,
// passes with a key and a check, its end. Split where the tests change it.
struct SmallRecord {
    Bytes head;     // magic, format, header
    Bytes stream;   // every item and pass byte before the end item
    Bytes end;      // the end item
    Bytes Whole() const { return head + stream + end; }
};

SmallRecord MakeSmallRecord(FakeClocks& clocks)
{
    const std::string path = ScratchFolder().path() + "/small.rec";
    clocks.At(20000);
    BeginRecording(path.c_str());
    TakeSeed(1234);
    for (int i = 0; i < 5; ++i) {
        clocks.Advance(i == 2 ? 1000 : 1);
        ReplayPassBegins();
        if (i == 1) PutItem(ItemKeyDown, KeyItem(i, 0), 4);
        if (i == 3) {
            Uint8 check[4 + 4 * 7] = {};
            PutU32(check, 1000);
            PutItem(ItemCheck, check, int(sizeof check));
        }
        ReplayPassEnds();
    }
    EndRecording(2112);
    ResetReplay();
    const Bytes all = ReadWhole(path);
    SmallRecord r;
    const size_t headSize = 12 + GetU16(U8(all) + 10);
    r.head = all.substr(0, headSize);
    r.end = all.substr(all.size() - 10);
    r.stream = all.substr(headSize, all.size() - 10 - headSize);
    return r;
}

struct BadFileCase {
    const char* name;
    Bytes (*make)(const SmallRecord& r);
    const char* why;   // what ReadRecord says
};

Bytes RandomBytes()
{
    SeedRandom(99);
    Bytes b;
    for (int i = 0; i < 4096; ++i) b += char(GameRandom() & 0xFF);
    return b;
}

Bytes WithVersion(const SmallRecord& r, const Bytes& version)
{
    // The version's length byte, the version, the options and clocks after it.
    Bytes h = r.head;
    const size_t vlen = Uint8(h[12]);
    Bytes rest = h.substr(13 + vlen);
    h = h.substr(0, 12) + char(version.size()) + version + rest;
    const unsigned headLen = unsigned(h.size() - 12);
    h[10] = char(headLen & 0xFF);
    h[11] = char(headLen >> 8);
    return h + r.stream + r.end;
}

const BadFileCase badFileCases[] = {
    {"an empty file", [](const SmallRecord&) { return Bytes(); }, "it is not a record of this game"},
    {"random bytes", [](const SmallRecord&) { return RandomBytes(); }, "it is not a record of this game"},
    {"another game's record",
     [](const SmallRecord& r) { return "SAMMYREX" + r.Whole().substr(8); },
     "it is not a record of this game"},
    {"a picture", [](const SmallRecord&) { return Bytes("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14); },
     "it is not a record of this game"},
    {"the magic alone", [](const SmallRecord& r) { return r.head.substr(0, 8); }, "it is not a record of this game"},
    {"another format",
     [](const SmallRecord& r) {
         Bytes b = r.Whole();
         b[8] = 2;
         return b;
     },
     "it is of format 2, this game reads format 1"},
    {"another version", [](const SmallRecord& r) { return WithVersion(r, "0.9"); },
     "it was recorded by version 0.9, this is version "},
    {"a version the terminal must not see", [](const SmallRecord& r) { return WithVersion(r, "1\x1b[2J"); },
     "it was recorded by version 1?[2J, this is version "},
    {"a header cut off", [](const SmallRecord& r) { return r.head.substr(0, r.head.size() - 3); },
     "its header is cut off"},
    {"a header's length past the end",
     [](const SmallRecord& r) {
         Bytes b = r.head.substr(0, 12);
         b[10] = char(0xFF);
         b[11] = char(0xFF);
         return b + "\x03" "1.0";
     },
     "its header is cut off"},
    {"a header whose parts do not add up",
     [](const SmallRecord& r) {
         Bytes b = r.Whole();
         b[12] = char(b[12] + 1);
         return b;
     },
     "its header is damaged"},
    {"a scale the game has not",
     [](const SmallRecord& r) {
         Bytes b = r.Whole();
         b[13 + Uint8(r.head[12]) + 1] = 9;
         return b;
     },
     "its launch options are out of range"},
    {"a stream cut in the middle of an item",
     [](const SmallRecord& r) { return r.head + r.stream + r.end.substr(0, 5); },
     "the item at byte "},
    {"an item cut after its kind", [](const SmallRecord& r) { return r.head + r.stream + "\xD2"; },
     "runs past the end of the file"},
    {"a pass cut in its milliseconds", [](const SmallRecord& r) { return r.head + r.stream + "\xC0\x80"; },
     "is cut off"},
    {"an item a byte longer than the file",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xD1\x05\x00\x01\x41\x42", 6); },
     "runs past the end of the file"},
    {"an item far longer than the file",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xD1\xFF\xFF\xFF\xFF\x0F\x00\x01", 8) + r.end; },
     "runs past the end of the file"},
    {"an item's length that never ends",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xD1\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8) + r.end; },
     "runs past the end of the file"},
    {"an item of no known kind", [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xE0\x01\x00", 3) + r.end; },
     "is of no known kind (0xE0)"},
    {"a pass byte of no known kind", [](const SmallRecord& r) { return r.head + r.stream + "\xC3" + r.end; },
     "is of no known kind (0xC3)"},
    {"a seed of three bytes",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xD2\x03\x01\x02\x03", 5) + r.end; },
     "is 3 bytes long, which it cannot be"},
    {"a key of five bytes",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xC8\x05\x01\x02\x03\x04\x05", 7) + r.end; },
     "is 5 bytes long, which it cannot be"},
    {"an end of nine bytes",
     [](const SmallRecord& r) { return r.head + r.stream + Bytes("\xD9\x09\0\0\0\0\0\0\0\0\0", 11); },
     "is 9 bytes long, which it cannot be"},
    {"bytes after the end item", [](const SmallRecord& r) { return r.Whole() + Bytes(1, '\0'); }, "1 byte follows its end"},
    {"a second end item", [](const SmallRecord& r) { return r.Whole() + r.end; }, "10 bytes follow its end"},
};

class ReplayBadFiles : public GameTest {};

TEST_F(ReplayBadFiles, EachIsRefusedSayingWhatIsWrong)
{
    const SmallRecord r = MakeSmallRecord(*this);
    {
        // The record as made is good: the cases below are its faults alone.
        const Bytes good = r.Whole();
        ReplayHeader header;
        long start = 0;
        char why[200] = "";
        ASSERT_TRUE(ReadRecord(U8(good), long(good.size()), &header, &start, why, sizeof why)) << why;
        EXPECT_EQ(start, long(r.head.size()));
        EXPECT_STREQ(header.version, GameVersion());
        EXPECT_EQ(header.startTicks, 20000u);
        RecordWalk walk;
        ASSERT_TRUE(WalkRecord(U8(good), long(good.size()), nullptr, &walk));
        EXPECT_TRUE(walk.ended) << walk.why;
        EXPECT_EQ(walk.status, 2112);
        EXPECT_EQ(walk.passes, 5u);
    }
    for (const BadFileCase& c : badFileCases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make(r);
        ReplayHeader header;
        long start = 0;
        char why[200] = "";
        const size_t heap = HeapInUse();
        EXPECT_FALSE(ReadRecord(U8(bytes), long(bytes.size()), &header, &start, why, sizeof why));
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << "said: " << why;
        // Nothing is taken on the strength of a length the file states.
        EXPECT_LE(HeapInUse(), heap + 1024);
        RecordWalk walk;
        EXPECT_FALSE(WalkRecord(U8(bytes), long(bytes.size()), nullptr, &walk));
        EXPECT_STREQ(walk.why, why);
    }
}

// A record that stops on an item's or a pass's boundary was cut off by a
// kill or a crash: it plays up to there.
TEST_F(ReplayBadFiles, CutOnABoundaryPlaysUpToThere)
{
    const SmallRecord r = MakeSmallRecord(*this);
    const struct {
        const char* name;
        Bytes bytes;
        unsigned long passes;
    } cases[] = {
        {"without its end item", r.head + r.stream, 5},
        {"before the last pass byte", r.head + r.stream.substr(0, r.stream.size() - 1), 4},
        {"in start-up, after the seed", r.head + r.stream.substr(0, 6), 0},   // the seed: kind, length, 4 bytes
        {"the header alone", r.head, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayHeader header;
        long start = 0;
        char why[200] = "";
        EXPECT_TRUE(ReadRecord(U8(c.bytes), long(c.bytes.size()), &header, &start, why, sizeof why)) << why;
        RecordWalk walk;
        ASSERT_TRUE(WalkRecord(U8(c.bytes), long(c.bytes.size()), nullptr, &walk));
        EXPECT_TRUE(walk.cutShort) << walk.why;
        EXPECT_FALSE(walk.ended);
        EXPECT_FALSE(walk.drifted) << walk.why;
        EXPECT_EQ(walk.passes, c.passes);
    }
}

// Inputs the fuzzer found, each once a crash or a sanitizer's report.
TEST_F(ReplayBadFiles, FuzzerFindsPlayWithoutHarm)
{
    const SmallRecord r = MakeSmallRecord(*this);
    const std::string path = ScratchFolder().path() + "/found.rec";
    // A key-down of code 787, which SDL has no key for: the event must be
    // no key at all, not an SDLKey out of its range.
    {
        const Bytes bytes = r.head + Bytes("\xD8\x00\xC8\x04\x13\x03\x00\x00\x40", 9) + r.end;
        WriteWhole(path, bytes);
        BeginReplay(path.c_str());
        ASSERT_TRUE(ReplayPassBegins());
        SDL_Event e;
        bool windowed = true;
        ASSERT_TRUE(ReplayedEvent(e, &windowed));
        EXPECT_EQ(e.type, SDL_KEYDOWN);
        EXPECT_EQ(int(e.key.keysym.sym), int(SDLK_UNKNOWN));
        InputEvent(e);
        ReplayPassEnds();
        ResetReplay();
    }
}

// --- The command line

TEST(ReplayOptions, RecordReplayAndFastAreReadOrRefused)
{
    const struct {
        std::vector<const char*> args;
        OptionsVerdict verdict;
        const char* record;   // what a start reads
        const char* replay;
        int fast, window, scale, fps;
        const char* says;     // on the error stream when refused
    } cases[] = {
        {{"--record", "a.rec"}, OptionsPlay, "a.rec", nullptr, 0, 0, 1, 0, ""},
        {{"-r", "a.rec"}, OptionsPlay, "a.rec", nullptr, 0, 0, 1, 0, ""},
        {{"--record=a.rec", "--fps", "60", "--window"}, OptionsPlay, "a.rec", nullptr, 0, 1, 1, 60, ""},
        {{"--replay", "b.rec"}, OptionsPlay, nullptr, "b.rec", 0, 0, 1, 0, ""},
        {{"--replay", "b.rec", "--fast"}, OptionsPlay, nullptr, "b.rec", 1, 0, 1, 0, ""},
        {{"--fast", "--replay=b.rec"}, OptionsPlay, nullptr, "b.rec", 1, 0, 1, 0, ""},
        {{"--replay", "b.rec", "--window", "--scale", "2"}, OptionsPlay, nullptr, "b.rec", 0, 1, 2, 0, ""},
        {{"--record", "a.rec", "--replay", "b.rec"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0,
         "sammy: --record and --replay cannot be used together"},
        {{"--replay", "b.rec", "-r", "a.rec"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0,
         "--record and --replay cannot be used together"},
        {{"--replay", "b.rec", "--fps", "30"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0,
         "sammy: --fps cannot be used with --replay"},
        {{"--fast"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: --fast is for --replay"},
        {{"--record", "a.rec", "--fast"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "--fast is for --replay"},
        {{"--record"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: option '--record' needs a file name"},
        {{"--replay"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: option '--replay' needs a file name"},
        {{"-r"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: option '-r' needs a file name"},
        {{"--record="}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: --record takes a file name"},
        {{"--replay", ""}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0, "sammy: --replay takes a file name"},
        {{"--fast=yes", "--replay", "b.rec"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0,
         "sammy: option '--fast' takes no value"},
        {{"--replay", "b.rec", "c.rec"}, OptionsRefused, nullptr, nullptr, 0, 0, 0, 0,
         "sammy: unexpected argument 'c.rec'"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const char* a : c.args) shown += std::string(" '") + a + "'";
        std::vector<std::string> words(c.args.begin(), c.args.end());
        std::vector<char*> argv;
        char name[] = "sammy";
        argv.push_back(name);
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        char* errorText = nullptr;
        size_t errorSize = 0;
        FILE* errors = open_memstream(&errorText, &errorSize);
        FILE* info = fopen("/dev/null", "w");
        LaunchOptions read = DefaultLaunch;
        read.fast = 7;
        const OptionsVerdict v = ReadOptions(int(argv.size()) - 1, argv.data(), read, info, errors);
        fclose(errors);
        fclose(info);
        const std::string err = errorText ? errorText : "";
        free(errorText);
        EXPECT_EQ(v, c.verdict) << shown << ": " << err;
        if (c.verdict == OptionsPlay) {
            EXPECT_EQ(err, "") << shown;
            EXPECT_STREQ(read.record ? read.record : "(none)", c.record ? c.record : "(none)") << shown;
            EXPECT_STREQ(read.replay ? read.replay : "(none)", c.replay ? c.replay : "(none)") << shown;
            EXPECT_EQ(read.fast, c.fast) << shown;
            EXPECT_EQ(read.window, c.window) << shown;
            EXPECT_EQ(read.scale, c.scale) << shown;
            EXPECT_EQ(read.fps, c.fps) << shown;
        } else {
            EXPECT_EQ(read.fast, 7) << shown << ": nothing is handed on";
            EXPECT_NE(err.find(c.says), std::string::npos) << shown << " said: " << err;
            EXPECT_NE(err.find("Try 'sammy --help' for more information."), std::string::npos) << shown;
        }
    }
}

// --- A record that cannot be written

class RecordUnwritable : public GameTest {};

// A folder that is not there, a name that is a folder, a disk that is
// full: the game is told once on standard output and plays on, its clocks
// read once a pass as they are while recording.
TEST_F(RecordUnwritable, SaysSoOnceAndTheGamePlaysOn)
{
    const std::string dir = ScratchFolder().path();
    mkdir((dir + "/taken.rec").c_str(), 0755);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a folder that is not there", dir + "/nowhere/run.rec"},
        {"a name taken by a folder", dir + "/taken.rec"},
        {"a full disk", "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetReplay();
        At(30000);
        testing::internal::CaptureStdout();
        BeginRecording(c.path.c_str());
        Uint8 payload[2 * 1024] = {};
        for (int pass = 0; pass < 400; ++pass) {
            Advance(pass % 3 == 0 ? 16 : 0);
            ReplayPassBegins();
            EXPECT_EQ(GetTicks(), now);
            // Enough to fill the writer's buffer many times over.
            PutItem(ItemHeldKeys, payload, int(sizeof payload));
            Advance(1);
            EXPECT_EQ(GetTicks(), now - 1) << "the clocks stand within a pass";
            ReplayPassEnds();
        }
        EndRecording(2112);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string said = "Zaznam " + c.path + " nelze zapsat, hra bezi dal bez nej\n";
        EXPECT_EQ(out, said);
        EXPECT_EQ(ReplayPasses(), 400u);
    }
}

// --- The built game replaying real records

// A real record the build made with the game's own --record.
std::string BuiltRecord(const char* name)
{
    const char* d = getenv("SAMMY_RECORDS_DIR");
    return std::string(d ? d : SAMMY_RECORDS_DIR_BUILT) + "/" + name;
}

// The offsets of every item of a kind in a record's stream.
std::vector<size_t> ItemsOf(const Bytes& b, Uint8 kind)
{
    std::vector<size_t> found;
    size_t at = 12 + GetU16(U8(b) + 10);
    while (at < b.size()) {
        const Uint8 k = Uint8(b[at]);
        if (k < ItemFirst) {
            at += 1;
            if (k == PassTicks)
                while (Uint8(b[at++]) & 0x80) {
                }
            continue;
        }
        const size_t start = at++;
        Uint32 len = 0;
        for (int shift = 0;; shift += 7) {
            const Uint8 v = Uint8(b[at++]);
            len |= Uint32(v & 0x7F) << shift;
            if (!(v & 0x80)) break;
        }
        if (k == kind) found.push_back(start);
        at += len;
    }
    return found;
}

// The check a walk meets, by its order: the pass and the game time there.
int checksToPass = 0;
unsigned long checkPass = 0;
Uint32 checkTime = 0;
bool NoteCheck(Uint8 kind)
{
    if (kind == ItemCheck && checksToPass-- == 0) {
        checkPass = ReplayPasses();
        checkTime = GetTicks();
    }
    return false;
}

struct Ran {
    int status;
    std::string out;
};

// The built game started in this test's folder on the dummy drivers, its
// standard output into `outPath`.
pid_t Start(const std::vector<std::string>& args, const std::string& outPath)
{
    std::string program = GameDir() + "/sammy";
    std::vector<std::string> words(args);
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.push_back(*e);
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

class ReplayOfTheGame : public GameTest {};

TEST_F(ReplayOfTheGame, ALyingOrCutOrUnusableRecordEndsWithItsStatus)
{
    const std::string dir = ScratchFolder().path();
    const Bytes film = ReadWhole(BuiltRecord("film.rec"));
    ASSERT_GT(film.size(), 100u) << "no record " << BuiltRecord("film.rec") << ": build the records target";
    const std::vector<size_t> checks = ItemsOf(film, ItemCheck);
    ASSERT_GE(checks.size(), 2u);

    // The second check lies about the characters.
    checksToPass = 1;
    RecordWalk walk;
    ASSERT_TRUE(WalkRecord(U8(film), long(film.size()), NoteCheck, &walk)) << walk.why;
    ASSERT_TRUE(walk.ended);
    Bytes lying = film;
    const size_t payload = checks[1] + 2;   // the kind, a length of one byte
    lying[payload + 4 + 4 * 1] ^= 0x5A;
    const Uint32 second = GetU32(U8(lying) + payload) / 1000;

    // Cut on an item's boundary: without its end item.
    const Bytes cut = film.substr(0, film.size() - 10);
    // And before start-up was over: at the item that ends it.
    const std::vector<size_t> startUpDone = ItemsOf(film, ItemStartUpDone);
    ASSERT_EQ(startUpDone.size(), 1u);
    const Bytes cutInStartUp = film.substr(0, startUpDone[0]);

    const struct {
        const char* name;
        Bytes bytes;   // written to name.rec
        int status;
        std::string says;
    } cases[] = {
        {"as recorded", film, 2112 & 0xFF, "end: as recorded (status 2112)"},
        {"lying", lying, ExitReplayDrifted,
         "replay lying.rec: the game went another way at pass " + std::to_string(checkPass) + " (game time " +
             std::to_string(checkTime) + " ms): the check of game second " + std::to_string(second) +
             " differs in the characters\n"},
        {"cut", cut, ExitReplayCutShort, "end: the record stops here without its end: the recording was cut off"},
        {"start-up", cutInStartUp, ExitReplayCutShort,
         "end: the record stops here without its end: the recording was cut off"},
        {"empty", "", ExitReplayUnusable, "replay empty.rec: cannot be played: it is not a record of this game\n"},
        {"long", film.substr(0, film.size() - 10) + Bytes("\xD1\xFF\xFF\xFF\x7F", 5) + film.substr(film.size() - 10),
         ExitReplayUnusable, "replay long.rec: cannot be played: the item at byte "},
        {"missing", "", ExitReplayUnusable, "replay missing.rec: cannot be played: the file cannot be opened\n"},
        {"folder", "", ExitReplayUnusable, "replay folder.rec: cannot be played: it is not a file\n"},
    };
    std::vector<pid_t> pids;
    for (const auto& c : cases) {
        const std::string name = std::string(c.name) + ".rec";
        if (c.name == std::string("folder"))
            mkdir((dir + "/" + name).c_str(), 0755);
        else if (c.name != std::string("missing"))
            WriteWhole(dir + "/" + name, c.bytes);
        pids.push_back(Start({"--replay", name, "--fast"}, dir + "/" + c.name + ".out"));
    }
    for (size_t i = 0; i < pids.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        int raw = 0;
        ASSERT_GT(pids[i], 0) << "cannot start " << GameDir() << "/sammy";
        ASSERT_EQ(waitpid(pids[i], &raw, 0), pids[i]);
        ASSERT_TRUE(WIFEXITED(raw));
        const std::string out = ReadWhole(dir + "/" + cases[i].name + ".out");
        EXPECT_EQ(WEXITSTATUS(raw), cases[i].status) << out;
        EXPECT_NE(out.find(cases[i].says), std::string::npos) << out;
    }
}

}  // namespace
