// actor.h -- the record of every character (Sammy, Teddy, cats and crows)
// and its 30 slots. Slot 0 is always Sammy; slot 1 is Teddy in the
// two-player game.
#pragma once

#include <SDL.h>

constexpr int ActorSlots = 30;

enum ActorKind {
    KindSammy = 0,
    KindTeddy = 1,
    KindCat = 5,
    KindCrow = 6,
};

struct Actor {
    int kind;          // ActorKind
    Uint8 inUse;       // the slot holds a live or dying actor
    int health;        // Sammy's health points, 0..20
    int deaths;        // deaths so far in a two-player game
};

// For one level: ClearActorSlots frees every slot when a level loads.
extern Actor actors[ActorSlots];

void ClearActorSlots();              // every slot free; the rest of each record is kept

// Steps of the game frame that belong to the characters.
void UpdateActors();                 // hazards, Sammy's checks, every slot's controller
void StepActors();                   // touches, bites, pixel steps, pick-ups, footsteps, bombs
void DrawCorpses();                  // the bodies on the ground
void DrawHud();                      // Sammy's health column (slot 0)
