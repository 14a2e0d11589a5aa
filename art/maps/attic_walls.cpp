// attic_walls.cpp -- the attic's walls: eaves, gables, timbers, crates, hay and the chimney.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// The underside of the roof along the top, where it comes down to the
// floor: rafters with boards between them and slits of daylight.
void Eaves(cairo_t* cr, int rowFrom, int rowTo, bool top, uint64_t seed)
{
    // This one generator feeds the slits of light in turn, so an added or moved call to rnd
    // changes each slit drawn after it.
    ArtRandom rnd(seed);
    // Both rows are included: rows 0 to 0 give a band one tile high.
    double y0 = rowFrom * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, 0, y0, ScreenW, y1 - y0);
    FillVerticalGradient(cr, 0, y0, ScreenW, y1 - y0, top ? Rgb(128, 92, 62) : Rgb(150, 110, 74), top ? Rgb(152, 110, 74) : Rgb(128, 92, 62));
    for (double y = y0 + 6; y < y1; y += 6) Line(cr, 0, y, ScreenW, y, Rgb(90, 60, 40), 1);
    for (int i = 0; i < 40; ++i) {
        // The height is snapped to a multiple of 6 so that a slit lies along one of the board
        // joints drawn above. A band 25 pixels high gives int(1 to 4.17), so the slits fall at 6,
        // 12, 18 or 24.
        double x = rnd.Range(0, ScreenW), y = y0 + 6 * int(rnd.Range(1, (y1 - y0) / 6));
        Line(cr, x, y - 0.5, x + rnd.Range(6, 20), y - 0.5, Rgb(255, 240, 190, 0.8), 1);
    }
    // The rafters come after the boards and slits and hide whatever lies under them. They start at
    // 12 and are 13 wide, so their middles are at 18.5, 68.5 and so on. DrawAttic centres its
    // shadow bands on the same 18.5 and 50, so a change here must be made there too.
    for (double x = 12; x < ScreenW; x += 50) {
        cairo_rectangle(cr, x, y0, 13, y1 - y0);
        FillVerticalGradient(cr, x, y0, 13, y1 - y0, Rgb(176, 124, 76), Rgb(146, 100, 60));
        Line(cr, x + 1.5, y0, x + 1.5, y1, Rgb(214, 170, 116), 1.2);
        Line(cr, x + 12.5, y0, x + 12.5, y1, Rgb(84, 54, 32), 1.2);
    }
    // The dark line goes on the edge that meets the floor: the lower one for eaves at the top, the
    // upper one otherwise.
    Line(cr, 0, top ? y1 - 0.5 : y0 + 0.5, ScreenW, top ? y1 - 0.5 : y0 + 0.5, Rgb(70, 46, 28), 1.5);
}

// A gable wall down a side: boards, a stud now and then.
void GableWall(cairo_t* cr, int column, int rowTo, uint64_t seed)
{
    ArtRandom rnd(seed);
    // The wall starts at the top of the screen and takes in the whole of rowTo. DrawAttic passes
    // the last row of the unbroken wall in that column, and calls this after Eaves, so the gable
    // covers the corner of the eaves.
    double x0 = column * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, x0, 0, Tile, y1);
    Fill(cr, Rgb(150, 106, 68));
    for (double y = 4; y < y1; y += 9) {
        Line(cr, x0, y, x0 + Tile, y, Rgb(96, 64, 40), 1);
        Line(cr, x0, y + 1.2, x0 + Tile, y + 1.2, Rgb(196, 150, 100, 0.6), 0.8);
    }
    // The number of slits follows the height, one for each full 30 pixels: a wall 250 high gets 8.
    for (int i = 0; i < int(y1 / 30); ++i) {
        double y = rnd.Range(0, y1);
        Line(cr, x0 + rnd.Range(2, 10), y, x0 + rnd.Range(14, 23), y, Rgb(255, 236, 180, 0.7), 0.9);
    }
    // A wall 250 pixels high gets studs at 50 and 200; the next, at 350, is past its end.
    for (double y = 50; y < y1 - 10; y += 150) {
        cairo_rectangle(cr, x0 + 2, y, Tile - 4, 12);
        Fill(cr, Rgb(170, 120, 74));
        cairo_rectangle(cr, x0 + 2, y, Tile - 4, 12);
        StrokeRound(cr, Rgb(84, 54, 32), 1);
    }
    cairo_rectangle(cr, x0 + 0.5, 0, Tile - 1, y1);
    StrokeRound(cr, Rgb(70, 46, 28), 1);
}

// An oak timber lying on the floor or a post rising to the roof.
void Timber(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    // The cell count alone chooses between the two drawings. DrawAttic sends single cells here
    // only from rows with at least three of them; the other timbers it sends are straight runs of
    // three tiles or more.
    bool post = p.cells.size() == 1;
    double in = post ? 1.5 : 2;
    double bx = x0 + in, by = y0 + in, bw = w - 2 * in, bh = h - 2 * in;
    // The shadow goes down first, 2 pixels right and 3 down, so the body painted next leaves only
    // a strip of it showing on the right and below.
    cairo_rectangle(cr, bx + 2, by + 3, bw, bh);
    Fill(cr, Rgb(60, 40, 26, 0.35));
    cairo_rectangle(cr, bx, by, bw, bh);
    FillVerticalGradient(cr, bx, by, bw, bh, Rgb(188, 134, 82), Rgb(140, 96, 58));
    if (post) {
        // a stout post seen from above: chamfered edges round its end grain
        double ch = 3.5;
        cairo_new_path(cr);
        cairo_move_to(cr, bx + ch, by);
        cairo_line_to(cr, bx + bw - ch, by);
        cairo_line_to(cr, bx + bw, by + ch);
        cairo_line_to(cr, bx + bw, by + bh - ch);
        cairo_line_to(cr, bx + bw - ch, by + bh);
        cairo_line_to(cr, bx + ch, by + bh);
        cairo_line_to(cr, bx, by + bh - ch);
        cairo_line_to(cr, bx, by + ch);
        cairo_close_path(cr);
        SetColour(cr, Rgb(120, 80, 48));
        cairo_fill(cr);
        double tx = bx + 3, ty = by + 3, tw = bw - 6, th = bh - 6;
        cairo_rectangle(cr, tx, ty, tw, th);
        FillVerticalGradient(cr, tx, ty, tw, th, Rgb(206, 156, 100), Rgb(172, 122, 74));
        // The heart of the rings sits at 42 percent of the face, up and left of the middle, so
        // that the post does not look machine made.
        double cx = tx + tw * 0.42, cy = ty + th * 0.42;
        // The rings grow until their radius reaches the width of the face, well past its edges: on
        // a face 16 wide they go to 15.9, though only 9.3 pixels lie to the right of the heart.
        // The clip trims them, and the save and restore keep it from cutting off the crack and
        // outlines that follow.
        cairo_save(cr);
        cairo_rectangle(cr, tx, ty, tw, th);
        cairo_clip(cr);
        for (double r = 1.5; r < tw; r += 2.4) {
            Circle(cr, cx, cy, r);
            StrokeRound(cr, Rgb(130, 86, 50, 0.45), 0.7);
        }
        cairo_restore(cr);
        Line(cr, cx, cy, tx + tw - 1, cy + th * 0.35, Rgb(90, 56, 32, 0.8), 0.9);
        Line(cr, tx, ty + 0.5, tx + tw, ty + 0.5, Rgb(240, 200, 150), 1);
        cairo_rectangle(cr, tx, ty, tw, th);
        StrokeRound(cr, Rgb(96, 62, 36), 1);
    } else {
        // The grain runs along the longer side, and the straps cross it.
        bool across = p.Width() >= p.Height();
        int lines = 5;
        for (int i = 0; i < lines; ++i) {
            // The five lines lie at 10, 30, 50, 70 and 90 percent of the thickness.
            double t = (i + 0.5) / lines;
            cairo_move_to(cr, across ? bx : bx + bw * t, across ? by + bh * t : by);
            for (double s = 0; s <= (across ? bw : bh); s += 4) {
                // The phase shifts by 1.7 from line to line, so the waves do not run in step. On a
                // beam 21 pixels thick the lines are 4.2 apart and each strays at most 1.2, so
                // neighbours cannot cross.
                double wob = std::sin(s / 23.0 + i * 1.7) * 1.2;
                if (across) cairo_line_to(cr, bx + s, by + bh * t + wob);
                else cairo_line_to(cr, bx + bw * t + wob, by + s);
            }
            StrokeRound(cr, Rgb(110, 72, 42, 0.55), 0.8);
        }
        // iron straps with nails
        for (double s = 30; s < (across ? bw : bh) - 10; s += 50) {
            if (across) {
                cairo_rectangle(cr, bx + s, by, 5, bh);
            } else {
                cairo_rectangle(cr, bx, by + s, bw, 5);
            }
            Fill(cr, Rgb(70, 66, 64));
            for (int k = 0; k < 2; ++k) {
                // The two nails sit at 30 and 70 percent of the way along the strap, in the middle
                // of its 5 pixel width.
                double nx = across ? bx + s + 2.5 : bx + bw * (0.3 + 0.4 * k), ny = across ? by + bh * (0.3 + 0.4 * k) : by + s + 2.5;
                Circle(cr, nx, ny, 1);
                Fill(cr, Rgb(150, 146, 140));
            }
        }
        // the lit top edge and a dark lower face
        Line(cr, bx + 1, by + 1, bx + bw - 1, by + 1, Rgb(224, 180, 124), 1.2);
        // This band is painted over the grain and straps and lies along the bottom whichever way
        // the beam runs, since the light comes from above.
        cairo_rectangle(cr, bx, by + bh - 4, bw, 4);
        Fill(cr, Rgb(112, 74, 44));
    }
    cairo_rectangle(cr, bx, by, bw, bh);
    StrokeRound(cr, Rgb(66, 40, 22), 1.4);
}

// A wooden crate on one tile: planks, a frame and a cross brace.
void Crate(cairo_t* cr, double x, double y, double s, uint64_t seed)
{
    ArtRandom rnd(seed);
    double in = 1.5;
    double bx = x + in, by = y + in, b = s - 2 * in;
    // The first random number sets the wood's tone, and the frame and brace are shaded from it, so
    // the parts of one crate match. DrawAttic varies the seed by column and row to make neighbours
    // differ.
    Colour wood = Mix(Rgb(196, 150, 92), Rgb(176, 128, 78), rnd.Unit());
    cairo_rectangle(cr, bx, by, b, b);
    FillVerticalGradient(cr, bx, by, b, b, Shade(wood, 1.1), Shade(wood, 0.85));
    // Stopping 1 pixel short keeps the joints to the three inner quarters, with none on the bottom
    // edge: for b = 22 they lie at 5.5, 11 and 16.5.
    for (double yy = by + b / 4; yy < by + b - 1; yy += b / 4) Line(cr, bx + 2, yy, bx + b - 2, yy, Rgb(110, 76, 44, 0.7), 0.9);
    cairo_rectangle(cr, bx + 1.5, by + 1.5, b - 3, b - 3);
    StrokeRound(cr, Shade(wood, 0.7), 3);
    Line(cr, bx + 3, by + b - 3, bx + b - 3, by + 3, Shade(wood, 0.72), 3);
    Line(cr, bx + 3, by + b - 3.8, bx + b - 3.8, by + 3, Shade(wood, 1.15), 0.8);
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks right or left and bit 1 bottom or top, so k = 2 is the bottom left
        // nail.
        Circle(cr, bx + (k & 1 ? b - 3 : 3), by + (k & 2 ? b - 3 : 3), 0.9);
        Fill(cr, Rgb(80, 74, 70));
    }
    cairo_rectangle(cr, bx, by, b, b);
    StrokeRound(cr, Rgb(74, 48, 26), 1.3);
    // About two crates in five get the mark.
    if (rnd.Unit() < 0.4) {
        // a stencilled mark
        Circle(cr, bx + b * 0.5, by + b * 0.5, b * 0.16);
        StrokeRound(cr, Rgb(90, 50, 30, 0.6), 1.2);
    }
}

// A bale of hay: straw in the bale's direction, two cords across.
void HayBale(cairo_t* cr, double x, double y, double w, double h, uint64_t seed)
{
    ArtRandom rnd(seed);
    // The longer side sets the direction of the straw; a square bale counts as lying across.
    bool across = w >= h;
    double in = 1.5;
    double bx = x + in, by = y + in, bw = w - 2 * in, bh = h - 2 * in;
    RoundedRect(cr, bx, by, bw, bh, 3);
    FillVerticalGradient(cr, bx, by, bw, bh, Rgb(208, 164, 80), Rgb(164, 118, 48));
    // Straws start inside the bale but run up to 9 pixels on, so they are clipped to its rounded
    // outline. The clip must be gone again before the stray straws, which are meant to stick out.
    cairo_save(cr);
    RoundedRect(cr, bx, by, bw, bh, 3);
    cairo_clip(cr);
    // One straw is drawn for each 9 square pixels, so big and small bales look equally dense: 22
    // by 22 gives 53.
    for (int i = 0; i < int(bw * bh / 9); ++i) {
        double sx = rnd.Range(bx, bx + bw), sy = rnd.Range(by, by + bh), l = rnd.Range(4, 9);
        double a = (across ? 0 : Pi / 2) + rnd.Range(-0.25, 0.25);
        Line(cr, sx, sy, sx + std::cos(a) * l, sy + std::sin(a) * l,
             rnd.Unit() < 0.5 ? Rgb(236, 200, 110, 0.8) : Rgb(150, 104, 40, 0.7), 0.8);
    }
    cairo_restore(cr);
    // cords
    for (int k = 1; k <= 2; ++k) {
        // The cords cross the bale at one third and two thirds of its length, at right angles to
        // the straw.
        if (across) Line(cr, bx + bw * k / 3.0, by, bx + bw * k / 3.0, by + bh, Rgb(90, 60, 30), 1.4);
        else Line(cr, bx, by + bh * k / 3.0, bx + bw, by + bh * k / 3.0, Rgb(90, 60, 30), 1.4);
    }
    RoundedRect(cr, bx, by, bw, bh, 3);
    StrokeRound(cr, Rgb(110, 74, 28), 1.2);
    // stray straws over the edge
    for (int i = 0; i < 6; ++i) {
        double sx = rnd.Range(bx + 2, bx + bw - 2), sy = by + (rnd.Unit() < 0.5 ? 0.5 : bh - 0.5);
        Line(cr, sx, sy, sx + rnd.Range(-3, 3), sy + rnd.Range(-1.2, 1.2), Rgb(226, 188, 96), 0.8);
    }
}

// Bales stacked over a piece: two-tile bales in a brick pattern.
void HayStack(cairo_t* cr, const Piece& p, uint64_t seed)
{
    // Each bale takes its own seed from here, so a change in the number of bales alters the look
    // of the later ones.
    ArtRandom rnd(seed);
    for (int r = p.r0; r <= p.r1; ++r) {
        int c = p.c0;
        // Odd rows begin with a single bale so that joints do not line up. A piece four tiles wide
        // is laid 2+2, then 1+2+1. At two tiles wide the shift would leave only single bales, so
        // it is not used.
        bool shifted = ((r - p.r0) & 1) && p.Width() >= 3;
        if (shifted && p.Has(c, r)) {
            HayBale(cr, c * Tile, r * Tile, Tile, Tile, rnd.Next());
            c += 1;
        }
        while (c <= p.c1) {
            if (!p.Has(c, r)) {
                ++c;
                continue;
            }
            // A bale takes two tiles only when the next cell belongs to the piece as well; at the
            // end of a row or before a gap it takes one.
            int w = p.Has(c + 1, r) && c + 1 <= p.c1 ? 2 : 1;
            HayBale(cr, c * Tile, r * Tile, w * Tile, Tile, rnd.Next());
            c += w;
        }
    }
}

// The chimney that rises through the attic: brick courses and soot.
void Chimney(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile + 1, y0 = p.r0 * Tile + 1, w = p.Width() * Tile - 2, h = p.Height() * Tile - 2;
    cairo_rectangle(cr, x0, y0, w, h);
    // The mortar is painted over the whole stack first, and the bricks leave gaps through which it
    // shows.
    Fill(cr, Rgb(190, 170, 150));
    for (int row = 0; row * 6 < h; ++row) {
        // Odd courses start 6 pixels to the left, half of the 12 pixel brick pitch, to stagger the
        // joints.
        for (double x = x0 - (row & 1) * 6; x < x0 + w; x += 12) {
            // Bricks that overrun the sides are cut to the stack. The first one of an odd course
            // would run from x0 - 5.2 to x0 + 5.2 and keeps only its right half.
            double bx = std::max(x + 0.8, x0), bx1 = std::min(x + 11.2, x0 + w);
            cairo_rectangle(cr, bx, y0 + row * 6 + 0.8, bx1 - bx, std::min(4.6, h - row * 6 - 0.8));
            Fill(cr, Mix(Rgb(170, 78, 56), Rgb(134, 58, 42), rnd.Unit()));
        }
    }
    // soot towards the top and a lit left edge
    FillVerticalGradient(cr, x0, y0, w, h * 0.4, Rgb(40, 30, 26, 0.35), Rgb(40, 30, 26, 0));
    Line(cr, x0 + 1, y0, x0 + 1, y0 + h, Rgb(230, 160, 120, 0.7), 1.5);
    cairo_rectangle(cr, x0, y0 + h - 5, w, 5);
    Fill(cr, Rgb(110, 50, 40, 0.5));
    cairo_rectangle(cr, x0, y0, w, h);
    StrokeRound(cr, Rgb(70, 32, 24), 1.5);
}

// The hatches and the loose board of the drop cycle, closed (with the
// scene objects below).

}  // namespace world
