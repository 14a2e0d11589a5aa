// scene.cpp -- the drop cycle's pace and its step of the game frame.
#include "world/scene.h"

float dropCycleInterval = 0;

void SetDropCycleInterval(float seconds) { dropCycleInterval = seconds; }

// The dropper comes with the bonuses on the map.
void UpdateDropCycle() {}
