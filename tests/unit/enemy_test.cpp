// enemy_test.cpp -- sight along a straight line, and an enemy's choice
// between walking straight at Sammy and following the path search.
#include "support.h"

#include "actors/actor.h"
#include "path/path.h"
#include "shell/clock.h"
#include "shell/log.h"
#include "shell/state.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class EnemyTest : public GameTest {
protected:
    void SetUp() override
    {
        At(10000);
        ResetPole();
        ClearActorSlots();
        ResetPathResult();
        enemyStepMs = 15;
        SetMapName("test");
    }
    static int Standing(int column, int row, int kind) { return SpawnStanding(column, row, kind); }
    // The enemy back on its tile, standing, as if a step had been refused.
    static void Stand(Actor& a)
    {
        a.moving = 0;
        a.targetColumn = a.targetRow = -1;
    }
};

TEST_F(EnemyTest, SightAlongTheLineTable)
{
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        std::vector<GridCell> walls;
        int expected;
    } cases[] = {
        {"east", 5, 5, 9, 5, {}, 2},
        {"west", 9, 5, 5, 5, {}, 6},
        {"north", 5, 9, 5, 5, {}, 0},
        {"south", 5, 5, 5, 9, {}, 4},
        {"two east, one north: only the signs count", 5, 5, 7, 4, {}, 1},
        {"south-east", 5, 5, 8, 6, {}, 3},
        {"south-west", 5, 5, 2, 9, {}, 5},
        {"north-west", 5, 5, 1, 4, {}, 7},
        {"the same cell", 5, 5, 5, 5, {}, -1},
        {"a wall straight ahead", 5, 5, 5, 2, {{5, 3}}, -1},
        {"past the corners of two walls", 5, 5, 7, 3, {{6, 5}, {5, 4}}, 1},
        {"the walk's own cell on that line", 5, 5, 7, 3, {{6, 4}}, -1},
        {"the start itself is a wall", 5, 5, 8, 5, {{5, 5}}, -1},
        {"the target is never looked at", 5, 5, 8, 5, {{8, 5}}, 2},
        // (0,0) to (4,3) walks (1,1), (2,1), (2,2), (3,2): fractions over
        // one half round up.
        {"a rounded-up cell of the walk", 0, 0, 4, 3, {{2, 2}}, -1},
        {"a cell beside the walk", 0, 0, 4, 3, {{1, 2}}, 3},
        {"from row 24 below the map: open", 10, 24, 10, 20, {}, 0},
        {"along row 24", 3, 24, 9, 23, {}, 1},
        {"other kinds never block", 5, 5, 9, 5, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPole();
        for (const GridCell& w : c.walls) Pole[w.column][w.row].kind = Wall;
        if (std::string(c.what) == "other kinds never block") {
            Pole[6][5].kind = Shade;
            Pole[7][5].kind = EnemyOnly;
            Standing(8, 5, KindCat);
        }
        EXPECT_EQ(LineOfSight(c.x0, c.y0, c.x1, c.y1), c.expected);
    }
}

// On open ground every walk arrives, in the direction of its signs, and
// never leaves the rectangle the two cells span: with every tile outside
// it a wall, sight still gets through.
TEST_F(EnemyTest, EveryWalkArrivesInsideItsRectangle)
{
    auto signs = [](int x0, int y0, int x1, int y1) {
        const int sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
        static const int table[3][3] = {{7, 6, 5}, {0, -1, 4}, {1, 2, 3}};   // [sx + 1][sy + 1]
        return table[sx + 1][sy + 1];
    };
    int wrong = 0;
    for (int a = 0; a < GridCellCount; ++a)
        for (int b = 0; b < GridCellCount; ++b) {
            const int x0 = a % 32, y0 = a / 32, x1 = b % 32, y1 = b / 32;
            wrong += LineOfSight(x0, y0, x1, y1) != signs(x0, y0, x1, y1);
        }
    EXPECT_EQ(wrong, 0);

    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i) {
        const int x0 = int(rng() % 32), y0 = int(rng() % 24), x1 = int(rng() % 32), y1 = int(rng() % 24);
        for (int c = 0; c < MapColumns; ++c)
            for (int r = 0; r < MapRows; ++r) {
                const bool inside = c >= std::min(x0, x1) && c <= std::max(x0, x1) && r >= std::min(y0, y1) && r <= std::max(y0, y1);
                Pole[c][r].kind = inside ? Free : Wall;
            }
        ASSERT_EQ(LineOfSight(x0, y0, x1, y1), signs(x0, y0, x1, y1)) << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

TEST_F(EnemyTest, StraightWhileSeenForUnder750MsThenTheSearchAgain)
{
    Standing(16, 9, KindSammy);
    const int slot = Standing(10, 10, KindCat);
    Actor& cat = actors[slot];
    Standing(11, 9, KindCat);   // holds the tile straight at Sammy, but not the sight
    ASSERT_EQ(LineOfSight(10, 10, 16, 9), 1);

    struct Step {
        Uint32 at;           // ticks of the decision
        bool planned;        // a path search was made
        int direction;
        bool moving;
    } steps[] = {
        {10000, true, 2, true},     // a new enemy's planTime of 0 is long past: it searches
        {10749, false, 1, false},   // seen, under 750 ms: straight, into the held tile, refused
        {10750, true, 2, true},     // 750 ms: searches again, and goes round
        {11000, false, 1, false},
        {11499, false, 1, false},
        {11500, true, 2, true},
    };
    Uint32 lastPlan = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        At(s.at);
        Stand(cat);
        cat.EnemyThink();
        if (s.planned) lastPlan = s.at;
        EXPECT_EQ(cat.planTime, lastPlan);
        EXPECT_EQ(cat.direction, s.direction);
        EXPECT_EQ(bool(cat.moving), s.moving);
        if (s.moving) {
            EXPECT_EQ(cat.stepTime, s.at);
            EXPECT_EQ(cat.stepCount, 0);
            EXPECT_EQ(cat.targetColumn, 11);
            EXPECT_EQ(cat.targetRow, 10);
        }
    }

    // A moving enemy makes no decision at all.
    At(20000);
    cat.direction = 5;
    cat.moving = 1;
    cat.EnemyThink();
    EXPECT_EQ(cat.direction, 5);
    EXPECT_EQ(cat.planTime, 11500u);
}

TEST_F(EnemyTest, UnseenItSearchesAtEveryDecision)
{
    Standing(10, 2, KindSammy);
    const int slot = Standing(10, 8, KindCat);
    Actor& cat = actors[slot];
    for (int c = 7; c <= 13; ++c) Pole[c][5].kind = Wall;   // a wall between them
    for (Uint32 t : {10000u, 10016u, 10100u}) {
        At(t);
        Stand(cat);
        cat.EnemyThink();
        EXPECT_EQ(cat.planTime, t);
        EXPECT_TRUE(cat.moving);
    }
    EXPECT_EQ(pathSteps[0], CellNumber(10, 8));
    // The path's first step decides the direction: rows first, then columns.
    const int next = pathSteps[1];
    const int dc = next % 32 - 10, dr = next / 32 - 8;
    EXPECT_EQ(DirectionColumn[cat.direction], dc);
    EXPECT_EQ(DirectionRow[cat.direction], dr);
}

TEST_F(EnemyTest, AFailedSearchSteersByTheLastWayAnyoneFound)
{
    Standing(20, 10, KindSammy);
    const int slot = Standing(5, 10, KindCat);
    Actor& cat = actors[slot];
    // Sammy is walled in: the search finds nothing.
    for (int k = 0; k < 8; ++k) Pole[20 + DirectionColumn[k]][10 + DirectionRow[k]].kind = Wall;
    struct Case {
        const char* what;
        int firstStep;   // entry 1 of the shared result
        int direction;   // -1: no step tried
    } cases[] = {
        {"toward the top-left tile before any success", 0, 7},
        {"south-east", CellNumber(6, 11), 3},
        {"north", CellNumber(5, 9), 0},
        {"west", CellNumber(4, 10), 6},
        {"south-west", CellNumber(4, 11), 5},
        {"its own tile: nothing tried", CellNumber(5, 10), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pathSteps[1] = c.firstStep;
        cat.direction = 2;
        Stand(cat);
        At(now + 1000);
        cat.EnemyThink();
        EXPECT_EQ(cat.planTime, now);
        EXPECT_EQ(pathSteps[1], c.firstStep);
        EXPECT_EQ(cat.direction, c.direction);
        EXPECT_EQ(bool(cat.moving), c.direction != -1);
    }
}

// Every decision of a standing enemy is timed, except one that ends
// because its next cell is its own; the thousandth timed one reports.
TEST_F(EnemyTest, DecisionsAreTimedAndReportedEveryThousand)
{
    ScratchFolder folder;
    OpenLog();
    ResetTimingProbe();
    Standing(20, 10, KindSammy);
    const int slot = Standing(5, 10, KindCat);
    Actor& cat = actors[slot];
    for (int k = 0; k < 8; ++k) Pole[20 + DirectionColumn[k]][10 + DirectionRow[k]].kind = Wall;
    pathSteps[1] = CellNumber(5, 10);
    for (int i = 0; i < 1500; ++i) {   // untimed: they end before the stop
        Stand(cat);
        cat.EnemyThink();
    }
    pathSteps[1] = CellNumber(6, 10);
    for (int i = 0; i < 999; ++i) {
        Stand(cat);
        cat.EnemyThink();
    }
    EXPECT_EQ(folder.Read("zapis.txt"), "");
    At(12000);
    Stand(cat);
    cat.EnemyThink();
    EXPECT_EQ(folder.Read("zapis.txt"), "0 z 12000\n\n");
    OpenLog();
}

}  // namespace
