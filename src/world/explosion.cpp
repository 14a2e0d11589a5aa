// explosion.cpp -- bombs on the map, the explosions and their chains, and
// the gate that keeps the explosion sound from piling up.
#include "world/explosion.h"

#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "world/level.h"
#include "world/overlay.h"

// The sound gate, for the whole run: it opens at most once every 700 ms and
// lets one explosion sound through per opening.
Uint32 explosionGateTime = 0;   // ticks when the gate last opened
Uint8 explosionSoundReady = 0;  // set when it opens, cleared by the sound

void ResetExplosionGate()
{
    explosionGateTime = 0;
    explosionSoundReady = 0;
}

namespace {

constexpr Uint32 GateMs = 700;
constexpr Uint32 FrameMs = 80;       // one explosion frame
constexpr Uint32 LastFrame = 13;     // frames 0..13 are shown
constexpr Uint32 SpreadFrame = 2;    // from this frame on the fire spreads
constexpr int FrameSize = 96;        // a frame of "explo.pcx"

// A burning tile sets off every marked tile round it, in reading order.
void Spread(int c, int r)
{
    for (int k = 0; k < 8; ++k) {
        const int nc = c + NeighbourColumn[k], nr = r + NeighbourRow[k];
        if (!InsideMap(nc, nr) || !Pole[nc][nr].bombMarker) continue;
        IgniteTile(nc, nr);
        if (explosionSoundReady) {
            PlaySfx(SfxExplosion);
            explosionSoundReady = 0;
        }
    }
}

}  // namespace

void IgniteTile(int column, int row)
{
    if (!InsideMap(column, row)) return;   // an actor below the map has no tile to set off
    MapCell& cell = Pole[column][row];
    cell.bombMarker = 0;
    cell.exploding = 1;
    cell.explosionStart = GetTicks();
}

// Column by column, each from the top: a tile set off further on in the
// pass (below, or in a later column) starts drawing in this same pass.
void UpdateExplosions()
{
    for (int c = 0; c < MapColumns; ++c) {
        for (int r = 0; r < MapRows; ++r) {
            if (GetTicks() - explosionGateTime >= GateMs) {
                explosionGateTime = GetTicks();
                explosionSoundReady = 1;
            }
            MapCell& cell = Pole[c][r];
            if (cell.bombMarker) DrawCellGlyph(c * TILE, r * TILE, GlyphBomb);
            if (!cell.exploding) continue;
            const Uint32 f = (GetTicks() - cell.explosionStart) / FrameMs;
            if (f > LastFrame) {
                cell.exploding = 0;
                continue;
            }
            if (f >= SpreadFrame) Spread(c, r);
            DrawPictureFrame(explosionPicture, c * TILE - ExplosionFrame.left, r * TILE - ExplosionFrame.up, FrameSize,
                             FrameSize, int(f) * FrameSize, 0);
        }
    }
}
