// overlay.cpp -- the grid overlay.
#include "world/overlay.h"

// The grid is drawn once maps are loaded into it.
void DrawGridOverlay() {}
