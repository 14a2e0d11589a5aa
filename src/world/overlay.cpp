// overlay.cpp -- grid lines, tile marks, lines and pixels.
#include "world/overlay.h"

#include "shell/graphics.h"
#include "shell/pictures.h"
#include "world/level.h"

#include <cmath>

// DrawGridOverlay marks a tile with the glyph numbered as its kind.
static_assert(int(GlyphWall) == int(Wall), "the wall's glyph is not the wall's kind");
static_assert(int(GlyphShade) == int(Shade), "the shade's glyph is not the shade's kind");
static_assert(int(GlyphEnemyOnly) == int(EnemyOnly), "the enemies-only glyph is not that tile's kind");

void PutPixel(SDL_Surface* surface, int x, int y, Uint32 colour)
{
    // DrawLine does no clipping of its own, so a line that runs off the surface relies on this
    // test for every pixel.
    if (x < 0 || x >= surface->w || y < 0 || y >= surface->h) return;
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 1: *p = Uint8(colour); break;
    case 2: *reinterpret_cast<Uint16*>(p) = Uint16(colour); break;
    // Three-byte pixels have no integer type to store through, so the colour goes in byte by byte,
    // lowest first.
    case 3:
        p[0] = Uint8(colour);
        p[1] = Uint8(colour >> 8);
        p[2] = Uint8(colour >> 16);
        break;
    default: *reinterpret_cast<Uint32*>(p) = colour; break;
    }
}

// Steps along the longer axis; the other coordinate is rounded half up and
// truncated toward zero, as the grid and the glyphs were drawn with.
void DrawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint32 colour)
{
    // A surface that needs locking has no usable pixels until it is locked; if the lock fails,
    // nothing is drawn.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) return;
    const int dx = x2 - x1, dy = y2 - y1;
    // Handled apart because the slope would be 0 / 0.
    if (dx == 0 && dy == 0) {
        PutPixel(surface, x1, y1, colour);   // a single point
    } else if (std::abs(dx) >= std::abs(dy)) {
        // dx cannot be 0 here. The slope stays within -1 to 1, so one pixel per column leaves no
        // gaps: from (0, 0) to (4, 2) it is 0.5 and the rows are 0, 1, 1, 2, 2.
        const float slope = float(dy) / float(dx);
        const int step = x1 > x2 ? -1 : 1;
        for (int x = x1;; x += step) {
            PutPixel(surface, x, int(float(y1) + float(x - x1) * slope + 0.5f), colour);
            // Tested after the pixel is written, so the end point is drawn too, whichever way the
            // line runs.
            if (x == x2) break;
        }
    } else {
        // For a vertical line the division by infinity below gives 0, so x stays at x1.
        const float slope = dx == 0 ? INFINITY : float(dy) / float(dx);
        const int step = y1 > y2 ? -1 : 1;
        for (int y = y1;; y += step) {
            PutPixel(surface, int(float(x1) + float(y - y1) / slope + 0.5f), y, colour);
            if (y == y2) break;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

namespace {

void Line(int x, int y, int x1, int y1, int x2, int y2, Uint32 colour)
{
    DrawLine(colourSurface, x + x1, y + y1, x + x2, y + y2, colour);
}

}  // namespace

void DrawCellGlyph(int x, int y, int glyph)
{
    switch (glyph) {
    case GlyphWall:
        // The four corners and the centre of a three-by-three checker.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // An even sum picks (0,0), (0,2), (1,1), (2,0) and (2,2); the squares start 3, 11
                // or 19 pixels into the tile.
                if ((i + j) % 2 != 0) continue;
                SDL_Rect r;
                MakeRect(&r, x + 8 * j + 3, y + 8 * i + 3, 3, 3);
                SDL_FillRect(colourSurface, &r, ColourRed);
            }
        break;
    case GlyphShade:
        Line(x, y, 12, 2, 13, 23, ColourBlue);
        Line(x, y, 2, 12, 23, 13, ColourBlue);
        break;
    case GlyphActor:
        Line(x, y, 1, 1, 24, 24, ColourGreen);
        Line(x, y, 1, 24, 24, 1, ColourGreen);
        Line(x, y, 12, 1, 12, 24, ColourGreen);
        Line(x, y, 1, 12, 24, 12, ColourGreen);
        break;
    case GlyphTarget:
        Line(x, y, 12, 1, 24, 12, ColourRed);
        Line(x, y, 24, 12, 12, 24, ColourBlue);
        Line(x, y, 12, 24, 1, 12, ColourRed);
        Line(x, y, 1, 12, 12, 1, ColourBlue);
        break;
    case GlyphBomb: DrawPictureFrame(bombPicture, x, y, TILE, TILE, 0, 0); break;
    case GlyphEnemyOnly:
        Line(x, y, 6, 3, 6, 21, ColourRed);
        Line(x, y, 18, 3, 18, 21, ColourRed);
        Line(x, y, 3, 6, 21, 6, ColourRed);
        Line(x, y, 3, 18, 21, 18, ColourRed);
        break;
    // A number without a glyph draws nothing.
    default: break;
    }
}

void DrawGridOverlay()
{
    // Lines run along the left and top edges of the tiles, so none closes the grid on the right or
    // at the bottom.
    for (int k = 0; k < MapColumns; ++k) DrawLine(colourSurface, k * TILE, 0, k * TILE, 599, ColourGrey);
    for (int r = 0; r < MapRows; ++r) DrawLine(colourSurface, 0, r * TILE, 799, r * TILE, ColourGrey);
    // Marks come after the lines and so lie over them. The kind is passed straight on as the glyph
    // number, so a new kind needs a glyph of the same number to show up here.
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r)
            if (Pole[c][r].kind != Free) DrawCellGlyph(c * TILE, r * TILE, Pole[c][r].kind);
}
