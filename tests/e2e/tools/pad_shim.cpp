// pad_shim.cpp -- a preload library for the end-to-end tests: virtual gamepads for an SDL 1.2 program on sdl12-compat, moved by lines written into a named pipe.
//
//   LD_PRELOAD=sammy-pad-shim.so SAMMY_PAD_FIFO=/tmp/pad PROGRAM
//   (with LD_LIBRARY_PATH=/usr/lib/x86_64-linux-gnu/sdl12-compat, where
//   Debian puts compat, for a program built on the classic SDL 1.2)
//
// sdl12-compat is the SDL 1.2 interface over SDL2, which it loads with
// dlopen() and calls through pointers of its own, so SDL2's functions
// cannot be replaced from here. What can be is the SDL 1.2 entry point the
// program calls: when its SDL_Init or SDL_InitSubSystem asks for
// SDL_INIT_JOYSTICK, this library first takes the SDL2 that compat has
// already loaded, starts SDL2's joystick subsystem and attaches SDL2
// virtual joysticks, then calls the real SDL 1.2 function, whose joystick
// start lists them as pads like any other. compat knows only the pads that
// are there at that moment: it has no hotplug.
//
// The environment (nothing of it set: the library does nothing at all):
//
//   SAMMY_PADS=N            how many pads to attach at the start (0 to 16;
//                           1 when only another variable below is set)
//   SAMMY_PAD_SHAPE=A,H,B[;A,H,B...]
//                           axes, hats and buttons of each pad, the last
//                           shape for every pad after it (default 2,1,12;
//                           each number 0 to 255)
//   SAMMY_PAD_NAME=TEXT     the name; pad N is called "TEXT N" (default
//                           "Sammy virtual pad")
//   SAMMY_PAD_FIFO=PATH     a named pipe (made if missing) read by a thread
//                           of this library, one command a line, each
//                           ended by a newline; writers may open and
//                           close it as often as they like
//   SAMMY_PAD_VERBOSE=1     each command applied is told on stderr
//
// With pads attached, SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS (SDL2's own
// hint) is 1 unless already set: SDL2 ignores pads while the program's
// window lacks the keyboard focus, which a window on the dummy video driver
// never has.
//
// The commands (pads numbered from 1, in the order they were attached):
//
//   P axis A VALUE          axis A of pad P to VALUE (-32768 to 32767)
//   P hat H DIRECTION       centre (or center), up, down, left, right,
//                           upleft, upright, downleft, downright (also
//                           leftup etc.), or the hat's bits as a number
//                           (SDL_HAT_UP 1, RIGHT 2, DOWN 4, LEFT 8)
//   P button B down|up      button B of pad P pressed or let go
//   P unplug                pad P taken away (SDL2 removes the device)
//   plug [A,H,B]            a new pad attached now, the next number, in
//                           the shape given or the last shape
//
// Blank lines and lines starting with # are skipped; anything else that is
// not a command, or names a pad, axis, hat or button that is not there, is
// ignored with a message on stderr (the rest of its line still counts).
//
// One line is one update of the pads: its commands, several of them
// joined by ';' ("1 axis 0 32767; 1 axis 1 -32768" for a diagonal), change
// the pads together, and SDL reads them before the next line's commands,
// so every line's changes reach the program, as events of their own, in
// the order written (within one line SDL reports axes, then buttons, then
// hats; a line that changes one input twice reports only the last value,
// and an unplug lets go only of what SDL had read before its line).
//
// The thread only reads and queues the lines; they are carried out on the
// program's own thread, one line at the start of each SDL_PollEvent,
// SDL_PumpEvents or SDL_JoystickUpdate it calls (compat's SDL_WaitEvent
// polls through the first), just before SDL itself reads its joysticks
// there: taking a device away makes
// SDL2 post events (the pad's inputs let go) while it holds its joystick
// lock, and compat's event watcher then wants its own queue's lock, which
// the program's thread holds while it pumps.
//
// On the classic SDL 1.2, which has no SDL2 under it, the library says so
// on stderr and attaches nothing; the program runs as without it.
#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The few SDL2 types and values this library uses, as SDL2 2.24 and later
// define them (there are no SDL2 headers on the build machine).
struct Sdl2Joystick;
enum { kSdl2InitJoystick = 0x00000200, kSdl2TypeGameController = 1, kSdl2VirtualDescVersion = 1 };
struct Sdl2VirtualDesc {
    Uint16 version;
    Uint16 type;
    Uint16 naxes;
    Uint16 nbuttons;
    Uint16 nhats;
    Uint16 vendor_id;
    Uint16 product_id;
    Uint16 padding;
    Uint32 button_mask;
    Uint32 axis_mask;
    const char* name;
    void* userdata;
    void (*Update)(void*);
    void (*SetPlayerIndex)(void*, int);
    int (*Rumble)(void*, Uint16, Uint16);
    int (*RumbleTriggers)(void*, Uint16, Uint16);
    int (*SetLED)(void*, Uint8, Uint8, Uint8);
    int (*SendEffect)(void*, const void*, int);
};

struct Sdl2 {
    int (*InitSubSystem)(Uint32);
    const char* (*GetError)();
    int (*NumJoysticks)();
    int (*JoystickAttachVirtual)(int, int, int, int);
    int (*JoystickAttachVirtualEx)(const Sdl2VirtualDesc*);   // 2.24 and later; may be missing
    int (*JoystickDetachVirtual)(int);
    Sdl2Joystick* (*JoystickOpen)(int);
    void (*JoystickClose)(Sdl2Joystick*);
    Sint32 (*JoystickInstanceID)(Sdl2Joystick*);
    Sint32 (*JoystickGetDeviceInstanceID)(int);
    int (*JoystickSetVirtualAxis)(Sdl2Joystick*, int, Sint16);
    int (*JoystickSetVirtualButton)(Sdl2Joystick*, int, Uint8);
    int (*JoystickSetVirtualHat)(Sdl2Joystick*, int, Uint8);
};

struct Shape {
    int axes = 2, hats = 1, buttons = 12;
};

struct Pad {
    Shape shape;
    Sdl2Joystick* stick = nullptr;   // null once unplugged
};

enum class Kind { Axis, Hat, Button, Unplug, Plug };

struct Command {
    Kind kind;
    int pad;     // from 1; 0 for plug
    int index;   // axis, hat or button
    int value;
    Shape shape;
    bool has_shape;
    char line[120];
};

constexpr int kMaxPads = 16;
constexpr int kQueueSize = 64;
constexpr int kGroupSize = 16;

// The commands of one line, carried out together.
struct Group {
    Command commands[kGroupSize];
    int count;
};

Sdl2 sdl2;
bool active = false;      // pads were attached: the queue is carried out
bool verbose = false;
const char* pad_name = "Sammy virtual pad";
Pad pads[kMaxPads];
int pad_count = 0;
Shape last_shape;

pthread_mutex_t queue_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t queue_space = PTHREAD_COND_INITIALIZER;
Group queue[kQueueSize];
int queue_head = 0, queue_length = 0;

void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void say(const char* fmt, ...)
{
    char text[400];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::fprintf(stderr, "sammy-pad-shim: %s\n", text);
}

bool parse_int(const char* text, long low, long high, int* out)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || *end || v < low || v > high) return false;
    *out = static_cast<int>(v);
    return true;
}

// "A,H,B": each 0 to 255.
bool parse_shape(const char* text, Shape* out)
{
    char copy[64];
    if (std::strlen(text) >= sizeof copy) return false;
    std::strcpy(copy, text);
    char* save = nullptr;
    const char* a = strtok_r(copy, ",", &save);
    const char* h = strtok_r(nullptr, ",", &save);
    const char* b = strtok_r(nullptr, ",", &save);
    Shape s;
    if (!parse_int(a, 0, 255, &s.axes) || !parse_int(h, 0, 255, &s.hats) || !parse_int(b, 0, 255, &s.buttons)
        || strtok_r(nullptr, ",", &save))
        return false;
    *out = s;
    return true;
}

bool parse_hat(const char* text, int* out)
{
    static const struct { const char* name; int value; } names[] = {
        {"centre", SDL_HAT_CENTERED}, {"center", SDL_HAT_CENTERED}, {"up", SDL_HAT_UP},
        {"right", SDL_HAT_RIGHT}, {"down", SDL_HAT_DOWN}, {"left", SDL_HAT_LEFT},
        {"upright", SDL_HAT_RIGHTUP}, {"rightup", SDL_HAT_RIGHTUP},
        {"upleft", SDL_HAT_LEFTUP}, {"leftup", SDL_HAT_LEFTUP},
        {"downright", SDL_HAT_RIGHTDOWN}, {"rightdown", SDL_HAT_RIGHTDOWN},
        {"downleft", SDL_HAT_LEFTDOWN}, {"leftdown", SDL_HAT_LEFTDOWN},
    };
    for (const auto& n : names)
        if (std::strcmp(text, n.name) == 0) {
            *out = n.value;
            return true;
        }
    return parse_int(text, 0, 15, out);
}

// One line into a command; false (with the reason) for anything else.
bool parse_command(char* line, Command* c, const char** why)
{
    char* save = nullptr;
    const char* words[5] = {};
    int n = 0;
    for (char* w = strtok_r(line, " \t\r", &save); w; w = strtok_r(nullptr, " \t\r", &save)) {
        if (n == 5) {
            *why = "too many words";
            return false;
        }
        words[n++] = w;
    }
    if (n == 0) {
        *why = "empty";
        return false;
    }
    c->has_shape = false;
    c->index = c->value = 0;
    if (std::strcmp(words[0], "plug") == 0) {
        c->kind = Kind::Plug;
        c->pad = 0;
        if (n > 2 || (n == 2 && !parse_shape(words[1], &c->shape))) {
            *why = "plug takes one shape, axes,hats,buttons";
            return false;
        }
        c->has_shape = n == 2;
        return true;
    }
    if (!parse_int(words[0], 1, kMaxPads, &c->pad)) {
        *why = "not a command (a pad number from 1, or plug)";
        return false;
    }
    const char* verb = n > 1 ? words[1] : "";
    if (std::strcmp(verb, "unplug") == 0 && n == 2) {
        c->kind = Kind::Unplug;
        return true;
    }
    if (n != 4) {
        *why = "wanted: P axis A VALUE, P hat H DIRECTION, P button B down|up or P unplug";
        return false;
    }
    if (!parse_int(words[2], 0, 255, &c->index)) {
        *why = "the axis, hat or button is a number from 0";
        return false;
    }
    if (std::strcmp(verb, "axis") == 0) {
        c->kind = Kind::Axis;
        if (parse_int(words[3], -32768, 32767, &c->value)) return true;
        *why = "an axis value is -32768 to 32767";
    } else if (std::strcmp(verb, "hat") == 0) {
        c->kind = Kind::Hat;
        if (parse_hat(words[3], &c->value)) return true;
        *why = "a hat is centre, up, down, left, right, upleft, upright, downleft, downright or 0-15";
    } else if (std::strcmp(verb, "button") == 0) {
        c->kind = Kind::Button;
        if (std::strcmp(words[3], "down") == 0 || std::strcmp(words[3], "up") == 0) {
            c->value = words[3][0] == 'd';
            return true;
        }
        *why = "a button is down or up";
    } else {
        *why = "unknown command";
    }
    return false;
}

// Trimmed in place: spaces, tabs and carriage returns at either end.
char* trim(char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\r') ++text;
    size_t len = std::strlen(text);
    while (len && (text[len - 1] == '\r' || text[len - 1] == ' ' || text[len - 1] == '\t')) text[--len] = 0;
    return text;
}

void handle_line(char* line)
{
    line = trim(line);
    if (!*line || *line == '#') return;
    Group g;
    g.count = 0;
    char* save = nullptr;
    for (char* part = strtok_r(line, ";", &save); part; part = strtok_r(nullptr, ";", &save)) {
        part = trim(part);
        if (!*part) continue;
        Command& c = g.commands[g.count];
        std::snprintf(c.line, sizeof c.line, "%s", part);
        if (g.count == kGroupSize) {
            say("ignored '%s': a line takes at most %d commands", c.line, kGroupSize);
            continue;
        }
        const char* why = "";
        if (!parse_command(part, &c, &why)) {
            say("ignored '%s': %s", c.line, why);
            continue;
        }
        g.count += 1;
    }
    if (g.count == 0) return;
    pthread_mutex_lock(&queue_lock);
    while (queue_length == kQueueSize) pthread_cond_wait(&queue_space, &queue_lock);
    queue[(queue_head + queue_length) % kQueueSize] = g;
    queue_length += 1;
    pthread_mutex_unlock(&queue_lock);
}

void* read_fifo(void* arg)
{
    const char* path = static_cast<const char*>(arg);
    // Opened for writing too, so that the pipe always has a writer: the
    // reader never sees an end of file and never closes it. A reader that
    // closed and reopened between two writers would lose what the second
    // wrote in that moment, and the second would die of SIGPIPE.
    int fd;
    while ((fd = open(path, O_RDWR)) < 0 && errno == EINTR) {
    }
    if (fd < 0) {
        say("cannot read %s: %s; no more commands", path, std::strerror(errno));
        return nullptr;
    }
    char buffer[4096];
    size_t used = 0;
    for (;;) {
        const ssize_t got = read(fd, buffer + used, sizeof buffer - 1 - used);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            say("cannot read %s: %s; no more commands", path, got < 0 ? std::strerror(errno) : "end of file");
            close(fd);
            return nullptr;
        }
        used += static_cast<size_t>(got);
        buffer[used] = 0;
        char* start = buffer;
        for (char* nl; (nl = std::strchr(start, '\n'));) {
            *nl = 0;
            handle_line(start);
            start = nl + 1;
        }
        used = static_cast<size_t>(buffer + used - start);
        std::memmove(buffer, start, used);
        if (used == sizeof buffer - 1) {   // a line longer than the buffer
            buffer[used] = 0;
            handle_line(buffer);
            used = 0;
        }
    }
}

template <typename F>
bool load(void* lib, const char* name, F* out)
{
    *out = reinterpret_cast<F>(dlsym(lib, name));
    return *out != nullptr;
}

bool load_sdl2(void* lib)
{
    bool ok = load(lib, "SDL_InitSubSystem", &sdl2.InitSubSystem) && load(lib, "SDL_GetError", &sdl2.GetError)
        && load(lib, "SDL_NumJoysticks", &sdl2.NumJoysticks)
        && load(lib, "SDL_JoystickAttachVirtual", &sdl2.JoystickAttachVirtual)
        && load(lib, "SDL_JoystickDetachVirtual", &sdl2.JoystickDetachVirtual)
        && load(lib, "SDL_JoystickOpen", &sdl2.JoystickOpen) && load(lib, "SDL_JoystickClose", &sdl2.JoystickClose)
        && load(lib, "SDL_JoystickInstanceID", &sdl2.JoystickInstanceID)
        && load(lib, "SDL_JoystickGetDeviceInstanceID", &sdl2.JoystickGetDeviceInstanceID)
        && load(lib, "SDL_JoystickSetVirtualAxis", &sdl2.JoystickSetVirtualAxis)
        && load(lib, "SDL_JoystickSetVirtualButton", &sdl2.JoystickSetVirtualButton)
        && load(lib, "SDL_JoystickSetVirtualHat", &sdl2.JoystickSetVirtualHat);
    load(lib, "SDL_JoystickAttachVirtualEx", &sdl2.JoystickAttachVirtualEx);
    return ok;
}

// A new pad of that shape, numbered pad_count + 1, attached and opened.
void attach(const Shape& shape)
{
    if (pad_count == kMaxPads) {
        say("no pad attached: there are %d already", kMaxPads);
        return;
    }
    const int number = pad_count + 1;
    char name[160];
    std::snprintf(name, sizeof name, "%s %d", pad_name, number);
    int index;
    if (sdl2.JoystickAttachVirtualEx) {
        Sdl2VirtualDesc desc{};
        desc.version = kSdl2VirtualDescVersion;
        desc.type = kSdl2TypeGameController;
        desc.naxes = static_cast<Uint16>(shape.axes);
        desc.nbuttons = static_cast<Uint16>(shape.buttons);
        desc.nhats = static_cast<Uint16>(shape.hats);
        desc.name = name;
        index = sdl2.JoystickAttachVirtualEx(&desc);
    } else {
        index = sdl2.JoystickAttachVirtual(kSdl2TypeGameController, shape.axes, shape.buttons, shape.hats);
    }
    if (index < 0) {
        say("pad %d not attached: %s", number, sdl2.GetError());
        return;
    }
    Sdl2Joystick* stick = sdl2.JoystickOpen(index);
    if (!stick) {
        say("pad %d attached but not opened: %s", number, sdl2.GetError());
        return;
    }
    pads[pad_count].shape = shape;
    pads[pad_count].stick = stick;
    pad_count = number;
    say("pad %d attached: %d axes, %d hats, %d buttons (SDL2 joystick %d)", number, shape.axes, shape.hats,
        shape.buttons, index);
}

void unplug(Pad& pad, int number)
{
    const Sint32 id = sdl2.JoystickInstanceID(pad.stick);
    const int count = sdl2.NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (sdl2.JoystickGetDeviceInstanceID(i) != id) continue;
        if (sdl2.JoystickDetachVirtual(i) < 0) {
            say("pad %d not unplugged: %s", number, sdl2.GetError());
            return;
        }
        sdl2.JoystickClose(pad.stick);
        pad.stick = nullptr;
        say("pad %d unplugged", number);
        return;
    }
    say("pad %d not unplugged: SDL2 no longer lists it", number);
}

void apply(const Command& c)
{
    if (c.kind == Kind::Plug) {
        attach(c.has_shape ? c.shape : last_shape);
        return;
    }
    if (c.pad > pad_count) {
        say("ignored '%s': there is no pad %d (%d attached)", c.line, c.pad, pad_count);
        return;
    }
    Pad& pad = pads[c.pad - 1];
    if (!pad.stick) {
        say("ignored '%s': pad %d is unplugged", c.line, c.pad);
        return;
    }
    int rc = 0;
    switch (c.kind) {
    case Kind::Unplug:
        unplug(pad, c.pad);
        return;
    case Kind::Axis:
        if (c.index >= pad.shape.axes) {
            say("ignored '%s': pad %d has %d axes", c.line, c.pad, pad.shape.axes);
            return;
        }
        rc = sdl2.JoystickSetVirtualAxis(pad.stick, c.index, static_cast<Sint16>(c.value));
        break;
    case Kind::Hat:
        if (c.index >= pad.shape.hats) {
            say("ignored '%s': pad %d has %d hats", c.line, c.pad, pad.shape.hats);
            return;
        }
        rc = sdl2.JoystickSetVirtualHat(pad.stick, c.index, static_cast<Uint8>(c.value));
        break;
    case Kind::Button:
        if (c.index >= pad.shape.buttons) {
            say("ignored '%s': pad %d has %d buttons", c.line, c.pad, pad.shape.buttons);
            return;
        }
        rc = sdl2.JoystickSetVirtualButton(pad.stick, c.index, static_cast<Uint8>(c.value));
        break;
    case Kind::Plug:
        break;
    }
    if (rc < 0)
        say("'%s' failed: %s", c.line, sdl2.GetError());
    else if (verbose)
        say("applied '%s'", c.line);
}

// On the program's thread, before SDL reads its joysticks: the next line's
// commands.
void run_commands()
{
    if (!active) return;
    Group g;
    pthread_mutex_lock(&queue_lock);
    if (queue_length == 0) {
        pthread_mutex_unlock(&queue_lock);
        return;
    }
    g = queue[queue_head];
    queue_head = (queue_head + 1) % kQueueSize;
    queue_length -= 1;
    pthread_cond_signal(&queue_space);
    pthread_mutex_unlock(&queue_lock);
    for (int i = 0; i < g.count; ++i) apply(g.commands[i]);
}

// Before the program's first joystick start: the pads, if asked for.
void prepare_pads()
{
    static bool prepared = false;
    if (prepared) return;
    prepared = true;

    const char* pads_env = std::getenv("SAMMY_PADS");
    const char* shape_env = std::getenv("SAMMY_PAD_SHAPE");
    const char* fifo = std::getenv("SAMMY_PAD_FIFO");
    const char* name_env = std::getenv("SAMMY_PAD_NAME");
    if (!pads_env && !shape_env && !fifo) return;
    verbose = std::getenv("SAMMY_PAD_VERBOSE") && std::strcmp(std::getenv("SAMMY_PAD_VERBOSE"), "1") == 0;
    if (name_env && *name_env) pad_name = name_env;

    int wanted = 1;
    if (pads_env && !parse_int(pads_env, 0, kMaxPads, &wanted)) {
        say("SAMMY_PADS='%s' is not 0 to %d: no pad attached", pads_env, kMaxPads);
        return;
    }
    Shape shapes[kMaxPads];
    int shape_count = 0;
    if (shape_env) {
        char copy[512];
        std::snprintf(copy, sizeof copy, "%s", shape_env);
        char* save = nullptr;
        for (char* s = strtok_r(copy, ";", &save); s; s = strtok_r(nullptr, ";", &save)) {
            if (shape_count == kMaxPads || !parse_shape(s, &shapes[shape_count])) {
                say("SAMMY_PAD_SHAPE='%s' is not axes,hats,buttons[;...]: no pad attached", shape_env);
                return;
            }
            shape_count += 1;
        }
    }
    if (shape_count == 0) shapes[shape_count++] = Shape{};

    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) {
        say("no SDL2 in this program (the classic SDL 1.2?): no pad attached");
        return;
    }
    if (!load_sdl2(lib)) {
        say("this SDL2 has no virtual joysticks: no pad attached");
        return;
    }
    // SDL2 drops pad input while the program has windows and none of them
    // has the keyboard focus, and a window on the dummy video driver never
    // gets it; a test that wants that rule sets the hint to 0 itself.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    if (sdl2.InitSubSystem(kSdl2InitJoystick) < 0) {
        say("SDL2's joysticks did not start: %s", sdl2.GetError());
        return;
    }
    for (int i = 0; i < wanted; ++i) {
        last_shape = shapes[i < shape_count ? i : shape_count - 1];
        attach(last_shape);
    }
    if (wanted == 0) last_shape = shapes[0];
    active = true;

    if (!fifo) return;
    struct stat st;
    if (stat(fifo, &st) < 0 && errno == ENOENT && mkfifo(fifo, 0600) == 0) stat(fifo, &st);
    if (!S_ISFIFO(st.st_mode)) {
        say("SAMMY_PAD_FIFO=%s is not a named pipe: the pads take no commands", fifo);
        return;
    }
    // The reader takes no signal: they stay with the program's threads.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pthread_t thread;
    static char path[4096];
    std::snprintf(path, sizeof path, "%s", fifo);
    if (pthread_create(&thread, nullptr, read_fifo, path) == 0)
        pthread_detach(thread);
    else
        say("no reader for %s: the pads take no commands", fifo);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// compat's own functions call each other through the same entry points
// (its SDL_PollEvent calls SDL_PumpEvents, its SDL_Init SDL_InitSubSystem),
// so only the outermost call on a thread carries out commands: each such
// call is followed by SDL reading the pads once.
thread_local int depth = 0;
struct Outer {
    Outer()
    {
        if (depth++ == 0) run_commands();
    }
    ~Outer() { --depth; }
    Outer(const Outer&) = delete;
    Outer& operator=(const Outer&) = delete;
};

} // namespace

extern "C" int SDL_Init(Uint32 flags)
{
    static const auto next = real<int (*)(Uint32)>("SDL_Init");
    if (flags & SDL_INIT_JOYSTICK) prepare_pads();
    return next(flags);
}

extern "C" int SDL_InitSubSystem(Uint32 flags)
{
    static const auto next = real<int (*)(Uint32)>("SDL_InitSubSystem");
    if (flags & SDL_INIT_JOYSTICK) prepare_pads();
    return next(flags);
}

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    static const auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    const Outer outer;
    return next(event);
}

extern "C" void SDL_PumpEvents(void)
{
    static const auto next = real<void (*)()>("SDL_PumpEvents");
    const Outer outer;
    next();
}

extern "C" void SDL_JoystickUpdate(void)
{
    static const auto next = real<void (*)()>("SDL_JoystickUpdate");
    const Outer outer;
    next();
}
