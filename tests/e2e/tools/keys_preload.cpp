// keys_preload.cpp -- a preload library for the end-to-end tests of the
// installed game: it answers chosen calls of SDL_PollEvent with a key's
// event, as if SDL had queued it, so that a game on the dummy video driver,
// which has no keyboard, is steered by its own key code (Enter into a game,
// F9 for a screenshot) without any hook in the game.
//
//   LD_PRELOAD=sammy-keys-preload.so SAMMY_PRESS="FROM-TO:KEY,..."
//   (for example "20-1000:13,3000-3000:290": Enter held, then F9 once)
//
// On calls FROM to TO (counted from 1; on the dummy driver the game polls
// once a loop pass) the key KEY (an SDLKey number: 13 Enter, 290 F9) is
// pressed again, so that it acts on every pass a menu reads it; on the call
// after TO it is let go. One key a call: the first that is due. The library
// links nothing but the dynamic loader, so that the shell and the tools the
// launcher runs load it harmlessly.
#include <SDL.h>

#include <dlfcn.h>
#include <cstdlib>

namespace {

int KeyEvent(SDL_Event* e, Uint8 type, long key)
{
    *e = SDL_Event{};
    e->type = type;
    e->key.type = type;
    e->key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e->key.keysym.sym = SDLKey(key);
    return 1;
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using Poll = int (*)(SDL_Event*);
    static const Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    static long calls = 0;
    calls += 1;
    const char* p = std::getenv("SAMMY_PRESS");
    while (p && *p && event) {
        char* end = nullptr;
        const long from = std::strtol(p, &end, 10);
        if (*end != '-') break;
        const long to = std::strtol(end + 1, &end, 10);
        if (*end != ':') break;
        const long key = std::strtol(end + 1, &end, 10);
        if (key > 0 && key < SDLK_LAST) {
            if (calls >= from && calls <= to) return KeyEvent(event, SDL_KEYDOWN, key);
            if (calls == to + 1) return KeyEvent(event, SDL_KEYUP, key);
        }
        p = *end == ',' ? end + 1 : nullptr;
    }
    return real ? real(event) : 0;
}
