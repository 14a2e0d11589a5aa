// figures.h -- what the figures' files share: the puppet of ellipsoids, limbs
// and plates seen through one camera, the characters built of it, and the
// sheets they are drawn on.
#pragma once

#include "kit/asset.h"
#include "kit/paint.h"
#include "families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace figures {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;

// camera.cpp: vectors, turns and the fixed three-quarter camera

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b);
V3 operator-(V3 a, V3 b);
V3 operator-(V3 a);
V3 operator*(V3 a, double s);
double Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
double Len(V3 a);
V3 Norm(V3 a);
V3 Lerp(V3 a, V3 b, double t);

// 3 x 3 matrix stored by columns.
struct M3 {
    V3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};
};
V3 operator*(const M3& m, V3 v);
M3 operator*(const M3& a, const M3& b);
M3 Inverse(const M3& m);
M3 Pitch(double a);
M3 Roll(double a);
M3 Heading(double a);

struct P2 {
    double x, y;
};

// An orthographic camera tilted `tilt` above the horizon, looking up the
// screen. (ox, oy) is where the world origin lands inside the frame.
struct Camera {
    double ox = 0, oy = 0, scale = 1, s = 0, c = 1;
    V3 view;   // towards the viewer
    V3 light;  // towards the light: top-left and a little from the front
};
Camera MakeCamera(double ox, double oy, double tiltDeg, double scale);
P2 Project(const Camera& k, V3 p);
double Depth(const Camera& k, V3 p);

const Colour Ink = Rgb(38, 24, 20);

constexpr double OuterLine = 1.8;  // outline outside the whole figure

constexpr double InnerLine = 1.1;  // lines between overlapping parts

// rig.cpp: ellipsoids, the regions cut on them and the blobs made of them

// Where an actor stands: local (right, forward, up) to world, turning
// around `pivot`.
struct Rig {
    V3 origin;
    M3 rot;
    V3 pivot;
    V3 P(V3 l) const { return origin + rot * (l - pivot); }
    V3 D(V3 l) const { return rot * l; }
};

// An ellipsoid: centre and three (scaled) axes in the world.
struct Ell {
    V3 c;
    M3 m;
};
Ell MakeEll(const Rig& r, V3 centre, double rx, double ry, double rz, const M3& frame = M3());
cairo_matrix_t EllMatrix(const Camera& k, const Ell& e);

// A region on an ellipsoid: the points u of its unit sphere with u.a > h.
struct HS {
    V3 a;
    double h;
};
HS Disc(V3 dir, double radius);
HS NotDisc(V3 dir, double radius);
HS Above(V3 a, double h);
HS Below(V3 a, double h);

// A coloured marking: the intersection of a few regions.
struct Patch {
    std::vector<HS> hs;
    Colour col;
    bool line = false;  // thin dark border
};

// An ellipsoid part with its markings.
struct Blob {
    Ell e;
    Colour col;
    std::vector<Patch> patches;
    Colour sheen{1, 1, 1, 1};  // highlight colour
    double shine = 1.0;        // strength of the shading
    Colour line = Ink;         // the line where it overlaps other parts
};
Blob B(const Ell& e, Colour col, std::vector<Patch> patches = {}, Colour sheen = {1, 1, 1, 1}, double shine = 1.0);
void InkSilhouette(cairo_t* cr);
void DrawBlob(cairo_t* cr, const Camera& k, const Blob& b, int pass);

// limbs_plates.cpp: limbs (round-capped tubes) and flat plates

// A limb: a round-capped tube along a few points.
struct Limb {
    std::vector<V3> pts;
    double r;
    Colour col;
    Colour ringCol{0, 0, 0, 0};  // stripes along the limb (a tabby tail)
    double ring = 0;             // stripe length in pixels, 0 for none
};
void DrawLimb(cairo_t* cr, const Camera& k, const Limb& l, int pass);

// A flat plate (ears, beaks, wings, tail feathers): the outline of the
// projected points, or their convex hull.
struct Plate {
    std::vector<V3> pts;
    Colour col;
    bool hull = false;
    std::vector<V3> inner;  // a marking drawn when the front faces us
    Colour innerCol{0, 0, 0, 0};
    V3 front;               // which way the front faces (world)
    std::vector<std::vector<V3>> lines;  // feather lines
    Colour lineCol{0, 0, 0, 0};
};
void DrawPlate(cairo_t* cr, const Camera& k, const Plate& pl, int pass);

// scene.cpp: a figure's scene drawn in depth order, sheets of frames, the dark and glowing variants, gaits

// The parts of one frame, drawn back to front after a first pass that lays
// down the outline of the whole figure.
struct Scene {
    Camera cam;
    struct Item {
        double depth;
        std::function<void(cairo_t*, int)> draw;
    };
    std::vector<Item> items;

    void Add(double depth, std::function<void(cairo_t*, int)> f) { items.push_back({depth, std::move(f)}); }
    void AddBlob(const Blob& b, double depth)
    {
        Camera k = cam;
        Add(depth, [k, b](cairo_t* cr, int pass) { DrawBlob(cr, k, b, pass); });
    }
    void AddBlob(const Blob& b) { AddBlob(b, Depth(cam, b.e.c)); }
    void AddLimb(const Limb& l, double bias = 0)
    {
        Camera k = cam;
        V3 mid = Lerp(l.pts.front(), l.pts.back(), 0.5);
        Add(Depth(cam, mid) + bias, [k, l](cairo_t* cr, int pass) { DrawLimb(cr, k, l, pass); });
    }
    void AddPlate(const Plate& p, double depth)
    {
        Camera k = cam;
        Add(depth, [k, p](cairo_t* cr, int pass) { DrawPlate(cr, k, p, pass); });
    }
    void Render(cairo_t* cr)
    {
        for (Item& it : items) it.draw(cr, 0);
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
        for (Item& it : items) it.draw(cr, 1);
    }
};
double ChildDepth(const Camera& k, V3 parent, V3 child, double margin = 0.2);
double GrandchildDepth(double parentDepth, V3 parent, V3 child, double margin = 0.2);
void DrawSheet(Canvas& c, int cellW, int cellH, int cols, int rows, const std::function<void(cairo_t*, int, int)>& frame);
void MapPixels(Canvas& c, const std::function<void(double&, double&, double&)>& f);
void MakeDark(Canvas& c);
void GlowRim(Canvas& c, int cellW, int cellH, Colour glow);

// One frame of a two-legged walk.
struct Stride {
    double swing[2] = {0, 0};  // foot forward, -1..1, left and right
    double lift[2] = {0, 0};   // foot off the ground, 0..1
    double bob = 0;            // body up and down
    double phase = 0;
    bool walking = false;
};
Stride PlayerStride(int frame);

// sammy.cpp: Sammy

const Colour CapRed = Rgb(214, 42, 36);

enum class Mood { Happy, Hurt, Dead, Ghost };

struct SammyPose {
    double heading = 0;
    Stride st;
    Mood mood = Mood::Happy;
    bool cap = true;
    double hover = 0;     // the ghost floats
    double headTurn = 0;  // the head turns this much more than the body
    M3 lie;               // bodies lie down
    bool lying = false;
};
void AddSammy(Scene& s, V3 origin, const SammyPose& pose);

// teddy.cpp: Teddy
void AddTeddy(Scene& s, V3 origin, double heading, const Stride& st);

// cat.cpp: the cat

// One frame of the cat's trot: diagonal legs move together.
struct CatPose {
    double heading = 0;
    double phase = 0;
    double amp = 0;   // 0 stands
    double headTurn = 0;  // the head turns this much more than the body
    bool dead = false;
};
void AddCat(Scene& s, V3 origin, const CatPose& cp);

// crow.cpp: the crow

struct CrowPose {
    double heading = 0;
    double hop = 0;      // height of the hop
    double crouch = 0;   // knees bent before and after a hop
    double wings = 0;    // 0 folded, 1 spread
    double flap = 0;     // wing beat, -1..1
    double tilt = 0;     // body pitch
};
void AddCrow(Scene& s, V3 origin, const CrowPose& cp);

// sheets.cpp: the walking sheets of the players and the enemies
void MakeSammy();
void MakeTeddy();
void MakeGhost();
void MakeCat();
void MakeCrow();

// bodies.cpp: the bodies left behind and their pools of blood
void MakePlayerBody();
void MakeEnemyBody();

// portraits.cpp: the HUD portraits, and their round golden frame, which the
// desktop icon (icon.cpp) wears too

struct FrameRing {
    double cx, cy;     // the centre, in the canvas's units
    double radius;     // to the middle of the golden ring
    double side;       // the square the sky fills and the ring's light spans
    double width;      // of the golden ring
    bool innerLine;    // a thin dark line inside the ring
};
// The dark disc, the sky from bgTop to bgBottom inside the ring with what
// `inside` draws clipped to it, then the ring, lit from the top-left.
void GoldenFrame(cairo_t* cr, const FrameRing& ring, Colour bgTop, Colour bgBottom,
                 const std::function<void(cairo_t*)>& inside);
// The sky behind Sammy in his portraits and on the icon.
const Colour SammySkyTop = Rgb(150, 210, 250);
const Colour SammySkyBottom = Rgb(80, 150, 220);
void MakeHudSammy();
void MakeHudTeddy();
void MakeHudSammyBlood();

// film_figures.cpp: the figures as the films draw them
Stride ContinuousStride(double walk);

}  // namespace figures
