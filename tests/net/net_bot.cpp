// net_bot.cpp -- the game with a small player of its own at the keyboard,
// for the network duel's end-to-end tests: the real game, started as main
// starts it with the command line given (--host or --connect, --window,
// ...), on the real clocks and the real network, whose loop polls the keys
// this player pushes into SDL's queue as a keyboard would send them. The
// record it writes replays with the game itself.
//
//   sammy-net-bot [the game's options...]
//
// The host sets the death limit (SAMMY_BOT_LIMIT, 2 unless set) and starts
// SAMMY_BOT_DUELS duels (1 unless set), one after another; in each the bot
// walks its player (Sammy on the host, Teddy on the guest, with the arrows
// as each player's own keys) to the nearest green bonus, round the red
// ones, and with the deadly touch up to the other player. After the last
// duel the host leaves with Esc; either side, once back on the main menu,
// ends the game with its quit item. SAMMY_BOT_GIVE_UP (seconds, 600 unless
// set) ends a bot that got stuck, with status 1 and where it was.
#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "game/netplay.h"
#include "game/pause.h"
#include "game/playback.h"
#include "shell/clock.h"
#include "shell/options.h"
#include "shell/state.h"
#include "world/bonus.h"

#include "keyboard.h"
#include "walk.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Steer(int me)
{
    const Actor& self = actors[me];
    const Actor& other = actors[1 - me];
    int direction = -1;
    auto red = [](int c, int r) { return BonusAt(c, r, BonusRed); };
    if (self.inUse && !self.dying) {
        if (self.deadlyTouch && other.inUse && !other.dying)
            direction = FirstStep(self.column, self.row,
                                  [&](int c, int r) { return abs(c - other.column) <= 1 && abs(r - other.row) <= 1; },
                                  red);
        else
            direction = FirstStep(self.column, self.row, [](int c, int r) { return BonusAt(c, r, BonusGreen); }, red);
    }
    HoldDirection(SammyKeys, direction);
}

// Taps, one at a time: a key held for 30 ms (less than the settings' 50 ms
// between two steps of the limit), then 280 ms of rest.
struct Tap {
    SDLKey key;
};
Tap taps[8];
int tapCount = 0, tapAt = 0;
Uint32 tapSince = 0;
bool tapHeld = false;

void Queue(SDLKey key)
{
    if (tapAt == tapCount) tapAt = tapCount = 0;
    if (tapCount < 8) taps[tapCount++] = {key};
}

bool Tapping() { return tapAt < tapCount; }

void TapPass(Uint32 now)
{
    if (!Tapping()) return;
    if (!tapHeld) {
        SendKey(taps[tapAt].key, true);
        tapHeld = true;
        tapSince = now;
    } else if (keyDown[taps[tapAt].key] && now - tapSince >= 30) {
        SendKey(taps[tapAt].key, false);
    } else if (now - tapSince >= 310) {
        tapHeld = false;
        tapAt += 1;
    }
}

int EnvNumber(const char* name, int fallback)
{
    const char* v = getenv(name);
    return v && *v ? atoi(v) : fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    switch (ReadOptions(argc, argv, launchOptions, stdout, stderr)) {
    case OptionsAnswered: return 0;
    case OptionsRefused: return 2;
    case OptionsPlay: break;
    }
    const bool hosting = launchOptions.host;
    if (!hosting && !launchOptions.connect) {
        fprintf(stderr, "sammy-net-bot: --host or --connect, please\n");
        return 2;
    }
    const int limit = EnvNumber("SAMMY_BOT_LIMIT", 2);
    const int duels = EnvNumber("SAMMY_BOT_DUELS", 1);
    const Uint32 giveUpMs = Uint32(EnvNumber("SAMMY_BOT_GIVE_UP", 600)) * 1000;
    if (!launchOptions.record) launchOptions.record = NetworkRecordName(hosting);
    BeginPlayback();
    StartUp();
    const int me = hosting ? 0 : 1;
    int lastPhase = PhaseOff;
    bool leaving = false;      // the host's last duel is over
    bool quitting = false;     // on the main menu: the quit item asked for
    const Uint32 start = WallTicks();
    for (;;) {
        const Uint32 now = WallTicks();
        if (now - start > giveUpMs) {
            fprintf(stderr, "sammy-net-bot: still in phase %d after %u s (duel %d)\n", NetworkStats().phase,
                    giveUpMs / 1000, NetworkStats().duel);
            exit(1);
        }
        const NetPlayStats st = NetworkStats();
        if (st.phase != lastPhase) {
            HoldDirection(SammyKeys, -1);
            if (st.phase == PhaseOver) Queue(SDLK_RETURN);
            if (st.phase == PhaseSettings && hosting && st.duel >= duels && !leaving) {
                leaving = true;
                Queue(SDLK_ESCAPE);
            }
            lastPhase = st.phase;
        }
        // The host's settings, a tap at a time as each shows its effect: the
        // limit, then down onto start, and Enter.
        if (st.phase == PhaseSettings && hosting && !leaving && !Tapping()) {
            if (deathLimit > limit)
                Queue(SDLK_LEFT);
            else if (deathLimit < limit)
                Queue(SDLK_RIGHT);
            else if (settingsSelection != SettingsStart)
                Queue(SDLK_DOWN);
            else
                Queue(SDLK_RETURN);
        }
        if (st.phase == PhaseOff && !quitting && !Tapping()) {
            // Esc onto the quit item, Enter.
            quitting = true;
            Queue(SDLK_ESCAPE);
            Queue(SDLK_RETURN);
        }
        if (st.phase == PhaseDuel && !gamePaused)
            Steer(me);
        else
            TapPass(now);
        LoopPass();
    }
}
