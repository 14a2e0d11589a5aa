// level.cpp -- starting a level.
#include "world/level.h"

#include "actors/actor.h"
#include "shell/clock.h"
#include "shell/state.h"

// Each subsystem that keeps state for one level adds its reset here.
void ResetLevel()
{
    ResetLevelState();   // shell: no game over
    ClearActorSlots();   // actors: every slot free
}

// Starts the named level: the per-level state is reset and the level clock
// runs from now.
void LoadLevel(const char* name)
{
    SetMapName(name);
    ResetLevel();
    levelStartTicks = GetTicks();
}
