// net.h -- the network duel's one connection, over ENet: the host waits
// for one guest on a UDP port, the guest connects to it; both then trade
// the messages of net/protocol.h.
//
// ENet does the connecting, the sequencing and the resending: channel 0
// carries every message reliably and in order; channel 1 carries copies of
// a player's latest actions unsequenced, which may be lost or come early,
// so that one lost datagram does not hold the duel up for a resend.
//
// What the game's outcome depends on, it learns from here: the events (a
// guest connected, a message, the connection gone) and the round trip the
// input delay follows. A recorded run writes each of them into its record
// as it is taken, and a replay takes them from the record instead of the
// network, which it never opens; what the game sends then goes nowhere.
#pragma once

#include "net/protocol.h"

#include <SDL.h>

enum NetRole : Uint8 {
    NetNone = 0,
    NetHosting = 1,   // --host: plays Sammy, chooses the settings, starts the duels
    NetJoining = 2,   // --connect: plays Teddy
};

enum NetEventKind : Uint8 {
    NetConnected = 1,   // the peer is there; data: the protocol version it asked with (host) or 0
    NetReceived = 2,    // a message's bytes from the peer (not yet decoded)
    NetGone = 3,        // the connection is over; data: the reason the peer gave (NetGoneWhy), or 0 for silence
};

// What a closing side tells the other, in ENet's disconnect data.
enum NetGoneWhy : Uint32 {
    GoneSilent = 0,              // no word: a timeout, a lost peer
    GoneRefusedVersion = 1,      // the host speaks another protocol: data's high half is its version
    GoneBusy = 2,                // the host already has a guest
    GoneLeft = 3,                // the other side left the game
    GoneRefusedRules = 4,        // the host plays by other duel rules
};

struct NetEvent {
    Uint8 kind;
    Uint32 data;
    int size;                    // NetReceived: bytes in `bytes`
    Uint8 bytes[MaxMessageSize];
};

// The silence after which the connection counts as lost.
constexpr Uint32 PeerSilenceMs = 5000;

// The network as start-up leaves it: the role and, for a guest, where.
extern NetRole netRole;

// Start-up: the host's port opened, or the guest's host looked up and its
// connection begun. False with the reason in `why` and *badOption set when
// it lies in the command line's words (a host that has no address).
// A replay opens nothing: the role comes from the record.
bool OpenNetwork(NetRole role, const char* host, int port, char* why, int whySize, bool* badOption);
// The next event, or false. Packets that are no message of ours (too
// large, from no peer of ours) are dropped here.
bool PollNetwork(NetEvent* e);
// Sends the bytes to the peer: reliably on channel 0, or as a copy that
// may be lost on channel 1. Nothing without a peer, or in a replay.
void SendToPeer(const Uint8* bytes, int size, bool reliable);
void FlushNetwork();            // what is queued goes out now
// Rests up to `ms` or until a datagram comes, as a pause inside a loop
// pass (recorded as the clock moving within it).
void RestForNetwork(Uint32 ms);
// The round trip and its spread as ENet measures them, ms (recorded).
void PeerRoundTrip(Uint32* rtt, Uint32* variance);
// Tells the peer `why` and lets the connection go; pending messages are
// sent first (bounded: at most a quarter of a second).
void CloseConnection(Uint32 why);
bool PeerConnected();
void PeerAddress(char* out, int size);   // "1.2.3.4:port", or "?" (a replay)
unsigned long NetBytesSent();       // ENet's count of what left this side
unsigned long NetBytesReceived();
void CloseNetwork();                // the host itself gone (the program's end, tests)
void ResetNetwork();                // tests: no network, no role
