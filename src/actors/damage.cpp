// damage.cpp -- how actors are hurt and killed: bites, blasts next to a
// fire, the garden's mower, the deadly touch, and Sammy's health running out.
//
// Only Sammy has a health that changes; everyone else is unharmed or dies
// at once, and so does Sammy himself in the two-player game when a blast or
// the mower gets him. A hit leaves him hurt for 2000 ms: he blinks and takes
// no further bite or mower hit.
#include "actors/actor.h"

#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/manifest.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/level.h"
#include "world/scene.h"


namespace {

constexpr Uint32 HurtMs = 2000;         // protection after a hit
constexpr Uint32 BlastAfterMs = 500;    // a fire kills its neighbours once it has burned longer
constexpr int BiteDamage = 3;
constexpr int MowerDamage = 5;

bool SinglePlayerSammy(const Actor& a) { return a.kind == KindSammy && !twoPlayer; }

void HurtSammy(Actor& sammy, int damage)
{
    const Uint32 now = GetTicks();
    sammy.health -= damage;
    sammy.hurt = 1;
    sammy.hurtStart = now;
    sammy.blinkTime = now;
}

}  // namespace

// Killing always means the same two writes: the death sequence starts, and
// a blood splat at the actor's place times it.
void Actor::Kill()
{
    dying = 1;
    bloodSlot = AddBlood(PixelX() - BloodFigure.frame.left, PixelY() - BloodFigure.frame.up);
}

// The mower's danger: 40 pixels wide on the strip 300 < y < 340, moving left
// a tile at a time as the mower's frame advances. A garden whose object file
// has no eighth object has no mower and no danger.
bool InHazardZone(int x, int y)
{
    if (sceneObjectCount <= HazardObjectIndex) return false;
    const SceneObject& mower = sceneObjects[HazardObjectIndex];
    const int f = mower.frame;
    const int d = f >= 0 && f < HazardFrames ? HazardOffsetByFrame[f] : 0;
    const int left = mower.x + TILE * d;
    return left < x && x < left + HazardZoneWidth && HazardZoneTop < y && y < HazardZoneBottom;
}

// Once per frame, before anyone moves: blasts, then the map's mower.
void ApplyHazards()
{
    const bool mower = currentMap && currentMap->mower;
    for (Actor& a : actors) {
        if (a.inUse && !a.dying) a.CheckBlast();
        if (!mower || !a.inUse || a.dying || a.ghost) continue;
        // The actor's tile counts, not where it is between two tiles.
        if (!InHazardZone(a.column * TILE, a.row * TILE + TILE)) continue;
        if (SinglePlayerSammy(a)) {
            if (!a.hurt) {
                PlaySfx(SfxSammyHit);
                HurtSammy(a, MowerDamage);
            }
        } else {
            a.Kill();
        }
    }
}

// Sammy's hurt time-out, then his death when his health is used up. A free
// slot 0 (between a death and the respawn) is left alone.
void SammyChecks()
{
    Actor& sammy = actors[0];
    if (!sammy.inUse) return;
    if (sammy.hurt && GetTicks() - sammy.hurtStart >= HurtMs) sammy.hurt = 0;
    if (sammy.health <= 0 && !sammy.dying) {
        PlaySfx(SfxSammyHit);
        sammy.hurt = 0;
        sammy.Kill();
    }
}

// A fire next to the actor that has burned for more than 500 ms kills it.
// Only the first burning neighbour counts, and its own tile never does.
void Actor::CheckBlast()
{
    if (SinglePlayerSammy(*this) || ghost) return;
    for (int k = 0; k < 8; ++k) {
        const int c = column + NeighbourColumn[k], r = row + NeighbourRow[k];
        if (!ExplodingAt(c, r)) continue;
        if (GetTicks() - Pole[c][r].explosionStart > BlastAfterMs) Kill();
        return;
    }
}

// The green effect: the lowest actor within reach dies, unless it is a
// ghost; two deadly actors meeting both lose the effect instead.
void Actor::DeadlyTouch()
{
    const int k = FirstActorNear();
    if (k == -1) return;
    Actor& victim = actors[k];
    if (victim.deadlyTouch) {
        victim.deadlyTouch = 0;
        deadlyTouch = 0;
    } else if (!victim.ghost) {
        victim.Kill();
    }
}

// An enemy within reach of Sammy bites him, unless it is paralysed, he is a
// ghost or deadly, or he is still hurt from the last hit.
void Actor::Bite()
{
    Actor& sammy = actors[0];
    if (paralysed || sammy.deadlyTouch || sammy.ghost) return;
    if (FirstActorNear() != 0 || sammy.hurt) return;
    PlaySfx(kind == KindCrow ? SfxCrowAttack : SfxCatAttack);
    PlaySfx(SfxSammyHit);
    HurtSammy(sammy, BiteDamage);
}
