// blood.cpp -- the blood and body rings and their drawing.
#include "actors/blood.h"

#include "actors/pictures.h"
#include "shell/clock.h"
#include "shell/graphics.h"

// Keeps blood splats and bodies in two fixed arrays. A new entry takes the lowest free slot, and
// only a full array overwrites the one at its ring index. A dying actor holds its splat's slot
// number, so the splat's age paces the death, while bodies stay until overwritten or reset.
BloodSplat bloodSplats[BloodSlots] = {};
int bloodRing = 0;
Corpse corpses[CorpseSlots] = {};
int corpseRing = 0;

int AddBlood(int x, int y)
{
    int slot = -1;
    for (int i = 0; i < BloodSlots && slot < 0; ++i)
        if (!bloodSplats[i].active) slot = i;
    if (slot < 0) {
        // All playing: the ring's slot starts over at the new place.
        slot = bloodRing;
        bloodRing = (bloodRing + 1) % BloodSlots;
    }
    bloodSplats[slot] = {x, y, 1, GetTicks()};
    return slot;
}

int DrawBlood(int slot)
{
    if (slot < 0 || slot >= BloodSlots) return -1;   // never handed out by AddBlood
    BloodSplat& b = bloodSplats[slot];
    if (!b.active) return -1;
    // The unsigned difference stays right when the tick counter wraps.
    Uint32 f = (GetTicks() - b.start) / BloodFrameMs;
    if (f >= BloodFrames) {
        // Expiry is noticed only on drawing; DrawActor takes the -1 as the end of the death and
        // frees the actor.
        b.active = 0;
        return -1;
    }
    DrawPictureFrame(bloodPicture, b.x, b.y, 100, 100, int(f) * 100, 0);
    return int(f);
}

void AddCorpse(int x, int y, int kind, int direction)
{
    int slot = -1;
    for (int i = 0; i < CorpseSlots && slot < 0; ++i)
        if (!corpses[i].active) slot = i;
    if (slot < 0) {
        slot = corpseRing;
        corpseRing = (corpseRing + 1) % CorpseSlots;
    }
    corpses[slot] = {x, y, kind, direction, 1};
}

void DrawCorpses()
{
    for (const Corpse& c : corpses) {
        if (!c.active) continue;
        // Player bodies ignore the direction; for the others direction 3 is cut from x 270.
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
