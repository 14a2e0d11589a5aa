// protocol_test.cpp -- the network duel's messages as bytes: each kind
// written byte for byte and read back, the packets a game must refuse
// (they come from anyone who can reach its port), and what cannot be sent.
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<Uint8>;

// Failed comparisons print this text, so a wrong byte can be read off directly: {1, 0xEF} becomes
// "01 ef " with a trailing space.
std::string Hex(const Bytes& b)
{
    std::string s;
    // Exactly enough for one byte: two hex digits, the space and the terminator. A longer format
    // needs a larger buffer, or snprintf drops its end.
    char two[4];
    for (Uint8 c : b) {
        snprintf(two, sizeof two, "%02x ", c);
        s += two;
    }
    return s;
}

// A message of `kind` with every other field zero, as the game builds them.
Message Of(Uint8 kind)
{
    // The braces zero the whole message. Fields() prints the fields a kind does not use as well,
    // so they need a known value.
    Message m{};
    m.kind = kind;
    return m;
}

// A version that does not fit is cut by snprintf and still ends in a zero, so a message with an
// unterminated version cannot be built here; the test that needs one fills the field itself.
Message Hello(Uint16 protocol, Uint32 rules, const char* version)
{
    Message m = Of(MsgHello);
    m.protocol = protocol;
    m.rules = rules;
    snprintf(m.version, sizeof m.version, "%s", version);
    return m;
}

Message Settings(Uint16 limit, Uint8 map, Uint8 selection)
{
    Message m = Of(MsgSettings);
    m.limit = limit;
    m.map = map;
    m.selection = selection;
    return m;
}

// The parameters stand in the order the fields have in the packet, after the kind byte.
Message Start(Uint8 duel, Uint32 seed, Uint16 limit, Uint8 map, Uint32 ticks, Sint32 offset)
{
    Message m = Of(MsgStart);
    m.duel = duel;
    m.seed = seed;
    m.limit = limit;
    m.map = map;
    m.ticks = ticks;
    m.processOffset = offset;
    return m;
}

Message Actions(Uint8 duel, Uint32 step, const Bytes& actions)
{
    Message m = Of(MsgActions);
    m.duel = duel;
    m.step = step;
    // The count keeps the full number even when the loop below stops at the end of the array. That
    // is how a message claiming 33 steps can be built without writing outside m.actions.
    m.count = Uint8(actions.size());
    for (size_t i = 0; i < actions.size() && i < sizeof m.actions; ++i) m.actions[i] = actions[i];
    return m;
}

Message Check(Uint8 duel, Uint32 step, Uint32 sum)
{
    Message m = Of(MsgCheck);
    m.duel = duel;
    m.step = step;
    m.sum = sum;
    return m;
}

Message Pause(Uint8 duel, Uint8 paused)
{
    Message m = Of(MsgPause);
    m.duel = duel;
    m.paused = paused;
    return m;
}

// Unlike the check, pause and diverged messages, this one carries no duel number: two bytes, the
// kind and the reason.
Message Leave(Uint8 why)
{
    Message m = Of(MsgLeave);
    m.why = why;
    return m;
}

Message Diverged(Uint8 duel, Uint32 step)
{
    Message m = Of(MsgDiverged);
    m.duel = duel;
    m.step = step;
    return m;
}

// Every field of the two messages, as text, so that a difference shows.
std::string Fields(const Message& m)
{
    char s[400];
    snprintf(s, sizeof s, "k%u p%u r%08x v'%s' l%u m%u s%u d%u seed%08x t%08x o%d st%u c%u sum%08x pa%u w%u a", m.kind,
             m.protocol, m.rules, m.version, m.limit, m.map, m.selection, m.duel, m.seed, m.ticks, m.processOffset,
             m.step, m.count, m.sum, m.paused, m.why);
    std::string out = s;
    // The second bound keeps the loop inside the array should a decoded count be too large. Each
    // action becomes one character: 0 gives '0', and the largest accepted value, 0x0F, gives '?'.
    for (int i = 0; i < m.count && i < MaxStepsPerMessage; ++i) out += char('0' + m.actions[i]);
    return out;
}

Bytes Encoded(const Message& m)
{
    Uint8 out[MaxMessageSize];
    const int n = EncodeMessage(m, out, int(sizeof out));
    // A message that EncodeMessage refuses comes back as an empty vector, which then fails the
    // comparison with the expected bytes.
    return Bytes(out, out + (n > 0 ? n : 0));
}

// A packet as it arrives: in a buffer of exactly its size, so that a read
// past its end is a read outside it (the sanitizer build sees one).
bool Decodes(const Bytes& packet, Message* m)
{
    std::vector<Uint8> exact(packet);
    // An empty packet is passed as a null pointer with size 0, so DecodeMessage has to check the
    // size before it reads the kind.
    return DecodeMessage(exact.empty() ? nullptr : exact.data(), int(exact.size()), m);
}

// --- Each kind written and read back

struct RoundTrip {
    const char* name;
    Message message;
    Bytes bytes;   // little-endian, as the other game reads them
};

const std::string LongVersion(VersionChars, 'v');

// The bytes are written out by hand, so a change of layout shows even if writer and reader change
// together. In "start", ticks 0x00030D40 goes out as 40 0D 03 00 and the offset -5, in two's
// complement, as FB FF FF FF. BadPackets() also builds on these rows, so each one must be a
// message that can be encoded.
const RoundTrip roundTrips[] = {
    {"hello", Hello(1, 0x11223344, "1.0"), {1, 1, 0, 0x44, 0x33, 0x22, 0x11, 3, '1', '.', '0'}},
    {"hello without a version", Hello(0xBEEF, 0, ""), {1, 0xEF, 0xBE, 0, 0, 0, 0, 0}},
    {"settings", Settings(10, 1, 2), {2, 10, 0, 1, 2}},
    {"settings at no limit yet", Settings(0, 0, 0), {2, 0, 0, 0, 0}},
    {"settings at their largest", Settings(200, 1, 3), {2, 200, 0, 1, 3}},
    {"start", Start(7, 0xA1B2C3D4, 200, 1, 0x00030D40, -5),
     {3, 7, 0xD4, 0xC3, 0xB2, 0xA1, 200, 0, 1, 0x40, 0x0D, 0x03, 0x00, 0xFB, 0xFF, 0xFF, 0xFF}},
    {"start at one death", Start(255, 0, 1, 0, 0xFFFFFFFF, 0x7FFFFFFF),
     {3, 255, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"actions of one step", Actions(1, 0x01020304, {0x0F}), {4, 1, 4, 3, 2, 1, 1, 0x0F}},
    {"actions of three steps", Actions(2, 0, {1, 2, 8}), {4, 2, 0, 0, 0, 0, 3, 1, 2, 8}},
    {"check", Check(3, 49, 0xCAFEBABE), {5, 3, 49, 0, 0, 0, 0xBE, 0xBA, 0xFE, 0xCA}},
    {"pause", Pause(4, 1), {6, 4, 1}},
    {"resume", Pause(4, 0), {6, 4, 0}},
    {"leave with Esc", Leave(LeftWithEsc), {7, 1}},
    {"leave as the program ends", Leave(LeftQuit), {7, 2}},
    {"diverged", Diverged(9, 0xFFFFFFFE), {8, 9, 0xFE, 0xFF, 0xFF, 0xFF}},
};

TEST(Protocol, EachKindIsWrittenByteForByteAndReadBack)
{
    for (const RoundTrip& c : roundTrips) {
        const Bytes written = Encoded(c.message);
        EXPECT_EQ(Hex(written), Hex(c.bytes)) << c.name;
        Message read;
        // Because Fields() compares the unused fields too, the test passes only if DecodeMessage
        // resets what the packet does not carry; a leftover would show as a5a5a5a5.
        memset(&read, 0xA5, sizeof read);   // whatever the caller's message held
        ASSERT_TRUE(Decodes(written, &read)) << c.name;
        EXPECT_EQ(Fields(read), Fields(c.message)) << c.name;
        EXPECT_EQ(Hex(Encoded(read)), Hex(written)) << c.name;
    }
}

// The largest message is the one the buffers are sized for, and the
// longest version goes out whole.
TEST(Protocol, TheLargestMessagesFitAndGoOutWhole)
{
    // Seven bytes come before the actions: kind, duel, four for the step, and the count.
    // MaxMessageSize therefore has to be MaxStepsPerMessage plus seven.
    const Message full = Actions(1, 1000, Bytes(MaxStepsPerMessage, 0x05));
    const Bytes actions = Encoded(full);
    EXPECT_EQ(int(actions.size()), MaxMessageSize);
    Message read;
    ASSERT_TRUE(Decodes(actions, &read));
    EXPECT_EQ(Fields(read), Fields(full));

    const Message hello = Hello(1, 5, LongVersion.c_str());
    Message back;
    ASSERT_TRUE(Decodes(Encoded(hello), &back));
    // This holds only while the version field has room for VersionChars characters and the
    // terminator; otherwise Hello() would already have cut the text.
    EXPECT_EQ(std::string(back.version), LongVersion);
}

// --- Packets that are no message

struct BadPacket {
    // A std::string here, where RoundTrip has a plain pointer, because some names are put together
    // at run time.
    std::string name;
    Bytes bytes;
};

// Takes the first part by value, so the caller's bytes stay unchanged while the copy grows.
Bytes Join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<BadPacket> BadPackets()
{
    // Many rows sit just past a limit that roundTrips shows accepted: 201 deaths against 200,
    // action bit 0x10 against 0x0F, pause 2 against 1. A limit of 0 is refused in a start but
    // allowed in settings. The row of 33 steps really holds 33 bytes, so its count agrees with its
    // size and only the limit on steps can refuse it.
    std::vector<BadPacket> bad = {
        {"empty", {}},
        {"kind 0", {0, 1, 0, 0, 0, 0, 0, 0}},
        {"kind 9", {9, 1, 0, 0, 0, 0, 0, 0}},
        {"kind 255", {255, 1, 0, 0, 0, 0, 0, 0}},
        {"kind 9 alone", {9}},
        {"actions of no step", {4, 1, 0, 0, 0, 0, 0}},
        {"actions of 33 steps", Join({4, 1, 0, 0, 0, 0, 33}, Bytes(33, 0))},
        {"actions counting 3, holding 2", {4, 1, 0, 0, 0, 0, 3, 1, 2}},
        {"actions counting 2, holding 3", {4, 1, 0, 0, 0, 0, 2, 1, 2, 3}},
        {"actions counting 32, holding 1", {4, 1, 0, 0, 0, 0, 32, 1}},
        {"actions with bit 0x10", {4, 1, 0, 0, 0, 0, 2, 0x0F, 0x10}},
        {"actions with bit 0x80 first", {4, 1, 0, 0, 0, 0, 2, 0x81, 0}},
        {"actions with every bit", {4, 1, 0, 0, 0, 0, 1, 0xFF}},
        {"hello with a control character", {1, 1, 0, 0, 0, 0, 0, 3, '1', 0x1F, '0'}},
        {"hello with DEL", {1, 1, 0, 0, 0, 0, 0, 1, 0x7F}},
        {"hello with a zero byte", {1, 1, 0, 0, 0, 0, 0, 2, '1', 0}},
        {"hello with a byte above ASCII", {1, 1, 0, 0, 0, 0, 0, 1, 0xE9}},
        {"hello longer than its bytes", {1, 1, 0, 0, 0, 0, 0, 5, '1', '.', '0'}},
        {"hello shorter than its bytes", {1, 1, 0, 0, 0, 0, 0, 1, '1', '.', '0'}},
        {"hello with a length past the largest", {1, 1, 0, 0, 0, 0, 0, 255}},
        {"hello of 32 characters", Join({1, 1, 0, 0, 0, 0, 0, 32}, Bytes(32, 'v'))},
        {"settings above 200 deaths", {2, 201, 0, 0, 0}},
        {"settings at 65535 deaths", {2, 0xFF, 0xFF, 0, 0}},
        {"settings on map 2", {2, 10, 0, 2, 0}},
        {"settings selecting row 4", {2, 10, 0, 0, 4}},
        {"start to no death", {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"start above 200 deaths", {3, 1, 0, 0, 0, 0, 201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"start on map 2", {3, 1, 0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"pause 2", {6, 1, 2}},
        {"leave for no reason", {7, 0}},
        {"leave for reason 3", {7, 3}},
        {"leave for reason 255", {7, 255}},
    };
    // Every kind one byte short and one byte long.
    for (const RoundTrip& c : roundTrips) {
        const Bytes whole = Encoded(c.message);
        // For "hello" this leaves a length of 3 with two characters after it; for "leave" only the
        // kind byte remains. Taking end() - 1 needs a non-empty packet.
        bad.push_back({std::string(c.name) + ", a byte short", Bytes(whole.begin(), whole.end() - 1)});
        // The added zero is a valid action value, so "actions of one step" must be refused for its
        // size: the count says 1 and two bytes follow.
        bad.push_back({std::string(c.name) + ", a byte long", Join(whole, {0})});
    }
    return bad;
}

TEST(Protocol, PacketsThatAreNoMessageAreRefused)
{
    // Only the return values are checked; what a refused packet leaves in m is not tested.
    Message m;
    EXPECT_FALSE(DecodeMessage(nullptr, 0, &m));
    EXPECT_FALSE(DecodeMessage(nullptr, 5, &m));
    // The pointer and the kind are valid here, so the negative size is the only reason to refuse.
    const Uint8 one = MsgLeave;
    EXPECT_FALSE(DecodeMessage(&one, -1, &m));
    for (const BadPacket& c : BadPackets()) EXPECT_FALSE(Decodes(c.bytes, &m)) << c.name << ": " << Hex(c.bytes);
}

// --- What cannot be sent

TEST(Protocol, WhatCannotBeSentIsNotWritten)
{
    Message tooLong = Hello(1, 0, "");
    // Overwrites the terminator as well, which Hello() cannot do.
    memset(tooLong.version, 'v', sizeof tooLong.version);   // no end within the field
    const struct {
        const char* name;
        Message message;
        // The size told to EncodeMessage, not that of the real buffer. A check takes 1 + 1 + 4 + 4
        // = 10 bytes and gets 9; the hello takes 8 + 3 = 11 and gets 10.
        int capacity;
    } cases[] = {
        {"kind 0", Of(0), MaxMessageSize},
        {"kind 9", Of(9), MaxMessageSize},
        {"kind 255", Of(255), MaxMessageSize},
        {"actions of no step", Actions(1, 0, {}), MaxMessageSize},
        {"actions of 33 steps", Actions(1, 0, Bytes(33, 0)), MaxMessageSize},
        {"a version with no end", tooLong, MaxMessageSize},
        {"a check into too small a buffer", Check(1, 2, 3), 9},
        {"a hello into too small a buffer", Hello(1, 0, "1.0"), 10},
    };
    for (const auto& c : cases) {
        Uint8 out[MaxMessageSize + 8];
        EXPECT_EQ(EncodeMessage(c.message, out, c.capacity), 0) << c.name;
    }
    // The same ones with room enough do go out.
    Uint8 out[MaxMessageSize];
    // A capacity equal to the size of the message is enough, and the return value is the number of
    // bytes written.
    EXPECT_EQ(EncodeMessage(Check(1, 2, 3), out, 10), 10);
    EXPECT_EQ(EncodeMessage(Hello(1, 0, "1.0"), out, 11), 11);
}

}  // namespace
