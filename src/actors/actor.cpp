// actor.cpp -- the actor slots, spawning, steering and walking.
#include "actors/actor.h"

#include "audio/sound.h"
#include "input/input.h"
#include "shell/random.h"
#include "shell/clock.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <cstdlib>

// A fixed pool of actor slots, and the code that fills one, turns a wish to go somewhere into a
// tile step, and carries that step out pixel by pixel. Steering picks a direction and TryStep
// reserves the tile ahead; ActorStep then moves the offsets on a timer and changes column and row
// only on landing. UpdateActors applies hazards and lets controllers decide, while StepActors does
// the touching and moving. The slots are shared state: each actor scans them all to learn who
// blocks it or stands near.
Actor actors[ActorSlots] = {};

namespace {

// How a kind walks: pixels per pixel step, and pixel steps per tile. The
// last pixel step lands on the next tile, so a tile of 25 is covered.
struct Gait {
    int pixels;
    int steps;
};

Gait GaitOf(const Actor& a) { return a.IsPlayer() ? Gait{4, 6} : Gait{3, 8}; }

}  // namespace

int SpawnActor(int column, int row, int kind)
{
    int slot = 0;
    while (slot < ActorSlots && actors[slot].inUse) ++slot;
    if (slot == ActorSlots) return -1;   // full: the request is dropped
    Actor& a = actors[slot];
    a.inUse = 1;
    a.slot = slot;
    a.column = column;
    a.row = row;
    a.kind = kind;
    a.planTime = 0;
    a.targetColumn = 0;
    a.targetRow = 0;
    a.stepCount = 0;
    a.offsetX = 0;
    a.offsetY = 0;
    a.frame = 1;
    a.direction = 1;
    a.health = 20;
    a.deaths = 0;
    // Clearing the flags is enough to drop the previous occupant's effects: their start times may
    // stay stale, since each is written again whenever its flag is set.
    a.ghost = a.deadlyTouch = a.bombTrail = 0;
    a.dying = a.moving = a.corpseLeft = a.paralysed = a.hurt = 0;
    a.blinkHidden = 0;
    a.deathSoundPlayed = 0;
    a.stepDelay = a.baseStepDelay = 35;
    a.depth = 30;
    if (a.IsPlayer()) {
        // A new player starts as a ghost for the whole blue time, without its speed.
        a.stepDelay = a.baseStepDelay = playerStepMs;
        a.depth = 10;
        a.ghost = 1;
        a.ghostBarFrame = 1;
        a.ghostStart = GetTicks();
    } else {
        a.stepDelay = a.baseStepDelay = enemyStepMs;
        a.depth = 35;
    }
    return slot;
}

void ClearActorSlots()
{
    for (Actor& a : actors) a.inUse = 0;
}

// --- Steering

void Actor::Steer(bool up, bool down, bool right, bool left)
{
    // Direction must stay fixed during a tile step, because ActorStep adds it to the offsets and,
    // on landing, to the column and row.
    if (moving) return;
    if (!up && !down && !right && !left) return;
    // Up wins over Down, Left over Right.
    int d = up ? 0 : down ? 4 : -1;
    if (left)
        d = d == -1 ? 6 : d == 4 ? 5 : 7;
    else if (right)
        d = d == -1 ? 2 : d == 4 ? 3 : 1;
    // Set before the attempt, so an actor refused by a wall still turns to face it.
    direction = d;
    if (TryStep()) {
        stepTime = GetTicks();
        moving = 1;
        stepCount = 0;
    }
}

// A player's own actions: his keys, and his pad's hat and stick.
void Actor::SteerPlayer(int player)
{
    Steer(ActionDown(PlayerAction(player, DirUp)), ActionDown(PlayerAction(player, DirDown)),
          ActionDown(PlayerAction(player, DirRight)), ActionDown(PlayerAction(player, DirLeft)));
}
void Actor::SteerByArrows() { SteerPlayer(0); }
void Actor::SteerByWasd() { SteerPlayer(1); }

bool Actor::TryStep()
{
    const int c = column + DirectionColumn[direction];
    const int r = row + DirectionRow[direction];
    // InsideMap comes first so that Pole is never indexed with a cell off the map.
    const bool refused = !InsideMap(c, r) || Pole[c][r].kind == Wall || OccupantOf(c, r) != -1 ||
                         (IsPlayer() && Pole[c][r].kind == EnemyOnly);
    if (refused) {
        targetColumn = targetRow = -1;
        return false;
    }
    // From here until landing the actor holds two tiles, the one it leaves and this one, and
    // OccupantOf reports both to others.
    targetColumn = c;
    targetRow = r;
    return true;
}

int Actor::OccupantOf(int c, int r) const
{
    for (int i = 0; i < ActorSlots; ++i) {
        const Actor& o = actors[i];
        if (!o.inUse || o.dying || i == slot) continue;
        if ((o.column == c && o.row == r) || (o.targetColumn == c && o.targetRow == r))
            return ghost ? -1 : i;   // a ghost is never blocked
    }
    return -1;
}

int Actor::FirstActorNear() const
{
    for (int i = 0; i < ActorSlots; ++i) {
        const Actor& o = actors[i];
        if (!o.inUse || o.dying || i == slot) continue;
        // Compared as squares, 45 * 45 = 2025: a diagonal neighbour at 25 * 25 * 2 = 1250 is in
        // reach, an actor two tiles away at 50 * 50 = 2500 is not.
        if (DistanceSquared(PixelX(), PixelY(), o.PixelX(), o.PixelY()) <= TouchReach * TouchReach) return i;
    }
    return -1;
}

// --- Walking

void Actor::ActorStep()
{
    const Uint32 now = GetTicks();
    if (ghost) {
        const int k = FirstActorNear();
        // Only the lowest slot in reach is considered. Its start time is renewed every frame, so
        // the paralysis runs out only after contact ends.
        if (k != -1 && !actors[k].ghost && !actors[k].deadlyTouch) {
            actors[k].paralysed = 1;
            actors[k].paralysedStart = now;
        }
    }
    if (deadlyTouch) DeadlyTouch();
    if (IsEnemy()) Bite();
    // Returning here keeps moving and the offsets, so an interrupted tile step resumes where it
    // stopped.
    if (paralysed) {
        if (GetTicks() - paralysedStart > Uint32(paralysisMs))
            paralysed = 0;
        else
            return;
    }
    if (!moving) return;
    if (IsEnemy()) stepDelay = enemyStepMs;
    if (GetTicks() - stepTime <= Uint32(stepDelay)) return;

    const Gait g = GaitOf(*this);
    // Restarting from now means a long frame yields one pixel step, with no catching up.
    stepTime = GetTicks();
    stepCount += 1;
    frame = stepCount % (g.steps + 1);
    offsetX += g.pixels * DirectionColumn[direction];
    offsetY += g.pixels * DirectionRow[direction];

    if (IsPlayer()) {
        switch (TakeBonus(PixelX(), PixelY(), 10)) {
        case BonusRed:
            PlaySfx(SfxPickupRed);
            bombTrail = 1;
            bombTrailBarFrame = 1;
            bombTrailStart = GetTicks();
            break;
        case BonusBlue:
            PlaySfx(SfxPickupBlue);
            // Halving can lose a millisecond (35 becomes 17), so DrawBars restores the pace from
            // baseStepDelay instead of doubling.
            stepDelay /= 2;
            ghost = 1;
            ghostBarFrame = 1;
            ghostStart = GetTicks();
            break;
        case BonusGreen:
            PlaySfx(SfxPickupGreen);
            deadlyTouch = 1;
            deadlyTouchBarFrame = 1;
            deadlyTouchStart = GetTicks();
            break;
        default: break;
        }
    }

    // A player's sixth pixel step gives frame 6, above 5, and lands: the offset of 24 is dropped
    // as the tile advances by 25, so the last move shows as 5 pixels.
    if (frame > g.steps - 1) {
        frame = g.steps - 1;
        moving = 0;
        offsetX = offsetY = 0;
        if (currentMap) PlaySfx(currentMap->firstStepSound + GameRandom() % 4);
        column += DirectionColumn[direction];
        row += DirectionRow[direction];
        // Runs after column and row change, so the marker goes on the tile just entered.
        if (bombTrail && InsideMap(column, row) && !BombAt(column, row) && !ExplodingAt(column, row))
            Pole[column][row].bombMarker = 1;
    }
}

void UpdateActors()
{
    // Mower damage is seen by SammyChecks in the same frame; a bite falls later, in StepActors,
    // and is seen in the next.
    ApplyHazards();
    SammyChecks();
    // Every slot's controller, in use or not: a free slot or a dying actor
    // may decide, but nothing carries it out.
    for (Actor& a : actors) {
        if (a.kind == KindSammy)
            a.SteerByArrows();
        else if (a.kind == KindTeddy)
            a.SteerByWasd();
        else
            a.EnemyThink();
    }
}

void StepActors()
{
    // The test is made as each slot's turn comes, so an actor killed by a lower slot's touch no
    // longer moves in this pass.
    for (Actor& a : actors)
        if (a.inUse && !a.dying) a.ActorStep();
}
