// blood.cpp -- the blood and body rings and their drawing.
#include "world/blood.h"

#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"

BloodSplat bloodSplats[BloodSlots] = {};
int bloodRing = 0;
Corpse corpses[CorpseSlots] = {};
int corpseRing = 0;

namespace {

// The first record not in use; when all are, the ring's record, which is
// overwritten, and the ring moves on.
template <typename Record, int N>
int FreeOrRingSlot(const Record (&table)[N], int& ring)
{
    for (int i = 0; i < N; ++i)
        if (!table[i].active) return i;
    const int slot = ring;
    ring = (ring + 1) % N;
    return slot;
}

}  // namespace

int AddBlood(int x, int y)
{
    // All playing: the ring's splat starts over at the new place.
    const int slot = FreeOrRingSlot(bloodSplats, bloodRing);
    bloodSplats[slot] = {x, y, 1, GetTicks()};
    return slot;
}

int DrawBlood(int slot)
{
    if (slot < 0 || slot >= BloodSlots) return -1;   // never handed out by AddBlood
    BloodSplat& b = bloodSplats[slot];
    if (!b.active) return -1;
    Uint32 f = (GetTicks() - b.start) / BloodFrameMs;
    if (f >= BloodFrames) {
        b.active = 0;
        return -1;
    }
    DrawPictureFrame(bloodPicture, b.x, b.y, 100, 100, int(f) * 100, 0);
    return int(f);
}

void AddCorpse(int x, int y, int kind, int direction)
{
    corpses[FreeOrRingSlot(corpses, corpseRing)] = {x, y, kind, direction, 1};
}

void DrawCorpses()
{
    for (const Corpse& c : corpses) {
        if (!c.active) continue;
        if (c.kind == 0 || c.kind == 1)
            DrawPictureFrame(playerBodyPicture, c.x, c.y, 65, 65, 0, 0);
        else
            DrawPictureFrame(enemyBodyPicture, c.x, c.y, 90, 90, c.direction * 90, 0);
    }
}

void ResetBloodAndCorpses()
{
    corpseRing = 0;
    bloodRing = 0;
    for (Corpse& c : corpses) c.active = 0;
    for (BloodSplat& b : bloodSplats) b.active = 0;
}
