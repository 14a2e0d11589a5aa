// thumbnails.cpp -- the maps' thumbnails, PicMapThumbnails.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

namespace screens {

// Map thumbnails: each map's own background, drawn from its grid as the game
// shows it, scaled down to the well's width, with the map's name.

static void Thumbnail(cairo_t* cr, double ox, const char* map, const char* name)
{
    const double w = Picture(PicMapThumbnails).frameWidth, h = Picture(PicMapThumbnails).frameHeight;
    Canvas bg = DrawMapBackground(map);
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, w, h);
    cairo_clip(cr);
    // the whole width of the map, a strip of its top and bottom rows cut off
    double scale = w / bg.w;
    cairo_save(cr);
    cairo_translate(cr, ox, (h - bg.h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, bg.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    FreeCanvas(bg);
    // a soft vignette so the edges sit well inside the frame
    SetRadialGradient(cr, ox + w / 2, h / 2, 50, ox + w / 2, h / 2, 120, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.3}}});
    cairo_rectangle(cr, ox, 0, w, h);
    cairo_fill(cr);
    // name label
    TextStyle s = Body(13, Cream, true);
    s.shadow = 0;
    double lw = Advance(cr, name, s) + 16;
    RoundedRect(cr, ox + w / 2 - lw / 2, 94, lw, 18, 9);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, 0.78);
    cairo_fill(cr);
    TextCentred(cr, name, ox + w / 2, 108, s);
    // rounded corners in the dark of the well, to match the selection frame
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, ox, 0, w, h);
    RoundedRect(cr, ox + 0.5, 0.5, w - 1, h - 1, 12);
    SetColour(cr, Rgb(22, 13, 10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void MakeMapThumbnails()
{
    Canvas c = NewPictureCanvas(PicMapThumbnails);
    Thumbnail(c.cr, 0, "m01", Say("Zahrada", "Garden"));
    Thumbnail(c.cr, Picture(PicMapThumbnails).frameWidth, "m02", Say("Půda", "Attic"));
    SavePicture(PicMapThumbnails, c);
    FreeCanvas(c);
}

}  // namespace screens
