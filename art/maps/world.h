// world.h -- what the two maps' backgrounds (maps/) and their scene objects
// (objects/) share: the grid files, noise, shapes, wall pieces and the
// drawings one uses of the other.
#pragma once

#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace world {

constexpr double Pi = 3.14159265358979323846;
constexpr int Tile = TILE;
constexpr int ScreenW = MapColumns * TILE, ScreenH = MapRows * TILE;

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

// maps/grids.cpp: the map grids and object files the maps are drawn from

struct Grid {
    std::string name;                 // "m01" or "m02"
    std::vector<std::string> rows;    // MapRows lines of MapColumns characters
    // Outside the grid counts as wall, so pieces on the edge draw closed.
    char At(int c, int r) const { return (c < 0 || c >= MapColumns || r < 0 || r >= MapRows) ? '0' : rows[r][c]; }
    bool Wall(int c, int r) const { return At(c, r) == '0'; }
    bool Shade(int c, int r) const { return At(c, r) == '/'; }
    bool Ground(int c, int r) const { return !Wall(c, r); }
};
Grid ReadGrid(const std::string& name);

// One line of a map's object file, as the game reads it.
struct ObjectLine {
    std::string picture;
    int id = 0, x = 0, y = 0, frameWidth = 0, frameHeight = 0, depthOffset = 0, frameCount = 0;
    double secondsPerFrame = 0;
    int behaviour = 0;
};
std::vector<ObjectLine> ReadObjects(const std::string& name);

// The garden's mower: where its object stands, and the tiles of row 12 its
// danger zone covers in each frame (the game's hurt test: the zone's left
// edge at x + TILE * d, a tile hit when its left edge lies strictly inside).
struct MowerRun {
    int x = 0, y = 0;
    std::vector<std::vector<int>> hitColumns;   // per frame
    int firstColumn = MapColumns, lastColumn = -1;
};
MowerRun ReadMowerRun();

// maps/texture.cpp: noise and painting pixel by pixel
double HashUnit(int x, int y, uint32_t seed);
double SmoothStep(double e0, double e1, double v);
double Noise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves = 4);

struct Rgbf {
    double r, g, b;
};
Rgbf operator*(Rgbf a, double s);
Rgbf operator*(Rgbf a, Rgbf b);
Rgbf Blend(Rgbf a, Rgbf b, double t);
Rgbf RgbF(int r, int g, int b);

// Direct access to an opaque canvas's pixels.
struct PixelAccess {
    unsigned char* data;
    int stride;
    explicit PixelAccess(Canvas& c)
    {
        cairo_surface_flush(c.surface);
        data = cairo_image_surface_get_data(c.surface);
        stride = cairo_image_surface_get_stride(c.surface);
    }
    uint32_t& At(int x, int y) { return reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x]; }
    Rgbf Get(int x, int y)
    {
        uint32_t p = At(x, y);
        return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
    }
    void Set(int x, int y, Rgbf c)
    {
        auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        At(x, y) = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
};
void PaintPixels(Canvas& c, const std::function<Rgbf(int, int)>& colour);
void MultiplyPixels(Canvas& c, const std::function<Rgbf(int, int)>& factor);
std::vector<float> TileMask(const std::function<bool(int, int)>& inside, int feather);

// maps/shapes.cpp: circles, lines, lit balls and smooth curves
void Circle(cairo_t* cr, double cx, double cy, double r);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width);
void LitBall(cairo_t* cr, double cx, double cy, double r, Colour light, Colour mid, Colour dark);
std::vector<std::pair<double, double>> SmoothCurve(const std::vector<std::pair<double, double>>& pts);

// maps/pieces.cpp: wall pieces and the shadows at their feet

struct Piece {
    std::vector<GridCell> cells;
    int c0 = MapColumns, r0 = MapRows, c1 = -1, r1 = -1;   // bounding box, inclusive
    int Width() const { return c1 - c0 + 1; }
    int Height() const { return r1 - r0 + 1; }
    bool Filled() const { return int(cells.size()) == Width() * Height(); }
    bool Has(int c, int r) const
    {
        for (const GridCell& g : cells)
            if (g.column == c && g.row == r) return true;
        return false;
    }
};
std::vector<Piece> FindPieces(const Grid& g, const std::function<bool(int, int)>& border);
void WallContactShadows(Canvas& c, const Grid& g, double strength, int reach);

// maps/garden_ground.cpp: the garden's layout, its lawn, paths and ground details

const Rgbf GardenShadow = RgbF(118, 156, 180);       // the tint of the shadow

const double GardenShadeLuma = 0.45;                  // brightness of shaded ground, 0..1

// One straight piece of a path, in pixels.
struct PathSegment {
    double ax, ay, bx, by;
};

struct GardenLayout {
    std::vector<std::vector<std::pair<double, double>>> paths;   // in pixels
    std::vector<std::vector<PathSegment>> nearTile;              // per tile, the pieces of path within reach
    int terraceC0 = 9, terraceC1 = 21, terraceR1 = 3;           // stone flags behind the house
    MowerRun mower;
};
GardenLayout MakeGardenLayout();
void GardenGround(Canvas& c, const Grid& g, const GardenLayout& L);
void GardenFloorDetails(Canvas& c, const Grid& g, const GardenLayout& L);

// maps/garden_walls.cpp: the garden's walls: hedges, trees, the shed, the house and the fence
void LeafClump(cairo_t* cr, double x, double y, double r, const Greens& g, double light);
void Hedge(cairo_t* cr, const std::function<bool(int, int)>& in, const std::vector<GridCell>& cells, uint64_t seed,
           const Greens& greens);
void Tree(cairo_t* cr, const Piece& p, uint64_t seed);
void Shed(cairo_t* cr, const Piece& p, uint64_t seed);
void HouseWall(cairo_t* cr, const Grid& g, uint64_t seed);
void HouseBay(cairo_t* cr, const Piece& p, uint64_t seed);
void Fence(cairo_t* cr, int column, int rowTo, uint64_t seed);

// maps/garden.cpp: the garden ("m01") drawn whole
void DrawGarden(Canvas& c, const Grid& g);

// maps/attic_floor.cpp: the attic's planks and floor details

const Rgbf RoofShadow = RgbF(104, 96, 124);   // what the roof's shadow multiplies by
void AtticFloor(Canvas& c, const Grid& g, const std::vector<ObjectLine>& objects);
void AtticFloorDetails(Canvas& c, const Grid& g);

// maps/attic_walls.cpp: the attic's walls: eaves, gables, timbers, crates, hay and the chimney
void Eaves(cairo_t* cr, int rowFrom, int rowTo, bool top, uint64_t seed);
void GableWall(cairo_t* cr, int column, int rowTo, uint64_t seed);
void Timber(cairo_t* cr, const Piece& p, uint64_t seed);
void Crate(cairo_t* cr, double x, double y, double s, uint64_t seed);
void HayBale(cairo_t* cr, double x, double y, double w, double h, uint64_t seed);
void HayStack(cairo_t* cr, const Piece& p, uint64_t seed);
void Chimney(cairo_t* cr, const Piece& p, uint64_t seed);

// maps/attic.cpp: the attic ("m02") drawn whole
void DrawAttic(Canvas& c, const Grid& g);

// objects/strip.cpp: the scene objects' strips of frames and their ink

const Colour InkLine = Rgb(34, 24, 18);
void Strip(PictureId id, const std::function<void(cairo_t*, int, double)>& draw);
void InkFill(cairo_t* cr, Colour fill, double rim = 1.2);

// objects/garden.cpp: the garden's sunflowers, washing line, weather vane, butterflies, flower pots and blackbird
void MakeGardenSunflowers();
void MakeGardenWashing();
void MakeGardenVane();
void MakeGardenButterflies();
void MakeGardenPots();
void MakeGardenBlackbird();

// objects/garden_tools.cpp: the garden's hose reel and mower
void MakeGardenHose();
void MakeGardenMower();

// objects/attic.cpp: the attic's lantern, spider, fan, pigeons, dust, cartwheel and mouse
void MakeAtticLantern();
void MakeAtticSpider();
void MakeAtticFan();
void MakeAtticPigeons();
void MakeAtticDust();
void MakeAtticCartwheel();
void MakeAtticMouse();

// objects/droppers.cpp: the birds that drop the bonuses: the magpie and the barn owl
void MakeGardenMagpie();
void MakeAtticOwl();

// objects/risers.cpp: what comes up out of the lawn: the molehill, the tulips and the hedgehog
void MakeGardenMolehill();
void MakeGardenTulips();
void MakeGardenHedgehog();

// objects/floor_doors.cpp: the attic floor's doors: the hatch, the loose board and the feed chute
void MakeAtticHatch();
void MakeAtticBoard();
void MakeAtticChute();
void ClosedFloorThings(cairo_t* cr, const std::vector<ObjectLine>& objects);

// maps/backgrounds.cpp: the two maps' backgrounds
void MakeMapGarden();
void MakeMapAttic();

}  // namespace world
