// actor.cpp -- the actor slots.
#include "actors/actor.h"

Actor actors[ActorSlots] = {};
