// actor.h -- the record of every character (Sammy, Teddy, cats and crows),
// its 30 slots, and the members that move, steer and draw one of them.
//
// Slot 0 is always Sammy; slot 1 is Teddy in the two-player game. That
// follows from the level start (all slots freed, then Sammy, then Teddy),
// from SpawnActor taking the lowest free slot, and from a dead player
// coming back in the same call that frees his slot. An actor's pixel point
// is (column * 25 + offsetX, row * 25 + offsetY); every distance, picture,
// splat and body is placed from it. Times are SDL ticks in milliseconds,
// always compared as the unsigned difference from now.
#pragma once

#include "shell/manifest.h"

#include <SDL.h>

constexpr int ActorSlots = 30;

constexpr int TouchReach = 45;   // pixels within which one actor touches another

struct Actor {
    Sint32 column;              // map column of the tile it stands on, 0-31
    Sint32 row;                 // map row, 0-23; enemies start on row 24, below the map
    Sint32 frame;               // animation frame in the kind's picture
    Sint32 offsetX;             // pixels from the tile's corner while stepping, else 0
    Sint32 offsetY;
    Sint32 direction;           // 0 up, clockwise to 7 up-left
    Uint32 stepTime;            // ticks of the last pixel step, or of the step's start
    Sint32 stepCount;           // pixel steps taken in the current tile step
    Uint32 planTime;            // ticks of an enemy's last path search
    Sint32 health;              // hit points; only Sammy's changes
    Sint32 targetColumn;        // tile being entered; -1 after a refused step
    Sint32 targetRow;
    Uint8 ghost;                // blue effect: walks through actors, paralyses, unharmed
    Uint8 deadlyTouch;          // green effect: kills by touch
    Uint8 bombTrail;            // red effect: a bomb on every tile entered
    Sint32 ghostBarFrame;       // status bar frames, 0-9
    Sint32 bombTrailBarFrame;
    Sint32 deadlyTouchBarFrame;
    Uint32 ghostStart;          // ticks at which each effect began
    Uint32 bombTrailStart;
    Uint32 deadlyTouchStart;
    Uint32 ghostBarTime;        // ticks of each bar's last frame advance
    Uint32 bombTrailBarTime;
    Uint32 deadlyTouchBarTime;
    Uint8 dying;                // the death sequence runs
    Uint8 moving;               // a tile step is under way
    Uint8 inUse;                // the slot holds an actor
    Uint8 corpseLeft;           // the body lies in the corpse ring
    Uint8 paralysed;            // may not move until paralysisMs has passed
    Uint8 hurt;                 // Sammy was hit less than 2000 ms ago: blinks, takes no hit
    Uint8 blinkHidden;          // the blink's hidden phase
    Uint8 deathSoundPlayed;
    Uint32 hurtStart;           // ticks of the last hit
    Uint32 blinkTime;           // ticks of the last blink toggle
    Uint32 paralysedStart;      // ticks at which the paralysis began
    Sint32 bloodSlot;           // splat that times the death sequence
    Sint32 stepDelay;           // ms that must pass before the next pixel step
    Sint32 baseStepDelay;       // what stepDelay returns to when the blue effect ends
    Sint32 deaths;              // deaths in the current two-player game
    Sint32 slot;                // own index in actors
    Sint32 kind;                // ActorKind
    Sint32 depth;               // added to the row's pixel y in the draw list

    bool IsPlayer() const { return kind == KindSammy || kind == KindTeddy; }
    bool IsEnemy() const { return !IsPlayer(); }
    int PixelX() const { return column * TILE + offsetX; }
    int PixelY() const { return row * TILE + offsetY; }

    // Movement and control.
    void ActorStep();           // one frame of touches, paralysis and pixel steps
    bool TryStep();             // the tile in `direction` may be entered: it becomes the target
    int OccupantOf(int column, int row) const;   // slot of another actor holding the tile, or -1
    int FirstActorNear() const; // lowest slot of another live actor within reach, or -1
    void SteerByArrows();       // Sammy
    void SteerByWasd();         // Teddy
    void Steer(bool up, bool down, bool right, bool left);   // the four directions asked for
    void SteerPlayer(int player);                            // 0 Sammy, 1 Teddy

    // Drawing, the effects' ends and the death sequence.
    void DrawActor();
    void DrawHud();             // Sammy's health column
    void DrawBars();

    // Damage.
    void Kill();                // dying, with a blood splat at its place
    void CheckBlast();
    void DeadlyTouch();
    void Bite();

    // Enemies' decisions.
    void EnemyThink();
};

// For one level: ClearActorSlots frees every slot when a level loads.
extern Actor actors[ActorSlots];

// Fills the lowest free slot with a new actor of the kind; its slot, or -1
// (and nothing changes) when all 30 are in use.
int SpawnActor(int column, int row, int kind);
void ClearActorSlots();              // every slot free; the rest of each record is kept


// Column and row change of each direction, 0 up clockwise to 7 up-left.
inline constexpr int DirectionColumn[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int DirectionRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Steps of the game frame that belong to the characters.
void UpdateActors();                 // hazards, Sammy's checks, every slot's controller
void StepActors();                   // touches, bites, pixel steps, pick-ups, footsteps, bombs
void ApplyHazards();                 // blasts and the map's mower
void SammyChecks();                  // Sammy's hurt time-out and death check

// The path search for the actor in `slot`, which must hold an actor: the
// tiles every other living actor stands on or is stepping into are in its
// way, except where the lowest slot holding a tile is Sammy's (slot 0; his
// tile is the goal). A ghost is never blocked by actors. The way is left in
// pathSteps as FindPath leaves it.
void FindActorPath(int start, int goal, int slot);

// The direction (0-7) of the straight line from one cell to another when
// no wall stands on it, else -1 (also for the same cell). Cells off the map
// are open.
int LineOfSight(int fromColumn, int fromRow, int toColumn, int toRow);

// Whether the point (x, y) lies in the danger of the garden's mower, which
// follows scene object 7.
bool InHazardZone(int x, int y);
