// scenery.h -- the scenery of the pictures and films: the red barn of the
// second day, the garden's bushes and hedges and their greens.
#pragma once

#include "canvas.h"

#include <cstdint>

// How one barn looks: the menu shows it by day, the intermezzo at dusk.
struct BarnLook {
    double roofShare;                  // of the height, from the ridge down to the eaves
    Colour wallTop, wallBottom;        // the planks' gradient
    double boardFirst, boardStep;      // the first board's seam from the left, and the boards' width
    double seamWidth;
    Colour seam;
    Colour lightLeft, lightRight;      // the light washed across the wall, left to right
    Colour rim;                        // the outlines
    double wallRim;                    // the wall's outline width
    double trimOut, trimUp, trimDown;  // how far the roof's edge stands out past the walls, above the ridge
                                       // and below the eaves
    double trimWidth;
    Colour trim;
    double doorShareW, doorShareH;     // the big door's size as shares of the barn's
    Colour door;
    double doorRim;                    // the door's outline width
    double crossInset;                 // the white cross: its inset from the door's edge, colour, width
    Colour cross;
    double crossWidth;
};

// A barn; (x, ground) is its left foot, w x h its size up to the ridge. The
// loft opening under the ridge is the caller's, drawn by `loft` with its
// centre (x + w / 2, ground - h + roofShare * h * loftDrop).
void Barn(cairo_t* cr, double x, double ground, double w, double h, const BarnLook& look, double loftDrop,
          void (*loft)(cairo_t* cr, double lx, double ly));

// Leaves of a hedge or a tree: the dark body, the leaves, the lit tops and
// the rim round them. The maps' hedges and the films' hedges share theirs.
struct Greens {
    Colour deep, mid, light, rim;
};
extern const Greens HedgeGreens;

// A round bush of leaves lit from the top-right sun, centred at (cx, cy),
// as the menu's garden shows it from above.
void RoundBush(cairo_t* cr, double cx, double cy, double r, uint64_t seed);
// The garden's hedge seen from the side, as the films show it, from x0 to
// x1 and from its top to the ground at `bottom`, in the maps' greens
// (`dawn` 0 by day to 1 in the dawn light).
void SideHedge(cairo_t* cr, double x0, double x1, double top, double bottom, uint64_t seed, double dawn);
