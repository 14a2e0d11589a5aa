// actor.cpp -- the actor slots and the characters' steps of the game frame.
#include "actors/actor.h"

Actor actors[ActorSlots] = {};

void ClearActorSlots()
{
    for (Actor& a : actors) a.inUse = 0;
}

// The characters walk, fight and die in later work; their frame steps are
// in place so the game frame reads in its final order.
void UpdateActors() {}
void StepActors() {}
void DrawCorpses() {}
void DrawHud() {}
