// drawing_test.cpp -- the draw list's order, lines and pixels, and the
// overlay's tile marks.
#include "support.h"

#include "game/drawlist.h"
#include "shell/graphics.h"
#include "shell/state.h"
#include "world/level.h"
#include "world/overlay.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The sources drawn in order, after sorting entries of these keys.
std::vector<int> Order(const std::vector<int>& keys)
{
    ClearDrawList();
    // The source index is the key's place in the input, so the result names entries even when
    // their keys are equal.
    for (size_t i = 0; i < keys.size(); ++i) AddDrawItem(0, keys[i], 0, KindNpc, int(i), "npc");
    SortDrawList();
    std::vector<int> out;
    // Collects by rising order from 0. Entries that are not to be drawn hold -1, match no order
    // and so drop out.
    for (int o = 0; o < drawListCount; ++o)
        for (int j = 0; j < drawListCount; ++j)
            if (drawList[j].drawOrder == o) out.push_back(drawList[j].sourceIndex);
    return out;
}

TEST(DrawList, SortsByRisingKeyAndKeepsTheOrderOfEqualKeys)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::vector<int> drawn;
    } cases[] = {
        {"rising keys", {310, 10, 200}, {1, 2, 0}},
        {"equal keys in the order added", {50, 50, 20, 50}, {2, 0, 1, 3}},
        {"keys below -1000 are never drawn", {5, -1001, 7, -5000}, {0, 2}},
        {"-1000 itself is drawn", {-1000, -999}, {0, 1}},
        {"an empty list", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Order(c.keys), c.drawn) << c.what;
    // Undrawable entries leave the lowest orders unused.
    Order({5, -1001, 7});
    std::set<int> orders;
    for (int j = 0; j < drawListCount; ++j) orders.insert(drawList[j].drawOrder);
    // Key 5 gets order 1, key 7 gets 2 and the undrawable one -1, so order 0 belongs to nobody.
    // Code that walks the orders has to allow for such gaps.
    EXPECT_EQ(orders, (std::set<int>{-1, 1, 2}));
}

// Items past the end are ignored and those already in the list stay. The depth key is the sum of
// the second and third arguments, 10 + 3 = 13 for entry 10, and a long label is cut to leave room
// for its closing zero.
TEST(DrawList, AFullListDropsFurtherItems)
{
    ClearDrawList();
    for (int i = 0; i < DrawListSize + 5; ++i) AddDrawItem(i, i, 3, KindBonus, i, "a label longer than the thirty-two characters of the field");
    EXPECT_EQ(drawListCount, DrawListSize);
    EXPECT_EQ(drawList[DrawListSize - 1].sourceIndex, DrawListSize - 1);
    EXPECT_EQ(drawList[10].depthKey, 13);
    EXPECT_EQ(std::string(drawList[0].label).size(), size_t(DrawLabelSize - 1));
}

// Fixture that reads single pixels back from a black surface. It treats them as 16-bit values, so
// it depends on MakeTestScreen giving that depth, and the colours are mapped to the surface before
// a test compares with them.
class PixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = MakeTestScreen();
        MapColours(surface);
        SDL_FillRect(surface, nullptr, 0);
    }
    void TearDown() override { SDL_FreeSurface(surface); }
    std::set<std::pair<int, int>> Lit(Uint32 value)
    {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                // The pitch is the length of a row in bytes and may be more than the width needs;
                // half of it is the step in 16-bit pixels.
                Uint16 v = static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x];
                if (v == value) out.insert({x, y});
            }
        return out;
    }
    // Pixels that are not black.
    int Drawn()
    {
        int n = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) n += static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x] != 0;
        return n;
    }
    SDL_Surface* surface = nullptr;
};

TEST_F(PixelsTest, LinesIncludeBothEndsAndStayInsideTheSurface)
{
    using Points = std::set<std::pair<int, int>>;
    // Takes its ends in either order, as a line drawn backwards must light the same pixels.
    auto Span = [](int x1, int x2, int y) {
        Points p;
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) p.insert({x, y});
        return p;
    };
    Points vertical;
    for (int y = 10; y <= 20; ++y) vertical.insert({10, y});
    // A line takes one pixel for each step along its longer axis and rounds the other, halves
    // upward: from (0, 0) to (4, 2), x 1 gives 0.5 and so row 1, and x 3 gives 1.5 and so row 2.
    // Parts off the surface are cut away, so -5 to 805 lights 0 to 799.
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        Points lit;
    } cases[] = {
        {"vertical", 10, 10, 10, 20, vertical},
        {"reversed horizontal", 20, 5, 10, 5, Span(10, 20, 5)},
        {"a shallow slope rounds its rows", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"a steep slope rounds its columns", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"both ends off the surface", -5, 300, 805, 300, Span(0, 799, 300)},
        {"entirely outside", -50, -5, -10, -5, {}},
        {"a single point", 7, 7, 7, 7, {{7, 7}}},
    };
    for (const Case& c : cases) {
        SDL_FillRect(surface, nullptr, 0);
        DrawLine(surface, c.x1, c.y1, c.x2, c.y2, 0xFFFF);
        EXPECT_EQ(Lit(0xFFFF), c.lit) << c.what;
    }
}

TEST_F(PixelsTest, GlyphsDrawTheirMarksAtTheTile)
{
    DrawCellGlyph(0, 0, GlyphWall);
    // Five blocks of 3 by 3 pixels, four near the corners and one in the middle. The test in the
    // loops keeps a pair if both of its coordinates are 11 or neither is.
    std::set<std::pair<int, int>> checker;
    for (int cy : {3, 19, 11})
        for (int cx : {3, 19, 11})
            if ((cx == 11) == (cy == 11))
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx) checker.insert({cx + dx, cy + dy});
    EXPECT_EQ(Lit(Uint16(ColourRed)), checker);

    SDL_FillRect(surface, nullptr, 0);
    DrawCellGlyph(100, 50, GlyphEnemyOnly);
    auto hash = Lit(Uint16(ColourRed));
    EXPECT_EQ(hash.size(), 4u * 19 - 4);   // four lines of 19, crossing in four points
    // Each line runs from 3 to 21 within the tile. These are the top of the left upright, 6 across
    // and 3 down, and the right end of the lower bar, 21 across and 18 down.
    EXPECT_TRUE(hash.count({106, 53}) && hash.count({121, 68}));

    // Values without a glyph, a negative one among them, must leave the surface black.
    for (int unknown : {0, 3, 5, 12, 18, 34, -1}) {
        SDL_FillRect(surface, nullptr, 0);
        DrawCellGlyph(25, 25, unknown);
        EXPECT_EQ(Drawn(), 0) << unknown;
    }
}

TEST_F(PixelsTest, TheOverlayMarksEveryTileThatIsNotOpenFloor)
{
    ResetPole();
    Pole[0][0].kind = Wall;
    Pole[5][6].kind = Shade;
    Pole[3][22].kind = EnemyOnly;
    DrawGridOverlay();
    auto grey = Lit(Uint16(ColourGrey));
    // The line at x 25 reaches the bottom row of pixels and the one at y 575, the last across,
    // reaches the right-hand column.
    EXPECT_TRUE(grey.count({25, 599}) && grey.count({799, 575}));
    EXPECT_FALSE(grey.count({799, 1}) || grey.count({1, 599}));   // no line of their own at the edges
    auto red = Lit(Uint16(ColourRed));
    EXPECT_TRUE(red.count({3, 3}) && red.count({19, 19}));        // the wall's checker
    // Tile (3, 22) starts at pixel (75, 550), so the mark's own offsets of 6 and 3 are added to
    // that.
    EXPECT_TRUE(red.count({3 * 25 + 6, 22 * 25 + 3}));           // the hash
    EXPECT_TRUE(Lit(Uint16(ColourBlue)).count({5 * 25 + 12, 6 * 25 + 2}));   // the plus
}

}  // namespace
