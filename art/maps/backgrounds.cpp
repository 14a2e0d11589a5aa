// backgrounds.cpp -- the two maps' backgrounds, PicMapGarden and PicMapAttic.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// The canvas is a copy made for this call, so freeing it leaves the kept drawing intact.
static void SaveBackground(PictureId id, const char* mapName)
{
    Canvas c = DrawMapBackground(mapName);
    SavePicture(id, c);
    FreeCanvas(c);
}

void MakeMapGarden() { SaveBackground(PicMapGarden, "m01"); }
void MakeMapAttic() { SaveBackground(PicMapAttic, "m02"); }

}  // namespace world

using namespace world;

// Each background is drawn once; the front end's pictures get copies.
Canvas DrawMapBackground(const char* mapName)
{
    static std::vector<std::pair<std::string, Canvas>> drawn;
    for (auto& [name, c] : drawn)
        if (name == mapName) {
            Canvas copy = NewCanvas(c.w, c.h);
            cairo_set_source_surface(copy.cr, c.surface, 0, 0);
            // SOURCE replaces the new canvas's pixels, alpha included, instead of blending; OVER
            // is then put back for the caller's own drawing.
            cairo_set_operator(copy.cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(copy.cr);
            cairo_set_operator(copy.cr, CAIRO_OPERATOR_OVER);
            return copy;
        }
    Grid g = ReadGrid(mapName);
    Canvas c = NewCanvas(ScreenW, ScreenH);
    // Any name other than m01 gets the attic.
    if (g.name == "m01")
        DrawGarden(c, g);
    else
        DrawAttic(c, g);
    drawn.push_back({mapName, c});
    // The name is now in the list, so this second call returns a copy. The stored canvas must
    // never be handed out, or a caller could change or free it.
    return DrawMapBackground(mapName);
}

