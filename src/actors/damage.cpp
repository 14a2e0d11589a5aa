// damage.cpp -- how actors are hurt and killed.
#include "actors/actor.h"
#include "actors/blood.h"

// Killing always means the same two writes: the death sequence starts, and
// a blood splat at the actor's place times it.
void Actor::Kill()
{
    dying = 1;
    bloodSlot = AddBlood(PixelX() - 30, PixelY() - 50);
}

// Blasts, the hazard of "m01", bites and the deadly touch come with the
// enemies; their places in the frame are already taken.
void ApplyHazards() {}
void SammyChecks() {}
void Actor::CheckBlast() {}
void Actor::DeadlyTouch() {}
void Actor::Bite() {}
