// protocol.cpp -- the network duel's messages as bytes and back.
#include "net/protocol.h"

#include "shell/manifest.h"

#include <cstring>

namespace {

// A message's bytes as they are written or read, bounded by their buffer.
struct Bytes {
    // Only Put uses out and only Get uses in, so each caller leaves the other null.
    Uint8* out;
    const Uint8* in;
    int size;
    int at;
    // Once false it stays false, so a caller can make a run of calls and look at it once at the
    // end.
    bool ok;

    // Low byte first, whatever the machine's own order: 0x1234 in two bytes goes out as 34 12. A
    // value that doesn't fit whole is not written at all.
    void Put(Uint32 v, int n)
    {
        if (at + n > size) {
            ok = false;
            return;
        }
        for (int i = 0; i < n; ++i) out[at++] = Uint8(v >> (8 * i));
    }
    // The reverse of Put. When too few bytes are left it gives 0 and doesn't move on.
    Uint32 Get(int n)
    {
        if (at + n > size) {
            ok = false;
            return 0;
        }
        Uint32 v = 0;
        for (int i = 0; i < n; ++i) v |= Uint32(in[at++]) << (8 * i);
        return v;
    }
};

// The fixed size of each kind, actions counting without their steps.
int FixedSize(Uint8 kind)
{
    // Each sum begins with the kind byte and follows the order of the Put calls: a hello is 1 + 2
    // + 4 + 1 = 8 bytes before its version text. A changed field must be changed here, in
    // EncodeMessage and in DecodeMessage. 0 marks an unknown kind.
    switch (kind) {
    case MsgHello: return 1 + 2 + 4 + 1;
    case MsgSettings: return 1 + 2 + 1 + 1;
    case MsgStart: return 1 + 1 + 4 + 2 + 1 + 4 + 4;
    case MsgActions: return 1 + 1 + 4 + 1;
    case MsgCheck: return 1 + 1 + 4 + 4;
    case MsgPause: return 1 + 1 + 1;
    case MsgLeave: return 1 + 1;
    case MsgDiverged: return 1 + 1 + 4;
    default: return 0;
    }
}

// Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above 0x7F).
bool Printable(char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

// Returns the bytes written, or 0 for a message that can't be sent; out may then already hold part
// of it.
int EncodeMessage(const Message& m, Uint8* out, int capacity)
{
    if (!FixedSize(m.kind)) return 0;
    Bytes b{out, nullptr, capacity, 0, true};
    b.Put(m.kind, 1);
    switch (m.kind) {
    case MsgHello:
        {
            // strnlen stops at the array's end even if the text has no terminator.
            const int n = int(strnlen(m.version, sizeof m.version));
            if (n > VersionChars) return 0;
            b.Put(m.protocol, 2);
            b.Put(m.rules, 4);
            b.Put(Uint32(n), 1);
            for (int i = 0; i < n; ++i) b.Put(Uint8(m.version[i]), 1);
        }
        break;
    case MsgSettings:
        b.Put(m.limit, 2);
        b.Put(m.map, 1);
        b.Put(m.selection, 1);
        break;
    case MsgStart:
        b.Put(m.duel, 1);
        b.Put(m.seed, 4);
        b.Put(m.limit, 2);
        b.Put(m.map, 1);
        b.Put(m.ticks, 4);
        b.Put(Uint32(m.processOffset), 4);
        break;
    case MsgActions:
        if (m.count < 1 || m.count > MaxStepsPerMessage) return 0;
        b.Put(m.duel, 1);
        b.Put(m.step, 4);
        b.Put(m.count, 1);
        // Stray bits are masked off because DecodeMessage refuses the whole message over a single
        // one.
        for (int i = 0; i < m.count; ++i) b.Put(m.actions[i] & ActionBits, 1);
        break;
    case MsgCheck:
        b.Put(m.duel, 1);
        b.Put(m.step, 4);
        b.Put(m.sum, 4);
        break;
    case MsgPause:
        b.Put(m.duel, 1);
        // Any nonzero value goes out as 1, the largest the decoder takes.
        b.Put(m.paused ? 1 : 0, 1);
        break;
    case MsgLeave: b.Put(m.why, 1); break;
    case MsgDiverged:
        b.Put(m.duel, 1);
        b.Put(m.step, 4);
        break;
    default: return 0;
    }
    return b.ok ? b.at : 0;
}

// Fills *m field by field while checking, so after false it may be half filled and must not be
// used.
bool DecodeMessage(const Uint8* data, int size, Message* m)
{
    if (!data || size < 1) return false;
    const Uint8 kind = data[0];
    const int fixed = FixedSize(kind);
    // From here the fixed fields are known to be there; only the tails of hello and actions still
    // need their length checked.
    if (!fixed || size < fixed) return false;
    *m = Message{};
    m->kind = kind;
    // Reading starts at 1, behind the kind byte.
    Bytes b{nullptr, data, size, 1, true};
    switch (kind) {
    case MsgHello:
        {
            m->protocol = Uint16(b.Get(2));
            m->rules = b.Get(4);
            const int n = int(b.Get(1));
            // Must come before the loop, as n is the sender's word and bounds the writes into
            // version. A five-character version needs exactly 8 + 5 = 13 bytes.
            if (n > VersionChars || size != fixed + n) return false;
            for (int i = 0; i < n; ++i) {
                m->version[i] = char(b.Get(1));
                if (!Printable(m->version[i])) return false;
            }
            m->version[n] = 0;
        }
        break;
    case MsgSettings:
        m->limit = Uint16(b.Get(2));
        m->map = Uint8(b.Get(1));
        m->selection = Uint8(b.Get(1));
        // A limit of 0 is accepted here, but not in MsgStart.
        if (m->limit > DeathLimitMax || m->map > 1 || m->selection > 3) return false;
        break;
    case MsgStart:
        m->duel = Uint8(b.Get(1));
        m->seed = b.Get(4);
        m->limit = Uint16(b.Get(2));
        m->map = Uint8(b.Get(1));
        m->ticks = b.Get(4);
        m->processOffset = Sint32(b.Get(4));
        if (m->limit < 1 || m->limit > DeathLimitMax || m->map > 1) return false;
        break;
    case MsgActions:
        m->duel = Uint8(b.Get(1));
        m->step = b.Get(4);
        m->count = Uint8(b.Get(1));
        // Three steps make 7 + 3 = 10 bytes; any other size is refused before the actions are
        // filled.
        if (m->count < 1 || m->count > MaxStepsPerMessage || size != fixed + m->count) return false;
        for (int i = 0; i < m->count; ++i) {
            m->actions[i] = Uint8(b.Get(1));
            if (m->actions[i] & ~ActionBits) return false;
        }
        break;
    case MsgCheck:
        m->duel = Uint8(b.Get(1));
        m->step = b.Get(4);
        m->sum = b.Get(4);
        break;
    case MsgPause:
        m->duel = Uint8(b.Get(1));
        m->paused = Uint8(b.Get(1));
        if (m->paused > 1) return false;
        break;
    case MsgLeave:
        m->why = Uint8(b.Get(1));
        if (m->why < 1 || m->why > LeaveReasonLast) return false;
        break;
    case MsgDiverged:
        m->duel = Uint8(b.Get(1));
        m->step = b.Get(4);
        break;
    default: return false;
    }
    // Hello and actions have compared their exact size above. Every other kind must match its
    // fixed size, so a pause of 4 bytes instead of 3 is refused.
    return b.ok && (kind == MsgHello || kind == MsgActions || size == fixed);
}

const char* MessageName(Uint8 kind)
{
    switch (kind) {
    case MsgHello: return "hello";
    case MsgSettings: return "settings";
    case MsgStart: return "start";
    case MsgActions: return "actions";
    case MsgCheck: return "check";
    case MsgPause: return "pause";
    case MsgLeave: return "leave";
    case MsgDiverged: return "diverged";
    default: return "unknown";
    }
}
