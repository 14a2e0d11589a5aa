// film_figures.cpp -- Sammy, Teddy, the cat and the crow drawn anywhere at any size, for the films.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Films

// A walk at any phase (in turns), the same gait as the sheets' frames 1-5.
Stride ContinuousStride(double walk)
{
    Stride s;
    // A negative walk means standing still: the default Stride goes back with `walking` false and
    // no swing, lift or bob.
    if (walk < 0) return s;
    double p = 2 * Pi * walk;
    s.walking = true;
    s.phase = p;
    s.swing[0] = std::sin(p);
    s.swing[1] = -std::sin(p);
    s.lift[0] = std::max(0.0, std::cos(p));
    s.lift[1] = std::max(0.0, -std::cos(p));
    // The bob runs from -0.6 to 0.6 and peaks twice a turn, as a lifted foot passes the other. At
    // walk 0 both swings are 0, lift[0] is 1 and the bob is 0.6; at 0.25 the feet are furthest
    // apart, both down, and it is -0.6.
    s.bob = 1.2 * std::fabs(std::cos(p)) - 0.6;
    return s;
}

}  // namespace figures

using namespace figures;

void DrawSammyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 24, scale), {}};
    SammyPose p;
    p.heading = headingDeg * Deg;
    // No extra turn at headings 0 and 180, the full 22 degrees at 90.
    p.headTurn = 22 * Deg * std::sin(p.heading);
    p.st = ContinuousStride(walk);
    AddSammy(s, {}, p);
    s.Render(cr);
}

void DrawTeddyFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 24, scale), {}};
    AddTeddy(s, {}, headingDeg * Deg, ContinuousStride(walk));
    s.Render(cr);
}

void DrawCatFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double walk)
{
    Scene s{MakeCamera(x, y, 30, 1.3 * scale), {}};
    CatPose p;
    p.heading = headingDeg * Deg;
    p.headTurn = 22 * Deg * std::sin(p.heading);
    // With a negative walk `amp` stays 0, which cancels the leg swing, bob, nod and tail sway in
    // AddCat.
    if (walk >= 0) {
        p.phase = 2 * Pi * walk;
        p.amp = 1;
    }
    AddCat(s, {}, p);
    s.Render(cr);
}

void DrawCrowFigure(cairo_t* cr, double x, double y, double scale, double headingDeg, double wings, double flap, double hop)
{
    Scene s{MakeCamera(x, y, 30, 1.75 * scale), {}};
    CrowPose p;
    p.heading = headingDeg * Deg;
    p.wings = wings;
    p.flap = flap;
    p.hop = hop;
    // The tilt grows with the hop up to a height of 4: a hop of 2 gives -4 degrees, 4 or more
    // gives -8.
    p.tilt = -8 * Deg * std::min(1.0, hop / 4);
    AddCrow(s, {}, p);
    s.Render(cr);
}
