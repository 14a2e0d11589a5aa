// net.cpp -- the one ENet connection of a network duel, and its events in
// the record.
#include "net/net.h"

#include "shell/replay.h"

#include <enet/enet.h>

#include <cstdio>
#include <cstring>

static_assert(MaxMessageSize <= NetEventMaxBytes, "a message fits into a record's network event");

NetRole netRole = NetNone;

namespace {

// For the whole run.
ENetHost* host = nullptr;        // our end: the host's port, or the guest's
ENetPeer* peer = nullptr;        // the other game, once it is there (or, joining, being reached)
bool connected = false;          // the peer has answered (a replay: as the record says)
bool enetStarted = false;

constexpr int Channels = 2;
constexpr Uint32 CloseFlushMs = 600;

bool StartEnet()
{
    if (!enetStarted && enet_initialize() != 0) return false;
    enetStarted = true;
    return true;
}

// A network event into the record, as it is taken.
void RecordEvent(const NetEvent& e)
{
    if (replayMode != ReplayRecording) return;
    Uint8 p[5 + MaxMessageSize];
    p[0] = e.kind;
    PutU32(p + 1, e.data);
    const int n = e.kind == NetReceived ? e.size : 0;
    memcpy(p + 5, e.bytes, size_t(n));
    PutItem(ItemNetEvent, p, 5 + n);
}

bool ReplayedEvent(NetEvent* e)
{
    if (!NextItemIs(ItemNetEvent)) return false;
    int size;
    const Uint8* p = TakeItem(ItemNetEvent, &size, "a network event");
    *e = NetEvent{};
    e->kind = p[0];
    e->data = GetU32(p + 1);
    e->size = size - 5;
    if (e->kind < NetConnected || e->kind > NetGone || (e->kind != NetReceived && e->size != 0))
        ReplayDrifted("a network event");
    memcpy(e->bytes, p + 5, size_t(e->size));
    return true;
}

void Forget()
{
    peer = nullptr;
    connected = false;
}

}  // namespace

bool OpenNetwork(NetRole role, const char* name, int port, char* why, int whySize, bool* badOption)
{
    *badOption = false;
    why[0] = 0;
    if (replayMode == ReplayPlaying) {
        // The record says whether the run was a network game, and whose.
        netRole = NetNone;
        if (NextItemIs(ItemNetSession)) {
            int size;
            const Uint8* p = TakeItem(ItemNetSession, &size, "the network game");
            if (p[0] != NetHosting && p[0] != NetJoining) ReplayDrifted("the network game");
            netRole = NetRole(p[0]);
        }
        return true;
    }
    netRole = role;
    if (role == NetNone) return true;
    if (!StartEnet()) {
        snprintf(why, size_t(whySize), "the network cannot be started");
        return false;
    }
    ENetAddress address;
    address.port = enet_uint16(port);
    if (role == NetHosting) {
        address.host = ENET_HOST_ANY;
        host = enet_host_create(&address, 1, Channels, 0, 0);
        if (!host) {
            snprintf(why, size_t(whySize), "UDP port %d cannot be opened (another program may be using it)", port);
            return false;
        }
    } else {
        if (enet_address_set_host(&address, name) != 0) {
            *badOption = true;
            snprintf(why, size_t(whySize), "the host '%.200s' has no address", name);
            return false;
        }
        host = enet_host_create(nullptr, 1, Channels, 0, 0);
        if (host) peer = enet_host_connect(host, &address, Channels, ProtocolVersion);
        if (!host || !peer) {
            snprintf(why, size_t(whySize), "a connection to %.200s:%d cannot be begun", name, port);
            return false;
        }
        enet_peer_timeout(peer, 0, PeerSilenceMs, PeerSilenceMs);
    }
    if (replayMode == ReplayRecording) {
        const Uint8 p = role;
        PutItem(ItemNetSession, &p, 1);
    }
    return true;
}

bool PollNetwork(NetEvent* e)
{
    if (replayMode == ReplayPlaying) {
        if (!ReplayedEvent(e)) return false;
        if (e->kind == NetConnected) connected = true;
        if (e->kind == NetGone) connected = false;
        return true;
    }
    if (!host) return false;
    // A peer that has sent nothing at all (not even the answer to ENet's
    // pings, every half second) for PeerSilenceMs is gone: ENet's own
    // timeout waits for its resends' growing intervals, up to seconds more.
    if (peer && connected && peer->lastReceiveTime && enet_time_get() - peer->lastReceiveTime >= PeerSilenceMs) {
        enet_peer_reset(peer);
        Forget();
        *e = NetEvent{};
        e->kind = NetGone;
        e->data = GoneSilent;
        RecordEvent(*e);
        return true;
    }
    ENetEvent ev;
    // Each event ENet has at hand; what is no event of ours is dropped and
    // the next one looked at (bounded: ENet's queue only shrinks here).
    while (enet_host_service(host, &ev, 0) > 0) {
        *e = NetEvent{};
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (peer && ev.peer != peer) {
                enet_peer_reset(ev.peer);   // cannot happen with one slot; never a second guest
                continue;
            }
            peer = ev.peer;
            connected = true;
            enet_peer_timeout(peer, 0, PeerSilenceMs, PeerSilenceMs);
            e->kind = NetConnected;
            e->data = ev.data;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            {
                const bool ours = ev.peer == peer && connected && ev.channelID < Channels &&
                                  ev.packet->dataLength >= 1 && ev.packet->dataLength <= size_t(MaxMessageSize);
                if (ours) {
                    e->kind = NetReceived;
                    e->size = int(ev.packet->dataLength);
                    memcpy(e->bytes, ev.packet->data, ev.packet->dataLength);
                }
                enet_packet_destroy(ev.packet);
                if (!ours) continue;
            }
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (ev.peer != peer) continue;
            Forget();
            e->kind = NetGone;
            e->data = ev.data;
            break;
        default: continue;
        }
        RecordEvent(*e);
        return true;
    }
    return false;
}

void SendToPeer(const Uint8* bytes, int size, bool reliable)
{
    if (replayMode == ReplayPlaying || !peer || !connected || size <= 0) return;
    ENetPacket* packet =
        enet_packet_create(bytes, size_t(size), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!packet) return;
    if (enet_peer_send(peer, reliable ? 0 : 1, packet) < 0) enet_packet_destroy(packet);
}

void FlushNetwork()
{
    if (host && replayMode != ReplayPlaying) enet_host_flush(host);
}

void RestForNetwork(Uint32 ms)
{
    if (replayMode != ReplayPlaying && host && ms > 0) {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(host->socket, &condition, ms);
    }
    ReplayDelayed();
}

void PeerRoundTrip(Uint32* rtt, Uint32* variance)
{
    Uint8 p[8];
    if (replayMode == ReplayPlaying) {
        int size;
        const Uint8* r = TakeItem(ItemNetRoundTrip, &size, "the network's round trip");
        *rtt = GetU32(r);
        *variance = GetU32(r + 4);
        return;
    }
    *rtt = peer && connected ? peer->roundTripTime : 0;
    *variance = peer && connected ? peer->roundTripTimeVariance : 0;
    if (replayMode == ReplayRecording) {
        PutU32(p, *rtt);
        PutU32(p + 4, *variance);
        PutItem(ItemNetRoundTrip, p, 8);
    }
}

void CloseConnection(Uint32 why)
{
    if (replayMode == ReplayPlaying) {
        connected = false;
        return;
    }
    if (!host || !peer) {
        Forget();
        return;
    }
    // What was queued goes out before the goodbye; the peer's word that it
    // has it all is waited for a moment (bounded), then it is let go.
    enet_peer_disconnect_later(peer, why);
    const enet_uint32 until = enet_time_get() + CloseFlushMs;
    ENetEvent ev;
    while (Sint32(enet_time_get() - until) < 0 && enet_host_service(host, &ev, 10) >= 0) {
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer == peer) break;
    }
    if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_reset(peer);
    Forget();
}

bool PeerConnected() { return connected; }

void PeerAddress(char* out, int size)
{
    char ip[64];
    if (!peer || replayMode == ReplayPlaying || enet_address_get_host_ip(&peer->address, ip, sizeof ip) != 0) {
        snprintf(out, size_t(size), "?");
        return;
    }
    snprintf(out, size_t(size), "%s:%u", ip, unsigned(peer->address.port));
}

unsigned long NetBytesSent() { return host ? host->totalSentData : 0; }
unsigned long NetBytesReceived() { return host ? host->totalReceivedData : 0; }

void CloseNetwork()
{
    if (host) enet_host_destroy(host);
    host = nullptr;
    Forget();
}

void ResetNetwork()
{
    CloseNetwork();
    netRole = NetNone;
}
