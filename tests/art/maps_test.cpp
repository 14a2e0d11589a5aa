// maps_test.cpp -- the two maps as the game folder holds them: the grids
// are playable (everyone can reach every walkable tile, nothing walls a
// player in, the enemies get in), the backgrounds show each tile as its
// grid says, the object files name pictures of the manifest, and the
// garden's mower shows its danger exactly where it hurts.
#include "generated.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Reading the map files

std::vector<std::string> ReadGrid(const std::string& map)
{
    std::ifstream in(Game() + "/data/" + map + ".txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> rows;
    std::string line;
    for (char ch : all) {
        if (ch == '\n') {
            rows.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) rows.push_back(line);   // a last line without its LF
    return rows;
}

struct ObjectLine {
    std::string picture;
    int id, x, y, frameWidth, frameHeight, depthOffset, frameCount;
    float secondsPerFrame;
    int behaviour;
};

// The object lines of a map's object file, as the game's reader takes them:
// lines starting with '/' and empty lines are skipped.
std::vector<ObjectLine> ReadObjects(const std::string& map, std::vector<std::string>* bad = nullptr)
{
    std::ifstream in(Game() + "/data/" + map + "_o.txt", std::ios::binary);
    std::vector<ObjectLine> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '/') continue;
        ObjectLine o{};
        char name[64] = "";
        int n = std::sscanf(line.c_str(), "%49s %d %d %d %d %d %d %d %f %d", name, &o.id, &o.x, &o.y, &o.frameWidth,
                            &o.frameHeight, &o.depthOffset, &o.frameCount, &o.secondsPerFrame, &o.behaviour);
        if (n != 10 && bad) bad->push_back(line);
        o.picture = name;
        out.push_back(o);
    }
    return out;
}

const PictureFile* ManifestPicture(const std::string& name)
{
    for (const PictureFile& p : pictureFiles)
        if (name == p.name) return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The grids as the game sees them

// A map's places as its row of the map rules gives them: who may stand
// where, and where a dead player comes back.
struct MapPlaces {
    const char* name;
    std::vector<GridCell> enemyOnly;     // tiles only enemies may enter
    std::vector<GridCell> respawns;
};

void PrintTo(const MapPlaces& m, std::ostream* os) { *os << m.name; }

// Every map of the rules, so that a map added there is checked here too.
std::vector<MapPlaces> Maps()
{
    std::vector<MapPlaces> maps;
    for (const MapRules& rules : mapRules) {
        MapPlaces m{rules.name, {}, {}};
        for (int k = 0; k < rules.enemyOnlyCellCount; ++k) m.enemyOnly.push_back(rules.enemyOnlyCells[k]);
        if (rules.enemyOnlyRow >= 0)
            for (int column = 0; column < MapColumns; ++column) m.enemyOnly.push_back({column, rules.enemyOnlyRow});
        for (int k = 0; k < rules.respawnCellCount; ++k) m.respawns.push_back(rules.respawnCells[k]);
        maps.push_back(m);
    }
    return maps;
}

struct Walk {
    std::vector<std::string> grid;
    std::set<std::pair<int, int>> enemyOnly;
    bool Inside(int c, int r) const { return c >= 0 && c < MapColumns && r >= 0 && r < MapRows; }
    bool Wall(int c, int r) const { return Inside(c, r) && grid[r][c] == '0'; }
    bool EnemyOnly(int c, int r) const { return enemyOnly.count({c, r}) > 0; }
    // Players: inside the grid, not a wall, not an enemy-only tile.
    bool Player(int c, int r) const { return Inside(c, r) && !Wall(c, r) && !EnemyOnly(c, r); }
    // Enemies: any walkable or enemy-only tile. They come in on row 24,
    // below the grid, but cannot walk along it: their first step leads into
    // row 23.
    bool Enemy(int c, int r) const { return Inside(c, r) && (!Wall(c, r) || EnemyOnly(c, r)); }
    // The tiles of row 23 an enemy standing below the map at column c can step into.
    std::vector<std::pair<int, int>> WaysIn(int c) const
    {
        std::vector<std::pair<int, int>> out;
        for (int dc = -1; dc <= 1; ++dc)
            if (Enemy(c + dc, MapRows - 1)) out.push_back({c + dc, MapRows - 1});
        return out;
    }
};

Walk MakeWalk(const MapPlaces& m)
{
    Walk w;
    w.grid = ReadGrid(m.name);
    for (const GridCell& c : m.enemyOnly) w.enemyOnly.insert({c.column, c.row});
    return w;
}

using Cell = std::pair<int, int>;

// Eight-neighbour flood fill: diagonal steps are allowed between any two
// walkable tiles, as the game's movement and path search allow them.
std::set<Cell> Reach(const std::vector<Cell>& from, const std::function<bool(int, int)>& ok,
                     const Cell* blocked = nullptr)
{
    std::set<Cell> seen;
    std::vector<Cell> stack;
    for (const Cell& c : from)
        if (ok(c.first, c.second) && !(blocked && *blocked == c) && seen.insert(c).second) stack.push_back(c);
    while (!stack.empty()) {
        Cell c = stack.back();
        stack.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Cell n{c.first + dx, c.second + dy};
                if ((dx || dy) && ok(n.first, n.second) && !(blocked && *blocked == n) && seen.insert(n).second)
                    stack.push_back(n);
            }
    }
    return seen;
}

class MapGrid : public ::testing::TestWithParam<MapPlaces> {};

TEST_P(MapGrid, IsTwentyFourLinesOfThirtyTwoKnownTiles)
{
    std::ifstream in(Game() + "/data/" + GetParam().name + ".txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), '\n');
    EXPECT_EQ(all.find('\r'), std::string::npos) << "LF line endings";
    std::vector<std::string> rows = ReadGrid(GetParam().name);
    ASSERT_EQ(int(rows.size()), MapRows);
    for (int r = 0; r < MapRows; ++r) {
        ASSERT_EQ(int(rows[r].size()), MapColumns) << "line " << r;
        EXPECT_EQ(rows[r].find_first_not_of(" 0/"), std::string::npos) << "line " << r;
    }
}

TEST_P(MapGrid, StartsAndRespawnsAreOpenFloorForPlayers)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    std::vector<GridCell> places = GetParam().respawns;
    places.push_back(SammyStart);
    places.push_back(TeddyStart);
    for (const GridCell& p : places) {
        EXPECT_EQ(w.grid[p.row][p.column], ' ') << p.column << "," << p.row;
        EXPECT_FALSE(w.EnemyOnly(p.column, p.row)) << p.column << "," << p.row;
    }
}

// Players reach every walkable tile from Sammy's start; the only ones they
// cannot reach are the enemies' way in: enemy-only tiles and, in the
// garden, the lane of row 23 behind the hedge.
TEST_P(MapGrid, PlayersReachEveryWalkableTile)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    std::set<Cell> reach = Reach({{SammyStart.column, SammyStart.row}}, [&](int c, int r) { return w.Player(c, r); });
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) {
            if (!w.Player(c, r) || reach.count({c, r})) continue;
            EXPECT_EQ(r, MapRows - 1) << "players cannot reach " << c << "," << r;
        }
    EXPECT_TRUE(reach.count({TeddyStart.column, TeddyStart.row}));
}

// No tile of the map's edge lets a player step off it: the top row and the
// side columns are walls, and players never reach the bottom row.
TEST_P(MapGrid, PlayersCannotLeaveTheMap)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    std::set<Cell> reach = Reach({{SammyStart.column, SammyStart.row}}, [&](int c, int r) { return w.Player(c, r); });
    for (int c = 0; c < MapColumns; ++c) {
        EXPECT_TRUE(w.Wall(c, 0)) << "top row, column " << c;
        EXPECT_FALSE(reach.count({c, MapRows - 1})) << "bottom row, column " << c;
    }
    for (int r = 0; r < MapRows - 1; ++r) {
        EXPECT_TRUE(w.Wall(0, r)) << "left column, row " << r;
        EXPECT_TRUE(w.Wall(MapColumns - 1, r)) << "right column, row " << r;
    }
}

// Enemies that come in anywhere on row 24 reach every tile a player can
// stand on.
TEST_P(MapGrid, EnemiesGetInFromBelow)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    // Wherever it comes in, an enemy has a tile of row 23 to step into, and
    // from every such tile it reaches every tile a player can stand on.
    std::vector<Cell> below;
    for (int c = 0; c < MapColumns; ++c) {
        std::vector<Cell> ways = w.WaysIn(c);
        EXPECT_FALSE(ways.empty()) << "an enemy coming in at column " << c << " is stuck below the map";
        below.insert(below.end(), ways.begin(), ways.end());
    }
    std::set<Cell> reach = Reach(below, [&](int c, int r) { return w.Enemy(c, r); });
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) {
            if (w.Player(c, r)) {
                EXPECT_TRUE(reach.count({c, r})) << "enemies cannot reach " << c << "," << r;
            }
        }
}

// No trap: whichever single tile a cat or a crow stands on, a player can
// still get from any walkable tile to any other (no dead-end pocket, no
// corridor a single enemy closes).
TEST_P(MapGrid, NoSingleTileCutsThePlayersOff)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    auto ok = [&](int c, int r) { return w.Player(c, r); };
    std::set<Cell> all = Reach({{SammyStart.column, SammyStart.row}}, ok);
    for (const Cell& blocked : all) {
        Cell from = blocked == Cell{SammyStart.column, SammyStart.row} ? Cell{TeddyStart.column, TeddyStart.row}
                                                                     : Cell{SammyStart.column, SammyStart.row};
        std::set<Cell> rest = Reach({from}, ok, &blocked);
        EXPECT_EQ(rest.size() + 1, all.size()) << "an enemy on " << blocked.first << "," << blocked.second
                                               << " cuts off " << all.size() - 1 - rest.size() << " tiles";
    }
}

// The bonus dropper picks open tiles in columns 2..29, rows 2..21: most of
// that area is open floor.
TEST_P(MapGrid, LeavesPlentyOfOpenFloorForTheBonuses)
{
    Walk w = MakeWalk(GetParam());
    ASSERT_EQ(int(w.grid.size()), MapRows);
    int open = 0, total = 0;
    for (int r = 2; r <= 21; ++r)
        for (int c = 2; c <= 29; ++c) {
            total += 1;
            open += w.grid[r][c] == ' ';
        }
    EXPECT_GT(open, total * 2 / 3);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapGrid, ::testing::ValuesIn(Maps()),
                         [](const ::testing::TestParamInfo<MapPlaces>& info) { return std::string(info.param.name); });

// Each row of the map rules comes with its three files, a background the
// manifest lists at the screen's size, and sounds and an enemy the game
// has: a row added without them would load nothing or play the wrong sound.
TEST(MapRulesTable, EveryMapHasItsFilesItsSoundsAndItsEnemy)
{
    for (const MapRules& m : mapRules) {
        SCOPED_TRACE(m.name);
        const std::string name = m.name;
        EXPECT_TRUE(std::ifstream(Game() + "/data/" + name + ".txt").good()) << "the grid file";
        EXPECT_TRUE(std::ifstream(Game() + "/data/" + name + "_o.txt").good()) << "the object file";
        int backgrounds = 0;
        for (const PictureFile& p : pictureFiles)
            if (p.name == name + ".pcx") {
                backgrounds += 1;
                EXPECT_EQ(p.width, ScreenWidth);
                EXPECT_EQ(p.height, ScreenHeight);
                EXPECT_EQ(p.keyMode, KeyNone);
            }
        EXPECT_EQ(backgrounds, 1) << "the background " << name << ".pcx in the manifest";
        EXPECT_TRUE(std::ifstream(Game() + "/Gfx/" + name + ".pcx").good()) << "the background's file";
        EXPECT_TRUE(m.enemyKind == KindCat || m.enemyKind == KindCrow) << m.enemyKind;
        for (int sound : {m.enemyCry, m.firstStepSound, m.firstStepSound + 3}) {
            EXPECT_GE(sound, 0);
            EXPECT_LT(sound, SoundCount);
        }
        EXPECT_GT(m.respawnCellCount, 0);
        if (m.dayEnd == DayEndsInIntermezzo) {
            EXPECT_NE(FindMapRules(m.nextMap), nullptr) << "the next map is a row";
        }
        EXPECT_EQ(FindMapRules(m.name), &m);
    }
    EXPECT_EQ(FindMapRules("m03"), nullptr);
    EXPECT_EQ(FindMapRules(""), nullptr);
    EXPECT_EQ(FindMapRules("m01 "), nullptr) << "names are compared exactly";
}

// The garden's bottom hedge (row 22) is closed but for the cats' three
// gaps; behind it, row 23 is a lane from fence to fence, so that a cat
// coming in at any column walks along it to every gap.
TEST(GardenGrid, TheBottomHedgeOpensOnlyAtTheCatsGaps)
{
    Walk w = MakeWalk(Maps()[0]);
    ASSERT_EQ(int(w.grid.size()), MapRows);
    const int hedge = MapRows - 2, lane = MapRows - 1;
    std::set<Cell> gaps;
    for (const GridCell& g : EnemyOnlyCellsM01) {
        gaps.insert({g.column, g.row});
        EXPECT_EQ(g.row, hedge);
    }
    for (int c = 0; c < MapColumns; ++c) {
        EXPECT_EQ(w.grid[hedge][c] != '0', gaps.count({c, hedge}) > 0) << "hedge, column " << c;
        bool fence = c == 0 || c == MapColumns - 1;
        EXPECT_EQ(w.grid[lane][c] == '0', fence) << "lane, column " << c;
    }
    for (int c = 0; c < MapColumns; ++c) {
        std::vector<Cell> ways = w.WaysIn(c);
        auto ok = [&](int col, int r) { return r >= hedge && w.Enemy(col, r); };
        std::set<Cell> reach = Reach(ways, ok);
        for (const Cell& g : gaps) EXPECT_TRUE(reach.count(g)) << "from column " << c << " to the gap at " << g.first;
    }
}

// ---------------------------------------------------------------------------
// The backgrounds against their grids

// What a tile of the background may look like: the band of mean
// brightness (0..255) each kind of tile keeps to on that map. The bands are
// apart, so a tile drawn as another kind falls out of its own.
struct TileBands {
    const char* map;
    PictureId picture;
    double wall[2], shade[2], floor[2];
};

const TileBands Bands[] = {
    // the garden: dark hedges and trees, cool shadow, bright lawn and sand
    {"m01", PicMapGarden, {0, 92}, {94, 131}, {133, 255}},
    // the attic: the roof's deep shadow, timbers, crates and hay in the
    // middle, sunlit planks
    {"m02", PicMapAttic, {92, 161}, {0, 88}, {165, 255}},
};

void PrintTo(const TileBands& b, std::ostream* os) { *os << b.map; }

class Background : public ::testing::TestWithParam<TileBands> {};

// The mean brightness of a tile, leaving out a two-pixel rim where a wall's
// leaves or a shadow's soft edge may reach over.
double TileLuma(SDL_Surface* s, int column, int row)
{
    double sum = 0;
    int n = 0;
    for (int y = row * TILE + 2; y < row * TILE + TILE - 2; ++y)
        for (int x = column * TILE + 2; x < column * TILE + TILE - 2; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(Raw(s, x, y), s->format, &r, &g, &b);
            sum += 0.299 * r + 0.587 * g + 0.114 * b;
            n += 1;
        }
    return sum / n;
}

TEST_P(Background, EveryTileLooksLikeItsGridSays)
{
    const TileBands& b = GetParam();
    // the bands do not touch
    std::vector<const double*> sorted = {b.wall, b.shade, b.floor};
    std::sort(sorted.begin(), sorted.end(), [](const double* x, const double* y) { return x[0] < y[0]; });
    for (int i = 0; i + 1 < 3; ++i) ASSERT_LT(sorted[i][1], sorted[i + 1][0]);

    std::vector<std::string> grid = ReadGrid(b.map);
    ASSERT_EQ(int(grid.size()), MapRows);
    SDL_Surface* s = IMG_Load((Game() + "/Gfx/" + pictureFiles[b.picture].name).c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    ASSERT_EQ(s->w, MapColumns * TILE);
    ASSERT_EQ(s->h, MapRows * TILE);
    int wrong = 0;
    for (int r = 0; r < MapRows; ++r)
        for (int c = 0; c < MapColumns; ++c) {
            char t = grid[r][c];
            const double* band = t == '0' ? b.wall : t == '/' ? b.shade : b.floor;
            double y = TileLuma(s, c, r);
            bool ok = y >= band[0] && y <= band[1];
            wrong += !ok;
            EXPECT_TRUE(ok) << b.map << " tile " << c << "," << r << " ('" << t << "') has brightness " << y
                            << ", its band is " << band[0] << ".." << band[1];
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Maps, Background, ::testing::ValuesIn(Bands),
                         [](const ::testing::TestParamInfo<TileBands>& info) { return std::string(info.param.map); });

// ---------------------------------------------------------------------------
// The object files

class ObjectFile : public ::testing::TestWithParam<const char*> {};

// Every object line reads whole, names a keyed picture of the manifest
// whose frame grid it repeats, and keeps to the behaviours and ids the
// maps' decorations may use (the drop cycle's objects, behaviours 4 and 5,
// come separately).
TEST_P(ObjectFile, NamesManifestPicturesWithTheirFrames)
{
    std::vector<std::string> bad;
    std::vector<ObjectLine> objects = ReadObjects(GetParam(), &bad);
    EXPECT_TRUE(bad.empty()) << bad.size() << " unreadable lines, the first: " << (bad.empty() ? "" : bad[0]);
    ASSERT_FALSE(objects.empty());
    std::set<int> behaviours;
    for (const ObjectLine& o : objects) {
        const PictureFile* p = ManifestPicture(o.picture);
        ASSERT_NE(p, nullptr) << o.picture << " is not in the manifest";
        EXPECT_EQ(p->keyMode, KeyTopLeft) << o.picture;
        EXPECT_EQ(o.frameWidth, p->frameWidth) << o.picture;
        EXPECT_EQ(o.frameHeight, p->frameHeight) << o.picture;
        EXPECT_EQ(o.frameCount, p->frameCount) << o.picture;
        EXPECT_LT(o.picture.size(), 50u) << o.picture;
        EXPECT_GT(o.secondsPerFrame, 0.f) << o.picture;
        // on the screen, at least partly
        EXPECT_TRUE(o.x < MapColumns * TILE && o.x + o.frameWidth > 0 && o.y < MapRows * TILE && o.y + o.frameHeight > 0)
            << o.picture;
        behaviours.insert(o.behaviour);
        if (o.behaviour == 4 || o.behaviour == 5) continue;
        EXPECT_TRUE(o.behaviour >= 0 && o.behaviour <= 3) << o.picture << ": behaviour " << o.behaviour;
        EXPECT_TRUE(o.id < 10 || o.id > 13) << o.picture << ": id " << o.id << " belongs to the drop cycle";
    }
    for (int want : {0, 2, 3}) EXPECT_TRUE(behaviours.count(want)) << "no object of behaviour " << want;
}

// ---------------------------------------------------------------------------
// The drop cycle's objects

// A frame of an object's strip as the game blits it: keyed by the top-left
// value.
struct Strip {
    SDL_Surface* s = nullptr;
    int frameWidth = 0, frameHeight = 0;
    Strip(const ObjectLine& o) : s(IMG_Load((Game() + "/Gfx/" + o.picture).c_str())), frameWidth(o.frameWidth), frameHeight(o.frameHeight)
    {
        if (!s) ADD_FAILURE() << o.picture << ": " << IMG_GetError();
    }
    ~Strip() { SDL_FreeSurface(s); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;
    bool Visible(int frame, int x, int y) const { return Raw(s, frame * frameWidth + x, y) != Raw(s, 0, 0); }
    // Visible pixels of a frame inside x0 <= x < x1, y0 <= y < y1.
    int Count(int frame, int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(frameHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(frameWidth, x1); ++x) n += Visible(frame, x, y);
        return n;
    }
    int Count(int frame) const { return Count(frame, 0, 0, frameWidth, frameHeight); }
};

// The game draws the dropper's frame 20 pixels left of and 50 above the
// tile it placed the dropper on, and puts the bonus (25 x 25, its shadow
// 10 pixels lower) on that tile as frame 7 begins. It picks the tile in
// columns 2 to 29 and rows 2 to 21.
constexpr int DropTileX = 20, DropTileY = 50, DropFrame = 7;
constexpr int DropColumnFirst = 2, DropColumnLast = 29, DropRowFirst = 2, DropRowLast = 21;
constexpr int DropperBehaviour = 4, OpenCloseBehaviour = 5;

class DropCycle : public ::testing::TestWithParam<const char*> {};

// One dropper (id 10) and one each of the objects it wakes (11 to 13), and
// no other object with their behaviours, which the cycle would never start.
TEST_P(DropCycle, TheDropperAndItsThreeObjectsAreEachThereOnce)
{
    std::vector<ObjectLine> objects = ReadObjects(GetParam());
    std::map<int, int> count;
    for (const ObjectLine& o : objects) {
        if (o.id < 10 || o.id > 13) {
            EXPECT_NE(o.behaviour, DropperBehaviour) << o.picture;
            EXPECT_NE(o.behaviour, OpenCloseBehaviour) << o.picture;
            continue;
        }
        count[o.id] += 1;
        if (o.id == 10) {
            EXPECT_EQ(o.behaviour, DropperBehaviour) << o.picture;
            EXPECT_GE(o.frameCount, DropFrame + 1) << o.picture << " has no frame to drop the bonus in";
            // the whole play lasts about a second
            EXPECT_GE(o.frameCount * o.secondsPerFrame, 0.9f) << o.picture;
            EXPECT_LE(o.frameCount * o.secondsPerFrame, 1.6f) << o.picture;
        } else {
            EXPECT_EQ(o.behaviour, OpenCloseBehaviour) << o.picture;
            EXPECT_EQ(o.frameCount, 8) << o.picture;
        }
    }
    for (int id = 10; id <= 13; ++id) EXPECT_EQ(count[id], 1) << "objects with id " << id;
}

// No frame is cut off at its edge, and the key's colour is nowhere among
// the visible pixels.
TEST_P(DropCycle, EveryFrameFitsItsCell)
{
    for (const ObjectLine& o : ReadObjects(GetParam())) {
        if (o.id < 10 || o.id > 13) continue;
        Strip strip(o);
        ASSERT_NE(strip.s, nullptr);
        ASSERT_EQ(strip.s->format->BytesPerPixel, 1) << o.picture;
        const SDL_Color key = strip.s->format->palette->colors[Raw(strip.s, 0, 0)];
        for (int f = 0; f < o.frameCount; ++f) {
            int inside = strip.Count(f, 1, 1, o.frameWidth - 1, o.frameHeight - 1);
            EXPECT_EQ(strip.Count(f), inside) << o.picture << " frame " << f << " touches its cell's edge";
            int keyLike = 0;
            for (int y = 0; y < o.frameHeight; ++y)
                for (int x = 0; x < o.frameWidth; ++x) {
                    if (!strip.Visible(f, x, y)) continue;
                    const SDL_Color c = strip.s->format->palette->colors[Raw(strip.s, f * o.frameWidth + x, y)];
                    keyLike += c.r == key.r && c.g == key.g && c.b == key.b;
                }
            EXPECT_EQ(keyLike, 0) << o.picture << " frame " << f << " shows the key's colour";
        }
    }
}

// The dropper brings the bonus down onto its tile and then keeps off it:
// its frame holds the tile at (20, 50) and stays on the screen wherever it
// lands, it shows in every frame, something comes down over the tile just
// before the drop, and from the drop on nothing of it lies on the bonus or
// the bonus's shadow.
TEST_P(DropCycle, TheDropperBringsTheBonusToItsTileAndLeavesItClear)
{
    std::vector<ObjectLine> objects = ReadObjects(GetParam());
    auto it = std::find_if(objects.begin(), objects.end(), [](const ObjectLine& o) { return o.id == 10; });
    ASSERT_NE(it, objects.end());
    const ObjectLine& o = *it;
    EXPECT_GE(o.frameWidth, DropTileX + TILE);
    EXPECT_GE(o.frameHeight, DropTileY + TILE + 10);
    EXPECT_GE(DropColumnFirst * TILE - DropTileX, 0);
    EXPECT_GE(DropRowFirst * TILE - DropTileY, 0);
    EXPECT_LE(DropColumnLast * TILE - DropTileX + o.frameWidth, MapColumns * TILE);
    EXPECT_LE(DropRowLast * TILE - DropTileY + o.frameHeight, MapRows * TILE);
    Strip strip(o);
    ASSERT_NE(strip.s, nullptr);
    for (int f = 0; f < o.frameCount; ++f) EXPECT_GT(strip.Count(f), 200) << "frame " << f << " hardly shows";
    // the middle of the tile, just before the drop
    EXPECT_GT(strip.Count(DropFrame - 1, DropTileX + 6, DropTileY - 10, DropTileX + 19, DropTileY + 12), 30)
        << "nothing comes down over the tile";
    // the bonus's square and, below it, its shadow's oval
    for (int f = DropFrame; f < o.frameCount; ++f)
        EXPECT_EQ(strip.Count(f, DropTileX, DropTileY, DropTileX + TILE, DropTileY + TILE + 2), 0)
            << "frame " << f << " lies on the bonus";
}

// The objects the dropper wakes stand on open floor and on the screen,
// and are open in frame 6. They appear and vanish at once in frame 0, so
// there they show what the background shows at their place, or next to
// nothing.
TEST_P(DropCycle, TheObjectsOpenOnOpenFloorFromWhatTheMapShows)
{
    std::vector<std::string> grid = ReadGrid(GetParam());
    ASSERT_EQ(int(grid.size()), MapRows);
    const PictureId map = std::string(GetParam()) == "m01" ? PicMapGarden : PicMapAttic;
    SDL_Surface* background = IMG_Load((Game() + "/Gfx/" + pictureFiles[map].name).c_str());
    ASSERT_NE(background, nullptr) << IMG_GetError();
    for (const ObjectLine& o : ReadObjects(GetParam())) {
        if (o.id < 11 || o.id > 13) continue;
        EXPECT_TRUE(o.x >= 0 && o.y >= 0 && o.x + o.frameWidth <= MapColumns * TILE && o.y + o.frameHeight <= MapRows * TILE)
            << o.picture << " leaves the screen";
        Strip strip(o);
        ASSERT_NE(strip.s, nullptr);
        int open = strip.Count(6);
        EXPECT_GT(open, 150) << o.picture << " hardly shows when open";
        int unlike = 0;
        for (int y = 0; y < o.frameHeight; ++y)
            for (int x = 0; x < o.frameWidth; ++x) {
                if (!strip.Visible(0, x, y)) continue;
                Uint8 r, g, b, br, bg, bb;
                SDL_GetRGB(Raw(strip.s, x, y), strip.s->format, &r, &g, &b);
                SDL_GetRGB(Raw(background, o.x + x, o.y + y), background->format, &br, &bg, &bb);
                unlike += abs(r - br) + abs(g - bg) + abs(b - bb) > 24;
            }
        EXPECT_LE(unlike * 10, open) << o.picture << " closed shows " << unlike << " pixels unlike the map";
        // what first comes out lies on open tiles
        std::set<Cell> walls;
        for (int y = 0; y < o.frameHeight; ++y)
            for (int x = 0; x < o.frameWidth; ++x) {
                int column = (o.x + x) / TILE, row = (o.y + y) / TILE;
                if (strip.Visible(1, x, y) && grid[row][column] == '0') walls.insert({column, row});
            }
        EXPECT_TRUE(walls.empty()) << o.picture << " sits on " << walls.size() << " wall tiles, the first "
                                   << walls.begin()->first << "," << walls.begin()->second;
    }
    SDL_FreeSurface(background);
}

INSTANTIATE_TEST_SUITE_P(Maps, ObjectFile, ::testing::Values("m01", "m02"));
INSTANTIATE_TEST_SUITE_P(Maps, DropCycle, ::testing::Values("m01", "m02"));

TEST(GardenObjects, TheHazardObjectIsTheMowerRunningAlongItsRow)
{
    std::vector<ObjectLine> objects = ReadObjects("m01");
    ASSERT_GT(int(objects.size()), HazardObjectIndex);
    const ObjectLine& o = objects[HazardObjectIndex];
    EXPECT_EQ(o.picture, pictureFiles[PicGardenMower].name);
    EXPECT_EQ(o.behaviour, 2) << "it loops";
    EXPECT_EQ(o.frameCount, HazardFrames);
    EXPECT_GE(o.frameWidth, 290);
    // the frame's reach covers the danger zone of every step, and the zone
    // stays on the screen and on row 12 of the grid
    int span = TILE * *std::max_element(HazardOffsetByFrame, HazardOffsetByFrame + HazardFrames) + HazardZoneWidth;
    EXPECT_GE(o.frameWidth, span);
    EXPECT_GE(o.x, 0);
    EXPECT_LE(o.x + span, MapColumns * TILE);
    EXPECT_LE(o.y, HazardZoneTop);
    EXPECT_GE(o.y + o.frameHeight, HazardRow * TILE + TILE);
    EXPECT_EQ(HazardZoneTop, HazardRow * TILE);
}

// The columns of row 12 the mower's zone hits in frame f: the game's test,
// left < column * TILE < left + HazardZoneWidth, left = x + TILE * d.
std::vector<int> HitColumns(int objectX, int frame)
{
    int left = objectX + TILE * HazardOffsetByFrame[frame];
    std::vector<int> out;
    for (int c = 0; c < MapColumns; ++c)
        if (left < c * TILE && c * TILE < left + HazardZoneWidth) out.push_back(c);
    return out;
}

TEST(GardenObjects, TheMowersRunStaysOnOpenLawn)
{
    std::vector<ObjectLine> objects = ReadObjects("m01");
    ASSERT_GT(int(objects.size()), HazardObjectIndex);
    std::vector<std::string> grid = ReadGrid("m01");
    ASSERT_EQ(int(grid.size()), MapRows);
    for (int f = 0; f < HazardFrames; ++f) {
        std::vector<int> hit = HitColumns(objects[HazardObjectIndex].x, f);
        EXPECT_FALSE(hit.empty()) << "frame " << f;
        for (int c : hit) EXPECT_EQ(grid[HazardRow][c], ' ') << "frame " << f << " runs over " << c << "," << HazardRow;
    }
}

// What a player sees is what hurts: in every frame the mower's visible
// pixels lie on the tiles of row 12 that frame's zone hits, and it shows on
// each of them.
TEST(GardenObjects, TheMowerIsDrawnExactlyOnTheTilesItHits)
{
    std::vector<ObjectLine> objects = ReadObjects("m01");
    ASSERT_GT(int(objects.size()), HazardObjectIndex);
    const ObjectLine& o = objects[HazardObjectIndex];
    SDL_Surface* s = IMG_Load((Game() + "/Gfx/" + o.picture).c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    ASSERT_EQ(s->format->BytesPerPixel, 1);
    ASSERT_GE(s->w, o.frameWidth * HazardFrames);
    Uint32 key = Raw(s, 0, 0);
    for (int f = 0; f < HazardFrames; ++f) {
        std::vector<int> hit = HitColumns(o.x, f);
        std::vector<int> shown(hit.size(), 0);
        int stray = 0;
        for (int y = 0; y < o.frameHeight; ++y)
            for (int x = 0; x < o.frameWidth; ++x) {
                if (Raw(s, f * o.frameWidth + x, y) == key) continue;
                int sx = o.x + x, sy = o.y + y;
                auto at = std::find(hit.begin(), hit.end(), sx / TILE);
                if (sy / TILE != HazardRow || at == hit.end()) {
                    stray += 1;
                    continue;
                }
                shown[at - hit.begin()] += 1;
            }
        EXPECT_EQ(stray, 0) << "frame " << f << ": pixels off the tiles it hits";
        for (size_t i = 0; i < hit.size(); ++i)
            EXPECT_GT(shown[i], TILE * TILE / 3) << "frame " << f << ": tile " << hit[i] << " is hit but hardly shown";
    }
    SDL_FreeSurface(s);
}

}  // namespace
