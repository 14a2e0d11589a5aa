// recorded.cpp -- the events the loop polls, as a record holds them, and the
// keys a replay's watcher has.
#include "input/input.h"

#include "shell/replay.h"

// Writes at most one item per event, and none unless a run is being recorded. The byte layout of
// each case must stay in step with the matching case of ReplayedEvent, which reads the same
// offsets back. The windowed flag is stored only with focus and quit events.
void RecordEvent(const SDL_Event& e, bool windowed)
{
    if (replayMode != ReplayRecording) return;
    Uint8 p[4];
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        PutU16(p, e.key.keysym.sym);
        PutU16(p + 2, e.key.keysym.mod);
        PutItem(e.type == SDL_KEYDOWN ? ItemKeyDown : ItemKeyUp, p, 4);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        p[0] = e.jbutton.which;
        p[1] = e.jbutton.button;
        PutItem(e.type == SDL_JOYBUTTONDOWN ? ItemPadDown : ItemPadUp, p, 2);
        break;
    case SDL_JOYHATMOTION:
        p[0] = e.jhat.which;
        p[1] = e.jhat.hat;
        p[2] = e.jhat.value;
        PutItem(ItemPadHat, p, 3);
        break;
    case SDL_JOYAXISMOTION:
        p[0] = e.jaxis.which;
        p[1] = e.jaxis.axis;
        // The signed axis value goes in as its bit pattern: -32768 is stored as 0x8000, and the
        // Sint16 cast on reading makes it -32768 again.
        PutU16(p + 2, Uint16(e.jaxis.value));
        PutItem(ItemPadAxis, p, 4);
        break;
    case SDL_ACTIVEEVENT:
        p[0] = e.active.gain;
        p[1] = e.active.state;
        p[2] = windowed ? 1 : 0;
        PutItem(ItemFocus, p, 3);
        break;
    case SDL_QUIT:
        p[0] = windowed ? 1 : 0;
        PutItem(ItemQuit, p, 1);
        break;
    default: break;   // nothing the game reads
    }
}

bool ReplayedEvent(SDL_Event& e, bool* windowed)
{
    // Fields the record doesn't hold are then zero instead of left from the event before.
    e = SDL_Event{};
    *windowed = false;
    // Tries the kinds in turn until one matches the next item. This needs the kinds from
    // ItemKeyDown to ItemQuit to be consecutive, and each kind before ItemQuit to have its own
    // case below, or it would come out as a quit.
    int kind = ItemKeyDown;
    while (kind <= ItemQuit && !NextItemIs(Uint8(kind))) ++kind;
    if (kind > ItemQuit) return false;   // no event in this pass (any more)
    int size;
    const Uint8* p = TakeItem(Uint8(kind), &size, "an event");
    switch (kind) {
    case ItemKeyDown:
    case ItemKeyUp:
        e.type = kind == ItemKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = kind == ItemKeyDown ? SDL_PRESSED : SDL_RELEASED;
        // A code SDL has no key for (a damaged record) is no key at all.
        e.key.keysym.sym = GetU16(p) < SDLK_LAST ? SDLKey(GetU16(p)) : SDLK_UNKNOWN;
        e.key.keysym.mod = SDLMod(GetU16(p + 2));
        break;
    case ItemPadDown:
    case ItemPadUp:
        e.type = kind == ItemPadDown ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.state = kind == ItemPadDown ? SDL_PRESSED : SDL_RELEASED;
        e.jbutton.which = p[0];
        e.jbutton.button = p[1];
        break;
    case ItemPadHat:
        e.type = SDL_JOYHATMOTION;
        e.jhat.which = p[0];
        e.jhat.hat = p[1];
        e.jhat.value = p[2];
        break;
    case ItemPadAxis:
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.which = p[0];
        e.jaxis.axis = p[1];
        e.jaxis.value = Sint16(GetU16(p + 2));
        break;
    case ItemFocus:
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = p[0];
        e.active.state = p[1];
        *windowed = p[2] != 0;
        break;
    // ItemQuit, where the loop stops. Its windowed flag is byte 0, whereas a focus item has it in
    // byte 2.
    default:
        e.type = SDL_QUIT;
        *windowed = p[0] != 0;
        break;
    }
    return true;
}

// The type is tested before the key because SDL_Event is a union: keysym means something only in a
// key event. A key's release gives WatcherNothing, so letting go of P doesn't count as a second
// pause.
int WatcherKey(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) return WatcherEnd;
    if (e.type != SDL_KEYDOWN) return WatcherNothing;
    if (e.key.keysym.sym == SDLK_ESCAPE) return WatcherEnd;
    if (e.key.keysym.sym == SDLK_p) return WatcherPause;
    return WatcherNothing;
}
