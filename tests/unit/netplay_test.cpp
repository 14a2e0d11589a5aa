// netplay_test.cpp -- the network duel in this process against a peer the
// test plays itself: the game is the host, started as --host starts it and
// run by its own loop on the fake clocks; the test is the guest, a plain
// ENet client on 127.0.0.1 speaking the duel's messages. The greeting and
// the settings, the lockstep (no step before the guest's actions for it),
// the checks, a guest of another version, what a peer or a stranger may
// send, and leaving from either side.
#include "support.h"

#include "frontend/menu.h"
#include "game/game.h"
#include "game/netplay.h"
#include "net/net.h"
#include "net/protocol.h"
#include "shell/options.h"
#include "shell/state.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<Uint8>;

// A UDP port on 127.0.0.1 nothing uses now.
int FreeUdpPort()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        if (s >= 0) close(s);
        return 0;
    }
    close(s);
    return ntohs(a.sin_port);
}

Bytes Encoded(const Message& m)
{
    Uint8 out[MaxMessageSize];
    const int n = EncodeMessage(m, out, int(sizeof out));
    return Bytes(out, out + (n > 0 ? n : 0));
}

Message ActionsFor(Uint8 duel, Uint32 step, int count, Uint8 bits = 0)
{
    Message m{};
    m.kind = MsgActions;
    m.duel = duel;
    m.step = step;
    m.count = Uint8(count);
    memset(m.actions, bits, sizeof m.actions);
    return m;
}

Message CheckOf(Uint8 duel, Uint32 step, Uint32 sum)
{
    Message m{};
    m.kind = MsgCheck;
    m.duel = duel;
    m.step = step;
    m.sum = sum;
    return m;
}

// The guest the test plays: an ENet client of its own, and what it got.
struct TestGuest {
    ENetHost* host = nullptr;
    ENetPeer* game = nullptr;
    bool connected = false;
    std::vector<Uint32> gone;            // the data of each disconnect seen
    std::deque<Message> inbox;           // every message, in order
    int undecodable = 0;

    void Connect(int port, Uint32 data)
    {
        host = enet_host_create(nullptr, 1, 2, 0, 0);
        ASSERT_NE(host, nullptr);
        ENetAddress a;
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = enet_uint16(port);
        game = enet_host_connect(host, &a, 2, data);
        ASSERT_NE(game, nullptr);
        enet_host_flush(host);
    }
    void Service()
    {
        if (!host) return;
        ENetEvent ev;
        for (int n = 0; n < 10000 && enet_host_service(host, &ev, 0) > 0; ++n) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                connected = false;
                gone.push_back(ev.data);
            }
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                Message m;
                if (DecodeMessage(ev.packet->data, int(ev.packet->dataLength), &m))
                    inbox.push_back(m);
                else
                    undecodable += 1;
                enet_packet_destroy(ev.packet);
            }
        }
    }
    void SendBytes(const Bytes& b, bool reliable = true)
    {
        ENetPacket* p = enet_packet_create(b.empty() ? nullptr : b.data(), b.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (enet_peer_send(game, reliable ? 0 : 1, p) < 0) enet_packet_destroy(p);
    }
    void Send(const Message& m, bool reliable = true)
    {
        const Bytes b = Encoded(m);
        ASSERT_FALSE(b.empty()) << "message of kind " << int(m.kind) << " cannot be sent";
        SendBytes(b, reliable);
        enet_host_flush(host);
    }
    // The first message of `kind` not yet taken (`where` picks among them), or false.
    bool Take(Uint8 kind, Message* out, const std::function<bool(const Message&)>& where = nullptr)
    {
        for (auto i = inbox.begin(); i != inbox.end(); ++i)
            if (i->kind == kind && (!where || where(*i))) {
                *out = *i;
                inbox.erase(i);
                return true;
            }
        return false;
    }
    bool Has(Uint8 kind, const std::function<bool(const Message&)>& where = nullptr) const
    {
        for (const Message& m : inbox)
            if (m.kind == kind && (!where || where(m))) return true;
        return false;
    }
    void Close()
    {
        if (host) enet_host_destroy(host);
        host = nullptr;
        game = nullptr;
        connected = false;
        gone.clear();
        inbox.clear();
        undecodable = 0;
    }
};

class NetPlayTest : public GameTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(enet_initialize(), 0);
        port = FreeUdpPort();
        ASSERT_NE(port, 0);
        launchOptions.host = 1;
        launchOptions.port = port;
        StartUp();   // as "sammy --host PORT" starts
        ASSERT_EQ(NetworkStats().phase, PhaseWaiting);
    }
    // The game's side is ended by the next test's fresh start.
    void TearDown() override { guest.Close(); }

    // One pass of the game's loop `ms` of fake time after the last, then
    // the guest's side of the network.
    void Pass(Uint32 ms = 10)
    {
        Advance(ms);
        LoopPass();
        guest.Service();
    }
    // Passes until `done`, at most `passes` of them and 20 s of real time.
    bool PassUntil(const std::function<bool()>& done, Uint32 ms = 10, int passes = 1000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < passes && std::chrono::steady_clock::now() < until; ++i) {
            if (done()) return true;
            Pass(ms);
        }
        return done();
    }
    void Tap(int key)
    {
        PressKey(key);
        Pass();
        LetGoKey(key);
        Pass();
    }

    // The guest connected and greeted back with the host's own rules; the
    // host's hello.
    Message Greeted()
    {
        Message hello{};
        guest.Connect(port, ProtocolVersion);
        EXPECT_TRUE(PassUntil([&] { return guest.Has(MsgHello); })) << "no hello from the host";
        guest.Take(MsgHello, &hello);
        Message mine = hello;   // the same protocol, rules and version
        guest.Send(mine);
        EXPECT_TRUE(PassUntil([&] { return NetworkStats().phase == PhaseSettings; }));
        return hello;
    }
    // From the greeting to the duel, as the host's player starts it: Up from
    // the limit to "start", and Enter. The start message.
    Message InDuel()
    {
        Greeted();
        Message start{};
        EXPECT_TRUE(PassUntil([&] { return guest.Has(MsgSettings); }));
        Pass(300);
        Tap(SDLK_UP);
        Pass(300);
        Tap(SDLK_RETURN);
        EXPECT_EQ(NetworkStats().phase, PhaseDuel);
        EXPECT_TRUE(PassUntil([&] { return guest.Has(MsgStart); }));
        guest.Take(MsgStart, &start);
        return start;
    }
    // Actions from the guest for steps [from, to), in messages as large as
    // they go, and the passes until the host has played them.
    void GuestPlays(Uint8 duel, Uint32 from, Uint32 to)
    {
        for (Uint32 s = from; s < to; s += MaxStepsPerMessage)
            guest.Send(ActionsFor(duel, s, int(std::min<Uint32>(to - s, MaxStepsPerMessage))));
        ASSERT_TRUE(PassUntil([&] { return NetworkStats().nextStep >= to; }, StepMs))
            << "at step " << NetworkStats().nextStep << ", not " << to;
    }

    int port = 0;
    TestGuest guest;
};

// --- The greeting, the start and the lockstep

TEST_F(NetPlayTest, TheHostGreetsStartsAndPlaysOnlyTheStepsTheGuestsActionsCameFor)
{
    guest.Connect(port, ProtocolVersion);
    Message hello{};
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgHello, &hello); }));
    EXPECT_EQ(hello.protocol, ProtocolVersion);
    EXPECT_STREQ(hello.version, GameVersion());
    // Nothing more until the guest greets back.
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_EQ(NetworkStats().phase, PhaseWaiting);
    EXPECT_FALSE(guest.Has(MsgSettings));
    guest.Send(hello);
    ASSERT_TRUE(PassUntil([&] { return guest.Has(MsgSettings); }));
    Message settings{};
    guest.Take(MsgSettings, &settings);
    EXPECT_EQ(NetworkStats().phase, PhaseSettings);
    EXPECT_EQ(settings.limit, deathLimit);
    EXPECT_EQ(settings.selection, SettingsLimit);

    // The host's player moves to "start": the guest hears of it; Enter starts.
    Pass(300);
    Tap(SDLK_UP);
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgSettings, &settings) && settings.selection == SettingsStart; }));
    Pass(300);
    Tap(SDLK_RETURN);
    ASSERT_EQ(NetworkStats().phase, PhaseDuel);
    Message start{};
    ASSERT_TRUE(PassUntil([&] { return guest.Has(MsgStart); }));
    guest.Take(MsgStart, &start);
    EXPECT_EQ(start.duel, 1);
    EXPECT_EQ(start.limit, deathLimit);
    ASSERT_TRUE(PassUntil([&] { return guest.Has(MsgActions, [](const Message& m) { return m.step == 0; }); }));

    // A second of the duel's time without the guest's actions: no step.
    for (int i = 0; i < 50; ++i) Pass(StepMs);
    EXPECT_EQ(NetworkStats().nextStep, 0u);
    EXPECT_EQ(NetworkStats().phase, PhaseDuel);

    // Ten steps of actions: ten steps played, then it waits again.
    guest.Send(ActionsFor(start.duel, 0, 10));
    ASSERT_TRUE(PassUntil([] { return NetworkStats().nextStep == 10; }, StepMs));
    for (int i = 0; i < 50; ++i) Pass(StepMs);
    EXPECT_EQ(NetworkStats().nextStep, 10u);
    // The host's own actions went out ahead of the steps played.
    Message own{};
    ASSERT_TRUE(guest.Take(MsgActions, &own, [](const Message& m) { return m.step <= 10 && m.step + m.count > 10; }));

    // The host's check of step 0, agreed with.
    Message check{};
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgCheck, &check, [](const Message& m) { return m.step == 0; }); }));
    EXPECT_EQ(NetworkStats().checksAgreed, 0);
    guest.Send(CheckOf(start.duel, 0, check.sum));
    ASSERT_TRUE(PassUntil([] { return NetworkStats().checksAgreed == 1; }));
    EXPECT_EQ(NetworkStats().lastSum, check.sum);

    // Step 49's check disagreed with: the duel stops, and the guest is told.
    GuestPlays(start.duel, 10, 50);
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgCheck, &check, [](const Message& m) { return m.step == 49; }); }));
    EXPECT_EQ(NetworkStats().phase, PhaseDuel);
    guest.Send(CheckOf(start.duel, 49, check.sum ^ 1));
    ASSERT_TRUE(PassUntil([] { return NetworkStats().phase == PhaseNotice; }));
    Message diverged{};
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgDiverged, &diverged); }));
    EXPECT_EQ(diverged.duel, start.duel);
    EXPECT_EQ(diverged.step, 49u);
    EXPECT_EQ(NetworkStats().checksAgreed, 1);
}

// --- A guest of another version

TEST_F(NetPlayTest, AGuestOfAnotherVersionIsRefusedAndTheHostWaitsOn)
{
    guest.Connect(port, ProtocolVersion + 1);
    ASSERT_TRUE(PassUntil([&] { return !guest.gone.empty(); }));
    EXPECT_EQ(guest.gone[0] & 0xFFFF, Uint32(GoneRefusedVersion));
    EXPECT_EQ(guest.gone[0] >> 16, Uint32(ProtocolVersion));
    EXPECT_FALSE(guest.Has(MsgHello));
    EXPECT_EQ(NetworkStats().phase, PhaseWaiting);
    guest.Close();

    // The next guest, of this version, is greeted.
    guest.Connect(port, ProtocolVersion);
    Message hello{};
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgHello, &hello); }));
    guest.Send(hello);
    ASSERT_TRUE(PassUntil([] { return NetworkStats().phase == PhaseSettings; }));
    EXPECT_TRUE(guest.gone.empty());
}

// --- What anyone may send during a duel

// Datagrams from another port to the host's: noise, and an ENet packet
// forged with the guest's peer number (each session number) holding a
// leave message.
std::vector<Bytes> Strangers()
{
    std::vector<Bytes> out;
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        Bytes b(random() % 1400);
        for (Uint8& c : b) c = Uint8(random());
        out.push_back(b);
    }
    for (Uint8 session = 0; session < 4; ++session) {
        // peer 0 with its session, the sent time; an unsequenced send on
        // channel 1: group, length, the message.
        const Uint8 flags = Uint8(0x80 | (session << 4));
        out.push_back({flags, 0, 0x12, 0x34, ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED | 0x40, 1, 0, 0, 0, 1, 0, 2,
                       MsgLeave, LeftWithEsc});
    }
    return out;
}

TEST_F(NetPlayTest, NoiseBadMessagesAndFloodsLeaveTheDuelGoingAndNothingGrowing)
{
    const Message start = InDuel();
    const Uint8 duel = start.duel;
    GuestPlays(duel, 0, 10);
    Message check{};
    ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgCheck, &check, [](const Message& m) { return m.step == 0; }); }));

    // Strangers' datagrams.
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(Uint16(port));
    int sent = 0;
    for (const Bytes& b : Strangers()) {
        sent += sendto(s, b.data(), b.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0;
        if (sent % 50 == 0) Pass(1);
    }
    close(s);
    EXPECT_GT(sent, 300);
    for (int i = 0; i < 20; ++i) Pass(1);
    EXPECT_EQ(NetworkStats().phase, PhaseDuel);
    EXPECT_EQ(NetworkStats().nextStep, 10u);

    // The guest's own bad messages: each is no message, or none for now.
    // `drops`: the host counts it as one packet dropped (Once), as one or
    // more (Ahead: each of its steps it cannot keep), or not at all.
    Message pauseOfAnother{};
    pauseOfAnother.kind = MsgPause;
    pauseOfAnother.duel = Uint8(duel + 1);
    pauseOfAnother.paused = 1;
    Message settings{};
    settings.kind = MsgSettings;
    settings.limit = 5;
    Message startFromGuest = start;
    startFromGuest.duel = Uint8(duel + 1);
    enum { Never, Once, Ahead };
    const struct {
        Bytes bytes;
        int drops;
    } bad[] = {
        {{9, 1, 2, 3}, Once},
        {{0}, Once},
        {{255, 255, 255, 255, 255, 255, 255}, Once},
        {{MsgLeave, 0}, Once},
        {{MsgLeave, 3}, Once},
        {{MsgActions, duel, 10, 0, 0, 0, 2, 1}, Once},              // counts two, holds one
        {{MsgActions, duel, 10, 0, 0, 0, 1, 0x30}, Once},           // no such action
        {{MsgCheck, duel, 0, 0, 0, 0, 1, 2, 3}, Once},              // a byte short
        {{MsgPause, duel, 1, 0}, Once},                             // a byte long
        {{MsgPause, duel, 2}, Once},
        {Bytes(200, MsgActions), Never},                            // larger than any message: not even read
        {Encoded(pauseOfAnother), Once},
        {Encoded(settings), Once},                                  // the host chooses them
        {Encoded(startFromGuest), Once},                            // and starts the duels
        {Encoded(ActionsFor(Uint8(duel + 1), 10, 5, 1)), Once},     // another duel's
        {Encoded(CheckOf(duel, 100000, 1)), Once},                  // a check of nobody's step
        {Encoded(CheckOf(duel, 0xFFFFFFFF, 1)), Once},
        {Encoded(ActionsFor(duel, 10 + 256, 1, 1)), Ahead},          // beyond the steps any peer can be ahead
        {Encoded(ActionsFor(duel, 10 + 1000, 32, 1)), Ahead},
        {Encoded(ActionsFor(duel, 0x7FFFFFFF, 32, 1)), Ahead},
        {Encoded(ActionsFor(duel, 0xFFFFFFF0, 32, 1)), Ahead},       // running past the last step number
        {Encoded(ActionsFor(duel, 0, 10, 0x0F)), Never},            // played long ago
    };
    const auto dropped = [] { return NetworkStats().dropped; };
    // Each of them once, by the way they are counted.
    for (int drops : {Once, Ahead}) {
        int expected = 0;
        const unsigned long before = dropped();
        for (const auto& b : bad)
            if (b.drops == drops) {
                guest.SendBytes(b.bytes);
                expected += 1;
            }
        enet_host_flush(guest.host);
        ASSERT_TRUE(PassUntil([&] { return dropped() - before >= (unsigned long)expected; }, 1)) << drops;
        for (int i = 0; i < 20; ++i) Pass(1);
        if (drops == Once) {
            EXPECT_EQ(dropped() - before, (unsigned long)expected);
        }
    }
    const size_t heapBefore = HeapInUse();

    // A flood of them all, several thousand, half of them reliably, half as
    // copies, in passes.
    const unsigned long before = dropped();
    constexpr int Rounds = 150;
    for (int r = 0; r < Rounds; ++r) {
        for (const auto& b : bad) guest.SendBytes(b.bytes, r % 2 == 0);
        enet_host_flush(guest.host);
        Pass(1);
    }
    // Behind them on the reliable channel, the guest's true check of step
    // 0: when the host agrees, it has taken all of those before.
    guest.Send(CheckOf(duel, 0, check.sum));
    ASSERT_TRUE(PassUntil([] { return NetworkStats().checksAgreed == 1; }, 1, 3000));
    EXPECT_EQ(NetworkStats().phase, PhaseDuel);
    int counted = 0;
    for (const auto& b : bad) counted += b.drops != Never;
    EXPECT_GE(dropped() - before, (unsigned long)(counted * Rounds / 2)) << "the reliable half of the flood alone";

    // None of them was taken for actions: the host still waits at step 10,
    for (int i = 0; i < 50; ++i) Pass(StepMs);
    EXPECT_EQ(NetworkStats().nextStep, 10u);
    // and the guest's true actions play on.
    GuestPlays(duel, 10, 60);
    EXPECT_EQ(NetworkStats().phase, PhaseDuel);
    for (int i = 0; i < 20; ++i) Pass(1);
    // What the flood brought in is gone again: the session keeps fixed tables.
    const long grown = long(HeapInUse()) - long(heapBefore);
    EXPECT_LT(grown, 64 * 1024) << "bytes still held after the flood";
}

// --- Leaving

TEST_F(NetPlayTest, EscOnTheHostsSideTellsTheGuest)
{
    const struct {
        const char* when;
        bool inDuel;
    } cases[] = {{"on the settings screen", false}, {"in the duel", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.inDuel)
            InDuel();
        else
            Greeted();
        PressKey(SDLK_ESCAPE);
        Pass();
        LetGoKey(SDLK_ESCAPE);
        EXPECT_EQ(NetworkStats().phase, PhaseOff);
        EXPECT_EQ(menuActive, 1);
        EXPECT_EQ(GameScreen, ScreenMainOnePlayer);
        // (The goodbye after it waits for the guest's word that it has the
        // leave, which this guest, not served while the host closes, never
        // gives in time: the host then lets it go without one.)
        Message leave{};
        ASSERT_TRUE(PassUntil([&] { return guest.Take(MsgLeave, &leave); }));
        EXPECT_EQ(leave.why, LeftWithEsc);
        // The next case from a fresh start.
        guest.Close();
        FreshStart();
        SetUp();
    }
}

TEST_F(NetPlayTest, TheGuestsLeaveEndsTheDuelWithANoticeThenTheMainMenu)
{
    const Message start = InDuel();
    GuestPlays(start.duel, 0, 5);
    Message leave{};
    leave.kind = MsgLeave;
    leave.why = LeftWithEsc;
    guest.Send(leave);
    ASSERT_TRUE(PassUntil([] { return NetworkStats().phase == PhaseNotice; }));
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, ScreenMainOnePlayer);
    ASSERT_TRUE(PassUntil([&] { return !guest.gone.empty(); }));
    EXPECT_EQ(guest.gone[0] & 0xFFFF, Uint32(GoneLeft));
    // The notice stays a while over the main menu, then the main menu is the game's own again.
    Pass(1000);
    EXPECT_EQ(NetworkStats().phase, PhaseNotice);
    ASSERT_TRUE(PassUntil([] { return NetworkStats().phase == PhaseOff; }, 100, 100));
    Pass();
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, ScreenMainOnePlayer);
    // Down on the main menu moves its highlight, as with no network game.
    Tap(SDLK_DOWN);
    EXPECT_EQ(GameScreen, ScreenMainTwoPlayers);
}

// --- A fresh start

// What every test starts from: no network game, whatever the last one left,
// and its port free again.
TEST_F(NetPlayTest, AFreshStartEndsTheNetworkGameAndFreesItsPort)
{
    const Message start = InDuel();
    GuestPlays(start.duel, 0, 5);
    FreshStart();
    const NetPlayStats s = NetworkStats();
    EXPECT_EQ(s.phase, PhaseOff);
    EXPECT_EQ(s.duel, 0);
    EXPECT_EQ(s.nextStep, 0u);
    EXPECT_EQ(s.dropped, 0ul);
    EXPECT_FALSE(NetworkPass());
    const int u = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(Uint16(port));
    EXPECT_EQ(bind(u, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << "port " << port << " still held";
    close(u);
}

}  // namespace

namespace {

// --- The input delay

TEST(InputDelay, FollowsHalfTheRoundTripAndTwiceItsSpreadWithinItsBounds)
{
    const struct {
        Uint32 rtt, variance;
        int steps;
    } cases[] = {
        {0, 0, 2},          // the least: a step of beat and one for the way
        {40, 0, 2},         // 20 ms on the way: one step
        {42, 0, 3},         // a millisecond more: two
        {0, 10, 2},
        {0, 11, 3},
        {50, 5, 3},         // a good LAN
        {100, 0, 4},
        {150, 15, 7},       // across a country
        {400, 0, 11},
        {420, 0, 12},
        {440, 0, 12},       // the most
        {5000, 5000, 12},
        {0xFFFFFFFF, 0, 12},
        {0, 0xFFFFFFFF, 12},
        {0, 0x80000000, 12},
        {0xFFFFFFFF, 0x40000000, 12},
        {0xFFFFFFFF, 0xFFFFFFFF, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputDelaySteps(c.rtt, c.variance), c.steps) << c.rtt << " ms +- " << c.variance << " ms";
}

}  // namespace
