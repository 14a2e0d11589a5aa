// drawlist.h -- scene objects, bonuses and actors drawn in order of depth.
#pragma once

// Once per game frame: collects, sorts and draws everything that stands on
// the map, advancing its animations as it goes.
void BuildDrawList();
