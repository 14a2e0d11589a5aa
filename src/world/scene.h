// scene.h -- the animated scene objects of a map and their drop cycle.
//
// A map's object file lists up to 50 pictures standing on the map, each a
// horizontal strip of frames with a behaviour: still, played once, looped,
// swung back and forth, the bonus dropper, or an object that opens and
// closes on request. The draw list calls UpdateSceneObject for each of them
// in every game frame, which advances and draws it by the process clock.
// The drop cycle places the dropper (id 10) on a random open tile; the
// dropper puts down a bonus and wakes one of the objects 11 to 13, which
// the cycle closes again before it places the dropper anew.
#pragma once

#include <SDL.h>

enum SceneBehaviour {
    Static = 0,     // the whole picture, always
    PlayOnce = 1,   // once activated, plays once and keeps its last frame
    Loop = 2,       // plays over and over
    PingPong = 3,   // plays forwards and backwards
    Dropper = 4,    // once placed, plays once, drops a bonus on frame 7, wakes 11-13
    OpenClose = 5,  // once activated, opens, stays on frame 6, closes when asked
};

constexpr int SceneObjectSlots = 50;
constexpr int DropperId = 10;              // the object the drop cycle places
constexpr int FirstWokenId = 11;           // the objects the dropper wakes: 11, 12 and 13
constexpr int LastWokenId = 13;
constexpr int ScenePictureNameSize = 50;   // a picture's name in the object file, with the terminator
constexpr int SceneLineSize = 200;         // one line of the object file, with the terminator

struct SceneObject {
    SDL_Surface* picture;        // the strip of frames
    Sint32 id;                   // by which the drop cycle finds it; need not be unique
    Sint32 x, y;                 // pixel position of the top-left corner
    Sint32 sheetX, sheetY;       // the strip's corner in the picture; always 0
    Sint32 frameWidth;           // pixels
    Sint32 frameHeight;
    Sint32 depthOffset;          // added to y for the draw list's sort key
    Sint32 phase;                // OpenClose: 1 opening, 2 open, 3 closing; PingPong: the step, +1 or -1
    Sint32 frame;                // current frame
    Sint32 frameCount;           // frames in the strip
    Sint32 behaviour;            // SceneBehaviour
    Sint32 frameStamp;           // process clock (ms) when the frame began; 0 = not started
    float secondsPerFrame;       // how long a frame stays
    Sint32 active;               // 1 while playing (PlayOnce, Dropper, OpenClose)
};

// For one level: the object file rewrites the table.
extern SceneObject sceneObjects[SceneObjectSlots];
extern int sceneObjectCount;

// For the whole run: seconds between two steps of the drop cycle. Loading a
// level keeps it; the single-player ramp rewrites it every pass.
extern float dropCycleInterval;
// For the whole run: the process clock (ms) when the interval last elapsed,
// taken on the cycle's first step.
extern long lastCycle;

// Reads an object file into the table, echoing each object line on
// standard output and loading its picture from "Gfx\". A missing file ends
// the game (278). Lines past the 50th object are ignored.
void LoadSceneObjects(const char* path);
// The same reader without the pictures (their handles are left as they
// are), for the checks of the shipped files and the fuzzer.
void ReadSceneObjects(const char* path, bool loadPictures);

// Frees every object's picture and empties the table (a map with no
// objects).
void ClearSceneObjects();

void UpdateSceneObject(SceneObject& object);   // advance one frame's worth and draw
int ActivateSceneObject(int id);               // first inactive one with the id; its index or -1
int PlaceSceneObject(int id, int x, int y);    // as ActivateSceneObject, and moves it
void CloseSceneObject(int id);                 // the first with the id starts closing
bool IsSceneObjectActive(int id);

void SetDropCycleInterval(float seconds);
void UpdateDropCycle();                        // once per game frame: the dropper and objects 11 to 13
void ResetDropCycle();                         // the next step is the cycle's first
