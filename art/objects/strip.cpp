// strip.cpp -- a scene object's strip of frames and the ink round its shapes.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// Scene objects

// Every object is keyed: drawn on a transparent strip with dark outlines so
// its hard-edged key stays clean over lawn and planks.

// Draws each frame of a manifest strip with `draw(cr, frame, t)`, t running
// 0..1 over the frames, the origin at the frame's top-left, clipped to it.
void Strip(PictureId id, const std::function<void(cairo_t*, int, double)>& draw)
{
    const PictureFile& p = Picture(id);
    Canvas c = NewPictureCanvas(id);
    for (int f = 0; f < p.frameCount; ++f) {
        cairo_save(c.cr);
        cairo_rectangle(c.cr, f * p.frameWidth, 0, p.frameWidth, p.frameHeight);
        cairo_clip(c.cr);
        cairo_translate(c.cr, f * p.frameWidth, 0);
        draw(c.cr, f, p.frameCount > 1 ? double(f) / (p.frameCount - 1) : 0.0);
        cairo_restore(c.cr);
    }
    SavePicture(id, c);
    FreeCanvas(c);
}

// Fills the current path and rims it in ink.
void InkFill(cairo_t* cr, Colour fill, double rim)
{
    SetColour(cr, InkLine);
    cairo_set_line_width(cr, rim * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

// --- the garden

}  // namespace world
