// input.h -- the one place where the players' intentions enter the game: the
// keyboard and the pads become actions.
//
// Every key and pad control is an input with two flags of the layer's own:
// held (as the events last said) and taken (a handler acted on it; it reads
// as up until its next press). An action is bound to a list of inputs, from
// the key file "data\keys.txt" or, where that says nothing usable, from the
// shipped bindings, which are the game's designed keys. An action is down
// while one of its inputs is held and not taken; taking an action takes all
// of its inputs, so that Enter and Space, or Down and Left on the main
// menu, act once per press together.
//
// Every event the game polls (the loop's, a film's) goes through
// InputEvent first, so the layer's inputs change in the order the events
// came, and a test's events pushed into SDL's queue reach it the same way.
// Once a pass the loop calls ReadInput; with the loop's tapped-keys path on,
// an input pressed and let go since the last pass reads as down for that
// pass.
//
// The pads: SDL 1.2's joysticks, opened at start-up. A player's pad walks
// him with its hat and its first stick (a dead zone, the diagonals); in the
// menus any pad's hat or stick moves. The first pad plays Sammy and the
// second Teddy; with one pad in a duel it plays Teddy. Pad buttons are bound
// in the key file like keys.
#pragma once

#include <SDL.h>

#include <cstdio>

// What the game can be asked to do.
enum Action {
    ActionSammyUp,
    ActionSammyDown,
    ActionSammyLeft,
    ActionSammyRight,
    ActionTeddyUp,
    ActionTeddyDown,
    ActionTeddyLeft,
    ActionTeddyRight,
    ActionMenuUp,
    ActionMenuDown,
    ActionMenuLeft,
    ActionMenuRight,
    ActionChoose,       // the menus' Enter or Space
    ActionStart,        // the duel's start and "again" after game over: Enter alone
    ActionBack,         // Esc: back, the quit item, out of a game
    ActionPause,        // P
    ActionOverlay,      // F1, the grid overlay
    ActionScreenshot,   // F9
    ActionFilmPause,    // Space in a film
    ActionFilmEnd,      // Esc or Q in a film
    ActionFullScreen,   // Alt+Enter
    ActionCount
};

// The four directions of a player's actions, in the order of the table.
enum Direction { DirUp, DirDown, DirLeft, DirRight };
constexpr int PlayerCount = 2;   // Sammy and Teddy
Action PlayerAction(int player, int direction);

// Inputs: every SDL key, then each pad's buttons, hat and first stick.
constexpr int KeyInputs = SDLK_LAST;
constexpr int MaxPads = 4;                   // pads the game opens
constexpr int PadButtons = 32;               // buttons of a pad the game reads (1..32 in the key file)
constexpr int PadInputs = PadButtons + 8;    // the buttons, the hat's four directions, the stick's four
constexpr int InputCount = KeyInputs + MaxPads * PadInputs;
constexpr int StickDeadZone = 8000;          // of 32767: a stick nearer the middle walks nobody

int KeyInput(int key);                       // the input of an SDL key
int PadButtonInput(int pad, int button);     // pad and button from 0
int PadHatInput(int pad, int direction);     // Direction
int PadStickInput(int pad, int direction);   // Direction

// Modifiers a binding can ask for ("alt+return").
enum Modifier { ModAlt = 1, ModCtrl = 2, ModShift = 4 };

// One input of a binding.
struct BoundInput {
    int input;   // an input number, below InputCount
    int mods;    // Modifier bits held with it, or 0 for any
};
constexpr int MaxBoundInputs = 16;   // inputs of one action, "pad button N" counting once a pad
struct Binding {
    int count;
    BoundInput inputs[MaxBoundInputs];
};

// One row per action: its label in the key file, the designed keys, and
// the situations it is wanted in (two actions that share one may not share
// an input).
enum ActionGroup { GroupGame = 1, GroupMenu = 2, GroupFilm = 4 };
struct ActionRow {
    const char* label;     // the key file's label
    const char* shipped;   // the shipped value, in the key file's form
    int groups;            // ActionGroup bits
};
extern const ActionRow actionRows[ActionCount];
extern Binding bindings[ActionCount];   // in force; the shipped ones until the key file is read

// --- Each pass

// An event as it is polled: keys, pad buttons, hats and sticks, focus.
void InputEvent(const SDL_Event& event);
void ReadInput(bool tapped);         // once a pass, before the handlers; tapped: the loop's tapped-keys path
void EndInputPass();                 // after the handlers: tapped inputs are up again

bool ActionDown(int action);         // one of its inputs is held (or tapped this pass) and not taken
// When any of the given actions is down, all their inputs are taken and
// the answer is true.
bool TakeActions(int a, int b = -1);
void TakeActionsQuietly(int a, int b = -1);   // takes them whether down or not
bool EventPresses(const SDL_Event& event, int action);   // the event is a press of one of its inputs

// A network duel: while on, the players' actions (ActionSammy*, ActionTeddy*)
// read as the step under way says, a bit per Direction, whatever this
// machine's keys and pads do. OwnActions is what this machine's player asks
// for: Sammy's keys (the arrows, or what the key file binds) or the first
// pad, whichever side of the duel he plays.
void UseStepActions(bool on);        // off: nothing set
void SetStepActions(int player, Uint8 bits);
Uint8 OwnActions();

// The pad that walks a player in this game (twoPlayer and the pads found),
// or -1.
int PlayerPad(int player);

// --- Start-up

void OpenPads();                     // opens the pads SDL finds and names them in the log (a replay: the record's)
void OpenRealPads();                 // the pads SDL finds, whatever is recorded
int PadsOpen();
void LoadKeys();                     // "data\keys.txt", after the video starts (SDL names the keys)

// The key file's reader, on an open file: bindings[] from its lines, the
// shipped binding where a line is missing or cannot be used, one line on
// standard output for each.
void ReadKeyFile(FILE* file, const char* path);
void UseShippedBindings();
// A binding in the key file's form, for messages ("up", "return, space").
void DescribeBinding(const Binding& b, char* out, int size);
// One name of the key file's values, or -1: an SDL key name or a single
// printable character, "pad button N" (every pad's, added from `pad`
// upwards by the caller) or "padP button N". *mods gets the modifiers
// written before it, *anyPad whether it names every pad's button.
int ParseInputName(const char* name, int* mods, bool* anyPad);

// Start of a run: nothing held, nothing taken, the pads' sticks not yet
// seen in the middle. The bindings and the open pads stay.
void ResetInput();

// Tests: a key pressed or let go, as its event would; and whether a key
// reads as down to the game (held or tapped, and not taken).
void PressKey(int key);
void LetGoKey(int key);
void LetGoEverything();
bool InputReadsDown(int input);
// A polled event into the record (with whether the game was in a window),
// or, in a replay, the pass's next event from it: false when it has none.
void RecordEvent(const SDL_Event& event, bool windowed);
bool ReplayedEvent(SDL_Event& event, bool* windowed);
// The keys of a replay's watcher, from the live keyboard: Esc (or the
// window's close button) ends it, P pauses it; nothing else does anything.
enum WatcherAction { WatcherNothing, WatcherEnd, WatcherPause };
int WatcherKey(const SDL_Event& event);

// The inputs' state as bytes, and back (a film's keys in a record), and a
// checksum of it (the replay's checks).
constexpr int InputStateMax = 3 * InputCount + 3 + MaxPads * 6;
int SaveInputState(Uint8* out, int size);
bool LoadInputState(const Uint8* in, int size);
Uint32 InputChecksum();

// Tests: pretend `count` pads are open (no device), their sticks standing
// at `stickAtStart` as the game opens them.
void SetPadsForTests(int count, int stickAtStart = 0);
