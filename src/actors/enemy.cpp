// enemy.cpp -- how cats and crows decide where to step.
#include "actors/actor.h"

// Enemies come in and chase Sammy in their own work; until then they stand.
void Actor::EnemyThink() {}
