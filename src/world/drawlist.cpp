// drawlist.cpp -- the depth-sorted drawing step of the game frame.
#include "world/drawlist.h"

// Nothing stands on the map until the levels load their objects and actors.
void BuildDrawList() {}
