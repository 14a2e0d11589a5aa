// blood.h -- blood splats and bodies: two rings of 15 that every death
// writes into. A splat is a short animation that also times the dying
// actor's death; a body stays on the ground until the level ends.
#pragma once

#include <SDL.h>

constexpr int BloodSlots = 15;
constexpr int CorpseSlots = 15;
constexpr int BloodFrames = 7;           // 100 ms each
constexpr int BloodFrameMs = 100;

struct BloodSplat {
    Sint32 x, y;        // screen position of the splat picture's top-left corner
    Uint8 active;       // playing
    Uint32 start;       // ticks at which it began
};

struct Corpse {
    Sint32 x, y;        // screen position of the body picture's top-left corner
    Sint32 kind;        // 0 or 1 for a player's body, 5 for any enemy's
    Sint32 direction;   // the way the actor faced when it died
    Uint8 active;       // holds a body
};

// For one level: ResetBloodAndCorpses empties both when the grid is reset.
extern BloodSplat bloodSplats[BloodSlots];
extern int bloodRing;                    // slot a full table overwrites next
extern Corpse corpses[CorpseSlots];
extern int corpseRing;

int AddBlood(int x, int y);              // starts a splat; its slot
int DrawBlood(int slot);                 // draws it; its frame 0-6, or -1 when over
void AddCorpse(int x, int y, int kind, int direction);
void DrawCorpses();                      // once per game frame, under everything that stands
void ResetBloodAndCorpses();
