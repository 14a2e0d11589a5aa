// netmsg_fuzz.cpp -- fuzz target: the network duel's messages.
//
// Input: one packet's bytes, as they come from the other game (or from
// anyone who can reach the host's port). DecodeMessage reads them from a
// buffer of exactly their size; what it takes for a message must be one:
// every field in its range, and written again by EncodeMessage it must be
// the same bytes, no more and no fewer. EncodeMessage writes only inside
// the room it is given.
#include "net/protocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    // In a heap block of its own, so that a read past its end is seen.
    std::vector<Uint8> packet(data, data + size);
    Message m;
    memset(&m, 0xA5, sizeof m);
    if (!DecodeMessage(packet.empty() ? nullptr : packet.data(), int(packet.size()), &m)) return 0;

    if (m.kind < MsgHello || m.kind > MsgDiverged || !strcmp(MessageName(m.kind), "unknown")) abort();
    if (m.kind == MsgActions) {
        if (m.count < 1 || m.count > MaxStepsPerMessage) abort();
        for (int i = 0; i < m.count; ++i)
            if (m.actions[i] & ~ActionBits) abort();
    }
    if (m.kind == MsgHello && strnlen(m.version, sizeof m.version) > size_t(VersionChars)) abort();

    // Written again: the same bytes, into exactly their room and no less.
    std::vector<Uint8> again(size);
    const int n = EncodeMessage(m, again.data(), int(again.size()));
    if (n != int(size) || memcmp(again.data(), packet.data(), size) != 0) {
        fprintf(stderr, "decoded %s of %zu bytes written again as %d bytes\n", MessageName(m.kind), size, n);
        abort();
    }
    if (size > 1) {
        std::vector<Uint8> short1(size - 1);
        if (EncodeMessage(m, short1.data(), int(short1.size())) != 0) abort();
    }
    return 0;
}
