// scene.cpp -- the drop cycle's pace.
#include "world/scene.h"

float dropCycleInterval = 0;

void SetDropCycleInterval(float seconds) { dropCycleInterval = seconds; }
