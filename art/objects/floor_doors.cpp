// floor_doors.cpp -- the attic floor's doors: the hay hatch, the loose board and the feed chute.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// --- the attic's hatches: lids in the floor hinged at their far edge
//
// The background shows each of them closed (drawn from the object file by
// the same code at angle 0), so the objects may start from nothing.

struct Lid {
    double x, y, w, d;   // the opening's far corner and size on the floor, in the frame
    Colour wood;
};

constexpr double LidTilt = 0.85;   // how much a raised pixel rises on the screen

// The lid's near edge on the screen at `angle` (0 closed, radians).
static double LidNearY(const Lid& l, double angle) { return l.y + l.d * std::cos(angle) - l.d * std::sin(angle) * LidTilt; }

// The closed lid: boards along its depth with dark seams, two strap hinges
// and a ring.
static void LidTop(cairo_t* cr, const Lid& l, double y0, double y1, bool ring)
{
    const bool small = l.w < 30;
    double h = y1 - y0;
    cairo_rectangle(cr, l.x, y0, l.w, h);
    InkFill(cr, l.wood, 0.7);
    int boards = std::max(2, int(l.w / 11));
    for (int k = 1; k < boards; ++k) {
        double x = l.x + l.w * k / boards;
        Line(cr, x, y0 + 0.5, x, y1 - 0.5, Shade(l.wood, 0.55), 0.8);
    }
    for (int k = 0; k < boards; ++k) {
        double x = l.x + l.w * (k + 0.5) / boards;
        Line(cr, x - 1.5, y0 + h * 0.2, x - 1.2, y0 + h * 0.8, Shade(l.wood, 0.88), 0.6);
    }
    // strap hinges from the far edge, with their nails
    for (double u : {0.22, 0.78}) {
        double x = l.x + l.w * u;
        cairo_rectangle(cr, x - 1.3, y0, 2.6, h * (small ? 0.3 : 0.5));
        Fill(cr, Rgb(96, 88, 84));
        Circle(cr, x, y0 + h * (small ? 0.18 : 0.36), 0.6);
        Fill(cr, Rgb(170, 160, 150));
    }
    if (ring && h > 6) {
        double r = small ? 1.8 : 2.6;
        EllipsePath(cr, l.x + l.w * 0.5, y0 + h * 0.8, r, r * std::min(1.0, h / l.d));
        StrokeRound(cr, Rgb(90, 84, 80), 1.0);
    }
}

// The lid's underside, once it stands up past the point where its top
// turns away: darker boards with two battens across.
static void LidUnder(cairo_t* cr, const Lid& l, double y0, double y1)
{
    double h = y1 - y0;
    cairo_rectangle(cr, l.x, y0, l.w, h);
    InkFill(cr, Shade(l.wood, 0.62), 0.7);
    int boards = std::max(2, int(l.w / 11));
    for (int k = 1; k < boards; ++k) {
        double x = l.x + l.w * k / boards;
        Line(cr, x, y0 + 0.5, x, y1 - 0.5, Shade(l.wood, 0.38), 0.8);
    }
    for (double u : {0.2, 0.75}) {
        cairo_rectangle(cr, l.x + 1.5, y0 + h * u - 1.8, l.w - 3, 3.6);
        InkFill(cr, Shade(l.wood, 0.78), 0.5);
    }
}

// A lid at `angle` over its dark opening. The floor's rim round the
// opening is part of the background. `inside` draws what looks out,
// after the hole and before a lid that still lies over it.
static void DrawLid(cairo_t* cr, const Lid& l, double angle, const std::function<void(double nearY)>& inside)
{
    double nearY = LidNearY(l, angle);
    bool under = nearY < l.y;
    // the opening: the far wall of the floor's thickness, lit, then dark
    cairo_rectangle(cr, l.x, l.y, l.w, l.d);
    Fill(cr, Rgb(30, 20, 14));
    cairo_rectangle(cr, l.x, l.y, l.w, 4);
    Fill(cr, Rgb(120, 84, 54));
    // hay far below, dimly
    ArtRandom rnd(6100 + int(l.w));
    for (int k = 0; k < int(l.w / 4); ++k) {
        double x = l.x + rnd.Range(2, l.w - 2), y = l.y + rnd.Range(l.d * 0.45, l.d - 2);
        Line(cr, x, y, x + rnd.Range(-3, 3), y + rnd.Range(-1, 1), Rgb(86, 66, 30), 0.8);
    }
    if (under) {
        LidUnder(cr, l, nearY, l.y);
        inside(nearY);
    } else {
        inside(nearY);
        // the top, foreshortened, and its near edge's thickness below it
        double edge = 3.0 * std::cos(angle) + 1.0;
        if (angle > 0) {
            cairo_rectangle(cr, l.x, nearY, l.w, edge);
            InkFill(cr, Shade(l.wood, 0.6), 0.5);
        }
        LidTop(cr, l, l.y, nearY, angle < 0.8);
    }
}

// The hay hatch over the barn: 2 x 2 tiles.
const Lid HatchLid = {4.5, 34.5, 45, 45, Rgb(228, 190, 134)};
// The feed chute: a small flap on one tile.
const Lid ChuteLid = {6.5, 29.5, 20, 20, Rgb(236, 202, 148)};

// The lid's frame in the floor: a dark gap all round and lighter edging.
static void LidFrame(cairo_t* cr, const Lid& l)
{
    // on whole pixels and without a rim, so that its keyed edge is the
    // background's edge
    cairo_rectangle(cr, l.x - 2.5, l.y - 2.5, l.w + 5, l.d + 5);
    Fill(cr, Rgb(218, 178, 122));
    cairo_rectangle(cr, l.x - 0.5, l.y - 0.5, l.w + 1, l.d + 1);
    Fill(cr, Rgb(96, 68, 44));
}

// The hatch lifts and a mouse climbs up its far wall to look out over
// the rim.
void MakeAtticHatch()
{
    Strip(PicAtticHatch, [](cairo_t* cr, int f, double) {

        const double angles[8] = {0, 8, 20, 34, 48, 64, 78, 78};
        const Lid& l = HatchLid;
        LidFrame(cr, l);
        DrawLid(cr, l, angles[f] * Pi / 180, [&](double) {
            double cx = l.x + l.w * 0.5;
            if (f == 3 || f == 4) {
                // eyes shining in the dark
                Circle(cr, cx - 2.2, l.y + 28, 0.9);
                Circle(cr, cx + 2.2, l.y + 28, 0.9);
                Fill(cr, Rgb(250, 240, 170));
            }
            if (f >= 5) {
                double hy = l.y + (f == 5 ? 10 : 7);
                // ears, head and nose coming up the far wall
                Circle(cr, cx - 4.5, hy - 3, 2.6);
                Circle(cr, cx + 4.5, hy - 3, 2.6);
                InkFill(cr, Rgb(140, 126, 120), 0.7);
                Circle(cr, cx - 4.5, hy - 3, 1.4);
                Circle(cr, cx + 4.5, hy - 3, 1.4);
                Fill(cr, Rgb(230, 170, 170));
                EllipsePath(cr, cx, hy + 1, 4.6, 4.2);
                InkFill(cr, Rgb(150, 136, 128), 0.8);
                Circle(cr, cx, hy + 4.6, 1);
                Fill(cr, Rgb(240, 150, 150));
                Circle(cr, cx - 1.8, hy, 0.8);
                Circle(cr, cx + 1.8, hy, 0.8);
                Fill(cr, Rgb(10, 8, 8));
                if (f >= OpenFrame)
                    for (int side = -1; side <= 1; side += 2) {
                        EllipsePath(cr, cx + side * 4.5, l.y - 1, 1.8, 1.2);
                        InkFill(cr, Rgb(230, 170, 170), 0.5);
                    }
            }
        });
    });
}

// The loose board: its right end lifts, pivoting on the left, and a
// mouse pokes its head out of the gap between the joists.
const double BoardX = 5, BoardY = 22, BoardW = 50, BoardH = 12;
const Colour BoardWood = Rgb(214, 170, 112);

static void BoardClosed(cairo_t* cr, double x, double y)
{
    cairo_rectangle(cr, x, y, BoardW, BoardH);
    Fill(cr, BoardWood);
    Line(cr, x + 0.5, y, x + 0.5, y + BoardH, Rgb(60, 42, 28), 1);
    Line(cr, x + BoardW - 0.5, y, x + BoardW - 0.5, y + BoardH, Rgb(60, 42, 28), 1);
    Line(cr, x, y + 0.5, x + BoardW, y + 0.5, Rgb(110, 80, 52), 1);
    for (double u : {0.3, 0.62}) Line(cr, x + BoardW * u, y + 4, x + BoardW * (u + 0.2), y + 5, Shade(BoardWood, 0.85), 0.7);
    // the nail holes, empty
    for (double nx : {4.0, BoardW - 4.0}) {
        Circle(cr, x + nx, y + BoardH * 0.5, 0.8);
        Fill(cr, Rgb(80, 58, 40));
    }
}

void MakeAtticBoard()
{
    Strip(PicAtticBoard, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            BoardClosed(cr, BoardX, BoardY);   // as the floor shows it
            return;
        }
        const double lift[8] = {0, 2, 4, 7, 10, 12, 14, 14};
        double L = lift[f];
        // the cavity under the board
        cairo_rectangle(cr, BoardX, BoardY, BoardW, BoardH);
        Fill(cr, Rgb(32, 22, 16));
        double mx = BoardX + BoardW - 9, my = BoardY + BoardH - 1;
        if (f == 3 || f == 4) {
            Circle(cr, mx - 2, my - 3, 0.8);
            Circle(cr, mx + 1.5, my - 3, 0.8);
            Fill(cr, Rgb(250, 240, 170));
        }
        if (f >= 5) {
            // the mouse's head out under the raised end, whiskers and all
            double hy = my - (f == 5 ? 2 : 3.5);
            Circle(cr, mx - 4, hy - 4, 2.4);
            Circle(cr, mx + 3, hy - 4.5, 2.4);
            InkFill(cr, Rgb(140, 126, 120), 0.7);
            EllipsePath(cr, mx, hy, 4.6, 3.8);
            InkFill(cr, Rgb(150, 136, 128), 0.8);
            Circle(cr, mx + 0.5, hy + 3.4, 0.9);
            Fill(cr, Rgb(240, 150, 150));
            Circle(cr, mx - 1.6, hy - 0.5, 0.8);
            Circle(cr, mx + 2.2, hy - 0.5, 0.8);
            Fill(cr, Rgb(10, 8, 8));
            for (int side = -1; side <= 1; side += 2) Line(cr, mx + side * 2, hy + 3, mx + side * 6.5, hy + 2.5, Rgb(240, 236, 230), 0.5);
        }
        // the board, its near edge showing under the raised end
        double x0 = BoardX, x1 = BoardX + BoardW;
        cairo_move_to(cr, x0, BoardY + BoardH);
        cairo_line_to(cr, x1, BoardY + BoardH - L);
        cairo_line_to(cr, x1, BoardY + BoardH - L + 3);
        cairo_line_to(cr, x0, BoardY + BoardH + 0.5);
        cairo_close_path(cr);
        InkFill(cr, Shade(BoardWood, 0.62), 0.5);
        cairo_save(cr);
        cairo_move_to(cr, x0, BoardY);
        cairo_line_to(cr, x1, BoardY - L);
        cairo_line_to(cr, x1, BoardY + BoardH - L);
        cairo_line_to(cr, x0, BoardY + BoardH);
        cairo_close_path(cr);
        cairo_clip(cr);
        // the board sheared up at its right end
        cairo_matrix_t shear = {1, -L / BoardW, 0, 1, 0, L / BoardW * x0};
        cairo_transform(cr, &shear);
        BoardClosed(cr, x0, BoardY);
        cairo_restore(cr);
        cairo_move_to(cr, x0, BoardY);
        cairo_line_to(cr, x1, BoardY - L);
        cairo_line_to(cr, x1, BoardY + BoardH - L);
        cairo_line_to(cr, x0, BoardY + BoardH);
        cairo_close_path(cr);
        StrokeRound(cr, InkLine, 0.8);
    });
}

// The feed chute from the hen house below: its flap lifts and a hen puts
// her head through to look round.
void MakeAtticChute()
{
    Strip(PicAtticChute, [](cairo_t* cr, int f, double) {

        const double angles[8] = {0, 10, 22, 36, 50, 62, 70, 70};
        const Lid& l = ChuteLid;
        LidFrame(cr, l);
        auto hen = [&](double) {
            if (f < 3) return;
            double cx = l.x + l.w * 0.5;
            const double head[8] = {0, 0, 0, 17, 9, 3, -1, -1};
            double hy = l.y + head[f];
            if (f >= 4) {
                // the neck out of the hole, its feathers in rows
                double base = l.y + l.d * 0.75;
                cairo_move_to(cr, cx - 3, hy);
                cairo_curve_to(cr, cx - 3.5, hy + 5, cx - 5, base - 4, cx - 5.5, base);
                cairo_line_to(cr, cx + 5.5, base);
                cairo_curve_to(cr, cx + 5, base - 4, cx + 3.5, hy + 5, cx + 3, hy);
                cairo_close_path(cr);
                InkFill(cr, Rgb(200, 124, 62), 0.8);
                for (double y = hy + 6; y < base - 2; y += 4) {
                    double half = 2.6 + (y - hy) / (base - hy) * 1.6;
                    cairo_move_to(cr, cx - half, y);
                    cairo_curve_to(cr, cx - half * 0.5, y + 1.4, cx + half * 0.5, y + 1.4, cx + half, y);
                    StrokeRound(cr, Rgb(182, 106, 52), 0.6);
                }
            }
            // the comb, then the head with its beak, eye and wattle
            for (int k = 0; k < 3; ++k) Circle(cr, cx - 2 + k * 2, hy - 4.5 - (k == 1), 1.6);
            InkFill(cr, Rgb(220, 36, 30), 0.6);
            if (f < 4) return;
            Circle(cr, cx, hy, 4.6);
            InkFill(cr, Rgb(206, 130, 66), 0.8);
            cairo_move_to(cr, cx - 4, hy - 0.5);
            cairo_line_to(cr, cx - 8, hy + 0.8);
            cairo_line_to(cr, cx - 4, hy + 2);
            cairo_close_path(cr);
            InkFill(cr, Rgb(246, 196, 60), 0.5);
            EllipsePath(cr, cx - 3, hy + 4, 1.4, 2);
            InkFill(cr, Rgb(220, 36, 30), 0.5);
            Circle(cr, cx - 1.5, hy - 1, 1.1);
            Fill(cr, Rgb(250, 200, 60));
            Circle(cr, cx - 1.5, hy - 1, 0.5);
            Fill(cr, Rgb(0, 0, 0));
        };
        DrawLid(cr, l, angles[f] * Pi / 180, hen);
    });
}

// The attic's floor things, closed, as the background shows them where
// the object file puts the objects.
void ClosedFloorThings(cairo_t* cr, const std::vector<ObjectLine>& objects)
{
    for (const ObjectLine& o : objects) {
        cairo_save(cr);
        cairo_translate(cr, o.x, o.y);
        if (o.picture == pictureFiles[PicAtticHatch].name) {
            LidFrame(cr, HatchLid);
            LidTop(cr, HatchLid, HatchLid.y, HatchLid.y + HatchLid.d, true);
        } else if (o.picture == pictureFiles[PicAtticChute].name) {
            LidFrame(cr, ChuteLid);
            LidTop(cr, ChuteLid, ChuteLid.y, ChuteLid.y + ChuteLid.d, true);
        } else if (o.picture == pictureFiles[PicAtticBoard].name) {
            BoardClosed(cr, BoardX, BoardY);
        }
        cairo_restore(cr);
    }
}

}  // namespace world
