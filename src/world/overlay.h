// overlay.h -- the debug view of the tile grid (F1).
#pragma once

// At the end of a game frame while the overlay is on: the grid lines and a
// mark on every tile that is not open floor.
void DrawGridOverlay();
