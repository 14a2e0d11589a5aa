// pad_probe.cpp -- a tiny SDL 1.2 program for the end-to-end tests that prints the joysticks it finds and every joystick event it polls.
//
//   sammy-pad-probe [--seconds S] [--events N] [--window] [--no-video]
//                   [--no-event-state] [--no-open]
//
// It starts SDL with SDL_INIT_VIDEO | SDL_INIT_JOYSTICK on the dummy video
// driver (unless SDL_VIDEODRIVER names another), opens every joystick,
// turns joystick events on with SDL_JoystickEventState(SDL_ENABLE) and
// polls for S seconds (default 5) or until it has seen N joystick events
// (default: no limit), or until SDL_QUIT (SIGTERM or SIGINT on either
// runtime). One line each, flushed at once:
//
//   runtime 1.2.15                          SDL_Linked_Version
//   joysticks 1                             SDL_NumJoysticks
//   joystick 0 axes=2 hats=1 balls=0 buttons=12 name=Sammy virtual pad 1
//   eventstate 1                            SDL_JoystickEventState(SDL_QUERY)
//   ready                                   polling from now on
//   axis which=0 axis=0 value=32767
//   hat which=0 hat=0 value=1               SDL_HAT_UP 1, RIGHT 2, DOWN 4, LEFT 8
//   buttondown which=0 button=3 state=1
//   buttonup which=0 button=3 state=0
//   ball which=0 ball=0 xrel=1 yrel=0
//   event type=1                            any other event, by number
//   quit                                    SDL_QUIT
//   state 0 axes=0,0 hats=0 buttons=000000000000   at the end, as read
//   joysticks 1                             at the end again
//   done reason=time|events|quit events=5
//
// --window also sets a 64 x 48 video mode (a window, which SDL2 may count
// as unfocused); --no-video starts SDL_INIT_JOYSTICK alone; --no-event-state
// leaves the event state as SDL set it; --no-open opens no joystick (then
// no state is read at the end).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
        "usage: sammy-pad-probe [--seconds S] [--events N] [--window] [--no-video] [--no-event-state] [--no-open]\n");
    std::exit(2);
}

long number(const char* text)
{
    char* end = nullptr;
    const long v = text ? std::strtol(text, &end, 10) : -1;
    if (!text || *end || v < 0) usage();
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    long seconds = 5, wanted = -1;
    bool window = false, video = true, event_state = true, open = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds")
            seconds = number(i + 1 < argc ? argv[++i] : nullptr);
        else if (a == "--events")
            wanted = number(i + 1 < argc ? argv[++i] : nullptr);
        else if (a == "--window")
            window = true;
        else if (a == "--no-video")
            video = false;
        else if (a == "--no-event-state")
            event_state = false;
        else if (a == "--no-open")
            open = false;
        else
            usage();
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);

    const SDL_version* v = SDL_Linked_Version();
    std::printf("runtime %d.%d.%d\n", v->major, v->minor, v->patch);
    if (SDL_Init((video ? SDL_INIT_VIDEO : 0) | SDL_INIT_JOYSTICK) < 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    if (window && !SDL_SetVideoMode(64, 48, 0, SDL_SWSURFACE)) {
        std::printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        return 1;
    }

    const int count = SDL_NumJoysticks();
    std::printf("joysticks %d\n", count);
    SDL_Joystick* sticks[256] = {};
    for (int i = 0; i < count && i < 256; ++i) {
        const char* name = SDL_JoystickName(i);
        if (!open) {
            std::printf("joystick %d name=%s\n", i, name ? name : "(none)");
            continue;
        }
        sticks[i] = SDL_JoystickOpen(i);
        if (!sticks[i]) {
            std::printf("joystick %d not opened: %s\n", i, SDL_GetError());
            continue;
        }
        std::printf("joystick %d axes=%d hats=%d balls=%d buttons=%d name=%s\n", i, SDL_JoystickNumAxes(sticks[i]),
            SDL_JoystickNumHats(sticks[i]), SDL_JoystickNumBalls(sticks[i]), SDL_JoystickNumButtons(sticks[i]),
            name ? name : "(none)");
    }
    if (event_state) SDL_JoystickEventState(SDL_ENABLE);
    std::printf("eventstate %d\n", SDL_JoystickEventState(SDL_QUERY));
    std::printf("ready\n");

    const char* reason = "time";
    long seen = 0;
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
    bool running = wanted != 0;
    if (!running) reason = "events";
    while (running && static_cast<Sint32>(end - SDL_GetTicks()) > 0) {
        SDL_Event e;
        while (running && SDL_PollEvent(&e)) {
            bool stick_event = true;
            switch (e.type) {
            case SDL_JOYAXISMOTION:
                std::printf("axis which=%d axis=%d value=%d\n", e.jaxis.which, e.jaxis.axis, e.jaxis.value);
                break;
            case SDL_JOYHATMOTION:
                std::printf("hat which=%d hat=%d value=%d\n", e.jhat.which, e.jhat.hat, e.jhat.value);
                break;
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                std::printf("%s which=%d button=%d state=%d\n", e.type == SDL_JOYBUTTONDOWN ? "buttondown" : "buttonup",
                    e.jbutton.which, e.jbutton.button, e.jbutton.state);
                break;
            case SDL_JOYBALLMOTION:
                std::printf("ball which=%d ball=%d xrel=%d yrel=%d\n", e.jball.which, e.jball.ball, e.jball.xrel,
                    e.jball.yrel);
                break;
            case SDL_QUIT:
                std::printf("quit\n");
                reason = "quit";
                running = false;
                stick_event = false;
                break;
            default:
                std::printf("event type=%d\n", e.type);
                stick_event = false;
                break;
            }
            if (stick_event && ++seen == wanted) {
                reason = "events";
                running = false;
            }
        }
        if (running) SDL_Delay(2);
    }

    for (int i = 0; i < count && i < 256; ++i) {
        if (!sticks[i]) continue;
        SDL_JoystickUpdate();
        std::string axes, hats, buttons;
        for (int a = 0; a < SDL_JoystickNumAxes(sticks[i]); ++a)
            axes += (a ? "," : "") + std::to_string(SDL_JoystickGetAxis(sticks[i], a));
        for (int h = 0; h < SDL_JoystickNumHats(sticks[i]); ++h)
            hats += (h ? "," : "") + std::to_string(SDL_JoystickGetHat(sticks[i], h));
        for (int b = 0; b < SDL_JoystickNumButtons(sticks[i]); ++b)
            buttons += SDL_JoystickGetButton(sticks[i], b) ? '1' : '0';
        std::printf("state %d axes=%s hats=%s buttons=%s\n", i, axes.c_str(), hats.c_str(), buttons.c_str());
    }
    std::printf("joysticks %d\n", SDL_NumJoysticks());
    std::printf("done reason=%s events=%ld\n", reason, seen);
    SDL_Quit();
    return 0;
}
