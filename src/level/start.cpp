// start.cpp -- starting a level, in its fixed order.
#include "level/start.h"

#include "actors/actor.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/state.h"
#include "world/level.h"
#include "world/scene.h"

#include <cstdio>
#include <cstring>

// Each subsystem that keeps state for one level adds its reset here.
void ResetLevel()
{
    ResetLevelState();   // shell: no game over
    ClearActorSlots();   // actors: every slot free
}

void LoadLevel(const char* name)
{
    char gridPath[MapNameSize + 16];
    snprintf(gridPath, sizeof gridPath, "Data\\%s.txt", name);
    ClearPole(gridPath);
    ReadOpenFloor(gridPath);

    // The object file: ".txt" cut off, "_o.txt" put on.
    char objectPath[MapNameSize + 16];
    size_t stem = strlen(gridPath) - 4;
    snprintf(objectPath, sizeof objectPath, "%.*s_o.txt", int(stem), gridPath);
    LoadSceneObjects(objectPath);

    ResetLevel();   // no game over, every actor slot free
    SpawnActor(SammyStart.column, SammyStart.row, KindSammy);
    if (twoPlayer) SpawnActor(TeddyStart.column, TeddyStart.row, KindTeddy);

    char pictureName[MapNameSize + 8];
    snprintf(pictureName, sizeof pictureName, "%s.pcx", name);
    LogLine(pictureName);
    // The previous level's background is freed; nothing else holds it.
    if (levelBackground) SDL_FreeSurface(levelBackground);
    levelBackground = LoadPicture(pictureName, "Gfx\\", KeyNone);
    // The background is drawn whole in every frame: in the screen's own
    // format that blit is a copy instead of a conversion of 24-bit pixels
    // (about 0.5 ms instead of 8 on the dummy driver).
    if (SDL_GetVideoSurface()) {
        if (SDL_Surface* fast = SDL_DisplayFormat(levelBackground)) {
            SDL_FreeSurface(levelBackground);
            levelBackground = fast;
        }
    }
    LogLine("po loadu");
    levelStartTicks = GetTicks();
}
