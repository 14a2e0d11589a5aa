// world.cpp -- the two maps: the sunny garden behind the house ("m01") and
// the wooden attic of the barn ("m02"), and the scene objects that live on
// them.
//
// A background is drawn from its grid file tile by tile: a wall ('0') is a
// solid thing standing exactly on its tile (hedges, trees, the shed, the
// house and the fence in the garden; beams, posts, crates, hay and the
// chimney in the attic), a shade tile ('/') is its ground in cool shadow,
// every other tile open ground. Walls are found as pieces (4-connected
// groups of wall tiles) and each piece is drawn by its shape, so a changed
// grid draws a changed map. The garden's mown strip and the mower that runs
// along it follow the hazard's line in "m01_o.txt", and the attic's floor
// shows its hay hatch, loose board and feed chute closed where "m02_o.txt"
// puts the drop cycle's objects that open there.
//
// The pictures keep to three brightness bands per map so a tile's kind can
// be read back from the picture: in the garden walls are the darkest, shade
// in the middle and open ground the brightest; in the attic the roof's
// shadow is the darkest, the stored things and timbers in the middle and
// the sunlit planks the brightest. Light comes from the top-left.
#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Tile = TILE;
constexpr int ScreenW = MapColumns * TILE, ScreenH = MapRows * TILE;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

// ---------------------------------------------------------------------------
// The grid files

struct Grid {
    std::string name;                 // "m01" or "m02"
    std::vector<std::string> rows;    // MapRows lines of MapColumns characters
    // Outside the grid counts as wall, so pieces on the edge draw closed.
    char At(int c, int r) const { return (c < 0 || c >= MapColumns || r < 0 || r >= MapRows) ? '0' : rows[r][c]; }
    bool Wall(int c, int r) const { return At(c, r) == '0'; }
    bool Shade(int c, int r) const { return At(c, r) == '/'; }
    bool Ground(int c, int r) const { return !Wall(c, r); }
};

Grid ReadGrid(const std::string& name)
{
    std::string path = DataFile(name + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    Grid g;
    g.name = name;
    std::string line;
    while (std::getline(in, line)) g.rows.push_back(line);
    if (int(g.rows.size()) != MapRows) Fail(path + ": " + std::to_string(g.rows.size()) + " lines, not " + std::to_string(MapRows));
    for (int r = 0; r < MapRows; ++r) {
        if (int(g.rows[r].size()) != MapColumns) Fail(path + ": line " + std::to_string(r) + " is not " + std::to_string(MapColumns) + " characters");
        for (char ch : g.rows[r])
            if (ch != ' ' && ch != '0' && ch != '/') Fail(path + ": unknown tile '" + std::string(1, ch) + "'");
    }
    return g;
}

// One line of a map's object file, as the game reads it.
struct ObjectLine {
    std::string picture;
    int id = 0, x = 0, y = 0, frameWidth = 0, frameHeight = 0, depthOffset = 0, frameCount = 0;
    double secondsPerFrame = 0;
    int behaviour = 0;
};

std::vector<ObjectLine> ReadObjects(const std::string& name)
{
    std::string path = DataFile(name + "_o.txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::vector<ObjectLine> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '/') continue;
        std::istringstream s(line);
        ObjectLine o;
        if (!(s >> o.picture >> o.id >> o.x >> o.y >> o.frameWidth >> o.frameHeight >> o.depthOffset >> o.frameCount >>
              o.secondsPerFrame >> o.behaviour))
            Fail(path + ": cannot read the object line \"" + line + "\"");
        out.push_back(o);
    }
    return out;
}

// The garden's mower: where its object stands, and the tiles of row 12 its
// danger zone covers in each frame (the game's hurt test: the zone's left
// edge at x + TILE * d, a tile hit when its left edge lies strictly inside).
struct MowerRun {
    int x = 0, y = 0;
    std::vector<std::vector<int>> hitColumns;   // per frame
    int firstColumn = MapColumns, lastColumn = -1;
};

MowerRun ReadMowerRun()
{
    std::vector<ObjectLine> objects = ReadObjects("m01");
    if (int(objects.size()) <= HazardObjectIndex) Fail("m01_o.txt has no hazard object");
    const ObjectLine& o = objects[HazardObjectIndex];
    const PictureFile& p = pictureFiles[PicGardenMower];
    if (o.picture != p.name || o.frameWidth != p.frameWidth || o.frameHeight != p.frameHeight || o.frameCount != HazardFrames)
        Fail("m01_o.txt: object " + std::to_string(HazardObjectIndex) + " is not the mower as the manifest has it");
    MowerRun run;
    run.x = o.x;
    run.y = o.y;
    for (int f = 0; f < HazardFrames; ++f) {
        int left = o.x + TILE * HazardOffsetByFrame[f];
        std::vector<int> hit;
        for (int c = 0; c < MapColumns; ++c)
            if (left < c * TILE && c * TILE < left + HazardZoneWidth) hit.push_back(c);
        for (int c : hit) {
            run.firstColumn = std::min(run.firstColumn, c);
            run.lastColumn = std::max(run.lastColumn, c);
        }
        run.hitColumns.push_back(hit);
    }
    return run;
}

// ---------------------------------------------------------------------------
// Noise and pixels

uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
double HashUnit(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / 16777216.0; }
double SmoothStep(double e0, double e1, double v)
{
    double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Smooth value noise in 0..1.
double Noise(double x, double y, uint32_t seed)
{
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    double c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// A few octaves of noise, 0..1.
double Fbm(double x, double y, uint32_t seed, int octaves = 4)
{
    double sum = 0, amp = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 101) * amp;
        total += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
    }
    return sum / total;
}

struct Rgbf {
    double r, g, b;
};
Rgbf operator*(Rgbf a, double s) { return {a.r * s, a.g * s, a.b * s}; }
Rgbf operator*(Rgbf a, Rgbf b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgbf Blend(Rgbf a, Rgbf b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgbf RgbF(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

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

// Fills the whole canvas pixel by pixel.
void PaintPixels(Canvas& c, const std::function<Rgbf(int, int)>& colour)
{
    PixelAccess px(c);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) px.Set(x, y, colour(x, y));
    cairo_surface_mark_dirty(c.surface);
}

// Multiplies every pixel by a factor that may vary over the picture.
void MultiplyPixels(Canvas& c, const std::function<Rgbf(int, int)>& factor)
{
    PixelAccess px(c);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) px.Set(x, y, px.Get(x, y) * factor(x, y));
    cairo_surface_mark_dirty(c.surface);
}

// 1 on the tiles `inside` picks, 0 elsewhere, its edges against other
// tiles softened over `feather` pixels on both sides (so each tile keeps its
// mean): a mask for shadows that lie exactly on their tiles.
std::vector<float> TileMask(const std::function<bool(int, int)>& inside, int feather)
{
    std::vector<float> m(size_t(ScreenW) * ScreenH), tmp(m.size());
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) m[size_t(y) * ScreenW + x] = inside(x / Tile, y / Tile) ? 1.f : 0.f;
    if (feather <= 0) return m;
    // a box blur along x, then along y
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -feather; k < feather; ++k) {
                    int xx = pass == 0 ? std::clamp(x + k, 0, ScreenW - 1) : x;
                    int yy = pass == 1 ? std::clamp(y + k, 0, ScreenH - 1) : y;
                    sum += m[size_t(yy) * ScreenW + xx];
                    n += 1;
                }
                tmp[size_t(y) * ScreenW + x] = sum / n;
            }
        m.swap(tmp);
    }
    return m;
}

// ---------------------------------------------------------------------------
// Shapes

void Circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    StrokeRound(cr, c, width);
}

// A ball lit from the top-left: a radial gradient from `light` through
// `mid` to `dark`.
void LitBall(cairo_t* cr, double cx, double cy, double r, Colour light, Colour mid, Colour dark)
{
    Circle(cr, cx, cy, r);
    SetRadialGradient(cr, cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05, {{0, light}, {0.55, mid}, {1, dark}});
    cairo_fill(cr);
}

// Smooth curve through points (Catmull-Rom), sampled every few pixels.
std::vector<std::pair<double, double>> SmoothCurve(const std::vector<std::pair<double, double>>& pts)
{
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        auto p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        double len = std::hypot(p2.first - p1.first, p2.second - p1.second);
        int steps = std::max(2, int(len / 3));
        for (int s = 0; s < steps; ++s) {
            double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            auto cm = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cm(p0.first, p1.first, p2.first, p3.first), cm(p0.second, p1.second, p2.second, p3.second)});
        }
    }
    out.push_back(pts.back());
    return out;
}


// ---------------------------------------------------------------------------
// Wall pieces: 4-connected groups of wall tiles, found apart from the map's
// border (its outer walls are drawn by themselves).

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

std::vector<Piece> FindPieces(const Grid& g, const std::function<bool(int, int)>& border)
{
    std::vector<Piece> out;
    std::vector<char> seen(MapColumns * MapRows, 0);
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) {
            if (!g.Wall(c, r) || border(c, r) || seen[r * MapColumns + c]) continue;
            Piece p;
            std::vector<GridCell> stack = {{c, r}};
            seen[r * MapColumns + c] = 1;
            while (!stack.empty()) {
                GridCell q = stack.back();
                stack.pop_back();
                p.cells.push_back(q);
                p.c0 = std::min(p.c0, q.column);
                p.c1 = std::max(p.c1, q.column);
                p.r0 = std::min(p.r0, q.row);
                p.r1 = std::max(p.r1, q.row);
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& k : d) {
                    int nc = q.column + k[0], nr = q.row + k[1];
                    if (nc < 0 || nr < 0 || nc >= MapColumns || nr >= MapRows) continue;
                    if (!g.Wall(nc, nr) || border(nc, nr) || seen[nr * MapColumns + nc]) continue;
                    seen[nr * MapColumns + nc] = 1;
                    stack.push_back({nc, nr});
                }
            }
            std::sort(p.cells.begin(), p.cells.end(),
                      [](const GridCell& a, const GridCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
            out.push_back(p);
        }
    return out;
}

// A soft contact shadow on the ground just right of and below every wall
// tile, where light from the top-left cannot reach.
void WallContactShadows(Canvas& c, const Grid& g, double strength, int reach)
{
    MultiplyPixels(c, [&](int x, int y) {
        int col = x / Tile, row = y / Tile, fx = x % Tile, fy = y % Tile;
        if (g.Wall(col, row)) return Rgbf{1, 1, 1};
        double s = 0;
        if (g.Wall(col - 1, row) && col > 0) s = std::max(s, 1.0 - fx / double(reach));
        if (g.Wall(col, row - 1) && row > 0) s = std::max(s, 1.0 - fy / double(reach));
        if (g.Wall(col - 1, row - 1) && col > 0 && row > 0)
            s = std::max(s, 1.0 - std::hypot(fx, fy) / double(reach));
        s = std::clamp(s, 0.0, 1.0);
        double f = 1.0 - strength * s * s;
        return Rgbf{f, f, f * 1.02};
    });
}

// ---------------------------------------------------------------------------
// The garden ("m01")

const Rgbf LawnDark = RgbF(120, 178, 62), LawnLight = RgbF(152, 206, 82);
const Rgbf SandA = RgbF(232, 208, 154), SandB = RgbF(214, 184, 128);
const Rgbf FlagA = RgbF(206, 196, 178), FlagB = RgbF(186, 176, 160);
const Rgbf GardenShadow = RgbF(118, 156, 180);       // the tint of the shadow
const double GardenShadeLuma = 0.45;                  // brightness of shaded ground, 0..1

// Sand paths in tile units (centre of a tile = column + 0.5).
const std::vector<std::vector<std::pair<double, double>>> GardenPaths = {
    {{15.5, 2.6}, {15.5, 4.6}, {19.6, 7.8}, {19.4, 10.6}, {17.2, 13.5}, {16.6, 17.0}, {16.5, 20.2}, {16.5, 23.9}},
    {{16.5, 20.2}, {12.0, 21.0}, {6.5, 21.2}, {3.5, 21.6}, {3.5, 23.9}},
    {{16.5, 20.2}, {21.0, 20.4}, {24.5, 21.0}, {24.5, 23.9}},
    {{10.2, 2.6}, {8.8, 4.4}, {5.6, 5.8}, {3.6, 7.6}, {2.4, 10.8}, {3.4, 13.4}, {2.2, 16.8}, {2.2, 19.8}, {3.5, 21.6}},
    {{20.8, 3.0}, {23.0, 5.4}, {26.0, 6.6}, {29.6, 8.2}, {29.6, 10.6}, {26.4, 13.6}, {25.5, 17.0}, {24.5, 21.0}},
};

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

GardenLayout MakeGardenLayout()
{
    GardenLayout L;
    for (auto& p : GardenPaths) {
        std::vector<std::pair<double, double>> px;
        for (auto [x, y] : p) px.push_back({x * Tile, y * Tile});
        L.paths.push_back(SmoothCurve(px));
    }
    // the pieces of path near each tile, so a pixel looks at a few only
    const double reach = 24;
    L.nearTile.resize(MapColumns * MapRows);
    for (auto& p : L.paths)
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            PathSegment seg{p[i].first, p[i].second, p[i + 1].first, p[i + 1].second};
            int c0 = int((std::min(seg.ax, seg.bx) - reach) / Tile), c1 = int((std::max(seg.ax, seg.bx) + reach) / Tile);
            int r0 = int((std::min(seg.ay, seg.by) - reach) / Tile), r1 = int((std::max(seg.ay, seg.by) + reach) / Tile);
            for (int r = std::max(0, r0); r <= std::min(MapRows - 1, r1); ++r)
                for (int c = std::max(0, c0); c <= std::min(MapColumns - 1, c1); ++c) L.nearTile[r * MapColumns + c].push_back(seg);
        }
    L.mower = ReadMowerRun();
    return L;
}

// How far a point is from the nearest path's middle (far points: a large number).
double PathDistance(const GardenLayout& L, double x, double y)
{
    int col = std::clamp(int(x) / Tile, 0, MapColumns - 1), row = std::clamp(int(y) / Tile, 0, MapRows - 1);
    double best = 1e9;
    for (const PathSegment& q : L.nearTile[row * MapColumns + col]) {
        double dx = q.bx - q.ax, dy = q.by - q.ay, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? std::clamp(((x - q.ax) * dx + (y - q.ay) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(x - q.ax - t * dx, y - q.ay - t * dy));
    }
    return best;
}

bool OnMownStrip(const GardenLayout& L, int col, int row)
{
    return row == HazardRow && col >= L.mower.firstColumn && col <= L.mower.lastColumn;
}

// The ground of the garden, pixel by pixel: lawn with mowing bands, sand
// paths with soft edges, stone flags along the house.
void GardenGround(Canvas& c, const Grid& g, const GardenLayout& L)
{
    PaintPixels(c, [&](int x, int y) {
        int col = x / Tile, row = y / Tile;
        double patch = Fbm(x / 70.0, y / 70.0, 11);
        double streak = Noise(x / 1.6, y / 5.5, 12);
        double grain = HashUnit(x, y, 13);
        Rgbf lawn = Blend(LawnDark, LawnLight, patch * 1.5 - 0.25);
        double band = ((y / 50) & 1) ? 1.035 : 0.975;
        if (OnMownStrip(L, col, row)) band = ((x / 13) & 1) ? 1.12 : 0.97;
        lawn = lawn * (band * (0.9 + 0.18 * streak) * (0.96 + 0.08 * grain));
        // sand paths
        double d = PathDistance(L, x, y);
        double edge = d + 6 * (Fbm(x / 9.0, y / 9.0, 14, 2) - 0.5);
        double sand = SmoothStep(15.5, 13.0, edge);
        Rgbf ground = lawn;
        if (sand > 0) {
            Rgbf s = Blend(SandA, SandB, Fbm(x / 30.0, y / 30.0, 15, 3) * 1.4 - 0.2) * (0.95 + 0.09 * HashUnit(x, y, 16));
            if (HashUnit(x, y, 17) < 0.025) s = s * 0.8;
            // damp, darker sand at the rim where the grass begins
            s = s * (1.0 - 0.12 * SmoothStep(11.0, 14.5, edge));
            ground = Blend(lawn, s, sand);
        }
        // the sandy lane behind the bottom hedge, where the cats prowl
        // along to its gaps
        if (row == MapRows - 1 && g.Ground(col, row)) {
            Rgbf s = Blend(SandA, SandB, Fbm(x / 24.0, y / 12.0, 25, 3) * 1.4 - 0.2) * (0.93 + 0.1 * HashUnit(x, y, 26));
            if (HashUnit(x, y, 27) < 0.03) s = s * 0.82;
            ground = s;
        }
        // worn earth where the cats squeeze through the bottom hedge
        if (row == MapRows - 2 && g.Ground(col, row)) {
            double wear = SmoothStep(12.5, 6.0, std::abs(x - (col * Tile + 12.5)) + 3 * (Noise(x / 4.0, y / 4.0, 23) - 0.5));
            ground = Blend(ground, RgbF(150, 118, 80) * (0.9 + 0.2 * HashUnit(x, y, 24)), wear);
        }
        // stone flags behind the house
        if (row >= 1 && row <= L.terraceR1 && col >= L.terraceC0 && col <= L.terraceC1 && g.Ground(col, row)) {
            int fy = (y - Tile) / 20, shift = (fy & 1) ? 14 : 0;
            int fx = (x + shift) / 28;
            double jx = (x + shift) % 28, jy = (y - Tile) % 20;
            Rgbf f = Blend(FlagA, FlagB, HashUnit(fx, fy, 18)) * (0.95 + 0.08 * Fbm(x / 6.0, y / 6.0, 19, 2));
            bool joint = jx < 1.6 || jy < 1.6;
            if (joint) f = RgbF(132, 124, 106);
            // the flags fray into the lawn on their last row
            double fade = row == L.terraceR1 ? SmoothStep(0.75, 0.25, double((y % Tile)) / Tile + 0.3 * (Noise(x / 7.0, 3.0, 20) - 0.5)) : 1.0;
            ground = Blend(ground, f, fade);
        }
        return ground;
    });
}

// Tufts, daisies and clover on the lawn; small stones along the paths.
void GardenFloorDetails(Canvas& c, const Grid& g, const GardenLayout& L)
{
    cairo_t* cr = c.cr;
    ArtRandom rnd(3101);
    auto onSand = [&](double x, double y) { return PathDistance(L, x, y) < 13; };
    auto onFlags = [&](double x, double y) {
        int col = int(x) / Tile, row = int(y) / Tile;
        return row >= 1 && row <= L.terraceR1 && col >= L.terraceC0 && col <= L.terraceC1;
    };
    // grass tufts: three or four short blades
    for (int i = 0; i < 2600; ++i) {
        double x = rnd.Range(0, ScreenW), y = rnd.Range(0, ScreenH);
        int col = int(x) / Tile, row = int(y) / Tile;
        if (g.Wall(col, row) || onSand(x, y) || onFlags(x, y) || OnMownStrip(L, col, row)) continue;
        bool light = rnd.Unit() < 0.5;
        Colour bl = light ? Rgb(170, 214, 96, 0.55) : Rgb(60, 112, 38, 0.5);
        int blades = 3 + int(rnd.Unit() * 2);
        for (int k = 0; k < blades; ++k) {
            double a = -Pi / 2 + rnd.Range(-0.6, 0.6), len = rnd.Range(2.5, 5);
            cairo_move_to(cr, x + k - 1.5, y);
            cairo_line_to(cr, x + k - 1.5 + std::cos(a) * len, y + std::sin(a) * len);
        }
        StrokeRound(cr, bl, 0.9);
    }
    // daisies and clover in small clusters
    for (int i = 0; i < 70; ++i) {
        double cx = rnd.Range(30, ScreenW - 30), cy = rnd.Range(60, ScreenH - 60);
        bool daisies = rnd.Unit() < 0.6;
        int n = 3 + int(rnd.Unit() * 5);
        for (int k = 0; k < n; ++k) {
            double x = cx + rnd.Range(-10, 10), y = cy + rnd.Range(-7, 7);
            int col = int(x) / Tile, row = int(y) / Tile;
            if (g.Wall(col, row) || onSand(x, y) || onFlags(x, y) || OnMownStrip(L, col, row)) continue;
            if (daisies) {
                for (int p = 0; p < 6; ++p) {
                    double a = p * Pi / 3 + rnd.Range(0, 0.3);
                    Circle(cr, x + std::cos(a) * 1.5, y + std::sin(a) * 1.2, 0.9);
                }
                Fill(cr, Rgb(250, 250, 240, 0.9));
                Circle(cr, x, y, 0.8);
                Fill(cr, Rgb(240, 200, 40));
            } else {
                for (int p = 0; p < 3; ++p) {
                    double a = p * 2 * Pi / 3 - Pi / 2;
                    Circle(cr, x + std::cos(a) * 1.4, y + std::sin(a) * 1.4, 1.3);
                }
                Fill(cr, Rgb(70, 130, 46, 0.8));
            }
        }
    }
    // pebbles along the path edges
    for (auto& p : L.paths)
        for (size_t i = 0; i < p.size(); i += 3) {
            if (rnd.Unit() < 0.55) continue;
            size_t j = std::min(i + 1, p.size() - 1);
            double dx = p[j].first - p[i].first, dy = p[j].second - p[i].second, l = std::hypot(dx, dy);
            if (l < 1e-6) continue;
            double side = rnd.Unit() < 0.5 ? -1 : 1, off = rnd.Range(11, 14);
            double x = p[i].first - dy / l * off * side, y = p[i].second + dx / l * off * side;
            int col = int(x) / Tile, row = int(y) / Tile;
            if (g.Wall(col, row) || onFlags(x, y)) continue;
            double rx = rnd.Range(1.4, 2.6), ry = rx * rnd.Range(0.6, 0.9);
            EllipsePath(cr, x + 0.6, y + 0.8, rx, ry);
            Fill(cr, Rgb(90, 70, 40, 0.35));
            EllipsePath(cr, x, y, rx, ry);
            Fill(cr, Mix(Rgb(196, 186, 170), Rgb(150, 140, 128), rnd.Unit()));
            EllipsePath(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.3);
            Fill(cr, Rgb(255, 255, 255, 0.5));
        }
}

// Leaves of a hedge or a tree: a clump lit from the top-left.
const Greens TreeGreens = {Rgb(20, 52, 30), Rgb(44, 96, 48), Rgb(104, 156, 70), Rgb(12, 32, 18)};

void LeafClump(cairo_t* cr, double x, double y, double r, const Greens& g, double light)
{
    Circle(cr, x + r * 0.15, y + r * 0.2, r);
    Fill(cr, Mix(g.rim, g.deep, 0.4));
    LitBall(cr, x, y, r, Mix(g.mid, g.light, light), g.mid, g.deep);
}

// Draws a hedge over the tiles of `cells`: a dark body, clumps of leaves
// that stay inside the outer edges, a darker side face where the hedge ends
// towards the bottom of the screen.
void Hedge(cairo_t* cr, const std::function<bool(int, int)>& in, const std::vector<GridCell>& cells, uint64_t seed,
           const Greens& greens)
{
    ArtRandom rnd(seed);
    const double inset = 1.0;
    // the body: each tile, pulled in a little on its outer edges
    for (const GridCell& q : cells) {
        double x0 = q.column * Tile, y0 = q.row * Tile, x1 = x0 + Tile, y1 = y0 + Tile;
        if (!in(q.column - 1, q.row)) x0 += inset;
        if (!in(q.column + 1, q.row)) x1 -= inset;
        if (!in(q.column, q.row - 1)) y0 += inset;
        if (!in(q.column, q.row + 1)) y1 -= inset;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
    Fill(cr, greens.deep);
    // clumps of leaves, top row first so lower ones overlap
    struct Clump {
        double x, y, r, light;
    };
    std::vector<Clump> clumps;
    for (const GridCell& q : cells) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double r = rnd.Range(5.0, 7.2);
                double x = q.column * Tile + 4.5 + j * 8 + rnd.Range(-1.5, 1.5);
                double y = q.row * Tile + 4.5 + i * 8 + rnd.Range(-1.5, 1.5);
                // keep the leaves inside the outer edges
                if (!in(q.column - 1, q.row)) x = std::max(x, q.column * Tile + r - 1.0);
                if (!in(q.column + 1, q.row)) x = std::min(x, q.column * Tile + Tile - r + 1.0);
                if (!in(q.column, q.row - 1)) y = std::max(y, q.row * Tile + r - 1.0);
                if (!in(q.column, q.row + 1)) y = std::min(y, q.row * Tile + Tile - r - 3.0);
                clumps.push_back({x, y, r, rnd.Unit()});
            }
    }
    std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.y < b.y; });
    // the side face along the lower edges
    for (const GridCell& q : cells) {
        if (in(q.column, q.row + 1)) continue;
        double x0 = q.column * Tile + (in(q.column - 1, q.row) ? 0 : inset);
        double x1 = q.column * Tile + Tile - (in(q.column + 1, q.row) ? 0 : inset);
        double y0 = q.row * Tile + Tile - 8, y1 = q.row * Tile + Tile - inset;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        Fill(cr, Mix(greens.deep, greens.rim, 0.5));
        for (double x = x0 + 1.5; x < x1 - 1; x += 2.6) {
            cairo_move_to(cr, x, y1 - 0.5);
            cairo_line_to(cr, x + rnd.Range(-1, 1), y0 + rnd.Range(0, 3));
        }
        StrokeRound(cr, Mix(greens.deep, greens.mid, 0.35), 1.0);
    }
    for (const Clump& k : clumps) LeafClump(cr, k.x, k.y, k.r, greens, k.light);
    // single bright leaves
    for (const GridCell& q : cells)
        for (int i = 0; i < 5; ++i) {
            double x = q.column * Tile + rnd.Range(4, 21), y = q.row * Tile + rnd.Range(3, 17);
            EllipsePath(cr, x, y, 1.6, 0.9);
            Fill(cr, Mix(greens.light, Rgb(230, 240, 160), 0.3));
        }
}

// A fruit tree seen from above, over its 2 x 2 tiles.
void Tree(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    double cx = x0 + w / 2, cy = y0 + h / 2;
    RoundedRect(cr, x0 + 1, y0 + 1, w - 2, h - 2, 13);
    Fill(cr, TreeGreens.rim);
    RoundedRect(cr, x0 + 2, y0 + 2, w - 4, h - 4, 12);
    Fill(cr, TreeGreens.deep);
    struct Lobe {
        double x, y, r;
    };
    std::vector<Lobe> lobes;
    int n = 9;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * Pi / n + rnd.Range(-0.2, 0.2);
        double rad = std::min(w, h) * 0.3;
        // lobes reach into the corners of the square
        double k = 1.0 + 0.25 * std::pow(std::abs(std::sin(2 * a)), 2);
        lobes.push_back({cx + std::cos(a) * rad * k, cy + std::sin(a) * rad * k, std::min(w, h) * rnd.Range(0.2, 0.24)});
    }
    std::sort(lobes.begin(), lobes.end(), [](const Lobe& a, const Lobe& b) { return a.y < b.y; });
    for (const Lobe& l : lobes) {
        double lx = std::clamp(l.x, x0 + l.r - 1, x0 + w - l.r + 1), ly = std::clamp(l.y, y0 + l.r - 1, y0 + h - l.r + 1);
        LeafClump(cr, lx, ly, l.r, TreeGreens, 0.6);
    }
    LeafClump(cr, cx - 1, cy - 1, std::min(w, h) * 0.3, TreeGreens, 0.9);
    // small leaf clusters on top for texture
    for (int i = 0; i < 26; ++i) {
        double a = rnd.Range(0, 2 * Pi), rr = rnd.Range(0, std::min(w, h) * 0.4);
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        LitBall(cr, x, y, rnd.Range(2.5, 4.2), Mix(TreeGreens.mid, TreeGreens.light, 0.9), TreeGreens.mid,
                Mix(TreeGreens.deep, TreeGreens.mid, 0.3));
    }
    // apples
    for (int i = 0; i < 7; ++i) {
        double a = rnd.Range(0, 2 * Pi), rr = rnd.Range(6, std::min(w, h) * 0.38);
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        LitBall(cr, x, y, 2.3, Rgb(255, 140, 110), Rgb(200, 40, 30), Rgb(110, 16, 14));
    }
}

// The tool shed: its shingled roof with the ridge across, and the front
// wall with the door along the bottom.
void Shed(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    const double wallH = 12;
    double roofBottom = y0 + h - wallH, ridge = y0 + (h - wallH) * 0.42;
    // the front wall: sage-green boards, a door and a small window
    cairo_rectangle(cr, x0 + 1, roofBottom, w - 2, wallH - 1);
    Fill(cr, Rgb(66, 92, 74));
    for (double x = x0 + 4; x < x0 + w - 2; x += 5) Line(cr, x, roofBottom + 1, x, y0 + h - 1.5, Rgb(40, 58, 46), 1);
    double dw = 16, dx = x0 + w * 0.68 - dw / 2;
    cairo_rectangle(cr, dx, roofBottom + 1, dw, wallH - 2);
    Fill(cr, Rgb(52, 40, 32));
    cairo_rectangle(cr, dx + 1.5, roofBottom + 2, dw - 3, wallH - 4);
    Fill(cr, Rgb(88, 64, 44));
    Line(cr, dx + 1.5, roofBottom + 2, dx + dw - 1.5, y0 + h - 2.5, Rgb(60, 44, 30), 1.2);
    Circle(cr, dx + dw - 4, roofBottom + wallH / 2, 1);
    Fill(cr, Rgb(220, 200, 120));
    double wx = x0 + w * 0.25;
    cairo_rectangle(cr, wx - 6, roofBottom + 2.5, 12, 6);
    Fill(cr, Rgb(230, 220, 190));
    cairo_rectangle(cr, wx - 5, roofBottom + 3.5, 10, 4);
    Fill(cr, Rgb(52, 70, 92));
    Line(cr, wx, roofBottom + 3.5, wx, roofBottom + 7.5, Rgb(230, 220, 190), 1);
    cairo_rectangle(cr, x0 + 1, y0 + h - 2, w - 2, 1.5);
    Fill(cr, Rgb(30, 30, 26));
    // the roof: two slopes of shingles meeting at the ridge
    auto slope = [&](double top, double bottom, Colour lit, Colour dim, bool upper) {
        cairo_rectangle(cr, x0 + 0.5, top, w - 1, bottom - top);
        FillVerticalGradient(cr, x0 + 0.5, top, w - 1, bottom - top, upper ? dim : lit, upper ? lit : dim);
        int row = 0;
        for (double y = upper ? bottom - 5 : top + 5; upper ? y > top : y < bottom; y += upper ? -5 : 5, ++row) {
            Line(cr, x0 + 1, y, x0 + w - 1, y, Rgb(50, 20, 16, 0.55), 1);
            for (double x = x0 + ((row & 1) ? 4 : 8) + rnd.Range(-1, 1); x < x0 + w - 2; x += 8)
                Line(cr, x, y, x, y + (upper ? 5 : -5), Rgb(50, 20, 16, 0.4), 0.8);
        }
    };
    slope(y0 + 1, ridge, Rgb(150, 74, 58), Rgb(118, 56, 44), true);
    slope(ridge, roofBottom, Rgb(104, 48, 40), Rgb(80, 36, 32), false);
    Line(cr, x0 + 1, ridge, x0 + w - 1, ridge, Rgb(60, 28, 22), 3);
    Line(cr, x0 + 2, ridge - 1, x0 + w - 2, ridge - 1, Rgb(186, 110, 84), 1);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, w - 1, roofBottom - y0);
    StrokeRound(cr, Rgb(40, 18, 14), 1.2);
    // a few moss patches on the shady slope
    for (int i = 0; i < 5; ++i) {
        Circle(cr, rnd.Range(x0 + 6, x0 + w - 6), rnd.Range(ridge + 3, roofBottom - 2), rnd.Range(1.5, 3));
        Fill(cr, Rgb(80, 110, 50, 0.55));
    }
}

// The back of the house along the top: the lowest courses of its brick
// wall, windows, the back door under its awning, the drainpipe.
void HouseWall(cairo_t* cr, const Grid& g, uint64_t seed)
{
    ArtRandom rnd(seed);
    const double h = Tile;
    FillVerticalGradient(cr, 0, 0, ScreenW, h, Rgb(104, 50, 40), Rgb(122, 60, 46));
    // brick courses
    for (int row = 0; row * 6 < h; ++row) {
        double y = row * 6;
        Line(cr, 0, y + 0.5, ScreenW, y + 0.5, Rgb(70, 40, 34), 1);
        for (double x = (row & 1) * 7; x < ScreenW; x += 14) Line(cr, x, y, x, y + 6, Rgb(70, 40, 34), 1);
    }
    for (int i = 0; i < 220; ++i) {
        cairo_rectangle(cr, rnd.Range(0, ScreenW), int(rnd.Range(0, 4)) * 6 + 1, 12, 4);
        Fill(cr, Rgb(rnd.Unit() < 0.5 ? 140 : 90, 60, 44, 0.35));
    }
    // stone base course
    cairo_rectangle(cr, 0, h - 5, ScreenW, 5);
    Fill(cr, Rgb(94, 88, 80));
    Line(cr, 0, h - 5, ScreenW, h - 5, Rgb(56, 52, 46), 1);
    // the awning over the back door: find the shade run below the wall
    int a0 = -1, a1 = -1;
    for (int c = 0; c < MapColumns; ++c)
        if (g.Shade(c, 1)) {
            if (a0 < 0) a0 = c;
            a1 = c;
        }
    auto window = [&](double cx) {
        cairo_rectangle(cr, cx - 13, 0, 26, 15);
        Fill(cr, Rgb(160, 150, 130));
        cairo_rectangle(cr, cx - 11, 0, 22, 13);
        FillVerticalGradient(cr, cx - 11, 0, 22, 13, Rgb(30, 42, 62), Rgb(54, 76, 100));
        Line(cr, cx, 0, cx, 13, Rgb(160, 150, 130), 1.5);
        Line(cr, cx - 11, 6, cx + 11, 6, Rgb(160, 150, 130), 1.2);
        Line(cr, cx - 9, 11, cx - 4, 2, Rgb(255, 255, 255, 0.18), 1.5);
        // a flower box under the sill
        cairo_rectangle(cr, cx - 14, 15, 28, 5);
        Fill(cr, Rgb(80, 50, 32));
        for (int k = 0; k < 7; ++k) {
            Circle(cr, cx - 11 + k * 3.7, 14.5 + rnd.Range(-0.6, 0.6), 1.7);
            Fill(cr, k % 3 == 1 ? Rgb(200, 50, 60) : (k % 3 == 2 ? Rgb(220, 180, 60) : Rgb(50, 96, 44)));
        }
    };
    for (int c = 2; c < MapColumns - 1; c += 6) {
        double cx = c * Tile + Tile / 2.0;
        if (a0 >= 0 && c >= a0 - 1 && c <= a1 + 1) continue;
        if (g.Wall(c, 1)) continue;   // a bay stands there
        window(cx);
    }
    if (a0 >= 0) {
        double dx = (a0 + a1 + 1) * Tile / 2.0;
        // the door
        cairo_rectangle(cr, dx - 11, 0, 22, h - 3);
        Fill(cr, Rgb(50, 34, 26));
        cairo_rectangle(cr, dx - 9, 0, 18, h - 4);
        Fill(cr, Rgb(96, 66, 44));
        Line(cr, dx, 0, dx, h - 4, Rgb(60, 40, 28), 1);
        Circle(cr, dx + 5, h - 12, 1.2);
        Fill(cr, Rgb(230, 200, 110));
        // the doorstep
        cairo_rectangle(cr, dx - 14, h - 4, 28, 4);
        Fill(cr, Rgb(110, 104, 96));
        // the awning's edge: striped canvas with a scalloped hem
        double x0 = a0 * Tile + 2, x1 = (a1 + 1) * Tile - 2;
        for (double x = x0; x < x1; x += 10) {
            cairo_rectangle(cr, x, 0, std::min(5.0, x1 - x), 10);
            Fill(cr, Rgb(150, 40, 36));
            cairo_rectangle(cr, x + 5, 0, std::min(5.0, std::max(0.0, x1 - x - 5)), 10);
            Fill(cr, Rgb(168, 150, 120));
        }
        for (double x = x0; x < x1 - 1; x += 10) {
            cairo_arc(cr, x + 5, 10, 5, 0, Pi);
            Fill(cr, Rgb(150, 40, 36));
        }
        Line(cr, x0, 10, x1, 10, Rgb(90, 24, 20), 1);
    }
    // the eaves' gutter at the very top
    cairo_rectangle(cr, 0, 0, ScreenW, 3);
    Fill(cr, Rgb(60, 64, 70));
    // a drainpipe
    double px = 11 * Tile;
    cairo_rectangle(cr, px - 2.5, 0, 5, h);
    Fill(cr, Rgb(70, 74, 80));
    Line(cr, px - 1.5, 0, px - 1.5, h, Rgb(130, 136, 144), 1);
}

// Something that juts from the house into the garden's first row: a bay
// with its little roof, a glass porch, or the rain barrel.
void HouseBay(cairo_t* cr, const Piece& p, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = p.c0 * Tile, y0 = p.r0 * Tile, w = p.Width() * Tile, h = p.Height() * Tile;
    if (p.Width() == 1 && p.Height() == 1) {
        // the rain barrel: wooden staves and hoops, dark water
        double cx = x0 + w / 2, cy = y0 + h / 2, r = 11;
        Circle(cr, cx + 1, cy + 1.5, r);
        Fill(cr, Rgb(20, 14, 10, 0.5));
        Circle(cr, cx, cy, r);
        Fill(cr, Rgb(100, 64, 38));
        for (int k = 0; k < 12; ++k) {
            double a = k * Pi / 6;
            Line(cr, cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3), cx + std::cos(a) * r, cy + std::sin(a) * r, Rgb(60, 36, 20), 0.8);
        }
        Circle(cr, cx, cy, r);
        StrokeRound(cr, Rgb(50, 52, 56), 1.6);
        Circle(cr, cx, cy, r - 3);
        Fill(cr, Rgb(28, 44, 54));
        EllipsePath(cr, cx - 3, cy - 3, 3, 1.5);
        Fill(cr, Rgb(150, 190, 210, 0.5));
        return;
    }
    bool glass = p.Width() >= 4;   // a wide bay is a glass porch, a narrow one a raised bed
    if (glass) {
        // a glass porch: panes in white frames, the sky in them
        cairo_rectangle(cr, x0 + 1, y0, w - 2, h - 1);
        FillVerticalGradient(cr, x0 + 1, y0, w - 2, h - 1, Rgb(60, 82, 104), Rgb(38, 54, 72));
        for (double x = x0 + 1; x <= x0 + w - 1; x += (w - 2) / std::max(1.0, std::round((w - 2) / 16)))
            Line(cr, x, y0, x, y0 + h - 1, Rgb(170, 170, 160), 1.4);
        Line(cr, x0 + 1, y0 + h / 2, x0 + w - 1, y0 + h / 2, Rgb(170, 170, 160), 1.2);
        for (int k = 0; k < p.Width(); ++k) Line(cr, x0 + k * Tile + 4, y0 + h - 5, x0 + k * Tile + 10, y0 + 3, Rgb(255, 255, 255, 0.25), 2);
        cairo_rectangle(cr, x0 + 1, y0 + h - 3, w - 2, 2.5);
        Fill(cr, Rgb(70, 66, 60));
        // potted plants inside
        for (int k = 0; k < p.Width(); ++k) {
            double px = x0 + k * Tile + 12.5 + rnd.Range(-4, 4);
            LitBall(cr, px, y0 + h - 8, 4, Rgb(110, 160, 70), Rgb(50, 100, 40), Rgb(24, 60, 24));
        }
    } else {
        // a raised flower bed against the wall: a brick rim round dark soil
        // with low plants in it
        cairo_rectangle(cr, x0 + 1, y0, w - 2, h - 1);
        Fill(cr, Rgb(110, 52, 40));
        for (double x = x0 + 1; x < x0 + w - 1; x += 7) {
            Line(cr, x, y0 + h - 6, x, y0 + h - 1, Rgb(70, 34, 28), 0.8);
            Line(cr, x + 3.5, y0, x + 3.5, y0 + 4, Rgb(70, 34, 28), 0.8);
        }
        cairo_rectangle(cr, x0 + 4, y0 + 3, w - 8, h - 9);
        Fill(cr, Rgb(52, 36, 26));
        for (int i = 0; i < int(w / 4); ++i) {
            Circle(cr, rnd.Range(x0 + 5, x0 + w - 5), rnd.Range(y0 + 4, y0 + h - 7), rnd.Range(0.6, 1.4));
            Fill(cr, Rgb(76, 54, 38));
        }
        for (int i = 0; i < int(w / 9); ++i)
            LeafClump(cr, rnd.Range(x0 + 7, x0 + w - 7), rnd.Range(y0 + 6, y0 + h - 9), rnd.Range(2.5, 3.5), HedgeGreens, 0.6);
        cairo_rectangle(cr, x0 + 0.5, y0, w - 1, h - 1);
        StrokeRound(cr, Rgb(40, 22, 18), 1);
        cairo_rectangle(cr, x0 + 4, y0 + 3, w - 8, h - 9);
        StrokeRound(cr, Rgb(60, 28, 22), 1);
    }
}

// The board fence down a side of the garden, with ivy climbing it.
void Fence(cairo_t* cr, int column, int rowTo, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = column * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, x0, 0, Tile, y1);
    Fill(cr, Rgb(84, 58, 38));
    for (double x = x0 + 3; x < x0 + Tile; x += 5) Line(cr, x, 0, x, y1, Rgb(58, 38, 24), 1.1);
    for (double x = x0 + 1.5; x < x0 + Tile; x += 5) Line(cr, x, 0, x, y1, Rgb(116, 84, 56, 0.6), 0.8);
    // posts, and the rails between them
    for (double y = 20; y < y1; y += 75) {
        cairo_rectangle(cr, x0 + 4, y - 5, Tile - 8, 10);
        Fill(cr, Rgb(66, 44, 28));
        cairo_rectangle(cr, x0 + 5, y - 4, Tile - 10, 3);
        Fill(cr, Rgb(130, 96, 62));
    }
    // ivy
    for (int i = 0; i < int(y1 / 9); ++i) {
        double y = rnd.Range(0, y1), x = x0 + rnd.Range(5, Tile - 5);
        if (Fbm(3.0, y / 60.0, uint32_t(seed), 2) < 0.45) continue;
        LeafClump(cr, x, y, rnd.Range(2.6, 4.2), HedgeGreens, rnd.Unit());
    }
    cairo_rectangle(cr, x0 + 0.5, 0, Tile - 1, y1);
    StrokeRound(cr, Rgb(36, 24, 16), 1);
}

void DrawGarden(Canvas& c, const Grid& g)
{
    GardenLayout L = MakeGardenLayout();
    GardenGround(c, g, L);
    GardenFloorDetails(c, g, L);
    // the cool shadow of trees and awnings: every shaded tile brought to
    // the same depth whatever it lies on (lawn, sand or flags), its edge
    // frayed like leaves, a few flecks of sunlight coming through
    // The mask counts the trees and walls that cast a shadow as shaded too,
    // so blurring and cutting it at one half rounds the shadow's free
    // corners but leaves its edges on the tile borders.
    auto casts = [&](int col, int row) {
        if (g.Shade(col, row)) return true;
        if (!g.Wall(col, row)) return false;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (g.Shade(col + dc, row + dr) && col + dc >= 0 && col + dc < MapColumns && row + dr >= 0 && row + dr < MapRows) return true;
        return false;
    };
    std::vector<float> shade = TileMask(casts, 5);
    std::vector<float> luma(size_t(ScreenW) * ScreenH);
    {
        PixelAccess px(c);
        std::vector<float> raw(luma.size());
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                Rgbf p = px.Get(x, y);
                raw[size_t(y) * ScreenW + x] = float(0.299 * p.r + 0.587 * p.g + 0.114 * p.b);
            }
        // the local brightness, blurred over about a tile
        const int R = 10;
        std::vector<float> tmp(luma.size());
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                for (int k = -R; k <= R; ++k) sum += raw[size_t(y) * ScreenW + std::clamp(x + k, 0, ScreenW - 1)];
                tmp[size_t(y) * ScreenW + x] = sum / (2 * R + 1);
            }
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                float sum = 0;
                for (int k = -R; k <= R; ++k) sum += tmp[size_t(std::clamp(y + k, 0, ScreenH - 1)) * ScreenW + x];
                luma[size_t(y) * ScreenW + x] = sum / (2 * R + 1);
            }
    }
    const double tintLuma = 0.299 * GardenShadow.r + 0.587 * GardenShadow.g + 0.114 * GardenShadow.b;
    MultiplyPixels(c, [&](int x, int y) {
        double m = shade[size_t(y) * ScreenW + x];
        if (m <= 0 || g.Wall(x / Tile, y / Tile)) return Rgbf{1, 1, 1};
        double s = m >= 1 ? 1 : SmoothStep(0.38, 0.62, m + 0.3 * (Noise(x / 3.0, y / 3.0, 22) - 0.5));
        double fleck = SmoothStep(0.70, 0.78, Fbm(x / 7.0, y / 7.0, 21, 3));
        s *= 1.0 - 0.4 * fleck;
        double depth = GardenShadeLuma / std::max(0.2, double(luma[size_t(y) * ScreenW + x]));
        Rgbf dark = GardenShadow * (depth / tintLuma);
        return Blend(Rgbf{1, 1, 1}, dark, s);
    });
    WallContactShadows(c, g, 0.35, 5);

    cairo_t* cr = c.cr;
    const int bottomBand = MapRows - 2;   // the thick hedge along the bottom
    auto border = [&](int col, int row) { return row == 0 || col == 0 || col == MapColumns - 1 || row >= bottomBand; };
    HouseWall(cr, g, 41);
    // the hedge along the bottom, with the cats' gaps in it
    {
        std::vector<GridCell> cells;
        for (int r = bottomBand; r < MapRows; ++r)
            for (int col = 0; col < MapColumns; ++col)
                if (g.Wall(col, r)) cells.push_back({col, r});
        auto in = [&](int col, int r) { return r >= bottomBand && (r >= MapRows || (col >= 0 && col < MapColumns && g.Wall(col, r)) || col < 0 || col >= MapColumns); };
        Hedge(cr, in, cells, 43, HedgeGreens);
    }
    for (int side = 0; side < 2; ++side) {
        int col = side ? MapColumns - 1 : 0;
        int rowTo = bottomBand - 1;
        Fence(cr, col, rowTo, 44 + side);
    }
    std::vector<Piece> pieces = FindPieces(g, border);
    int k = 0;
    for (const Piece& p : pieces) {
        uint64_t seed = 500 + 17 * k++;
        auto in = [&](int col, int r) { return p.Has(col, r); };
        if (p.r0 == 1 && p.Height() == 1)
            HouseBay(cr, p, seed);   // against the house
        else if (p.Width() == 2 && p.Height() == 2 && p.Filled())
            Tree(cr, p, seed);
        else if (p.Filled() && p.Width() >= 3 && p.Height() >= 2)
            Shed(cr, p, seed);
        else
            Hedge(cr, in, p.cells, seed, HedgeGreens);
    }
    // the mower's way out of the hedge at the end of its strip: a dark arch
    // low in the hedge
    int exitCol = L.mower.lastColumn + 1;
    if (g.Wall(exitCol, HazardRow)) {
        double x = exitCol * Tile, y = HazardRow * Tile;
        cairo_move_to(cr, x, y + Tile - 2);
        cairo_line_to(cr, x, y + 9);
        cairo_curve_to(cr, x + 4, y + 4, x + 12, y + 4, x + 15, y + 9);
        cairo_line_to(cr, x + 15, y + Tile - 2);
        cairo_close_path(cr);
        Fill(cr, Rgb(12, 22, 10));
    }
}

// ---------------------------------------------------------------------------
// The attic ("m02")

const Rgbf PlankA = RgbF(232, 198, 142), PlankB = RgbF(220, 182, 124);
const Rgbf RoofShadow = RgbF(104, 96, 124);   // what the roof's shadow multiplies by

// The floor: long boards running across, two to a row of tiles, their
// joints staggered, with grain, knots and nail heads over the joists.
// Where sun comes in through the roof: centre x, y on the floor and the
// patch's half length, in pixels.
const double RoofGaps[][3] = {{210, 290, 46}, {640, 190, 38}, {300, 470, 40}};

void AtticFloor(Canvas& c, const Grid& g, const std::vector<ObjectLine>& objects)
{
    // the sunbeam under the dust that dances in it: a warm patch of light
    // on the boards at the foot of the dust object's frame
    double beamX = -1000, beamY = -1000, beamW = 0;
    for (const ObjectLine& o : objects)
        if (o.picture == pictureFiles[PicAtticDust].name) {
            beamX = o.x + o.frameWidth * 0.5;
            beamY = o.y + o.frameHeight * 0.8;
            beamW = o.frameWidth * 0.55;
        }
    PaintPixels(c, [&](int x, int y) {
        int half = (y % Tile) < 12 ? 0 : 1;
        int board = (y / Tile) * 2 + half;
        double by = half ? (y % Tile) - 12 : (y % Tile);
        double bh = half ? 13 : 12;
        // boards of 100 to 250 pixels, the joints staggered by the board's row
        int offset = int(HashUnit(board, 0, 31) * 150);
        int len = 100 + int(HashUnit(board, 1, 31) * 4) * 50;
        int seg = (x + offset) / len;
        double sx = (x + offset) % len;
        double tone = HashUnit(board, seg, 32), hue = HashUnit(board, seg, 38);
        Rgbf base = Blend(PlankB, PlankA, tone);
        if (hue < 0.2) base = Blend(base, RgbF(222, 200, 168), 0.6);        // a weathered, greyer board
        else if (hue > 0.85) base = Blend(base, RgbF(224, 174, 112), 0.6);  // a newer, redder one
        double grain = Noise(x / 22.0 + seg * 7.3, by / 1.3 + board * 3.1, 33);
        double fine = Noise(x / 3.0, by * 1.6 + board * 9.0, 34);
        double streak = Noise(x / 60.0 + seg, by / 0.8 + board * 5.0, 39);
        Rgbf col = base * (0.9 + 0.1 * grain + 0.05 * fine + 0.06 * (streak - 0.5));
        // a knot now and then
        double kx = 20 + HashUnit(board, seg, 35) * (len - 40), ky = bh * 0.5;
        double kd = std::hypot((sx - kx) / 1.8, by - ky);
        if (HashUnit(board, seg, 36) < 0.3 && kd < 3.5) col = col * (kd < 1.4 ? 0.62 : (kd > 2.4 && kd < 3.2 ? 0.85 : 0.95));
        // a lit upper edge, a shaded lower edge, dark gaps between boards
        if (by < 1) col = col * 0.5;
        else if (by < 2) col = col * 1.06;
        else if (by > bh - 1.5) col = col * 0.9;
        if (sx < 1) col = col * 0.55;
        // two nails at each end of a board
        for (double nx : {4.0, double(len) - 4.0})
            if (std::hypot(sx - nx, by - bh * 0.5) < 1.1) col = RgbF(110, 92, 74);
        // the sunbeam's patch and a gentle warmth in the middle of the floor
        double sun = 0.03 * (Fbm(x / 160.0, y / 120.0, 37, 2) - 0.5);
        double bx = (x - beamX) / beamW, bY = (y - beamY) / (beamW * 0.55);
        double beam = 1.0 - SmoothStep(0.6, 1.0, std::hypot(bx, bY));
        // slanting patches of sun where tiles are missing from the roof; the
        // roof's shade and the stored things keep them off their tiles
        if (g.At(x / Tile, y / Tile) == ' ')
            for (const auto& gap : RoofGaps) {
                double dx = x - gap[0], dy = y - gap[1];
                double u = dx * 0.87 + dy * 0.5, v = -dx * 0.5 + dy * 0.87;
                double flicker = 0.85 + 0.3 * Noise(x / 5.0, y / 5.0, 40);
                beam = std::max(beam, (1.0 - SmoothStep(0.7, 1.0, std::hypot(u / gap[2], v / 15.0))) * flicker);
            }
        return col * (1.0 + sun) * Rgbf{1 + 0.2 * beam, 1 + 0.15 * beam, 1 + 0.05 * beam};
    });
}

// Loose straw on the boards near the hay.
void AtticFloorDetails(Canvas& c, const Grid& g)
{
    cairo_t* cr = c.cr;
    ArtRandom rnd(3202);
    for (int i = 0; i < 900; ++i) {
        double x = rnd.Range(0, ScreenW), y = rnd.Range(0, ScreenH);
        int col = int(x) / Tile, row = int(y) / Tile;
        if (g.Wall(col, row)) continue;
        double a = rnd.Range(0, Pi), l = rnd.Range(3, 8);
        Line(cr, x, y, x + std::cos(a) * l, y + std::sin(a) * l, Mix(Rgb(236, 200, 100), Rgb(190, 150, 70), rnd.Unit()), 0.9);
    }

}

// The underside of the roof along the top, where it comes down to the
// floor: rafters with boards between them and slits of daylight.
void Eaves(cairo_t* cr, int rowFrom, int rowTo, bool top, uint64_t seed)
{
    ArtRandom rnd(seed);
    double y0 = rowFrom * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, 0, y0, ScreenW, y1 - y0);
    FillVerticalGradient(cr, 0, y0, ScreenW, y1 - y0, top ? Rgb(128, 92, 62) : Rgb(150, 110, 74), top ? Rgb(152, 110, 74) : Rgb(128, 92, 62));
    for (double y = y0 + 6; y < y1; y += 6) Line(cr, 0, y, ScreenW, y, Rgb(90, 60, 40), 1);
    for (int i = 0; i < 40; ++i) {
        double x = rnd.Range(0, ScreenW), y = y0 + 6 * int(rnd.Range(1, (y1 - y0) / 6));
        Line(cr, x, y - 0.5, x + rnd.Range(6, 20), y - 0.5, Rgb(255, 240, 190, 0.8), 1);
    }
    for (double x = 12; x < ScreenW; x += 50) {
        cairo_rectangle(cr, x, y0, 13, y1 - y0);
        FillVerticalGradient(cr, x, y0, 13, y1 - y0, Rgb(176, 124, 76), Rgb(146, 100, 60));
        Line(cr, x + 1.5, y0, x + 1.5, y1, Rgb(214, 170, 116), 1.2);
        Line(cr, x + 12.5, y0, x + 12.5, y1, Rgb(84, 54, 32), 1.2);
    }
    Line(cr, 0, top ? y1 - 0.5 : y0 + 0.5, ScreenW, top ? y1 - 0.5 : y0 + 0.5, Rgb(70, 46, 28), 1.5);
}

// A gable wall down a side: boards, a stud now and then.
void GableWall(cairo_t* cr, int column, int rowTo, uint64_t seed)
{
    ArtRandom rnd(seed);
    double x0 = column * Tile, y1 = (rowTo + 1) * Tile;
    cairo_rectangle(cr, x0, 0, Tile, y1);
    Fill(cr, Rgb(150, 106, 68));
    for (double y = 4; y < y1; y += 9) {
        Line(cr, x0, y, x0 + Tile, y, Rgb(96, 64, 40), 1);
        Line(cr, x0, y + 1.2, x0 + Tile, y + 1.2, Rgb(196, 150, 100, 0.6), 0.8);
    }
    for (int i = 0; i < int(y1 / 30); ++i) {
        double y = rnd.Range(0, y1);
        Line(cr, x0 + rnd.Range(2, 10), y, x0 + rnd.Range(14, 23), y, Rgb(255, 236, 180, 0.7), 0.9);
    }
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
    bool post = p.cells.size() == 1;
    double in = post ? 1.5 : 2;
    double bx = x0 + in, by = y0 + in, bw = w - 2 * in, bh = h - 2 * in;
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
        double cx = tx + tw * 0.42, cy = ty + th * 0.42;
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
        bool across = p.Width() >= p.Height();
        int lines = 5;
        for (int i = 0; i < lines; ++i) {
            double t = (i + 0.5) / lines;
            cairo_move_to(cr, across ? bx : bx + bw * t, across ? by + bh * t : by);
            for (double s = 0; s <= (across ? bw : bh); s += 4) {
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
                double nx = across ? bx + s + 2.5 : bx + bw * (0.3 + 0.4 * k), ny = across ? by + bh * (0.3 + 0.4 * k) : by + s + 2.5;
                Circle(cr, nx, ny, 1);
                Fill(cr, Rgb(150, 146, 140));
            }
        }
        // the lit top edge and a dark lower face
        Line(cr, bx + 1, by + 1, bx + bw - 1, by + 1, Rgb(224, 180, 124), 1.2);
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
    Colour wood = Mix(Rgb(196, 150, 92), Rgb(176, 128, 78), rnd.Unit());
    cairo_rectangle(cr, bx, by, b, b);
    FillVerticalGradient(cr, bx, by, b, b, Shade(wood, 1.1), Shade(wood, 0.85));
    for (double yy = by + b / 4; yy < by + b - 1; yy += b / 4) Line(cr, bx + 2, yy, bx + b - 2, yy, Rgb(110, 76, 44, 0.7), 0.9);
    cairo_rectangle(cr, bx + 1.5, by + 1.5, b - 3, b - 3);
    StrokeRound(cr, Shade(wood, 0.7), 3);
    Line(cr, bx + 3, by + b - 3, bx + b - 3, by + 3, Shade(wood, 0.72), 3);
    Line(cr, bx + 3, by + b - 3.8, bx + b - 3.8, by + 3, Shade(wood, 1.15), 0.8);
    for (int k = 0; k < 4; ++k) {
        Circle(cr, bx + (k & 1 ? b - 3 : 3), by + (k & 2 ? b - 3 : 3), 0.9);
        Fill(cr, Rgb(80, 74, 70));
    }
    cairo_rectangle(cr, bx, by, b, b);
    StrokeRound(cr, Rgb(74, 48, 26), 1.3);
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
    bool across = w >= h;
    double in = 1.5;
    double bx = x + in, by = y + in, bw = w - 2 * in, bh = h - 2 * in;
    RoundedRect(cr, bx, by, bw, bh, 3);
    FillVerticalGradient(cr, bx, by, bw, bh, Rgb(208, 164, 80), Rgb(164, 118, 48));
    cairo_save(cr);
    RoundedRect(cr, bx, by, bw, bh, 3);
    cairo_clip(cr);
    for (int i = 0; i < int(bw * bh / 9); ++i) {
        double sx = rnd.Range(bx, bx + bw), sy = rnd.Range(by, by + bh), l = rnd.Range(4, 9);
        double a = (across ? 0 : Pi / 2) + rnd.Range(-0.25, 0.25);
        Line(cr, sx, sy, sx + std::cos(a) * l, sy + std::sin(a) * l,
             rnd.Unit() < 0.5 ? Rgb(236, 200, 110, 0.8) : Rgb(150, 104, 40, 0.7), 0.8);
    }
    cairo_restore(cr);
    // cords
    for (int k = 1; k <= 2; ++k) {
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
    ArtRandom rnd(seed);
    for (int r = p.r0; r <= p.r1; ++r) {
        int c = p.c0;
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
    Fill(cr, Rgb(190, 170, 150));
    for (int row = 0; row * 6 < h; ++row) {
        for (double x = x0 - (row & 1) * 6; x < x0 + w; x += 12) {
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
void ClosedFloorThings(cairo_t* cr, const std::vector<ObjectLine>& objects);

void DrawAttic(Canvas& c, const Grid& g)
{
    std::vector<ObjectLine> objects = ReadObjects("m02");
    AtticFloor(c, g, objects);
    AtticFloorDetails(c, g);
    std::vector<float> shade = TileMask([&](int col, int row) { return g.Shade(col, row); }, 2);
    MultiplyPixels(c, [&](int x, int y) {
        double s = shade[size_t(y) * ScreenW + x];
        if (s <= 0) return Rgbf{1, 1, 1};
        // the rafters' shadows fall across it in darker bands
        double rafter = SmoothStep(3, 0, std::abs(std::fmod(x + 75 - 18.5, 50.0) - 25) - 5);
        // and it deepens where the roof comes down low to the floor
        double low = std::clamp(std::min(y, ScreenH - y) / 75.0, 0.0, 1.0);
        return Blend(Rgbf{1, 1, 1}, RoofShadow * ((1.05 - 0.14 * rafter) * (0.9 + 0.14 * low)), s);
    });
    WallContactShadows(c, g, 0.3, 5);
    ClosedFloorThings(c.cr, objects);

    cairo_t* cr = c.cr;
    auto border = [&](int col, int row) { return row == 0 || ((col == 0 || col == MapColumns - 1) && g.Wall(col, row)); };
    Eaves(cr, 0, 0, true, 61);
    int lastGable = 0;
    while (lastGable + 1 < MapRows && g.Wall(0, lastGable + 1)) ++lastGable;
    GableWall(cr, 0, lastGable, 62);
    lastGable = 0;
    while (lastGable + 1 < MapRows && g.Wall(MapColumns - 1, lastGable + 1)) ++lastGable;
    GableWall(cr, MapColumns - 1, lastGable, 63);

    std::vector<Piece> pieces = FindPieces(g, border);
    // the chimney is the square piece nearest the middle
    int chimney = -1;
    double best = 1e9;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (!(p.Filled() && p.Width() == 2 && p.Height() == 2)) continue;
        double d = std::hypot((p.c0 + 1) - MapColumns / 2.0, (p.r0 + 1) - MapRows / 2.0);
        if (d < best) best = d, chimney = int(i);
    }
    // single tiles standing in a row of three or more are the posts under a
    // purlin; a lone one is a crate
    int singles[MapRows] = {};
    for (const Piece& p : pieces)
        if (p.cells.size() == 1) singles[p.r0] += 1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        uint64_t seed = 700 + 13 * i;
        bool line = p.Filled() && (p.Width() == 1 || p.Height() == 1);
        bool touchesEaves = p.r0 <= 2;
        if (int(i) == chimney)
            Chimney(cr, p, seed);
        else if (p.cells.size() == 1 && !touchesEaves && singles[p.r0] >= 3)
            Timber(cr, p, seed);                    // a post
        else if (line && std::max(p.Width(), p.Height()) >= 3 && !touchesEaves)
            Timber(cr, p, seed);                    // a beam
        else if (p.Filled() && p.cells.size() >= 4)
            HayStack(cr, p, seed);
        else if (line && p.cells.size() == 2 && ((p.c0 * 7 + p.r0 * 3) % 3 != 0))
            HayBale(cr, p.c0 * Tile, p.r0 * Tile, p.Width() * Tile, p.Height() * Tile, seed);
        else
            for (const GridCell& q : p.cells) Crate(cr, q.column * Tile, q.row * Tile, Tile, seed + q.column * 31 + q.row);
    }
}

// ---------------------------------------------------------------------------
// Scene objects

// Every object is keyed: drawn on a transparent strip with dark outlines so
// its hard-edged key stays clean over lawn and planks.

const Colour InkLine = Rgb(34, 24, 18);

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
void InkFill(cairo_t* cr, Colour fill, double rim = 1.2)
{
    SetColour(cr, InkLine);
    cairo_set_line_width(cr, rim * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

// --- the garden

// Three sunflowers in the raised bed by the house, nodding in the breeze
// (PingPong: frame 0 leans left, the last frame right).
void Sunflowers()
{
    Strip(PicGardenSunflowers, [](cairo_t* cr, int, double t) {
        const double base[3] = {14, 37, 60}, height[3] = {40, 44, 38};
        for (int i = 0; i < 3; ++i) {
            double sway = (t * 2 - 1) * (0.16 + 0.05 * i) * (i == 1 ? -0.7 : 1.0);
            double bx = base[i], by = 48, hx = bx + std::sin(sway) * height[i], hy = by - std::cos(sway) * height[i];
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx, by - height[i] * 0.5, hx - std::sin(sway) * 8, hy + 10, hx, hy);
            SetColour(cr, InkLine);
            cairo_set_line_width(cr, 3.6);
            cairo_stroke_preserve(cr);
            SetColour(cr, Rgb(70, 130, 50));
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            // two leaves on the stem
            for (int k = 0; k < 2; ++k) {
                double ly = by - height[i] * (0.35 + 0.25 * k), lx = bx + std::sin(sway) * height[i] * (0.35 + 0.25 * k);
                double dir = k ? -1 : 1;
                cairo_save(cr);
                cairo_translate(cr, lx, ly);
                cairo_rotate(cr, dir * 0.5 + sway);
                EllipsePath(cr, dir * 5, 0, 5, 2.3);
                cairo_restore(cr);
                InkFill(cr, Rgb(86, 150, 56), 0.8);
            }
            // the head: petals round a brown heart, turned to the sun
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_rotate(cr, sway * 0.6);
            for (int k = 0; k < 12; ++k) {
                double a = k * Pi / 6;
                EllipsePath(cr, std::cos(a) * 5.2, std::sin(a) * 4.6, 2.6, 1.5);
            }
            InkFill(cr, Rgb(252, 200, 40), 0.7);
            for (int k = 0; k < 12; ++k) {
                double a = k * Pi / 6 + 0.26;
                EllipsePath(cr, std::cos(a) * 4.2, std::sin(a) * 3.8, 2.0, 1.2);
            }
            Fill(cr, Rgb(255, 226, 90));
            EllipsePath(cr, 0, 0, 3.8, 3.4);
            InkFill(cr, Rgb(110, 64, 26), 0.7);
            Circle(cr, -1, -1, 1.2);
            Fill(cr, Rgb(160, 100, 40));
            cairo_restore(cr);
        }
    });
}

// A shirt, a towel, socks and a dress on the line between two T-poles,
// flapping in the wind (Loop).
void WashingLine()
{
    Strip(PicGardenWashing, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicGardenWashing);
        double phase = f * 2 * Pi / p.frameCount;
        double left = 6, right = p.frameWidth - 6, top = 9, foot = p.frameHeight - 2;
        auto lineY = [&](double x) {
            double u = (x - left) / (right - left);
            return top + 4 + 8 * 4 * u * (1 - u) + 1.2 * std::sin(phase + u * 5);
        };
        // the poles and their cross-bars
        for (double x : {left, right}) {
            cairo_rectangle(cr, x - 1.5, top - 2, 3, foot - top + 2);
            InkFill(cr, Rgb(150, 150, 150), 0.8);
            cairo_rectangle(cr, x - 5, top - 3, 10, 2.5);
            InkFill(cr, Rgb(170, 170, 170), 0.6);
            EllipsePath(cr, x, foot, 4, 1.5);
            Fill(cr, Rgb(30, 50, 20, 0.6));
        }
        // the line
        cairo_move_to(cr, left, lineY(left));
        for (double x = left; x <= right; x += 3) cairo_line_to(cr, x, lineY(x));
        StrokeRound(cr, Rgb(230, 230, 220), 1);
        // the washing, each piece pegged at two points and waving below
        struct Piece {
            double x, w, h;
            Colour c;
            int kind;   // 0 shirt, 1 towel, 2 sock, 3 dress
        };
        const Piece pieces[] = {{18, 26, 24, Rgb(230, 70, 60), 0},  {50, 22, 30, Rgb(90, 160, 230), 1},
                                {78, 8, 14, Rgb(250, 250, 240), 2},  {90, 8, 14, Rgb(250, 220, 80), 2},
                                {104, 28, 34, Rgb(250, 170, 200), 3}, {138, 20, 26, Rgb(120, 200, 130), 1}};
        int i = 0;
        for (const Piece& q : pieces) {
            double x0 = q.x, x1 = q.x + q.w;
            double y0 = lineY(x0), y1 = lineY(x1);
            double wave = std::sin(phase + i * 1.3), sway = 3.5 * wave;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            double bottom = std::max(y0, y1) + q.h;
            if (q.kind == 0) {   // a shirt with sleeves
                cairo_line_to(cr, x1 + 4, y1 + 8 + wave);
                cairo_line_to(cr, x1 - 1, y1 + 10);
                cairo_line_to(cr, x1 - 2 + sway, bottom);
                cairo_line_to(cr, x0 + 2 + sway, bottom);
                cairo_line_to(cr, x0 + 1, y0 + 10);
                cairo_line_to(cr, x0 - 4, y0 + 8 - wave);
            } else if (q.kind == 3) {   // a dress, wider at the hem
                cairo_line_to(cr, x1 + 4 + sway, bottom - 2 * wave);
                cairo_curve_to(cr, x1 + sway, bottom + 3, x0 + sway, bottom + 3, x0 - 4 + sway, bottom + 2 * wave);
            } else {
                cairo_curve_to(cr, x1 + sway * 0.5, (y1 + bottom) / 2, x1 + sway, bottom - 4, x1 + sway, bottom - 2 * wave);
                cairo_curve_to(cr, (x0 + x1) / 2 + sway, bottom + 2 * wave, (x0 + x1) / 2 + sway, bottom, x0 + sway, bottom + 2 * wave);
                cairo_curve_to(cr, x0 + sway, bottom - 4, x0 + sway * 0.5, (y0 + bottom) / 2, x0, y0);
            }
            cairo_close_path(cr);
            InkFill(cr, q.c, 0.9);
            // a fold of shadow and a stripe on the towels
            cairo_move_to(cr, (x0 + x1) / 2 + sway * 0.3, (y0 + y1) / 2 + 3);
            cairo_line_to(cr, (x0 + x1) / 2 + sway, bottom - 3);
            StrokeRound(cr, Shade(q.c, 0.75), 1.5);
            if (q.kind == 1) Line(cr, x0 + sway * 0.6, bottom - 6, x1 + sway * 0.9, bottom - 6, Shade(q.c, 1.4), 1.6);
            for (double px : {x0 + 2, x1 - 2}) {
                cairo_rectangle(cr, px - 1, lineY(px) - 2.5, 2, 4);
                Fill(cr, Rgb(160, 110, 60));
            }
            ++i;
        }
    });
}

// The weather vane on the shed's ridge: a cockerel over the compass arms,
// turning to and fro as the wind shifts (PingPong).
void WeatherVane()
{
    Strip(PicGardenVane, [](cairo_t* cr, int, double t) {
        const PictureFile& p = Picture(PicGardenVane);
        double cx = p.frameWidth / 2.0, foot = p.frameHeight - 1;
        double turn = std::cos(t * Pi);   // 1 facing left .. -1 facing right
        // the rod
        cairo_rectangle(cr, cx - 1, 10, 2, foot - 10);
        InkFill(cr, Rgb(60, 60, 64), 0.6);
        // compass arms, seen from a little above
        Line(cr, cx - 11, 30, cx + 11, 30, InkLine, 2.6);
        Line(cr, cx - 11, 30, cx + 11, 30, Rgb(90, 90, 96), 1.2);
        Line(cr, cx - 5, 27, cx + 5, 33, InkLine, 2.6);
        Line(cr, cx - 5, 27, cx + 5, 33, Rgb(90, 90, 96), 1.2);
        // the cockerel, its width following the turn
        cairo_save(cr);
        cairo_translate(cr, cx, 14);
        cairo_scale(cr, std::abs(turn) < 0.12 ? (turn < 0 ? -0.12 : 0.12) : turn, 1);
        cairo_move_to(cr, -9, 2);
        cairo_curve_to(cr, -10, -4, -7, -8, -5, -7);   // head
        cairo_line_to(cr, -4, -10);                      // comb
        cairo_line_to(cr, -2, -7);
        cairo_curve_to(cr, 0, -4, 2, -3, 4, -4);         // back
        cairo_curve_to(cr, 6, -11, 11, -9, 10, -3);      // tail
        cairo_curve_to(cr, 9, 2, 6, 4, 2, 4);
        cairo_line_to(cr, 0, 7);
        cairo_line_to(cr, -2, 4);
        cairo_curve_to(cr, -6, 4, -8, 4, -9, 2);
        cairo_close_path(cr);
        cairo_move_to(cr, -9, -4);
        cairo_line_to(cr, -12, -3);
        cairo_line_to(cr, -9, -2);
        cairo_restore(cr);
        InkFill(cr, Rgb(70, 70, 76), 0.8);
        Circle(cr, cx, 10, 1.5);
        Fill(cr, Rgb(200, 170, 60));
    });
}

// Two butterflies fluttering round each other (Loop).
void Butterflies()
{
    Strip(PicGardenButterflies, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicGardenButterflies);
        double a = f * 2 * Pi / p.frameCount;
        struct Fly {
            double phase;
            Colour wing, spot;
        };
        const Fly flies[2] = {{0, Rgb(250, 170, 40), Rgb(120, 40, 20)}, {Pi * 0.85, Rgb(120, 180, 250), Rgb(40, 60, 140)}};
        for (int i = 0; i < 2; ++i) {
            const Fly& b = flies[i];
            double cx = 30 + std::cos(a + b.phase) * 15, cy = 30 + std::sin(2 * (a + b.phase)) * 9 + (i ? 4 : -4);
            double beat = std::abs(std::cos(a * 2 + i));   // 1 open, 0 closed
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, std::sin(a + b.phase) * 0.4);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_scale(cr, side * (0.25 + 0.75 * beat), 1);
                EllipsePath(cr, 3.6, -2.2, 3.8, 3.0);
                EllipsePath(cr, 3.0, 2.6, 2.8, 2.2);
                cairo_restore(cr);
                InkFill(cr, b.wing, 0.7);
                cairo_save(cr);
                cairo_scale(cr, side * (0.25 + 0.75 * beat), 1);
                Circle(cr, 4.2, -2.4, 1.1);
                cairo_restore(cr);
                Fill(cr, b.spot);
            }
            EllipsePath(cr, 0, 0, 0.9, 3.4);
            Fill(cr, InkLine);
            Line(cr, 0, -3, -1.5, -6, InkLine, 0.6);
            Line(cr, 0, -3, 1.5, -6, InkLine, 0.6);
            cairo_restore(cr);
        }
    });
}

// Terracotta pots with red geraniums along the glass porch (Static).
void FlowerPots()
{
    Strip(PicGardenPots, [](cairo_t* cr, int, double) {
        ArtRandom rnd(909);
        const PictureFile& p = Picture(PicGardenPots);
        for (double x = 10; x < p.frameWidth - 6; x += 20) {
            double foot = p.frameHeight - 2, top = foot - 11;
            cairo_move_to(cr, x - 7, top);
            cairo_line_to(cr, x + 7, top);
            cairo_line_to(cr, x + 5, foot);
            cairo_line_to(cr, x - 5, foot);
            cairo_close_path(cr);
            InkFill(cr, Rgb(200, 100, 60), 0.8);
            cairo_rectangle(cr, x - 8, top - 2, 16, 3);
            InkFill(cr, Rgb(220, 120, 76), 0.7);
            for (int k = 0; k < 5; ++k) LeafClump(cr, x + rnd.Range(-6, 6), top - rnd.Range(2, 8), rnd.Range(2.5, 3.5), HedgeGreens, 0.8);
            for (int k = 0; k < 4; ++k) {
                double fx = x + rnd.Range(-5, 5), fy = top - rnd.Range(7, 14);
                for (int q = 0; q < 5; ++q) Circle(cr, fx + std::cos(q * 1.256) * 1.6, fy + std::sin(q * 1.256) * 1.6, 1.3);
                InkFill(cr, Rgb(230, 40, 50), 0.5);
            }
        }
    });
}

// A blackbird on the hedge: it hops, looks about and pecks (Loop).
void Blackbird()
{
    Strip(PicGardenBlackbird, [](cairo_t* cr, int f, double) {
        // hop height and head dip through the eight frames
        const double hop[8] = {0, 0, 3, 5, 3, 0, 0, 0};
        const double dip[8] = {0, 0, 0, 0, 0, 0.5, 1, 0.5};
        const double shift[8] = {0, 0, 1, 3, 5, 6, 6, 6};
        double x = 10 + shift[f] - 3, y = 22 - hop[f];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // tail
        cairo_move_to(cr, 5, -3);
        cairo_line_to(cr, 13, -7 + dip[f] * 3);
        cairo_line_to(cr, 13, -4 + dip[f] * 3);
        cairo_close_path(cr);
        InkFill(cr, Rgb(30, 28, 30), 0.7);
        // body
        EllipsePath(cr, 1, -4, 6.5, 4.5);
        InkFill(cr, Rgb(36, 34, 38), 0.8);
        // head, dipping to peck
        double hx = -5 - dip[f] * 2, hy = -8 + dip[f] * 6;
        Circle(cr, hx, hy, 3.4);
        InkFill(cr, Rgb(40, 38, 42), 0.8);
        cairo_move_to(cr, hx - 2.5, hy - 0.5);
        cairo_line_to(cr, hx - 6.5, hy + 0.8 + dip[f]);
        cairo_line_to(cr, hx - 2.5, hy + 1.5);
        cairo_close_path(cr);
        InkFill(cr, Rgb(250, 180, 30), 0.5);
        Circle(cr, hx - 0.8, hy - 1, 1.1);
        Fill(cr, Rgb(250, 210, 80));
        Circle(cr, hx - 0.8, hy - 1, 0.5);
        Fill(cr, Rgb(0, 0, 0));
        // a gleam on the back and the legs
        EllipsePath(cr, 0, -6.5, 3, 1);
        Fill(cr, Rgb(110, 110, 130, 0.8));
        if (hop[f] == 0) {
            Line(cr, 0, 0, -1, 3, Rgb(200, 150, 40), 1);
            Line(cr, 2, 0, 2, 3, Rgb(200, 150, 40), 1);
        }
        cairo_restore(cr);
    });
}

// A green garden hose coiled on its reel on the house wall (Static).
void HoseReel()
{
    Strip(PicGardenHose, [](cairo_t* cr, int, double) {
        double cx = 12.5, cy = 13;
        cairo_rectangle(cr, cx - 2, 2, 4, 6);
        InkFill(cr, Rgb(110, 110, 116), 0.6);
        Circle(cr, cx, cy, 10);
        InkFill(cr, Rgb(60, 130, 60), 0.9);
        for (double r = 3; r < 10; r += 2.2) {
            Circle(cr, cx, cy, r);
            StrokeRound(cr, Rgb(30, 80, 34), 0.9);
        }
        Circle(cr, cx, cy, 2.5);
        InkFill(cr, Rgb(230, 180, 40), 0.6);
        // the hose's end hanging down with its nozzle
        cairo_move_to(cr, cx + 8, cy + 5);
        cairo_curve_to(cr, cx + 12, cy + 10, cx + 6, cy + 14, cx + 4, 27);
        StrokeRound(cr, InkLine, 3.6);
        cairo_move_to(cr, cx + 8, cy + 5);
        cairo_curve_to(cr, cx + 12, cy + 10, cx + 6, cy + 14, cx + 4, 27);
        StrokeRound(cr, Rgb(60, 130, 60), 1.8);
        cairo_rectangle(cr, cx + 2, 25, 4, 4);
        InkFill(cr, Rgb(240, 150, 30), 0.6);
    });
}

// The robotic mower: red and bright, with a spinning blade under it and
// grass flying behind, driving left along row 12. In each frame it is
// drawn on exactly the tiles the game's danger zone covers in that frame.
void Mower()
{
    MowerRun run = ReadMowerRun();
    Strip(PicGardenMower, [&](cairo_t* cr, int f, double) {
        const std::vector<int>& hit = run.hitColumns[f];
        if (hit.empty()) return;
        // the hit tiles, relative to the object's corner
        double x0 = hit.front() * Tile - run.x, x1 = (hit.back() + 1) * Tile - run.x;
        double y0 = HazardRow * Tile - run.y, y1 = y0 + Tile;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        double w = x1 - x0, spin = f * 0.9;
        // cut grass flying out behind (to the right) and a dark under-shadow
        ArtRandom rnd(1000 + f);
        for (int i = 0; i < 14; ++i) {
            double gx = x1 - rnd.Range(1, 9), gy = y0 + rnd.Range(5, Tile - 3);
            Line(cr, gx, gy, gx + rnd.Range(1, 3), gy + rnd.Range(-2, 2), Rgb(110, 190, 60), 1.3);
        }
        RoundedRect(cr, x0 + 1, y0 + 13, w - 2, 11, 5);
        Fill(cr, Rgb(20, 30, 14));
        // wheels, their treads turning with the frame
        for (double wx : {x0 + 8.0, x1 - 9.0}) {
            Circle(cr, wx, y0 + 19, 5);
            InkFill(cr, Rgb(40, 40, 44), 0.8);
            for (int k = 0; k < 3; ++k) {
                double a = spin + k * 2 * Pi / 3;
                Line(cr, wx, y0 + 19, wx + std::cos(a) * 4, y0 + 19 + std::sin(a) * 4, Rgb(110, 110, 116), 1);
            }
        }
        // the shell: a low dome, red with a black-and-yellow warning band
        cairo_move_to(cr, x0 + 2, y0 + 18);
        cairo_curve_to(cr, x0 + 2, y0 + 4, x0 + 10, y0 + 2, x0 + w * 0.5, y0 + 2);
        cairo_curve_to(cr, x1 - 8, y0 + 2, x1 - 2, y0 + 5, x1 - 2, y0 + 18);
        cairo_close_path(cr);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke_preserve(cr);
        SetLinearGradient(cr, 0, y0 + 2, 0, y0 + 18, {{0, Opaque(1.0, 0.45, 0.35)}, {1, Opaque(0.72, 0.08, 0.06)}});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_rectangle(cr, x0 + 3, y0 + 13, w - 6, 4);
        cairo_clip_preserve(cr);
        Fill(cr, Rgb(250, 210, 40));
        for (double sx = x0 + 3 - std::fmod(f * 3.0, 8.0); sx < x1; sx += 8) {
            cairo_move_to(cr, sx, y0 + 17);
            cairo_line_to(cr, sx + 4, y0 + 13);
            cairo_line_to(cr, sx + 7, y0 + 13);
            cairo_line_to(cr, sx + 3, y0 + 17);
            cairo_close_path(cr);
        }
        Fill(cr, Rgb(30, 26, 24));
        cairo_restore(cr);
        // the spinning blade showing through the vent on top
        EllipsePath(cr, x0 + w * 0.55, y0 + 8, 7, 3);
        InkFill(cr, Rgb(60, 60, 66), 0.7);
        for (int k = 0; k < 2; ++k) {
            double a = spin * 1.7 + k * Pi;
            Line(cr, x0 + w * 0.55 - std::cos(a) * 6, y0 + 8 - std::sin(a) * 2.5, x0 + w * 0.55 + std::cos(a) * 6,
                 y0 + 8 + std::sin(a) * 2.5, Rgb(230, 230, 236), 1.4);
        }
        // the face at the front (left): a glowing eye and a bumper
        EllipsePath(cr, x0 + 9, y0 + 9, 3.2, 2.4);
        InkFill(cr, Rgb(255, 250, 200), 0.7);
        Circle(cr, x0 + 8.2, y0 + 9, 1.2);
        Fill(cr, (f & 2) ? Rgb(60, 200, 255) : Rgb(40, 120, 220));
        Line(cr, x0 + 2, y0 + 19, x0 + 2, y0 + 12, Rgb(60, 60, 64), 2);
        // a highlight along the dome
        cairo_move_to(cr, x0 + 8, y0 + 5);
        cairo_curve_to(cr, x0 + 14, y0 + 3.5, x0 + w * 0.4, y0 + 3.5, x0 + w * 0.45, y0 + 4);
        StrokeRound(cr, Rgb(255, 200, 190), 1.2);
        cairo_restore(cr);
    });
}

// --- the attic

// A storm lantern on its chain, swinging from the rafters (PingPong).
void Lantern()
{
    Strip(PicAtticLantern, [](cairo_t* cr, int, double t) {
        const PictureFile& p = Picture(PicAtticLantern);
        double angle = (t * 2 - 1) * 0.28;
        double px = p.frameWidth / 2.0, py = 0, len = 34;
        double lx = px + std::sin(angle) * len, ly = py + std::cos(angle) * len;
        // the chain, link by link
        for (double u = 0; u < 1; u += 0.12) {
            double cx = px + std::sin(angle) * len * u, cy = py + std::cos(angle) * len * u;
            EllipsePath(cr, cx, cy, 1.2, 2);
            StrokeRound(cr, Rgb(70, 66, 60), 1);
        }
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, -angle);
        // the bail, the cap, the glass with its flame, the base
        cairo_arc(cr, 0, 4, 6, Pi, 2 * Pi);
        StrokeRound(cr, InkLine, 1.2);
        cairo_rectangle(cr, -5, 2, 10, 4);
        InkFill(cr, Rgb(150, 40, 30), 0.8);
        EllipsePath(cr, 0, 12, 5.5, 7);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        SetRadialGradient(cr, 0, 13, 1, 0, 12, 7,
                          {{0, Opaque(1, 1, 0.85)}, {0.5, Opaque(1, 0.82, 0.35)}, {1, Opaque(0.85, 0.5, 0.15)}});
        cairo_fill(cr);
        Line(cr, -5, 12, 5, 12, Rgb(150, 40, 30), 0.8);
        Line(cr, 0, 6, 0, 19, Rgb(150, 40, 30), 0.8);
        EllipsePath(cr, 0, 14, 1.4, 2.4);
        Fill(cr, Rgb(255, 150, 40));
        cairo_rectangle(cr, -6, 18, 12, 4);
        InkFill(cr, Rgb(150, 40, 30), 0.8);
        cairo_restore(cr);
    });
}

// A spider letting itself down on its thread and climbing back (PingPong).
void Spider()
{
    Strip(PicAtticSpider, [](cairo_t* cr, int f, double t) {
        const PictureFile& p = Picture(PicAtticSpider);
        double cx = p.frameWidth / 2.0, y = 8 + t * (p.frameHeight - 18);
        Line(cr, cx, 0, cx, y - 3, Rgb(235, 235, 240), 0.9);
        // legs, four a side, twitching
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 4; ++k) {
                double a = (k - 1.5) * 0.45 + (f % 2 ? 0.08 : -0.08) * side;
                double kx = cx + side * 4.5, ky = y + std::sin(a) * 4 - 2;
                cairo_move_to(cr, cx + side * 1.5, y);
                cairo_line_to(cr, kx, ky);
                cairo_line_to(cr, cx + side * 7, ky + 4 + k * 0.5);
                StrokeRound(cr, Rgb(30, 24, 20), 1);
            }
        EllipsePath(cr, cx, y + 1, 3, 3.6);
        InkFill(cr, Rgb(60, 44, 36), 0.6);
        Circle(cr, cx, y - 2.8, 2);
        InkFill(cr, Rgb(70, 52, 40), 0.6);
        Circle(cr, cx - 0.8, y - 3.2, 0.5);
        Circle(cr, cx + 0.8, y - 3.2, 0.5);
        Fill(cr, Rgb(255, 90, 60));
        Circle(cr, cx - 0.8, y + 0.2, 0.8);
        Fill(cr, Rgb(200, 180, 150, 0.8));
    });
}

// The round vent fan in the gable wall, turning in the draught (Loop).
void VentFan()
{
    Strip(PicAtticFan, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticFan);
        double cx = p.frameWidth / 2.0, cy = p.frameHeight / 2.0, rx = 9, ry = 20;
        EllipsePath(cr, cx, cy, rx + 2.5, ry + 2.5);
        InkFill(cr, Rgb(120, 110, 100), 0.9);
        EllipsePath(cr, cx, cy, rx, ry);
        Fill(cr, Rgb(255, 246, 210));   // daylight behind the blades
        double a0 = f * (2 * Pi / 4) / p.frameCount;
        for (int k = 0; k < 4; ++k) {
            double a = a0 + k * Pi / 2;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
            cairo_line_to(cr, cx + std::cos(a + 0.6) * rx, cy + std::sin(a + 0.6) * ry);
            cairo_close_path(cr);
            InkFill(cr, Rgb(100, 96, 92), 0.6);
        }
        EllipsePath(cr, cx, cy, 2, 3.5);
        InkFill(cr, Rgb(60, 56, 54), 0.6);
    });
}

// Two pigeons on the stored beam, bobbing and turning their heads (Loop).
void Pigeons()
{
    Strip(PicAtticPigeons, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticPigeons);
        for (int i = 0; i < 2; ++i) {
            double phase = f * 2 * Pi / p.frameCount + i * 2.1;
            double x = 20 + i * 34, foot = p.frameHeight - 4;
            double bob = std::max(0.0, std::sin(phase)) * 3;
            int dir = i == 0 ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, x, foot);
            cairo_scale(cr, dir, 1);
            // tail, body, wing, head on its bobbing neck
            cairo_move_to(cr, -6, -7);
            cairo_line_to(cr, -14, -5);
            cairo_line_to(cr, -13, -2);
            cairo_close_path(cr);
            InkFill(cr, Rgb(90, 94, 110), 0.7);
            EllipsePath(cr, -1, -8, 8, 6);
            InkFill(cr, Rgb(150, 156, 172), 0.8);
            EllipsePath(cr, -3, -8, 5, 3.5);
            Fill(cr, Rgb(118, 122, 140));
            Line(cr, -6, -7, -1, -6, Rgb(60, 60, 70), 1);
            double hx = 7 + bob * 0.6, hy = -15 + bob;
            EllipsePath(cr, 4, -12 + bob * 0.4, 3.5, 4.5);
            InkFill(cr, Rgb(110, 160, 140), 0.7);   // the green-violet neck
            Circle(cr, hx, hy, 3.4);
            InkFill(cr, Rgb(130, 136, 154), 0.7);
            cairo_move_to(cr, hx + 2.8, hy - 0.5);
            cairo_line_to(cr, hx + 6, hy + 0.6);
            cairo_line_to(cr, hx + 2.8, hy + 1.2);
            cairo_close_path(cr);
            InkFill(cr, Rgb(220, 190, 150), 0.4);
            Circle(cr, hx + 0.8, hy - 0.8, 1);
            Fill(cr, Rgb(240, 120, 40));
            Line(cr, -1, -2, -2, 0, Rgb(220, 100, 100), 1.2);
            Line(cr, 2, -2, 2, 0, Rgb(220, 100, 100), 1.2);
            cairo_restore(cr);
        }
    });
}

// Dust sparkling in the sunbeam that falls through a gap in the roof
// (Loop): the motes drift slowly down and across.
void DustMotes()
{
    Strip(PicAtticDust, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticDust);
        ArtRandom rnd(4242);
        for (int i = 0; i < 110; ++i) {
            double x = rnd.Range(0, p.frameWidth), y = rnd.Range(0, p.frameHeight), speed = rnd.Range(0.5, 1.5);
            double ph = rnd.Range(0, 2 * Pi);
            double u = f / double(p.frameCount);
            double mx = x + std::sin(ph + u * 2 * Pi) * 4 + 0.3 * (p.frameHeight - y) * 0.05;
            double my = std::fmod(y + u * p.frameHeight * 0.25 * speed * 4, double(p.frameHeight));
            // a mote shows in the beam's middle and fades at its edges
            double beam = std::abs((mx - p.frameWidth * 0.5) - (my - p.frameHeight * 0.5) * 0.35) / (p.frameWidth * 0.45);
            if (beam > 1) continue;
            double twinkle = 0.5 + 0.5 * std::sin(ph * 3 + u * 4 * Pi);
            double r = twinkle > 0.6 ? 1.6 : 1.1;
            Circle(cr, mx, my, r);
            Fill(cr, Rgb(255, 246, 200));
            if (twinkle > 0.85) {
                Line(cr, mx - 2.5, my, mx + 2.5, my, Rgb(255, 250, 220), 0.7);
                Line(cr, mx, my - 2.5, mx, my + 2.5, Rgb(255, 250, 220), 0.7);
            }
        }
    });
}

// An old cartwheel leaning against the crates by the eaves (Static).
void Cartwheel()
{
    Strip(PicAtticCartwheel, [](cairo_t* cr, int, double) {
        double cx = 25, cy = 25;
        EllipsePath(cr, cx, cy, 21, 22);
        SetColour(cr, InkLine);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        EllipsePath(cr, cx, cy, 21, 22);
        SetColour(cr, Rgb(150, 100, 56));
        cairo_set_line_width(cr, 4.2);
        cairo_stroke(cr);
        EllipsePath(cr, cx, cy, 22.5, 23.5);
        StrokeRound(cr, Rgb(90, 86, 84), 1.2);   // the iron tyre
        for (int k = 0; k < 8; ++k) {
            double a = k * Pi / 4 + 0.2;
            Line(cr, cx, cy, cx + std::cos(a) * 19, cy + std::sin(a) * 20, InkLine, 3.6);
            Line(cr, cx, cy, cx + std::cos(a) * 19, cy + std::sin(a) * 20, Rgb(170, 120, 70), 1.8);
        }
        Circle(cr, cx, cy, 5);
        InkFill(cr, Rgb(130, 86, 48), 0.9);
        Circle(cr, cx, cy, 2);
        Fill(cr, Rgb(60, 56, 54));
    });
}

// A mouse scurrying along the foot of the eaves, stopping to sniff (Loop).
void Mouse()
{
    Strip(PicAtticMouse, [](cairo_t* cr, int f, double) {
        const PictureFile& p = Picture(PicAtticMouse);
        // runs for twelve frames, sniffs for four
        double u = std::min(f, 11) / 11.0;
        double x = 12 + u * (p.frameWidth - 30), foot = p.frameHeight - 3;
        bool running = f < 12;
        double bounce = running ? std::abs(std::sin(f * 1.7)) * 1.5 : 0;
        double sniff = running ? 0 : std::sin(f * 2.0) * 1.2;
        cairo_save(cr);
        cairo_translate(cr, x, foot - bounce);
        cairo_move_to(cr, -5, -3);
        cairo_curve_to(cr, -10, -2, -14, -6, -17, -4 + std::sin(f * 0.9) * 2);
        StrokeRound(cr, Rgb(200, 150, 150), 1);
        EllipsePath(cr, 0, -4, 6, 3.8);
        InkFill(cr, Rgb(130, 120, 116), 0.7);
        EllipsePath(cr, 6 + sniff, -4.5, 3.5, 2.6);
        InkFill(cr, Rgb(140, 130, 126), 0.7);
        Circle(cr, 4 + sniff, -7.5, 1.8);
        InkFill(cr, Rgb(230, 170, 170), 0.5);
        Circle(cr, 9.4 + sniff, -4.6, 0.8);
        Fill(cr, Rgb(240, 150, 150));
        Circle(cr, 7 + sniff, -5.4, 0.6);
        Fill(cr, Rgb(0, 0, 0));
        cairo_restore(cr);
    });
}

// --- the drop cycle

// The dropper's frame is drawn 20 pixels left of and 50 above the tile it
// was placed on, so its tile lies at (20..45, 50..75) of the frame. In
// frames 0 to 6 the bird brings a marble and lets it fall; as frame 7
// begins the game puts the bonus down on the tile (its orb at 23..42,
// 51..72 of the frame, bobbing by a pixel), and from then on the bird and
// its shadow keep clear of it.
constexpr double DropTileX = 20, DropTileY = 50;
constexpr double BonusOrbX = DropTileX + 12.5, BonusOrbY = DropTileY + 11;

// A glass marble the bird carries: neither red, blue nor green, so it
// does not give away which bonus it will be.
void Marble(cairo_t* cr, double cx, double cy, double r)
{
    Circle(cr, cx, cy, r + 1);
    Fill(cr, InkLine);
    LitBall(cr, cx, cy, r, Rgb(255, 255, 250), Rgb(232, 222, 240), Rgb(150, 134, 176));
    EllipsePath(cr, cx - r * 0.38, cy - r * 0.42, r * 0.34, r * 0.22);
    Fill(cr, Rgb(255, 255, 255));
}

// A shadow of every other pixel: it reads as shade on lawn and on planks
// alike, and a keyed picture has no half-transparent pixels.
void DitheredShadow(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c)
{
    cairo_surface_t* dots = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_surface_flush(dots);
    unsigned char* data = cairo_image_surface_get_data(dots);
    int stride = cairo_image_surface_get_stride(dots);
    auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    uint32_t on = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) reinterpret_cast<uint32_t*>(data + y * stride)[x] = ((x + y) % 2) ? 0 : on;
    cairo_surface_mark_dirty(dots);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(dots);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    EllipsePath(cr, cx, cy, rx, ry);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(dots);
}

// How a bird looks, in pixels of its body seen from the side, flying right.
struct BirdLook {
    Colour back, belly, head, wing, patch, tail, gloss, beak, legs, eye;
    double bodyRx, bodyRy, headR, tailLength, tailWidth, wingLength, wingWidth;
    bool owl;   // a big round head with a white face disc
};

// Where a bird is and what it does in one frame.
struct BirdPose {
    double x, y;     // the body's middle in the frame
    int facing;      // +1 flies right, -1 left
    double pitch;    // radians, nose up
    double wing;     // -1 wings up, 0 spread, +1 down
    bool carrying;   // the marble in its feet
    double legs;     // 0 tucked in, 1 reaching down
};

// One wing from the shoulder (sx, sy) in the bird's own coordinates,
// `w` as in BirdPose. The leading edge is the side that faces forward.
void WingPath(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn)
{
    double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
    double L = b.wingLength * (0.72 + 0.28 * std::abs(w)), W = b.wingWidth;
    double dx = std::cos(phi), dy = std::sin(phi);
    double lx = -dy, ly = dx;
    if (lx < 0) lx = -lx, ly = -ly;
    auto at = [&](double u, double v) { return std::make_pair(sx + dx * u * L + lx * v * W, sy + dy * u * L + ly * v * W); };
    // the leading edge bowed out to the wrist, the primaries fanned into
    // fingers at the tip, the secondaries' straight trailing edge
    const double pts[][2] = {{0, 0.32},     {0.2, 0.5},    {0.45, 0.56},  {0.7, 0.42},   {0.9, 0.2},
                             {1.0, 0.04},   {0.96, -0.06}, {0.89, -0.05}, {0.91, -0.18}, {0.82, -0.17},
                             {0.84, -0.3},  {0.74, -0.28}, {0.75, -0.42}, {0.58, -0.48}, {0.3, -0.5},
                             {0, -0.4}};
    cairo_new_sub_path(cr);
    for (const auto& p : pts) {
        auto [x, y] = at(p[0], p[1]);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The band of flight feathers between u0 and u1 along the wing.
void WingBand(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn, double u0, double u1)
{
    double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
    double L = b.wingLength * (0.72 + 0.28 * std::abs(w)), W = b.wingWidth;
    double dx = std::cos(phi), dy = std::sin(phi), lx = -dy, ly = dx;
    auto pt = [&](double u, double v) { cairo_line_to(cr, sx + dx * u * L + lx * v * W, sy + dy * u * L + ly * v * W); };
    cairo_new_sub_path(cr);
    pt(u0, 1);
    pt(u1, 1);
    pt(u1, -1);
    pt(u0, -1);
    cairo_close_path(cr);
}

void DrawWing(cairo_t* cr, const BirdLook& b, double sx, double sy, double w, double turn, double light)
{
    WingPath(cr, b, sx, sy, w, turn);
    InkFill(cr, Shade(b.wing, light), 0.9);
    cairo_save(cr);
    WingPath(cr, b, sx, sy, w, turn);
    cairo_clip(cr);
    if (b.owl) {
        // pale coverts near the body, the flight feathers darker towards
        // their tips, a few fine dark spots
        WingBand(cr, b, sx, sy, w, turn, 0.8, 1.05);
        Fill(cr, Shade(Mix(b.wing, b.gloss, 0.45), light));
        double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
        double L = b.wingLength * (0.72 + 0.28 * std::abs(w));
        for (int k = 0; k < 4; ++k) {
            double u = 0.2 + 0.13 * k, v = (k % 2) ? -0.1 : 0.2;
            Circle(cr, sx + std::cos(phi) * u * L - std::sin(phi) * v * b.wingWidth,
                   sy + std::sin(phi) * u * L + std::cos(phi) * v * b.wingWidth, 0.7);
            Fill(cr, Shade(b.gloss, light));
        }
    } else {
        // the magpie's white primaries with their black tips, the blue
        // sheen on the inner wing
        WingBand(cr, b, sx, sy, w, turn, 0.55, 0.84);
        Fill(cr, Shade(b.patch, light));
        double phi = (-100.0 - 70.0 * (w + 1)) * Pi / 180 + turn;
        double L = b.wingLength * (0.72 + 0.28 * std::abs(w));
        Line(cr, sx + std::cos(phi) * L * 0.12, sy + std::sin(phi) * L * 0.12, sx + std::cos(phi) * L * 0.48,
             sy + std::sin(phi) * L * 0.48, Shade(b.gloss, light), 1.4);
    }
    cairo_restore(cr);
    WingPath(cr, b, sx, sy, w, turn);
    StrokeRound(cr, InkLine, 0.9);
}

// The bird, with its legs and whatever it carries.
void DrawBird(cairo_t* cr, const BirdLook& b, const BirdPose& p)
{
    // the hip in frame coordinates, for the legs that hang straight down
    double hx = b.bodyRx * 0.1, hy = b.bodyRy * 0.7;
    double c = std::cos(p.pitch), s = std::sin(p.pitch);
    double hipX = p.x + p.facing * (hx * c + hy * s), hipY = p.y + (-hx * s + hy * c);
    double shoulderX = b.bodyRx * 0.2, shoulderY = -b.bodyRy * 0.55;

    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.facing, 1);
    cairo_rotate(cr, -p.pitch);
    // the far wing, behind the body and a little darker
    DrawWing(cr, b, shoulderX + 2, shoulderY - 1, p.wing, 0.22, 0.7);
    // the tail
    double tl = b.tailLength, tw = b.tailWidth, tx = -b.bodyRx * 0.55;
    cairo_move_to(cr, tx, -tw * 0.5);
    cairo_line_to(cr, tx - tl - b.bodyRx * 0.45, -tw * 0.85 - 1);
    cairo_curve_to(cr, tx - tl - b.bodyRx * 0.45 - tw * 0.7, -tw * 0.4, tx - tl - b.bodyRx * 0.45 - tw * 0.7, tw * 0.6,
                   tx - tl - b.bodyRx * 0.45, tw * 0.9 - 1);
    cairo_line_to(cr, tx, tw * 0.6);
    cairo_close_path(cr);
    InkFill(cr, b.tail, 0.9);
    if (!b.owl) Line(cr, tx - 2, -0.3, tx - tl - b.bodyRx * 0.3, -0.8, b.gloss, 1.3);
    cairo_restore(cr);

    // legs and the marble they hold, under the body
    if (p.carrying || p.legs > 0) {
        double reach = 5 + 4 * p.legs + (p.carrying ? 2 : 0);
        double footX = hipX + p.facing * p.legs * 3, footY = hipY + reach;
        for (int k = 0; k < 2; ++k) {
            double off = k ? 2.2 : -1.2;
            Line(cr, hipX + off, hipY, footX + off, footY, InkLine, 2.6);
            Line(cr, hipX + off, hipY, footX + off, footY, b.legs, 1.2);
        }
        if (p.carrying) {
            double r = 6.5;
            Marble(cr, footX + 0.5, footY + r * 0.8, r);
            for (int k = 0; k < 2; ++k) {
                double off = k ? 2.2 : -1.2;
                cairo_move_to(cr, footX + off - 2, footY + 2.5);
                cairo_curve_to(cr, footX + off - 1, footY - 0.5, footX + off + 1, footY - 0.5, footX + off + 2, footY + 2.5);
                StrokeRound(cr, InkLine, 1.3);
            }
        }
    }

    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.facing, 1);
    cairo_rotate(cr, -p.pitch);
    // the body: the belly, the back over it
    EllipsePath(cr, 0, 0, b.bodyRx, b.bodyRy);
    InkFill(cr, b.belly, 1.0);
    cairo_save(cr);
    EllipsePath(cr, 0, 0, b.bodyRx, b.bodyRy);
    cairo_clip(cr);
    EllipsePath(cr, -b.bodyRx * 0.15, -b.bodyRy * 0.55, b.bodyRx * 1.05, b.bodyRy * 0.75);
    Fill(cr, b.back);
    cairo_restore(cr);
    // the head
    double hxh = b.bodyRx * 0.82, hyh = -b.bodyRy * (b.owl ? 0.35 : 0.5);
    if (b.owl) {
        // the head turned to look at us: the white heart of its face, two
        // dark eyes and the pale beak between them, upright whatever the
        // body does
        cairo_save(cr);
        cairo_translate(cr, hxh, hyh);
        cairo_rotate(cr, p.pitch);
        cairo_scale(cr, p.facing, 1);
        double r = b.headR;
        Circle(cr, 0, 0, r);
        InkFill(cr, b.head, 1.0);
        cairo_move_to(cr, 0, -r * 0.55);
        cairo_curve_to(cr, -r * 0.35, -r * 0.95, -r * 0.95, -r * 0.75, -r * 0.85, -r * 0.1);
        cairo_curve_to(cr, -r * 0.8, r * 0.45, -r * 0.35, r * 0.85, 0, r * 0.95);
        cairo_curve_to(cr, r * 0.35, r * 0.85, r * 0.8, r * 0.45, r * 0.85, -r * 0.1);
        cairo_curve_to(cr, r * 0.95, -r * 0.75, r * 0.35, -r * 0.95, 0, -r * 0.55);
        cairo_close_path(cr);
        InkFill(cr, Rgb(252, 248, 240), 0.5);
        for (int side = -1; side <= 1; side += 2) {
            EllipsePath(cr, side * r * 0.38, -r * 0.08, r * 0.17, r * 0.2);
            Fill(cr, b.eye);
        }
        cairo_move_to(cr, -r * 0.12, r * 0.1);
        cairo_line_to(cr, r * 0.12, r * 0.1);
        cairo_line_to(cr, 0, r * 0.45);
        cairo_close_path(cr);
        InkFill(cr, b.beak, 0.4);
        cairo_restore(cr);
    } else {
        cairo_move_to(cr, hxh + b.headR * 0.7, hyh - b.headR * 0.35);
        cairo_line_to(cr, hxh + b.headR * 2.0, hyh + b.headR * 0.15);
        cairo_line_to(cr, hxh + b.headR * 0.75, hyh + b.headR * 0.45);
        cairo_close_path(cr);
        InkFill(cr, b.beak, 0.6);
        Circle(cr, hxh, hyh, b.headR);
        InkFill(cr, b.head, 1.0);
        Circle(cr, hxh + b.headR * 0.3, hyh - b.headR * 0.2, b.headR * 0.3);
        Fill(cr, b.eye);
        Circle(cr, hxh + b.headR * 0.38, hyh - b.headR * 0.3, b.headR * 0.12);
        Fill(cr, Rgb(255, 255, 255));
        // the white shoulder patch
        EllipsePath(cr, -b.bodyRx * 0.05, -b.bodyRy * 0.2, b.bodyRx * 0.45, b.bodyRy * 0.28);
        Fill(cr, b.belly);
    }
    // the near wing, in front
    DrawWing(cr, b, shoulderX, shoulderY, p.wing, 0, 1.0);
    cairo_restore(cr);
}

// A little puff thrown up where the marble lands, left and right of the
// bonus: blades of grass in the garden, dust in the attic.
void LandingPuff(cairo_t* cr, double x, double y, int side, bool grass)
{
    for (int k = 0; k < 3; ++k) {
        double a = (side < 0 ? Pi : 0) + side * (-0.5 - 0.45 * k);
        double x0 = x + std::cos(a) * 1.5, y0 = y + std::sin(a) * 1.5;
        double x1 = x + std::cos(a) * 6.5, y1 = y + std::sin(a) * 5;
        if (grass) {
            Line(cr, x0, y0, x1, y1, InkLine, 2.4);
            Line(cr, x0, y0, x1, y1, Rgb(110, 180, 60), 1.0);
        } else {
            Circle(cr, x1, y1, 1.8 - 0.3 * k);
            InkFill(cr, Rgb(214, 196, 164), 0.5);
        }
    }
}

// The dropper: `poses` for its twelve frames; the marble falls in frame 6,
// the puff shows in frame 7.
void Dropper(PictureId id, const BirdLook& look, const BirdPose (&poses)[12], Colour shadow, bool grass)
{
    Strip(id, [&](cairo_t* cr, int f, double) {
        const BirdPose& p = poses[f];
        // its shadow, thrown to the lower right by the sun, grows and
        // darkens as the bird comes down
        double sx = p.x + 16, sy = BonusOrbY + 10;
        DitheredShadow(cr, sx, sy, 9, 3.2, shadow);
        if (f == 6) {
            // the marble dropping on the tile, a streak above it
            Line(cr, BonusOrbX, BonusOrbY - 16, BonusOrbX, BonusOrbY - 8, Rgb(255, 255, 255), 1.2);
            Line(cr, BonusOrbX - 3, BonusOrbY - 14, BonusOrbX - 3, BonusOrbY - 9, Rgb(255, 255, 255), 0.9);
            Marble(cr, BonusOrbX, BonusOrbY - 4, 6.5);
        }
        if (f == 7) {
            LandingPuff(cr, DropTileX - 2, DropTileY + 19, -1, grass);
            LandingPuff(cr, DropTileX + 27, DropTileY + 19, +1, grass);
        }
        DrawBird(cr, look, p);
    });
}

// The magpie that brings the garden's bonuses: it glides in from the upper
// right with a marble in its feet, stops in the air over the tile and
// lets go, then beats away to the upper right.
void Magpie()
{
    const BirdLook look = {Rgb(26, 26, 34), Rgb(250, 250, 246), Rgb(22, 22, 28), Rgb(28, 30, 40), Rgb(248, 248, 244),
                           Rgb(30, 34, 48), Rgb(60, 110, 150), Rgb(46, 46, 52), Rgb(60, 56, 60), Rgb(20, 16, 14),
                           10.5, 5.8, 4.9, 19, 5, 24, 10.5, false};
    const BirdPose poses[12] = {
        {57, 24, -1, -0.25, 0.0, true, 0},   {52, 27, -1, -0.2, 1.0, true, 0},    {47, 31, -1, -0.1, -1.0, true, 0},
        {43, 30, -1, 0.05, 0.8, true, 0.3},  {40, 32, -1, 0.3, -1.0, true, 0.6},  {38, 30, -1, 0.42, 0.3, true, 0.8},
        {37, 32, -1, 0.45, -1.0, false, 1},  {39, 24, -1, 0.25, 1.0, false, 0.6}, {46, 31, 1, 0.2, -0.85, false, 0.2},
        {54, 23, 1, 0.15, 0.9, false, 0},    {61, 21, 1, 0.1, 0.0, false, 0},     {67, 18, 1, 0.05, 1.0, false, 0},
    };
    Dropper(PicGardenMagpie, look, poses, Rgb(24, 52, 20), true);
}

// The barn owl that brings the attic's bonuses: it glides in on wide
// wings, hovers over the tile with its talons down, lets the marble go
// and sails off.
void BarnOwl()
{
    const BirdLook look = {Rgb(196, 130, 58), Rgb(252, 246, 234), Rgb(192, 130, 64), Rgb(186, 122, 56),
                           Rgb(214, 168, 110), Rgb(178, 118, 56), Rgb(90, 58, 34), Rgb(236, 214, 190),
                           Rgb(240, 230, 214), Rgb(20, 12, 10), 9.5, 7.2, 7, 6, 8, 25, 13.5, true};
    const BirdPose poses[12] = {
        {62, 22, -1, -0.2, 0.0, true, 0},    {56, 25, -1, -0.15, 0.1, true, 0},   {50, 32, -1, -0.1, -1.0, true, 0},
        {45, 29, -1, 0.05, 0.9, true, 0.3},  {41, 32, -1, 0.3, -1.0, true, 0.6},  {38, 28, -1, 0.4, 0.2, true, 0.9},
        {37, 32, -1, 0.42, -1.0, false, 1},  {39, 22, -1, 0.25, 1.0, false, 0.7}, {46, 31, 1, 0.2, -0.85, false, 0.2},
        {54, 24, 1, 0.12, 0.6, false, 0},    {61, 22, 1, 0.08, 0.0, false, 0},    {67, 21, 1, 0.05, 0.2, false, 0},
    };
    Dropper(PicAtticOwl, look, poses, Rgb(96, 66, 40), false);
}

// The objects 11 to 13 appear and vanish at once in frame 0, so there they
// show what the map shows at their place, or next to nothing; they come
// out over frames 1 to 5 and are open in frame 6. The game never shows
// frame 7, which repeats frame 6.

// The mole: a molehill heaves up out of the lawn and the mole pushes its
// head and pink spade paws out of the top to look about.
void Molehill()
{
    Strip(PicGardenMolehill, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // a little loose earth where it will come up
            for (auto [dx, dy] : {std::pair{-3.0, 1.0}, {2.0, -0.5}, {4.5, 1.5}, {-0.5, 2.5}}) {
                Circle(cr, 22 + dx, 30 + dy, 1.1);
                InkFill(cr, Rgb(120, 84, 52), 0.5);
            }
            return;
        }
        const double cx = 22, foot = 30;
        const double radius[8] = {0, 5, 9, 12, 13, 13, 13, 13};
        double r = radius[f], h = r * 0.62;
        ArtRandom rnd(5101);
        // crumbs of fresh soil thrown round it
        for (int k = 0; k < 9; ++k) {
            double a = Pi * (-0.1 + 1.2 * (k + rnd.Range(-0.3, 0.3)) / 9), d = rnd.Range(1.0, 1.25) * r;
            double x = cx + std::cos(a) * d, y = foot + std::sin(a) * d * 0.5;
            double size = rnd.Range(0.9, 1.4);
            if (f >= 2) {
                Circle(cr, x, y, size);
                Fill(cr, Rgb(92, 62, 38));
            }
        }
        // the mound, lit from the top-left
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - r, foot);
        cairo_curve_to(cr, cx - r * 0.8, foot - h, cx - r * 0.3, foot - h * 1.1, cx, foot - h);
        cairo_curve_to(cr, cx + r * 0.35, foot - h * 1.05, cx + r * 0.85, foot - h * 0.8, cx + r, foot);
        cairo_curve_to(cr, cx + r * 0.6, foot + r * 0.3, cx - r * 0.6, foot + r * 0.3, cx - r, foot);
        cairo_close_path(cr);
        InkFill(cr, Rgb(124, 86, 54), 1.0);
        EllipsePath(cr, cx - r * 0.25, foot - h * 0.55, r * 0.5, h * 0.4);
        Fill(cr, Rgb(156, 114, 74));
        for (int k = 0; k < 6; ++k) {
            Circle(cr, cx + rnd.Range(-0.7, 0.7) * r, foot - rnd.Range(0.1, 0.8) * h, rnd.Range(0.7, 1.3));
            Fill(cr, Rgb(96, 64, 40));
        }
        if (f < 4) return;
        // the hole at the top and the mole coming out of it
        double top = foot - h;
        EllipsePath(cr, cx, top + 1.5, 5, 2.2);
        Fill(cr, Rgb(40, 26, 18));
        double rise = f == 4 ? 0 : f == 5 ? 4 : 7;
        // the head: black velvet, a long pink snout pointing up and at us
        if (f >= 5) {
            EllipsePath(cr, cx, top - rise + 3, 5.2, 4.6);
            InkFill(cr, Rgb(52, 48, 56), 0.9);
            EllipsePath(cr, cx - 1.5, top - rise + 1.5, 2, 1.3);
            Fill(cr, Rgb(100, 96, 110));
            Circle(cr, cx - 2.2, top - rise + 2.5, 0.6);
            Circle(cr, cx + 2.2, top - rise + 2.5, 0.6);
            Fill(cr, Rgb(10, 8, 10));
        }
        EllipsePath(cr, cx, top - rise + 6.2, 1.8, 2);
        InkFill(cr, Rgb(236, 140, 150), 0.6);
        if (f >= 6) {
            // the spade paws on the soil either side
            for (int side = -1; side <= 1; side += 2) {
                EllipsePath(cr, cx + side * 6.5, top + 2.5, 2.8, 1.8);
                InkFill(cr, Rgb(238, 168, 168), 0.6);
                for (int k = -1; k <= 1; ++k) Line(cr, cx + side * (7.5 + 1.6), top + 2.5 + k * 1.1, cx + side * 10.5, top + 2.8 + k * 1.4, InkLine, 0.6);
            }
        }
    });
}

// Three tulips: the leaves push up out of the lawn, the stems grow with
// green buds that colour and open into cups.
void Tulips()
{
    Strip(PicGardenTulips, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // the tips of the shoots, like any tuft of the lawn
            for (double x : {12.0, 20.5, 29.0}) Line(cr, x, 47, x + 0.5, 44.5, Rgb(90, 160, 70), 1.4);
            return;
        }
        double g = std::min(1.0, (f + 0.3) / 5.5);   // growth
        double bloom = std::clamp((f - 3) / 3.0, 0.0, 1.0);
        struct Flower {
            double x, height, lean;
            Colour petal, deep;
        };
        const Flower flowers[3] = {{12, 24, -0.08, Rgb(250, 206, 40), Rgb(216, 150, 20)},
                                   {20.5, 32, 0.02, Rgb(236, 70, 120), Rgb(180, 30, 80)},
                                   {29, 22, 0.1, Rgb(250, 130, 40), Rgb(206, 76, 20)}};
        const double foot = 47;
        for (const Flower& fl : flowers) {
            double hgt = fl.height * g;
            double tx = fl.x + std::sin(fl.lean) * hgt, ty = foot - hgt;
            // two broad leaves from the foot
            for (int side = -1; side <= 1; side += 2) {
                double lh = std::min(12.0, 4 + hgt * 0.5);
                cairo_move_to(cr, fl.x, foot);
                cairo_curve_to(cr, fl.x + side * 5, foot - lh * 0.4, fl.x + side * 4, foot - lh * 0.8, fl.x + side * 2.5, foot - lh);
                cairo_curve_to(cr, fl.x + side * 1.5, foot - lh * 0.6, fl.x + side * 0.5, foot - lh * 0.3, fl.x, foot);
                InkFill(cr, Rgb(90, 160, 70), 0.7);
            }
            if (f < 2) continue;
            cairo_move_to(cr, fl.x, foot);
            cairo_curve_to(cr, fl.x, foot - hgt * 0.5, tx, ty + hgt * 0.3, tx, ty);
            SetColour(cr, InkLine);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            SetColour(cr, Rgb(96, 168, 70));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            if (f < 3) continue;
            // the flower: a bud, then petals that part into a cup
            Colour petal = Mix(Rgb(140, 190, 80), fl.petal, std::min(1.0, bloom * 1.6));
            Colour deep = Mix(Rgb(90, 150, 60), fl.deep, std::min(1.0, bloom * 1.6));
            double open = bloom * bloom;
            double w = 3.2 + 1.6 * open, hh = 5.5;
            cairo_save(cr);
            cairo_translate(cr, tx, ty);
            cairo_rotate(cr, fl.lean);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_rotate(cr, side * 0.55 * open);
                cairo_move_to(cr, 0, 0.5);
                cairo_curve_to(cr, side * w * 1.2, 0, side * w * 1.1, -hh * 0.7, side * w * 0.6, -hh);
                cairo_curve_to(cr, side * w * 0.4, -hh * 0.6, side * 0.4, -hh * 0.4, 0, 0.5);
                InkFill(cr, deep, 0.7);
                cairo_restore(cr);
            }
            // the middle petal in front, and the dark heart once open
            if (open > 0.5) {
                EllipsePath(cr, 0, -hh * 0.5, w * 0.45, hh * 0.35);
                Fill(cr, Rgb(70, 30, 30));
            }
            cairo_move_to(cr, -w * 0.55, -hh * (0.1 + 0.2 * open));
            cairo_curve_to(cr, -w * 0.6, -hh * 0.9, -w * 0.1, -hh * 1.05, 0, -hh * (1.0 - 0.25 * open));
            cairo_curve_to(cr, w * 0.1, -hh * 1.05, w * 0.6, -hh * 0.9, w * 0.55, -hh * (0.1 + 0.2 * open));
            cairo_curve_to(cr, w * 0.3, hh * 0.15, -w * 0.3, hh * 0.15, -w * 0.55, -hh * (0.1 + 0.2 * open));
            InkFill(cr, petal, 0.7);
            EllipsePath(cr, -w * 0.2, -hh * 0.55, w * 0.15, hh * 0.25);
            Fill(cr, Shade(petal, 1.35));
            cairo_restore(cr);
        }
    });
}

// A hedgehog comes out from under the hedge towards us, nose first, and
// sits sniffing the air. Above the hedge's foot it is still hidden.
void Hedgehog()
{
    Strip(PicGardenHedgehog, [](cairo_t* cr, int f, double) {
        if (f == 0) {
            // only the tip of its nose, at the hedge's foot
            EllipsePath(cr, 20, 11.5, 2, 1.4);
            InkFill(cr, Rgb(20, 14, 12), 0.6);
            return;
        }
        const double hedgeFoot = 10, cx = 20;
        const double out[8] = {0, -4, 1, 7, 12, 16, 19, 19};
        double cy = hedgeFoot - 4 + out[f];   // the middle of its back
        cairo_save(cr);
        cairo_rectangle(cr, 0, hedgeFoot, 40, 40);
        cairo_clip(cr);
        // the spiny back, seen from above and in front
        ArtRandom rnd(5301);
        cairo_new_sub_path(cr);
        for (int k = 0; k <= 24; ++k) {
            double a = Pi + Pi * k / 24.0;
            double r = (k % 2) ? 11 : 13.5;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.75);
        }
        cairo_line_to(cr, cx + 11, cy + 3);
        cairo_curve_to(cr, cx + 6, cy + 6, cx - 6, cy + 6, cx - 11, cy + 3);
        cairo_close_path(cr);
        InkFill(cr, Rgb(104, 84, 66), 0.9);
        for (int k = 0; k < 26; ++k) {
            double a = rnd.Range(Pi * 1.05, Pi * 1.95), d = rnd.Range(3, 10);
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7;
            Line(cr, x, y, x + std::cos(a) * 2.4, y + std::sin(a) * 1.8, Rgb(214, 200, 176), 0.8);
        }
        // the face: pale fur, a pointed snout towards us, black eyes and nose
        double fy = cy + 3 + (f >= 6 ? -1 : 0);
        cairo_move_to(cr, cx - 8, fy - 1);
        cairo_curve_to(cr, cx - 6, fy + 4, cx - 2.5, fy + 7, cx, fy + 8.5);
        cairo_curve_to(cr, cx + 2.5, fy + 7, cx + 6, fy + 4, cx + 8, fy - 1);
        cairo_curve_to(cr, cx + 4, fy + 1, cx - 4, fy + 1, cx - 8, fy - 1);
        cairo_close_path(cr);
        InkFill(cr, Rgb(214, 180, 140), 0.8);
        Circle(cr, cx, fy + 8.5, 1.5);
        Fill(cr, Rgb(20, 14, 12));
        if (f >= 3) {
            Circle(cr, cx - 3, fy + 2.8, 1);
            Circle(cr, cx + 3, fy + 2.8, 1);
            Fill(cr, Rgb(16, 12, 10));
        }
        if (f >= 5) {
            // little front paws
            for (int side = -1; side <= 1; side += 2) {
                EllipsePath(cr, cx + side * 6, fy + 6.5, 1.8, 1.2);
                InkFill(cr, Rgb(150, 110, 90), 0.5);
            }
        }
        cairo_restore(cr);
    });
}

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
double LidNearY(const Lid& l, double angle) { return l.y + l.d * std::cos(angle) - l.d * std::sin(angle) * LidTilt; }

// The closed lid: boards along its depth with dark seams, two strap hinges
// and a ring.
void LidTop(cairo_t* cr, const Lid& l, double y0, double y1, bool ring)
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
void LidUnder(cairo_t* cr, const Lid& l, double y0, double y1)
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
void DrawLid(cairo_t* cr, const Lid& l, double angle, const std::function<void(double nearY)>& inside)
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
void LidFrame(cairo_t* cr, const Lid& l)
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
void Hatch()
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
                if (f >= 6)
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

void BoardClosed(cairo_t* cr, double x, double y)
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

void LooseBoard()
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
void FeedChute()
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

void MakeSceneObjects()
{
    Sunflowers();
    WashingLine();
    WeatherVane();
    Butterflies();
    FlowerPots();
    Blackbird();
    HoseReel();
    Mower();
    Lantern();
    Spider();
    VentFan();
    Pigeons();
    DustMotes();
    Cartwheel();
    Mouse();
    Magpie();
    Molehill();
    Tulips();
    Hedgehog();
    BarnOwl();
    Hatch();
    LooseBoard();
    FeedChute();
}

void MakeBackgrounds()
{
    for (const char* name : {"m01", "m02"}) {
        Canvas c = DrawMapBackground(name);
        SavePicture(std::string(name) == "m01" ? PicMapGarden : PicMapAttic, c);
        FreeCanvas(c);
    }
}

}  // namespace

// Each background is drawn once; the front end's pictures get copies.
Canvas DrawMapBackground(const char* mapName)
{
    static std::vector<std::pair<std::string, Canvas>> drawn;
    for (auto& [name, c] : drawn)
        if (name == mapName) {
            Canvas copy = NewCanvas(c.w, c.h);
            cairo_set_source_surface(copy.cr, c.surface, 0, 0);
            cairo_set_operator(copy.cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(copy.cr);
            cairo_set_operator(copy.cr, CAIRO_OPERATOR_OVER);
            return copy;
        }
    Grid g = ReadGrid(mapName);
    Canvas c = NewCanvas(ScreenW, ScreenH);
    if (g.name == "m01")
        DrawGarden(c, g);
    else
        DrawAttic(c, g);
    drawn.push_back({mapName, c});
    return DrawMapBackground(mapName);
}

void MakeWorld()
{
    MakeBackgrounds();
    MakeSceneObjects();
}
