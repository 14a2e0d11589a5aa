// drawlist.h -- scene objects, bonuses and actors drawn in order of depth.
//
// Every game frame the list is built anew: the scene objects, then the
// bonuses on the map, then the actors in use, each with a key of its y plus
// a depth offset. The sort hands out drawing orders by largest key from the
// back, so items are drawn by rising key and, on equal keys, in the order
// they were added. Drawing an item also advances its animation.
#pragma once

#include <SDL.h>

enum DrawItemKind {
    KindNpc = 100,      // an actor slot, drawn by DrawActor
    KindIzoObj = 101,   // a scene object, drawn by UpdateSceneObject
    KindBonus = 103,    // a bonus slot, drawn by UpdateBonus
};

constexpr int DrawListSize = 1000;
constexpr int DrawLabelSize = 32;
constexpr int DrawKeyFloor = -1000;   // keys below it are never drawn

struct DrawItem {
    Sint32 x;                  // the item's pixel x, recorded only
    Sint32 depthKey;           // pixel y plus depth offset
    Sint32 drawOrder;          // 0 is drawn first; -1 until sorted
    Sint32 sourceIndex;        // index in the item's own table
    Sint32 itemKind;           // DrawItemKind
    char label[DrawLabelSize]; // "izo obj", "bonus" or "npc"; nothing reads it
};

// For one frame.
extern DrawItem drawList[DrawListSize];
extern int drawListCount;

void ClearDrawList();
void AddDrawItem(int x, int y, int depthOffset, int itemKind, int sourceIndex, const char* label);
void SortDrawList();
void DrawSortedItems();

// Once per game frame: collects, sorts and draws everything that stands on
// the map, advancing its animations as it goes.
void BuildDrawList();
