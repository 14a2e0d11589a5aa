// keys_preload.cpp -- a preload library for the end-to-end tests of the
// installed game: it holds keys down in SDL's key state at chosen calls of
// SDL_GetKeyState, so that a game on the dummy video driver, which has no
// keyboard, is steered by its own key code (Enter into a game, F9 for a
// screenshot) without any hook in the game.
//
//   LD_PRELOAD=sammy-keys-preload.so SAMMY_PRESS="FROM-TO:KEY,..."
//   (for example "20-1000:13,3000-3000:290": Enter held, then F9 once)
//
// On calls FROM to TO (counted from 1; the game asks once a loop pass) the
// key KEY (an SDLKey number: 13 Enter, 290 F9) reads as held; on the call
// after TO it is let go. The library links nothing but the dynamic loader,
// so that the shell and the tools the launcher runs load it harmlessly.
#include <SDL.h>

#include <dlfcn.h>
#include <cstdlib>

extern "C" Uint8* SDL_GetKeyState(int* numkeys)
{
    using KeyState = Uint8* (*)(int*);
    static const KeyState real = reinterpret_cast<KeyState>(dlsym(RTLD_NEXT, "SDL_GetKeyState"));
    static long calls = 0;
    Uint8* keys = real(numkeys);
    calls += 1;
    const char* p = std::getenv("SAMMY_PRESS");
    while (p && *p) {
        char* end = nullptr;
        const long from = std::strtol(p, &end, 10);
        if (*end != '-') break;
        const long to = std::strtol(end + 1, &end, 10);
        if (*end != ':') break;
        const long key = std::strtol(end + 1, &end, 10);
        if (key > 0 && key < SDLK_LAST) {
            if (calls >= from && calls <= to)
                keys[key] = 1;
            else if (calls == to + 1)
                keys[key] = 0;
        }
        p = *end == ',' ? end + 1 : nullptr;
    }
    return keys;
}
