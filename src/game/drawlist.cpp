// drawlist.cpp -- collecting, sorting and drawing the items of a frame.
#include "game/drawlist.h"

#include "actors/actor.h"
#include "world/bonus.h"
#include "world/scene.h"

#include <cstring>

DrawItem drawList[DrawListSize] = {};
int drawListCount = 0;

void ClearDrawList()
{
    for (DrawItem& d : drawList) {
        d.drawOrder = -1;
        d.depthKey = 0;
    }
    drawListCount = 0;
}

void AddDrawItem(int x, int y, int depthOffset, int itemKind, int sourceIndex, const char* label)
{
    if (drawListCount >= DrawListSize) return;   // full: the item is dropped
    DrawItem& d = drawList[drawListCount];
    d.x = x;
    d.depthKey = y + depthOffset;
    d.itemKind = itemKind;
    d.sourceIndex = sourceIndex;
    strncpy(d.label, label, DrawLabelSize - 1);
    d.label[DrawLabelSize - 1] = 0;
    drawListCount += 1;
}

// Selection by largest key, filling the order from the back. The last of
// equal keys takes the highest remaining order, so equal keys keep the
// order in which they were added. Keys below the floor get no order.
void SortDrawList()
{
    const int n = drawListCount;
    for (int p = 0; p < n; ++p) {
        int best = DrawKeyFloor, chosen = -1;
        for (int j = 0; j < n; ++j) {
            if (drawList[j].drawOrder != -1) continue;
            if (drawList[j].depthKey >= best) {
                best = drawList[j].depthKey;
                chosen = j;
            }
        }
        if (chosen >= 0) drawList[chosen].drawOrder = n - 1 - p;
    }
}

void DrawSortedItems()
{
    const int n = drawListCount;
    for (int o = 0; o < n; ++o) {
        for (int j = 0; j < n; ++j) {
            const DrawItem& d = drawList[j];
            if (d.drawOrder != o) continue;
            switch (d.itemKind) {
            case KindNpc: actors[d.sourceIndex].DrawActor(); break;
            case KindIzoObj: UpdateSceneObject(sceneObjects[d.sourceIndex]); break;
            case KindBonus: UpdateBonus(bonuses[d.sourceIndex]); break;
            default: break;
            }
            break;
        }
    }
}

void BuildDrawList()
{
    ClearDrawList();
    for (int i = 0; i < sceneObjectCount; ++i) {
        const SceneObject& o = sceneObjects[i];
        AddDrawItem(o.x, o.y, o.depthOffset, KindIzoObj, i, "izo obj");
    }
    for (int i = 0; i < BonusSlots; ++i)
        if (bonuses[i].active) AddDrawItem(bonuses[i].x, bonuses[i].y, 10, KindBonus, i, "bonus");
    for (int i = 0; i < ActorSlots; ++i) {
        const Actor& a = actors[i];
        if (a.inUse) AddDrawItem(a.column * TILE, a.row * TILE, a.depth, KindNpc, i, "npc");
    }
    SortDrawList();
    DrawSortedItems();
}
