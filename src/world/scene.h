// scene.h -- the animated scene objects of a map and their drop cycle.
#pragma once

// For the whole run: seconds between two steps of the drop cycle.
extern float dropCycleInterval;

void SetDropCycleInterval(float seconds);
