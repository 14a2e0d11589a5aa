// scene.cpp -- reading the object file, the six behaviours and the drop cycle.
#include "world/scene.h"

#include "shell/random.h"
#include "shell/clock.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/paths.h"
#include "world/bonus.h"
#include "world/level.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

SceneObject sceneObjects[SceneObjectSlots] = {};
int sceneObjectCount = 0;
float dropCycleInterval = 0;
long lastCycle = 0;

namespace {

// A comment ("/" first) or a blank line; a blank line may end in CR LF.
bool SkippedLine(const char* line)
{
    return line[0] == '/' || strcmp(line, "\n") == 0 || strcmp(line, "\r\n") == 0;
}

}  // namespace

void ReadSceneObjects(const char* path, bool loadPictures)
{
    FILE* file = OpenFile(path, "r");
    if (!file) LevelFileMissing(path, ExitObjectsMissing);
    char line[SceneLineSize];
    char name[ScenePictureNameSize] = "";   // a line without a name keeps the last one
    int index = 0;
    while (fgets(line, sizeof line, file)) {
        SkipRestOfLine(file, line);
        if (SkippedLine(line)) continue;
        if (index >= SceneObjectSlots) continue;   // the table is full: further objects are ignored
        SceneObject& o = sceneObjects[index];
        // Fields a short line does not give keep their previous values. The
        // name is read into its 50-character buffer and no further.
        sscanf(line, "%49s %d %d %d %d %d %d %d %f %d", name, &o.id, &o.x, &o.y, &o.frameWidth,
               &o.frameHeight, &o.depthOffset, &o.frameCount, &o.secondsPerFrame, &o.behaviour);
        printf("%s %d %d %d %d %d %d %d %f %d\n", name, o.id, o.x, o.y, o.frameWidth, o.frameHeight,
               o.depthOffset, o.frameCount, double(o.secondsPerFrame), o.behaviour);
        if (loadPictures) {
            // The previous level's picture in this slot is freed.
            if (o.picture) SDL_FreeSurface(o.picture);
            o.picture = LoadPicture(name, "Gfx\\", KeyTopLeft);
        }
        o.frameStamp = 0;
        o.frame = 0;
        o.sheetY = 0;
        o.phase = 1;
        o.active = 0;
        index += 1;
    }
    sceneObjectCount = index;
    fclose(file);
}

void LoadSceneObjects(const char* path) { ReadSceneObjects(path, true); }

void ClearSceneObjects()
{
    for (SceneObject& o : sceneObjects) {
        if (o.picture) SDL_FreeSurface(o.picture);
        o = SceneObject{};
    }
    sceneObjectCount = 0;
}

namespace {

// A frame period has passed: strictly more than secondsPerFrame since the
// frame began, in floating point.
bool PeriodPassed(const SceneObject& o)
{
    return float(ProcessClock() - o.frameStamp) > o.secondsPerFrame * 1000.0f;
}

// One tick: at most one frame step per call, the period counted from now.
void Tick(SceneObject& o, int step)
{
    if (PeriodPassed(o)) {
        o.frameStamp = Sint32(ProcessClock());
        o.frame += step;
    }
}

void StartIfNew(SceneObject& o, int frame)
{
    if (o.frameStamp == 0) {
        o.frameStamp = Sint32(ProcessClock());
        o.frame = frame;
    }
}

void DrawFrame(const SceneObject& o, int x, int y)
{
    DrawPictureFrame(o.picture, x, y, o.frameWidth, o.frameHeight, o.frame * o.frameWidth + o.sheetX, o.sheetY);
}

void UpdatePlayOnce(SceneObject& o)
{
    if (o.active == 1) {
        StartIfNew(o, 0);
        Tick(o, +1);
        if (o.frame >= o.frameCount) {
            o.frame = o.frameCount - 1;
            o.active = 0;
        }
    }
    if (o.active == 1 || o.frame == o.frameCount - 1) DrawFrame(o, o.x, o.y);
}

void UpdateLoop(SceneObject& o)
{
    StartIfNew(o, 0);
    Tick(o, +1);
    if (o.frame >= o.frameCount) {
        o.frame = 0;
        o.frameStamp = 0;
    }
    DrawFrame(o, o.x, o.y);
}

void UpdatePingPong(SceneObject& o)
{
    if (o.frameStamp == 0) o.phase = +1;
    Tick(o, o.phase);
    if (o.frame >= o.frameCount) {
        o.phase = -1;
        o.frame = o.frameCount - 2;
    } else if (o.frame == 0) {
        o.phase = +1;
    }
    DrawFrame(o, o.x, o.y);
}

void UpdateDropper(SceneObject& o)
{
    if (o.active == 0) return;
    StartIfNew(o, 0);
    int before = o.frame;
    Tick(o, +1);
    if (o.frame != before && o.frame == DropperDropFrame) {
        int lifetime = GameRandom() % 20 + 2;   // drawn before the kind
        int kind = RandomBonusKind();
        AddBonus(o.x, o.y, kind, lifetime);
    }
    if (o.frame >= o.frameCount) {
        o.frame = 0;
        o.frameStamp = 0;
        o.active = 0;
        ActivateSceneObject(FirstWokenId + GameRandom() % 3);
        return;
    }
    DrawFrame(o, o.x - DropperFrame.left, o.y - DropperFrame.up);
}

void UpdateOpenClose(SceneObject& o)
{
    if (o.active == 0) return;
    switch (o.phase) {
    case 1:   // opening
        StartIfNew(o, 0);
        Tick(o, +1);
        if (o.frame >= o.frameCount - 1) {
            o.frame = o.frameCount - 2;
            o.phase = 2;
            o.frameStamp = 0;
        }
        break;
    case 2:   // open: stays on OpenFrame
        StartIfNew(o, OpenFrame);
        Tick(o, +1);
        if (o.frame >= OpenFrame) o.frameStamp = 0;
        break;
    case 3:   // closing
        StartIfNew(o, o.frameCount - 2);
        Tick(o, -1);
        if (o.frame < 0) {
            o.frame = 0;
            o.active = 0;
        }
        break;
    default: break;
    }
    DrawFrame(o, o.x, o.y);
}

}  // namespace

void UpdateSceneObject(SceneObject& o)
{
    switch (o.behaviour) {
    case Static: DrawPicture(o.picture, o.x, o.y); break;
    case PlayOnce: UpdatePlayOnce(o); break;
    case Loop: UpdateLoop(o); break;
    case PingPong: UpdatePingPong(o); break;
    case Dropper: UpdateDropper(o); break;
    case OpenClose: UpdateOpenClose(o); break;
    default: break;
    }
}

int ActivateSceneObject(int id)
{
    for (int i = 0; i < sceneObjectCount; ++i) {
        SceneObject& o = sceneObjects[i];
        if (o.id == id && o.active == 0) {
            o.active = 1;
            o.frameStamp = 0;
            o.phase = 1;
            return i;
        }
    }
    return -1;
}

int PlaceSceneObject(int id, int x, int y)
{
    int i = ActivateSceneObject(id);
    if (i >= 0) {
        sceneObjects[i].x = x;
        sceneObjects[i].y = y;
    }
    return i;
}

void CloseSceneObject(int id)
{
    for (int i = 0; i < sceneObjectCount; ++i) {
        SceneObject& o = sceneObjects[i];
        if (o.id == id) {
            o.phase = 3;
            o.frame = 0;
            o.frameStamp = 0;
            return;
        }
    }
}

bool IsSceneObjectActive(int id)
{
    for (int i = 0; i < sceneObjectCount; ++i)
        if (sceneObjects[i].id == id && sceneObjects[i].active == 1) return true;
    return false;
}

void SetDropCycleInterval(float seconds) { dropCycleInterval = seconds; }

namespace {

// The dropper's tiles: columns 2 to 29, rows 2 to 21.
constexpr int DropColumnFirst = 2, DropColumns = 28;
constexpr int DropRowFirst = 2, DropRows = 20;

// Whether the dropper has anywhere to land. A map without one open tile in
// its range gets no dropper at all, instead of a search that never ends.
bool AnyDropTile()
{
    for (int r = DropRowFirst; r < DropRowFirst + DropRows; ++r)
        for (int c = DropColumnFirst; c < DropColumnFirst + DropColumns; ++c)
            if (openFloor[r][c] == 1) return true;
    return false;
}

bool cycleStarted = false;

}  // namespace

void ResetDropCycle()
{
    cycleStarted = false;
    lastCycle = 0;
}

// The dropper lands on a random open tile and plays; when it is done, one
// of the objects 11 to 13 opens, and at the next elapse of the interval it
// closes. Once none of them is active, the dropper is placed again.
void UpdateDropCycle()
{
    if (!cycleStarted) {
        cycleStarted = true;
        lastCycle = ProcessClock();
    }
    if (float(ProcessClock() - lastCycle) > dropCycleInterval * 1000.0f) {
        lastCycle = ProcessClock();
        for (int id = FirstWokenId; id <= LastWokenId; ++id)
            if (IsSceneObjectActive(id)) {
                CloseSceneObject(id);   // one a cycle
                break;
            }
    }
    for (int id = FirstWokenId; id <= LastWokenId; ++id)
        if (IsSceneObjectActive(id)) return;
    if (!AnyDropTile()) return;
    int column, row;
    do {
        column = GameRandom() % DropColumns + DropColumnFirst;
        row = GameRandom() % DropRows + DropRowFirst;
    } while (openFloor[row][column] != 1);
    PlaceSceneObject(DropperId, column * TILE, row * TILE);
}
