// keyboard.h -- a test player's keyboard: keys pushed into SDL's queue as a
// keyboard sends them, each press and let-go once, and the keys of a
// direction of eight held. Shared by the programs that play the real game
// on its own loop: the one that makes recorded games and the network duel's
// robot.
#pragma once

#include "actors/actor.h"

#include <SDL.h>

// What the keyboard holds now, as this player pressed it.
inline bool keyDown[SDLK_LAST] = {};

// The key pressed or let go; nothing when it already is.
inline void SendKey(SDLKey key, bool down)
{
    if (keyDown[key] == down) return;
    keyDown[key] = down;
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

struct Arrows {
    SDLKey up, down, right, left;
};
constexpr Arrows SammyKeys = {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT};
constexpr Arrows TeddyKeys = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};

// The keys of one direction held, the others let go (-1: none).
inline void HoldDirection(const Arrows& k, int direction)
{
    const int dc = direction < 0 ? 0 : DirectionColumn[direction], dr = direction < 0 ? 0 : DirectionRow[direction];
    SendKey(k.up, dr < 0);
    SendKey(k.down, dr > 0);
    SendKey(k.right, dc > 0);
    SendKey(k.left, dc < 0);
}
