// generated.h -- reading the generator's output in its tests: the game
// folder the build made, and raw pixel values as SDL_image loads them.
#pragma once

#include <SDL.h>
#include <cstdlib>
#include <string>

// The built game folder, or the one named by SAMMY_GAME_DIR.
inline std::string Game()
{
    const char* d = getenv("SAMMY_GAME_DIR");
    return d ? d : SAMMY_GAME_DIR_BUILT;
}

// The raw value of a pixel: the palette index of an 8-bit picture, the
// packed bytes of a 24-bit one.
inline Uint32 Raw(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// The built desktop icons (<size>x<size>/apps/ of the hicolor theme), or the
// folder named by SAMMY_ICON_DIR.
inline std::string Icons()
{
    const char* d = getenv("SAMMY_ICON_DIR");
    return d ? d : SAMMY_ICON_DIR_BUILT;
}
