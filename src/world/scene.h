// scene.h -- the animated scene objects of a map and their drop cycle.
#pragma once

// For the whole run: seconds between two steps of the drop cycle. Loading a
// level does not reset it; the single-player ramp rewrites it every pass.
extern float dropCycleInterval;

void SetDropCycleInterval(float seconds);
void UpdateDropCycle();              // once per game frame: the dropper and objects 11 to 13
