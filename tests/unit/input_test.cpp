// input_test.cpp -- the input layer: the designed keys as actions, taking
// and tapping, Alt+Enter, the key file and what it does with lines it
// cannot use, and the pads walking the players and moving the menus.
#include "support.h"

#include "actors/actor.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "game/pace.h"
#include "input/input.h"
#include "shell/config.h"
#include "shell/state.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

class InputTest : public GameTest {
protected:
    static void SetUpTestSuite() { StartUp(); }
    void SetUp() override
    {
        At(200000);
        ResetRun();
        ResetPole();
        ClearActorSlots();
        SetPadsForTests(0);
        UseShippedBindings();
        ReleaseAllKeys();
        ReadInput(false);
    }
    // The actions down now, as a set.
    static std::set<int> Down()
    {
        std::set<int> out;
        for (int a = 0; a < ActionCount; ++a)
            if (ActionDown(a)) out.insert(a);
        return out;
    }
    static std::string Described(int action)
    {
        char text[200];
        DescribeBinding(bindings[action], text, sizeof text);
        return text;
    }
    // The key file `text` read as the game reads it: what it printed.
    static std::string LoadKeysFrom(const std::string& text)
    {
        ScratchFolder().Write("data/keys.txt", text);
        testing::internal::CaptureStdout();
        LoadKeys();
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    // One pass of the loop, 16 ms after the last.
    void Pass()
    {
        Advance(16);
        LoopPass();
    }
    static void Push(const SDL_Event& e)
    {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static SDL_Event Hat(int pad, Uint8 value)
    {
        SDL_Event e = {};
        e.type = SDL_JOYHATMOTION;
        e.jhat.type = SDL_JOYHATMOTION;
        e.jhat.which = Uint8(pad);
        e.jhat.hat = 0;
        e.jhat.value = value;
        return e;
    }
    static SDL_Event Axis(int pad, int axis, int value)
    {
        SDL_Event e = {};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.type = SDL_JOYAXISMOTION;
        e.jaxis.which = Uint8(pad);
        e.jaxis.axis = Uint8(axis);
        e.jaxis.value = Sint16(value);
        return e;
    }
    static SDL_Event Button(int pad, int button, bool down)
    {
        SDL_Event e = {};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.type = e.type;
        e.jbutton.which = Uint8(pad);
        e.jbutton.button = Uint8(button);
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // A game on a map with no walls: Sammy at (10, 10), Teddy at (20, 10)
    // in a duel, standing.
    void Field(int twoPlayers)
    {
        StartGameMode(twoPlayers);
        menuActive = 0;
        gameOver = 0;
        SpawnStanding(10, 10, KindSammy);
        if (twoPlayers) SpawnStanding(20, 10, KindTeddy);
        lastSpawn = now;
        spawnInterval = 1000000;   // no cat comes in meanwhile
    }
};

// Every key of the game's controls table, pressed alone, is exactly the
// actions it has always been, and no other key is any action.
TEST_F(InputTest, TheShippedBindingsAreTheDesignedKeys)
{
    const std::vector<std::pair<int, std::set<int>>> designed = {
        {SDLK_UP, {ActionSammyUp, ActionMenuUp}},
        {SDLK_DOWN, {ActionSammyDown, ActionMenuDown}},
        {SDLK_LEFT, {ActionSammyLeft, ActionMenuLeft}},
        {SDLK_RIGHT, {ActionSammyRight, ActionMenuRight}},
        {SDLK_w, {ActionTeddyUp}},
        {SDLK_s, {ActionTeddyDown}},
        {SDLK_a, {ActionTeddyLeft}},
        {SDLK_d, {ActionTeddyRight}},
        {SDLK_RETURN, {ActionChoose, ActionStart}},
        {SDLK_SPACE, {ActionChoose, ActionFilmPause}},
        {SDLK_ESCAPE, {ActionBack, ActionFilmEnd}},
        {SDLK_q, {ActionFilmEnd}},
        {SDLK_p, {ActionPause}},
        {SDLK_F1, {ActionOverlay}},
        {SDLK_F9, {ActionScreenshot}},
    };
    for (int key = 1; key < SDLK_LAST; ++key) {
        SetUp();
        PressKey(key);
        ReadInput(false);
        std::set<int> want;
        for (const auto& d : designed)
            if (d.first == key) want = d.second;
        EXPECT_EQ(Down(), want) << "key " << key << " (" << SDL_GetKeyName(SDLKey(key)) << ")";
    }
    // The same from the key file the game ships: nothing named, nothing changed.
    const std::string shipped = ScratchFolder().Read("data/keys.txt");
    ASSERT_FALSE(shipped.empty());
    Binding before[ActionCount];
    for (int a = 0; a < ActionCount; ++a) before[a] = bindings[a];
    EXPECT_EQ(LoadKeysFrom(shipped), "");
    for (int a = 0; a < ActionCount; ++a) EXPECT_EQ(Described(a), actionRows[a].shipped) << actionRows[a].label;
    for (int a = 0; a < ActionCount; ++a) {
        ASSERT_EQ(bindings[a].count, before[a].count) << actionRows[a].label;
        for (int i = 0; i < bindings[a].count; ++i)
            EXPECT_EQ(bindings[a].inputs[i].input, before[a].inputs[i].input) << actionRows[a].label;
    }
}

// Taking an action takes every input bound to it until each is pressed
// again; Down and Left go together on the main menu.
TEST_F(InputTest, TakingLastsUntilTheNextPress)
{
    PressKey(SDLK_RETURN);
    PressKey(SDLK_SPACE);
    EXPECT_TRUE(TakeActions(ActionChoose));
    EXPECT_FALSE(ActionDown(ActionChoose)) << "both keys taken";
    EXPECT_FALSE(ActionDown(ActionStart)) << "Enter is taken for every action it belongs to";
    EXPECT_FALSE(TakeActions(ActionChoose));
    PressKey(SDLK_SPACE);
    EXPECT_TRUE(ActionDown(ActionChoose)) << "a new press";
    EXPECT_FALSE(ActionDown(ActionStart));

    PressKey(SDLK_LEFT);
    EXPECT_TRUE(TakeActions(ActionMenuDown, ActionMenuLeft));
    EXPECT_FALSE(ActionDown(ActionMenuLeft));
    EXPECT_FALSE(ActionDown(ActionSammyLeft)) << "the key is taken, as it is for Sammy";
    LetGoKey(SDLK_LEFT);
    PressKey(SDLK_LEFT);
    EXPECT_TRUE(ActionDown(ActionSammyLeft));
}

// With the loop's tapped-keys path a key pressed and let go between two
// passes is down for one pass; without it, it is gone.
TEST_F(InputTest, ATapBetweenPassesCountsOnceOnTheTappedPath)
{
    for (bool taps : {false, true}) {
        SetUp();
        PressKey(SDLK_p);
        LetGoKey(SDLK_p);
        ReadInput(taps);
        EXPECT_EQ(ActionDown(ActionPause), taps) << taps;
        EndInputPass();
        ReadInput(taps);
        EXPECT_FALSE(ActionDown(ActionPause)) << taps;
    }
}

// Alt+Enter is the display's switch, never the menus' Enter; a plain Enter
// does not switch.
TEST_F(InputTest, AltEnterIsNoEnter)
{
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    EXPECT_FALSE(EventPresses(e, ActionFullScreen));
    EXPECT_TRUE(EventPresses(e, ActionChoose));
    e.key.keysym.mod = KMOD_LALT;
    EXPECT_TRUE(EventPresses(e, ActionFullScreen));
    PressKey(SDLK_LALT);
    PressKey(SDLK_RETURN);
    ReadInput(false);
    EXPECT_FALSE(ActionDown(ActionChoose));
    EXPECT_FALSE(ActionDown(ActionStart));
    LetGoKey(SDLK_LALT);
    EXPECT_FALSE(ActionDown(ActionChoose)) << "the Enter of Alt+Enter stays taken";
    PressKey(SDLK_RETURN);
    EXPECT_TRUE(ActionDown(ActionChoose));
    // An Enter tapped between two passes while Alt is held is Alt+Enter's too.
    ReleaseAllKeys();
    PressKey(SDLK_LALT);
    PressKey(SDLK_RETURN);
    LetGoKey(SDLK_RETURN);
    ReadInput(true);
    EXPECT_FALSE(ActionDown(ActionChoose));
}

// A key file of the player's own: what each line does, what the game says
// of a line it cannot use (one line each, the shipped binding standing), and
// that the game reads on.
TEST_F(InputTest, TheKeyFileAndTheLinesItCannotUse)
{
    const std::string all = ScratchFolder().Read("data/keys.txt");
    int lines = 0;
    for (char ch : all) lines += ch == '\n';
    const std::string next = std::to_string(lines + 1);   // a line added after the shipped ones
    auto without = [&](const std::string& label) {
        std::string out;
        size_t from = 0;
        while (from < all.size()) {
            size_t end = all.find('\n', from);
            if (end == std::string::npos) end = all.size();
            const std::string line = all.substr(from, end - from);
            if (line.compare(0, label.size() + 1, label + ":") != 0) out += line + "\n";
            from = end + 1;
        }
        return out;
    };
    struct Case {
        std::string what;
        std::string file;
        std::string printed;   // exactly
        std::vector<std::pair<int, std::string>> bound;
    } cases[] = {
        {"the player's own keys", without("Sammy nahoru") + "Sammy nahoru: i\n", "",
         {{ActionSammyUp, "i"}, {ActionSammyDown, "down"}}},
        {"several keys, a modifier, pad buttons, any case",
         without("Potvrdit") + "Potvrdit: Tab, ctrl+x, pad2 button 3, pad button 12\n", "",
         {{ActionChoose, "tab, ctrl+x, pad2 button 3, pad button 12"}}},
        {"a name SDL does not know", without("Sammy nahoru") + "Sammy nahoru: upp\n",
         "data\\keys.txt: Sammy nahoru: upp neni klavesa, plati up\n", {{ActionSammyUp, "up"}}},
        {"a pad that is not there", without("Pauza") + "Pauza: pad5 button 1\n",
         "data\\keys.txt: Pauza: pad5 button 1 neni klavesa, plati p, pad button 8\n",
         {{ActionPause, "p, pad button 8"}}},
        {"an empty line", without("Pauza") + "Pauza:\n", "data\\keys.txt: Pauza: prazdne, plati p, pad button 8\n",
         {{ActionPause, "p, pad button 8"}}},
        {"a direction and pause on one key", without("Pauza") + "Pauza: up\n",
         "data\\keys.txt: Pauza: up uz ma Sammy nahoru, plati p, pad button 8\n", {{ActionPause, "p, pad button 8"}}},
        {"two players' directions on one key: the later line loses it, its shipped key taken too",
         "Sammy nahoru: w\n" + without("Sammy nahoru"),
         "data\\keys.txt: Teddy nahoru: w uz ma Sammy nahoru, plati nic\n",
         {{ActionSammyUp, "w"}, {ActionTeddyUp, "nic"}}},
        {"a menu key and a player's key may be one", without("Menu nahoru") + "Menu nahoru: w\n", "",
         {{ActionMenuUp, "w"}}},
        {"a line missing", without("Snimek"), "data\\keys.txt: Snimek: chybi, plati f9\n", {{ActionScreenshot, "f9"}}},
        {"a line twice", all + "Snimek: f10\n", "data\\keys.txt: Snimek: podruhe, plati prvni\n",
         {{ActionScreenshot, "f9"}}},
        {"a label the game does not have", all + "Skok: space\n", "data\\keys.txt: Skok: neni jmeno akce, vynechan\n",
         {}},
        {"a line without a colon", all + "Sammy nahoru up\n", "data\\keys.txt: radek " + next + " nema dvojtecku, vynechan\n", {}},
        {"a line too long", all + "Snimek: " + std::string(300, 'x') + "\n",
         "data\\keys.txt: radek " + next + " je prilis dlouhy, vynechan\n", {{ActionScreenshot, "f9"}}},
        {"bytes that are no text", all + std::string("Sn\x01mek: f2\n"), "data\\keys.txt: radek " + next + " neni text, vynechan\n",
         {{ActionScreenshot, "f9"}}},
        {"a label in bytes of another code page, shown as such",
         all + std::string("Sk\xe9k: f2\n"), "data\\keys.txt: Sk?k: neni jmeno akce, vynechan\n", {}},
        {"an empty file", "", "Soubor data\\keys.txt nema zadnou klavesu, plati vychozi klavesy\n",
         {{ActionSammyUp, "up"}, {ActionFullScreen, "alt+return"}}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(LoadKeysFrom(c.file), c.printed) << c.what;
        for (const auto& b : c.bound) EXPECT_EQ(Described(b.first), b.second) << c.what << ": " << actionRows[b.first].label;
    }

    // No file, or a folder in its place: one line, the shipped keys.
    SetUp();
    ScratchFolder().TakeAway("data/keys.txt");
    testing::internal::CaptureStdout();
    LoadKeys();
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Soubor data\\keys.txt nelze otevrit, plati vychozi klavesy\n");
    EXPECT_EQ(Described(ActionChoose), "return, space, pad button 1");
    ASSERT_EQ(mkdir((ScratchFolder().path() + "/data/keys.txt").c_str(), 0755), 0);
    testing::internal::CaptureStdout();
    LoadKeys();
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Soubor data\\keys.txt nelze precist, plati vychozi klavesy\n");
}

// A player's own keys walk him and the designed ones no longer do.
TEST_F(InputTest, RemappedKeysWalkTheirPlayer)
{
    LoadKeysFrom("Sammy nahoru: i\nSammy dolu: k\nSammy vlevo: j\nSammy vpravo: l\n");
    Field(0);
    PressKey(SDLK_UP);
    ReadInput(false);
    UpdateActors();
    EXPECT_FALSE(actors[0].moving) << "the arrow is no longer Sammy's";
    ReleaseAllKeys();
    PressKey(SDLK_j);
    ReadInput(false);
    UpdateActors();
    EXPECT_TRUE(actors[0].moving);
    EXPECT_EQ(actors[0].direction, 6);
}

// The first pad's hat walks Sammy in all eight directions, through SDL's
// queue and the loop; the stick does the same with its dead zone.
TEST_F(InputTest, TheFirstPadWalksSammyInEightDirections)
{
    const struct {
        Uint8 hat;
        int x, y;   // the stick
        int direction;
    } cases[] = {
        {SDL_HAT_UP, 0, -32768, 0},          {SDL_HAT_RIGHTUP, 20000, -20000, 1},
        {SDL_HAT_RIGHT, 32767, 0, 2},        {SDL_HAT_RIGHTDOWN, 20000, 20000, 3},
        {SDL_HAT_DOWN, 0, 32767, 4},         {SDL_HAT_LEFTDOWN, -20000, 20000, 5},
        {SDL_HAT_LEFT, -32768, 0, 6},        {SDL_HAT_LEFTUP, -20000, -20000, 7},
    };
    for (const auto& c : cases) {
        for (bool stick : {false, true}) {
            SetUp();
            SetPadsForTests(1);
            Field(0);
            if (stick) {
                Push(Axis(0, 0, c.x));
                Push(Axis(0, 1, c.y));
                TakeAllEvents();
                ReadInput(false);
                UpdateActors();
            } else {
                Push(Hat(0, c.hat));
                Pass();
            }
            EXPECT_TRUE(actors[0].moving) << c.direction << (stick ? " stick" : " hat");
            EXPECT_EQ(actors[0].direction, c.direction) << (stick ? "stick" : "hat");
        }
    }
    // Inside the dead zone the stick walks nobody.
    SetUp();
    SetPadsForTests(1);
    Field(0);
    Push(Axis(0, 0, StickDeadZone - 1));
    Pass();
    EXPECT_FALSE(actors[0].moving);
}

// Which pad walks whom: the first Sammy and the second Teddy; the only pad
// of a duel Teddy. Letting go (a pad unplugged is let go by the runtime)
// stops its player.
TEST_F(InputTest, PadsAndPlayers)
{
    const struct {
        int pads, twoPlayers, pad;
        int walks;   // the slot that walks, or -1
    } cases[] = {
        {1, 0, 0, 0}, {1, 1, 0, 1}, {2, 1, 0, 0}, {2, 1, 1, 1}, {2, 0, 1, -1}, {0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SetUp();
        SetPadsForTests(c.pads);
        Field(c.twoPlayers);
        Push(Hat(c.pad, SDL_HAT_RIGHT));
        Pass();
        for (int slot = 0; slot <= c.twoPlayers; ++slot)
            EXPECT_EQ(actors[slot].moving != 0, slot == c.walks)
                << c.pads << " pads, duel " << c.twoPlayers << ", pad " << c.pad << ", slot " << slot;
    }
    // Unplugged in the middle of a walk: the runtime lets its hat and stick
    // go; the player stands once his step is done, and the game runs on.
    SetUp();
    SetPadsForTests(1);
    Field(0);
    Push(Axis(0, 0, 32767));
    Pass();
    ASSERT_TRUE(actors[0].moving);
    Push(Axis(0, 0, 0));
    for (int i = 0; i < 40; ++i) Pass();
    EXPECT_FALSE(actors[0].moving);
    const int column = actors[0].column;
    for (int i = 0; i < 40; ++i) Pass();
    EXPECT_EQ(actors[0].column, column);
    EXPECT_EQ(menuActive, 0);
}

// In the menus any pad's hat or stick moves and its first button chooses,
// its second goes back.
TEST_F(InputTest, PadsInTheMenus)
{
    SetPadsForTests(2);
    ASSERT_EQ(GameScreen, ScreenMainOnePlayer);
    Push(Hat(1, SDL_HAT_DOWN));
    Pass();
    EXPECT_EQ(GameScreen, ScreenMainTwoPlayers) << "the second pad moves the menu too";
    Push(Hat(1, SDL_HAT_CENTERED));
    Pass();
    Advance(300);
    Push(Button(0, 0, true));
    Pass();
    EXPECT_EQ(GameScreen, ScreenSettings) << "the first button chooses";
    Push(Button(0, 0, false));
    Pass();
    Push(Button(0, 1, true));
    Pass();
    EXPECT_EQ(GameScreen, ScreenMainTwoPlayers) << "the second button goes back";
}

// A pad the game cannot use all of: buttons past the ones it reads, a
// second hat, axes past the first stick; and a stick stuck at one end from
// the start walks nobody until it has come back to the middle.
TEST_F(InputTest, PadsOfOtherShapesAndAStuckStick)
{
    SetPadsForTests(1);
    Field(0);
    Push(Button(0, 99, true));
    Pass();
    SDL_Event second = Hat(0, SDL_HAT_UP);
    second.jhat.hat = 1;
    Push(second);
    Pass();
    Push(Axis(0, 5, 32767));
    Pass();
    Push(Axis(7, 0, 32767));   // a pad the game did not open
    Pass();
    EXPECT_FALSE(actors[0].moving);
    PressKey(SDLK_RIGHT);
    Pass();
    EXPECT_TRUE(actors[0].moving) << "the keyboard plays on";

    SetUp();
    SetPadsForTests(1, 32767);
    Field(0);
    Push(Axis(0, 0, 32767));
    Pass();
    EXPECT_FALSE(actors[0].moving) << "stuck at the end since the start";
    Push(Axis(0, 0, 0));
    Pass();
    Push(Axis(0, 0, 32767));
    Pass();
    EXPECT_TRUE(actors[0].moving) << "back in the middle once, it walks";
}

}  // namespace
