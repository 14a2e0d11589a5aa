// keyfile.cpp -- reading "data\keys.txt": one "label: value" line an action,
// the value SDL key names and pad buttons separated by commas.
#include "input/input.h"

#include "shell/replay.h"
#include "shell/paths.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* KeyFilePath = "data\\keys.txt";
constexpr int MaxLine = 256;    // a longer line is named and left out
constexpr int ShownText = 40;   // characters of a player's text a message repeats

// A player's text as a message repeats it: printable ASCII, cut short.
void Shown(const char* text, char* out, int size)
{
    int n = 0;
    for (const char* p = text; *p && n + 1 < size && n < ShownText; ++p)
        out[n++] = (*p >= 32 && *p < 127) ? *p : '?';
    out[n] = 0;
}

void Trim(char*& begin, char*& end)
{
    while (begin < end && isspace((unsigned char)*begin)) ++begin;
    while (end > begin && isspace((unsigned char)end[-1])) --end;
}

bool SameWords(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return false;
    return *a == *b;
}

int ActionOfLabel(const char* label)
{
    for (int a = 0; a < ActionCount; ++a)
        if (SameWords(actionRows[a].label, label)) return a;
    return -1;
}

// "N" from 1 to top, or 0.
int Number(const char* text, int top)
{
    if (!*text) return 0;
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (!isdigit((unsigned char)*p)) return 0;
        n = n * 10 + (*p - '0');
        if (n > top) return 0;
    }
    return n;
}

bool Has(const Binding& b, const BoundInput& in)
{
    for (int i = 0; i < b.count; ++i)
        if (b.inputs[i].input == in.input && b.inputs[i].mods == in.mods) return true;
    return false;
}

bool Add(Binding& b, const BoundInput& in)
{
    if (Has(b, in)) return true;
    if (b.count == MaxBoundInputs) return false;
    b.inputs[b.count++] = in;
    return true;
}

// What a value held.
enum ValueKind { ValueUsable, ValueBadName, ValueEmpty, ValueTooMany };

// A value into a binding; a name that is not an input has its text in *bad.
int ParseValue(const char* value, Binding& b, char* bad, int badSize)
{
    b.count = 0;
    char copy[MaxLine];
    snprintf(copy, sizeof copy, "%s", value);
    for (char* item = copy; item;) {
        char* comma = strchr(item, ',');
        if (comma) *comma = 0;
        char* begin = item;
        char* end = item + strlen(item);
        Trim(begin, end);
        *end = 0;
        item = comma ? comma + 1 : nullptr;
        if (begin == end) continue;
        int mods = 0;
        bool anyPad = false;
        const int input = ParseInputName(begin, &mods, &anyPad);
        bool fits = input >= 0;
        if (fits && anyPad) {
            const int button = input - PadButtonInput(0, 0);
            for (int p = 0; p < MaxPads && fits; ++p) fits = Add(b, {PadButtonInput(p, button), mods});
        } else if (fits) {
            fits = Add(b, {input, mods});
        }
        if (!fits) {
            Shown(begin, bad, badSize);
            return input < 0 ? ValueBadName : ValueTooMany;
        }
    }
    return b.count == 0 ? ValueEmpty : ValueUsable;
}

// The shipped binding of an action, less the inputs that earlier lines gave
// to actions wanted with it.
Binding ShippedLess(int action, const bool* given)
{
    Binding b;
    char bad[8];
    ParseValue(actionRows[action].shipped, b, bad, sizeof bad);
    Binding kept = {};
    for (int i = 0; i < b.count; ++i) {
        bool clash = false;
        for (int other = 0; other < ActionCount && !clash; ++other) {
            if (other == action || !given[other] || !(actionRows[other].groups & actionRows[action].groups)) continue;
            // Enter is both the menus' choice and the duel's start, as designed.
            if ((other == ActionChoose && action == ActionStart) || (other == ActionStart && action == ActionChoose))
                continue;
            clash = Has(bindings[other], b.inputs[i]);
        }
        if (!clash) Add(kept, b.inputs[i]);
    }
    return kept;
}

// The first action, given before, wanted with `action` and holding one of
// `b`'s inputs; *which gets that input.
int Clash(int action, const Binding& b, const bool* given, BoundInput* which)
{
    for (int other = 0; other < ActionCount; ++other) {
        if (other == action || !given[other] || !(actionRows[other].groups & actionRows[action].groups)) continue;
        if ((other == ActionChoose && action == ActionStart) || (other == ActionStart && action == ActionChoose))
            continue;
        for (int i = 0; i < b.count; ++i)
            if (Has(bindings[other], b.inputs[i])) {
                *which = b.inputs[i];
                return other;
            }
    }
    return -1;
}

void DescribeInput(const BoundInput& in, char* out, int size)
{
    char mods[24] = "";
    if (in.mods & ModCtrl) strcat(mods, "ctrl+");
    if (in.mods & ModAlt) strcat(mods, "alt+");
    if (in.mods & ModShift) strcat(mods, "shift+");
    if (in.input < KeyInputs) {
        snprintf(out, size, "%s%s", mods, SDL_GetKeyName(SDLKey(in.input)));
    } else {
        const int pad = (in.input - KeyInputs) / PadInputs;
        const int n = (in.input - KeyInputs) % PadInputs;
        snprintf(out, size, "%spad%d button %d", mods, pad + 1, n + 1);
    }
}

// The shipped binding stands for a line that cannot be used; it says so.
void UseShipped(int action, const bool* given, const char* path, const char* why)
{
    bindings[action] = ShippedLess(action, given);
    char what[200];
    DescribeBinding(bindings[action], what, sizeof what);
    printf("%s: %s: %s, plati %s\n", path, actionRows[action].label, why, what);
}

}  // namespace

int ParseInputName(const char* name, int* mods, bool* anyPad)
{
    *mods = 0;
    *anyPad = false;
    // Modifiers first: "alt+return", "ctrl+shift+f".
    for (;;) {
        static const struct {
            const char* word;
            int mod;
        } prefixes[] = {{"alt+", ModAlt}, {"ctrl+", ModCtrl}, {"shift+", ModShift}};
        bool found = false;
        for (const auto& p : prefixes)
            if (strncasecmp(name, p.word, strlen(p.word)) == 0 && name[strlen(p.word)]) {
                *mods |= p.mod;
                name += strlen(p.word);
                found = true;
            }
        if (!found) break;
    }
    // "pad button N" is every pad's button; "padP button N" one pad's.
    if (strncasecmp(name, "pad", 3) == 0) {
        const char* rest = name + 3;
        int pad = 0;
        if (isdigit((unsigned char)*rest)) {
            pad = *rest - '0';
            ++rest;
            if (pad < 1 || pad > MaxPads) return -1;
        }
        if (strncasecmp(rest, " button ", 8) == 0) {
            const int button = Number(rest + 8, PadButtons);
            if (button == 0) return -1;
            *anyPad = pad == 0;
            return PadButtonInput(pad == 0 ? 0 : pad - 1, button - 1);
        }
    }
    for (int k = 1; k < SDLK_LAST; ++k) {
        const char* keyName = SDL_GetKeyName(SDLKey(k));
        if (keyName && SameWords(keyName, name) && strcmp(keyName, "unknown key") != 0) return KeyInput(k);
    }
    // The classic runtime names its keys once the video starts; the shipped
    // bindings are in force before that.
    static const struct {
        const char* name;
        int key;
    } early[] = {{"up", SDLK_UP},         {"down", SDLK_DOWN},     {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
                 {"return", SDLK_RETURN}, {"space", SDLK_SPACE},   {"escape", SDLK_ESCAPE}, {"f1", SDLK_F1},
                 {"f9", SDLK_F9},         {"tab", SDLK_TAB}};
    for (const auto& e : early)
        if (SameWords(e.name, name)) return KeyInput(e.key);
    // A printable character is its own key, whatever name a runtime gives it.
    if (name[0] > 32 && name[0] < 127 && name[1] == 0) return KeyInput(tolower((unsigned char)name[0]));
    return -1;
}

void DescribeBinding(const Binding& b, char* out, int size)
{
    if (b.count == 0) {
        snprintf(out, size, "nic");
        return;
    }
    out[0] = 0;
    int used = 0;
    // Every pad's button is one name, as the file writes it.
    bool shown[MaxBoundInputs] = {};
    for (int i = 0; i < b.count; ++i) {
        if (shown[i]) continue;
        char one[64];
        const BoundInput& in = b.inputs[i];
        const int n = (in.input - KeyInputs) % PadInputs;
        bool everyPad = in.input >= KeyInputs && in.input < PadButtonInput(1, 0) && n < PadButtons;
        for (int p = 1; p < MaxPads && everyPad; ++p) {
            bool found = false;
            for (int j = i + 1; j < b.count && !found; ++j)
                if (b.inputs[j].input == PadButtonInput(p, n) && b.inputs[j].mods == in.mods) found = true;
            everyPad = found;
        }
        if (everyPad) {
            for (int j = i + 1; j < b.count; ++j)
                for (int p = 1; p < MaxPads; ++p)
                    if (b.inputs[j].input == PadButtonInput(p, n) && b.inputs[j].mods == in.mods) shown[j] = true;
            DescribeInput(in, one, sizeof one);
            // "pad1 button N" -> "pad button N"
            if (char* digit = strstr(one, "pad1 ")) memmove(digit + 3, digit + 4, strlen(digit + 4) + 1);
        } else {
            DescribeInput(in, one, sizeof one);
        }
        used += snprintf(out + used, size > used ? size - used : 0, "%s%s", used ? ", " : "", one);
        if (used >= size) break;
    }
}

void UseShippedBindings()
{
    for (int a = 0; a < ActionCount; ++a) {
        char bad[8];
        ParseValue(actionRows[a].shipped, bindings[a], bad, sizeof bad);
    }
}

// The shipped bindings are in force from the start.
static const bool shippedFirst = (UseShippedBindings(), true);

void ReadKeyFile(FILE* file, const char* path)
{
    bool given[ActionCount] = {};
    char line[MaxLine + 2];
    int number = 0;
    char shownLabel[ShownText + 1], shownBad[ShownText + 1], why[160];
    for (;;) {
        // One line, however long; only the first MaxLine characters are kept.
        int length = 0, c = 0;
        bool text = true, any = false;
        while ((c = fgetc(file)) != EOF && c != '\n') {
            any = true;
            if (c == 0 || (c < 32 && c != '\t' && c != '\r') || c == 127) text = false;
            if (length <= MaxLine) line[length++] = char(c);
        }
        if (c == EOF && !any) break;
        number += 1;
        line[length < MaxLine + 1 ? length : MaxLine + 1] = 0;
        if (length > MaxLine) {
            printf("%s: radek %d je prilis dlouhy, vynechan\n", path, number);
            continue;
        }
        if (!text) {
            printf("%s: radek %d neni text, vynechan\n", path, number);
            continue;
        }
        char* begin = line;
        char* end = line + length;
        Trim(begin, end);
        *end = 0;
        if (begin == end || *begin == '#') continue;   // blank lines and remarks
        char* colon = strchr(begin, ':');
        if (!colon) {
            printf("%s: radek %d nema dvojtecku, vynechan\n", path, number);
            continue;
        }
        char* labelEnd = colon;
        char* labelBegin = begin;
        Trim(labelBegin, labelEnd);
        *labelEnd = 0;
        Shown(labelBegin, shownLabel, sizeof shownLabel);
        const int action = ActionOfLabel(labelBegin);
        if (action < 0) {
            printf("%s: %s: neni jmeno akce, vynechan\n", path, shownLabel);
            continue;
        }
        if (given[action]) {
            printf("%s: %s: podruhe, plati prvni\n", path, shownLabel);
            continue;
        }
        Binding b;
        const int kind = ParseValue(colon + 1, b, shownBad, sizeof shownBad);
        if (kind != ValueUsable) {
            if (kind == ValueBadName)
                snprintf(why, sizeof why, "%s neni klavesa", shownBad);
            else if (kind == ValueTooMany)
                snprintf(why, sizeof why, "vic nez %d klaves", MaxBoundInputs);
            else
                snprintf(why, sizeof why, "prazdne");
            UseShipped(action, given, path, why);
        } else {
            BoundInput which;
            const int other = Clash(action, b, given, &which);
            if (other >= 0) {
                char name[64];
                DescribeInput(which, name, sizeof name);
                snprintf(why, sizeof why, "%s uz ma %s", name, actionRows[other].label);
                UseShipped(action, given, path, why);
            } else {
                bindings[action] = b;
            }
        }
        given[action] = true;
    }
    // A file that cannot be read, or that binds nothing at all, is named
    // once and the shipped keys stand.
    int lines = 0;
    for (bool g : given) lines += g;
    if (ferror(file) || lines == 0) {
        printf("Soubor %s %s, plati vychozi klavesy\n", path, ferror(file) ? "nelze precist" : "nema zadnou klavesu");
        UseShippedBindings();
        return;
    }
    for (int a = 0; a < ActionCount; ++a)
        if (!given[a]) {
            UseShipped(a, given, path, "chybi");
            given[a] = true;
        }
}

namespace {

// The bindings as read, into the record; a replay plays by the recorded
// ones, since the names of a few keys differ between the SDL runtimes.
void BindingsOfRecord()
{
    static Uint8 p[ActionCount * (1 + MaxBoundInputs * 3)];
    int n = 0;
    if (replayMode == ReplayRecording) {
        for (const Binding& b : bindings) {
            p[n++] = Uint8(b.count);
            for (int i = 0; i < b.count; ++i) {
                PutU16(p + n, unsigned(b.inputs[i].input));
                p[n + 2] = Uint8(b.inputs[i].mods);
                n += 3;
            }
        }
        PutItem(ItemBindings, p, n);
    } else if (replayMode == ReplayPlaying) {
        int size;
        const Uint8* r = TakeItem(ItemBindings, &size, "the keys' bindings");
        for (Binding& b : bindings) {
            if (n >= size || r[n] > MaxBoundInputs || n + 1 + 3 * r[n] > size) ReplayDrifted("whole bindings");
            b.count = r[n++];
            for (int i = 0; i < b.count; ++i) {
                const int input = int(GetU16(r + n));
                b.inputs[i] = {input < InputCount ? input : 0, r[n + 2]};
                n += 3;
            }
        }
    }
}

void ReadKeys()
{
    UseShippedBindings();
    FILE* f = OpenFile(KeyFilePath, "r");
    if (!f) {
        printf("Soubor %s nelze otevrit, plati vychozi klavesy\n", KeyFilePath);
        return;
    }
    ReadKeyFile(f, KeyFilePath);
    fclose(f);
}

}  // namespace

void LoadKeys()
{
    ReadKeys();
    BindingsOfRecord();
}
