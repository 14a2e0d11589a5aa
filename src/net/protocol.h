// protocol.h -- the messages two games send each other in a network duel,
// as bytes and back.
//
// Every message is one ENet packet: a kind byte, then the kind's fields,
// little-endian, each kind of one exact size (the actions of a step run
// have a count). Anything else is not a message: DecodeMessage says no and
// the packet is dropped. The layout, byte for byte, is in docs/network.md;
// a change to it is a new ProtocolVersion.
#pragma once

#include <SDL.h>

constexpr Uint16 ProtocolVersion = 1;     // also the connect request's data

// A step of a network duel is this much game time, played as that many
// game frames of a millisecond each; each player's actions hold for a step.
constexpr int StepMs = 20;
constexpr int StepsPerCheck = 1000 / StepMs;   // a checksum every game second
constexpr int MaxStepsPerMessage = 32;         // actions of one message
constexpr int ActionBits = 0x0F;               // up, down, left, right

enum MessageKind : Uint8 {
    MsgHello = 1,      // u16 protocol, u32 rules, u8 length, the version's characters
    MsgSettings = 2,   // u16 death limit, u8 map (1 the garden, 0 the attic), u8 selected item
    MsgStart = 3,      // u8 duel, u32 seed, u16 limit, u8 map, u32 ticks, s32 process offset
    MsgActions = 4,    // u8 duel, u32 first step, u8 count, count bytes of ActionBits
    MsgCheck = 5,      // u8 duel, u32 step, u32 checksum of the state after it
    MsgPause = 6,      // u8 duel, u8 paused
    MsgLeave = 7,      // u8 why (LeaveReason)
    MsgDiverged = 8,   // u8 duel, u32 step: the checks of that step differ
};

enum LeaveReason : Uint8 {
    LeftWithEsc = 1,   // the player pressed Esc
    LeftQuit = 2,      // the program ends (the window closed, a signal)
};
constexpr Uint8 LeaveReasonLast = LeftQuit;

constexpr int VersionChars = 31;
constexpr int MaxMessageSize = 1 + 1 + 4 + 1 + MaxStepsPerMessage;   // the largest: actions

struct Message {
    Uint8 kind;
    // Hello
    Uint16 protocol;
    Uint32 rules;
    char version[VersionChars + 1];
    // Settings and Start
    Uint16 limit;
    Uint8 map;
    Uint8 selection;
    // Start, Actions, Check, Pause, Diverged
    Uint8 duel;
    Uint32 seed;
    Uint32 ticks;
    Sint32 processOffset;
    Uint32 step;
    Uint8 count;
    Uint8 actions[MaxStepsPerMessage];
    Uint32 sum;
    Uint8 paused;
    Uint8 why;
};

// The bytes of `m` into `out` (at least MaxMessageSize): their number, or 0
// when the message cannot be sent as it stands (no such kind, a count
// outside 1..MaxStepsPerMessage, a version too long).
int EncodeMessage(const Message& m, Uint8* out, int capacity);
// A packet's bytes as a message: false (and *m undefined) for an unknown
// kind, a size that is not the kind's, or a field out of its range.
bool DecodeMessage(const Uint8* data, int size, Message* m);
const char* MessageName(Uint8 kind);   // for the log: "hello", "actions", ...
