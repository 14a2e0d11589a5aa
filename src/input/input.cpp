// input.cpp -- the inputs' state, the actions read from it, and the pads.
#include "input/input.h"

#include "shell/log.h"
#include "shell/replay.h"
#include "shell/state.h"

#include <cstring>

// The designed keys. Labels are the key file's; the groups say where an
// action is wanted, so that two actions of one situation never share a key.
const ActionRow actionRows[ActionCount] = {
    {"Sammy nahoru", "up", GroupGame},
    {"Sammy dolu", "down", GroupGame},
    {"Sammy vlevo", "left", GroupGame},
    {"Sammy vpravo", "right", GroupGame},
    {"Teddy nahoru", "w", GroupGame},
    {"Teddy dolu", "s", GroupGame},
    {"Teddy vlevo", "a", GroupGame},
    {"Teddy vpravo", "d", GroupGame},
    {"Menu nahoru", "up", GroupMenu},
    {"Menu dolu", "down", GroupMenu},
    {"Menu vlevo", "left", GroupMenu},
    {"Menu vpravo", "right", GroupMenu},
    {"Potvrdit", "return, space, pad button 1", GroupMenu},
    {"Start", "return, pad button 1", GroupMenu},
    {"Zpet", "escape, pad button 2", GroupGame | GroupMenu},
    {"Pauza", "p, pad button 8", GroupGame},
    {"Mrizka", "f1", GroupGame},
    {"Snimek", "f9", GroupGame},
    {"Film pauza", "space, pad button 8", GroupFilm},
    {"Film konec", "escape, q, pad button 2", GroupFilm},
    {"Cela obrazovka", "alt+return", GroupGame | GroupMenu},
};

Binding bindings[ActionCount] = {};

namespace {

// For the whole run: the inputs as the events left them.
bool held[InputCount];       // down, as the last event said
bool taken[InputCount];      // acted on; up for the game until pressed again
bool tapped[InputCount];     // pressed since the last ReadInput
bool tapDown[InputCount];    // pressed and let go before this pass: down for it
bool keysFromSdl = false;    // the window got the focus: take SDL's key state once

// The pads, opened at start-up.
int padCount = 0;
SDL_Joystick* pads[MaxPads] = {};
Sint16 axisValue[MaxPads][2];   // the first stick: x, y
bool axisCentred[MaxPads][2];   // seen in the dead zone once: a stuck axis walks nobody

void Press(int input)
{
    if (input < 0 || input >= InputCount) return;
    if (!held[input]) tapped[input] = true;
    held[input] = true;
    taken[input] = false;
}

void Release(int input)
{
    if (input >= 0 && input < InputCount) held[input] = false;
}

void Set(int input, bool down)
{
    if (down)
        Press(input);
    else
        Release(input);
}

// The stick's four directions from its two axes, once each has been seen
// in the middle.
void StickMoved(int pad, int axis, Sint16 value)
{
    axisValue[pad][axis] = value;
    if (value > -StickDeadZone && value < StickDeadZone) axisCentred[pad][axis] = true;
    const bool live = axisCentred[pad][axis];
    const int lowDir = axis == 0 ? DirLeft : DirUp;
    const int highDir = axis == 0 ? DirRight : DirDown;
    const bool low = live && value <= -StickDeadZone;
    const bool high = live && value >= StickDeadZone;
    if (low != held[PadStickInput(pad, lowDir)]) Set(PadStickInput(pad, lowDir), low);
    if (high != held[PadStickInput(pad, highDir)]) Set(PadStickInput(pad, highDir), high);
}

void HatMoved(int pad, Uint8 value)
{
    const bool dirs[4] = {(value & SDL_HAT_UP) != 0, (value & SDL_HAT_DOWN) != 0, (value & SDL_HAT_LEFT) != 0,
                          (value & SDL_HAT_RIGHT) != 0};
    for (int d = 0; d < 4; ++d)
        if (dirs[d] != held[PadHatInput(pad, d)]) Set(PadHatInput(pad, d), dirs[d]);
}

int HeldMods()
{
    int mods = 0;
    if (held[KeyInput(SDLK_LALT)] || held[KeyInput(SDLK_RALT)]) mods |= ModAlt;
    if (held[KeyInput(SDLK_LCTRL)] || held[KeyInput(SDLK_RCTRL)]) mods |= ModCtrl;
    if (held[KeyInput(SDLK_LSHIFT)] || held[KeyInput(SDLK_RSHIFT)]) mods |= ModShift;
    return mods;
}

int EventMods(SDLMod mod)
{
    int mods = 0;
    if (mod & KMOD_ALT) mods |= ModAlt;
    if (mod & KMOD_CTRL) mods |= ModCtrl;
    if (mod & KMOD_SHIFT) mods |= ModShift;
    return mods;
}

bool ReadsDown(int input) { return (held[input] || tapDown[input]) && !taken[input]; }

// The pads' directions that an action gets besides its bound inputs: a
// player's from his own pad, the menus' from every pad.
bool PadDirectionDown(int action)
{
    if (action >= ActionSammyUp && action <= ActionTeddyRight) {
        const int pad = PlayerPad((action - ActionSammyUp) / 4);
        const int dir = (action - ActionSammyUp) % 4;
        return pad >= 0 && (ReadsDown(PadHatInput(pad, dir)) || ReadsDown(PadStickInput(pad, dir)));
    }
    if (action >= ActionMenuUp && action <= ActionMenuRight) {
        const int dir = action - ActionMenuUp;
        for (int p = 0; p < padCount; ++p)
            if (ReadsDown(PadHatInput(p, dir)) || ReadsDown(PadStickInput(p, dir))) return true;
    }
    return false;
}

void TakeAll(int action)
{
    if (action < 0 || action >= ActionCount) return;
    const Binding& b = bindings[action];
    for (int i = 0; i < b.count; ++i) taken[b.inputs[i].input] = true;
    if (action >= ActionMenuUp && action <= ActionMenuRight) {
        const int dir = action - ActionMenuUp;
        for (int p = 0; p < padCount; ++p) taken[PadHatInput(p, dir)] = taken[PadStickInput(p, dir)] = true;
    }
}

}  // namespace

Action PlayerAction(int player, int direction) { return Action(ActionSammyUp + player * 4 + direction); }

int KeyInput(int key) { return key; }
int PadButtonInput(int pad, int button) { return KeyInputs + pad * PadInputs + button; }
int PadHatInput(int pad, int direction) { return KeyInputs + pad * PadInputs + PadButtons + direction; }
int PadStickInput(int pad, int direction) { return KeyInputs + pad * PadInputs + PadButtons + 4 + direction; }

void InputEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.sym > 0 && e.key.keysym.sym < SDLK_LAST) Press(KeyInput(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym > 0 && e.key.keysym.sym < SDLK_LAST) Release(KeyInput(e.key.keysym.sym));
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (e.jbutton.which < MaxPads && e.jbutton.button < PadButtons)
            Set(PadButtonInput(e.jbutton.which, e.jbutton.button), e.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYHATMOTION:
        if (e.jhat.which < MaxPads && e.jhat.hat == 0) HatMoved(e.jhat.which, e.jhat.value);
        break;
    case SDL_JOYAXISMOTION:
        if (e.jaxis.which < MaxPads && e.jaxis.axis < 2) StickMoved(e.jaxis.which, e.jaxis.axis, e.jaxis.value);
        break;
    case SDL_ACTIVEEVENT:
        // Keys held while the window had no focus come with the focus and
        // no event of their own.
        if ((e.active.state & SDL_APPINPUTFOCUS) && e.active.gain) keysFromSdl = true;
        break;
    default: break;
    }
}

void ReadInput(bool withTaps)
{
    if (keysFromSdl) {
        keysFromSdl = false;
        // The keys down as the focus came; a record keeps them, a replay
        // takes them from it.
        Uint8 list[2 * KeyInputs];
        int n = 0;
        if (replayMode == ReplayPlaying) {
            const Uint8* p = TakeItem(ItemHeldKeys, &n, "the keys held as the focus came");
            for (int i = 0; i + 1 < n; i += 2) {
                const int k = int(GetU16(p + i));
                if (k > 0 && k < KeyInputs && !held[k]) Press(k);
            }
        } else {
            int count = 0;
            const Uint8* state = SDL_GetKeyState(&count);
            for (int k = 1; k < KeyInputs && k < count; ++k)
                if (state[k] && !held[k]) {
                    Press(k);
                    PutU16(list + n, unsigned(k));
                    n += 2;
                }
            PutItem(ItemHeldKeys, list, n);
        }
    }
    for (int i = 0; i < InputCount; ++i) {
        tapDown[i] = withTaps && tapped[i] && !held[i];
        tapped[i] = false;
    }
    // A key held with the modifiers of a binding that asks for them (Alt
    // with Enter) is that binding's: the plain key's actions do not see it.
    const int mods = HeldMods();
    for (int a = 0; a < ActionCount; ++a)
        for (int i = 0; i < bindings[a].count; ++i) {
            const BoundInput& in = bindings[a].inputs[i];
            if (in.mods && (mods & in.mods) == in.mods && (held[in.input] || tapDown[in.input])) taken[in.input] = true;
        }
}

void EndInputPass()
{
    for (bool& t : tapDown) t = false;
}

namespace {

// A network duel's steps: the players walk by the actions of the step
// under way, not by this machine's keys.
bool stepActionsOn = false;
Uint8 stepActions[PlayerCount] = {};

bool BoundDown(int action)
{
    const Binding& b = bindings[action];
    const int mods = HeldMods();
    for (int i = 0; i < b.count; ++i) {
        const BoundInput& in = b.inputs[i];
        if (ReadsDown(in.input) && (mods & in.mods) == in.mods) return true;
    }
    return false;
}

}  // namespace

bool ActionDown(int action)
{
    if (action < 0 || action >= ActionCount) return false;
    if (stepActionsOn && action >= ActionSammyUp && action <= ActionTeddyRight) {
        const int player = (action - ActionSammyUp) / 4;
        return (stepActions[player] >> ((action - ActionSammyUp) % 4)) & 1;
    }
    return BoundDown(action) || PadDirectionDown(action);
}

void UseStepActions(bool on)
{
    stepActionsOn = on;
    stepActions[0] = stepActions[1] = 0;
}

void SetStepActions(int player, Uint8 bits)
{
    if (player >= 0 && player < PlayerCount) stepActions[player] = bits & 0x0F;
}

Uint8 OwnActions()
{
    Uint8 bits = 0;
    for (int dir = DirUp; dir <= DirRight; ++dir) {
        bool down = BoundDown(PlayerAction(0, dir));
        if (padCount > 0) down = down || ReadsDown(PadHatInput(0, dir)) || ReadsDown(PadStickInput(0, dir));
        if (down) bits |= Uint8(1 << dir);
    }
    return bits;
}

bool TakeActions(int a, int b)
{
    if (!ActionDown(a) && !ActionDown(b)) return false;
    TakeAll(a);
    TakeAll(b);
    return true;
}

void TakeActionsQuietly(int a, int b)
{
    TakeAll(a);
    TakeAll(b);
}

bool EventPresses(const SDL_Event& e, int action)
{
    if (action < 0 || action >= ActionCount) return false;
    int input = -1, mods = 0;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym > 0 && e.key.keysym.sym < SDLK_LAST) {
        input = KeyInput(e.key.keysym.sym);
        mods = EventMods(e.key.keysym.mod);
    } else if (e.type == SDL_JOYBUTTONDOWN && e.jbutton.which < MaxPads && e.jbutton.button < PadButtons) {
        input = PadButtonInput(e.jbutton.which, e.jbutton.button);
    }
    if (input < 0) return false;
    const Binding& b = bindings[action];
    for (int i = 0; i < b.count; ++i)
        if (b.inputs[i].input == input && (mods & b.inputs[i].mods) == b.inputs[i].mods) return true;
    return false;
}

int PlayerPad(int player)
{
    if (padCount >= 2) return player;
    if (padCount == 1) return twoPlayer ? (player == 1 ? 0 : -1) : (player == 0 ? 0 : -1);
    return -1;
}

namespace {

// The pads a record found at start-up, and their sticks as they stood.
void PadsFromRecord()
{
    int n;
    const Uint8* p = TakeItem(ItemPads, &n, "the pads");
    padCount = p[0] <= MaxPads && 1 + p[0] * 4 <= n ? p[0] : 0;
    for (int pad = 0; pad < padCount; ++pad)
        for (int axis = 0; axis < 2; ++axis) {
            const Sint16 v = Sint16(GetU16(p + 1 + pad * 4 + axis * 2));
            axisValue[pad][axis] = v;
            axisCentred[pad][axis] = v > -StickDeadZone && v < StickDeadZone;
        }
}

void RecordPads()
{
    Uint8 p[1 + MaxPads * 4];
    p[0] = Uint8(padCount);
    for (int pad = 0; pad < padCount; ++pad)
        for (int axis = 0; axis < 2; ++axis) PutU16(p + 1 + pad * 4 + axis * 2, Uint16(axisValue[pad][axis]));
    PutItem(ItemPads, p, 1 + padCount * 4);
}

}  // namespace

void OpenPads()
{
    // A replay plays with the pads of its record, whatever is plugged in.
    if (replayMode == ReplayPlaying) {
        PadsFromRecord();
        return;
    }
    OpenRealPads();
    RecordPads();
}

void OpenRealPads()
{
    // Without a pad the log stays as it always was.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    SDL_JoystickEventState(SDL_ENABLE);
    padCount = 0;
    const int found = SDL_NumJoysticks();
    char line[200];
    for (int i = 0; i < found && padCount < MaxPads; ++i) {
        SDL_Joystick* pad = SDL_JoystickOpen(i);
        if (!pad) continue;
        const int slot = padCount++;
        pads[slot] = pad;
        const char* name = SDL_JoystickName(i);
        snprintf(line, sizeof line, "Gamepad %d: %.80s (os %d, klobouku %d, tlacitek %d)", slot + 1,
                 name ? name : "?", SDL_JoystickNumAxes(pad), SDL_JoystickNumHats(pad),
                 SDL_JoystickNumButtons(pad));
        LogLine(line);
        // An axis that starts away from the middle (some pads report one at
        // an end until it is first moved) walks nobody until it comes back.
        for (int axis = 0; axis < 2; ++axis) {
            const Sint16 v = axis < SDL_JoystickNumAxes(pad) ? SDL_JoystickGetAxis(pad, axis) : 0;
            axisValue[slot][axis] = v;
            axisCentred[slot][axis] = v > -StickDeadZone && v < StickDeadZone;
        }
    }
}

int PadsOpen() { return padCount; }

void SetPadsForTests(int count, int stickAtStart)
{
    padCount = count < 0 ? 0 : count > MaxPads ? MaxPads : count;
    for (int p = 0; p < MaxPads; ++p)
        for (int axis = 0; axis < 2; ++axis) {
            axisValue[p][axis] = Sint16(stickAtStart);
            axisCentred[p][axis] = stickAtStart > -StickDeadZone && stickAtStart < StickDeadZone;
        }
}

void ResetInput()
{
    for (int i = 0; i < InputCount; ++i) held[i] = taken[i] = tapped[i] = tapDown[i] = false;
    keysFromSdl = false;
    UseStepActions(false);
    for (int p = 0; p < MaxPads; ++p)
        for (int axis = 0; axis < 2; ++axis)
            axisCentred[p][axis] = axisValue[p][axis] > -StickDeadZone && axisValue[p][axis] < StickDeadZone;
}

namespace {
void KeyEvent(Uint8 type, int key)
{
    SDL_Event e = {};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLKey(key);
    InputEvent(e);
}
}  // namespace

void PressKey(int key) { KeyEvent(SDL_KEYDOWN, key); }
void LetGoKey(int key) { KeyEvent(SDL_KEYUP, key); }

void LetGoEverything()
{
    for (int i = 0; i < InputCount; ++i) held[i] = tapped[i] = tapDown[i] = false;
}

bool InputReadsDown(int input) { return input >= 0 && input < InputCount && ReadsDown(input); }

int SaveInputState(Uint8* out, int size)
{
    // Every input with a flag up (u16 input, u8 flags), then the sticks and
    // whether the focus's keys are still to be read.
    int n = 0;
    for (int i = 0; i < InputCount && n + 3 + 1 + MaxPads * 6 <= size; ++i) {
        const int flags = held[i] | taken[i] << 1 | tapped[i] << 2 | tapDown[i] << 3;
        if (!flags) continue;
        PutU16(out + n, unsigned(i));
        out[n + 2] = Uint8(flags);
        n += 3;
    }
    PutU16(out + n, 0xFFFF);
    n += 2;
    out[n++] = keysFromSdl;
    for (int p = 0; p < MaxPads; ++p)
        for (int axis = 0; axis < 2; ++axis) {
            PutU16(out + n, Uint16(axisValue[p][axis]));
            out[n + 2] = axisCentred[p][axis];
            n += 3;
        }
    return n;
}

bool LoadInputState(const Uint8* in, int size)
{
    for (int i = 0; i < InputCount; ++i) held[i] = taken[i] = tapped[i] = tapDown[i] = false;
    int n = 0;
    for (;;) {
        if (n + 2 > size) return false;
        const unsigned i = GetU16(in + n);
        n += 2;
        if (i == 0xFFFF) break;
        if (i >= unsigned(InputCount) || n + 1 > size) return false;
        const int flags = in[n++];
        held[i] = flags & 1;
        taken[i] = flags & 2;
        tapped[i] = flags & 4;
        tapDown[i] = flags & 8;
    }
    if (n + 1 + MaxPads * 6 > size) return false;
    keysFromSdl = in[n++] != 0;
    for (int p = 0; p < MaxPads; ++p)
        for (int axis = 0; axis < 2; ++axis) {
            axisValue[p][axis] = Sint16(GetU16(in + n));
            axisCentred[p][axis] = in[n + 2] != 0;
            n += 3;
        }
    return true;
}

Uint32 InputChecksum()
{
    Uint32 h = 2166136261u;
    for (int i = 0; i < InputCount; ++i) {
        const unsigned flags = held[i] | taken[i] << 1 | tapped[i] << 2 | tapDown[i] << 3;
        if (flags) h = (h ^ (unsigned(i) << 4 | flags)) * 16777619u;
    }
    return h;
}
