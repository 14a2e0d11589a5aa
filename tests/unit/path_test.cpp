// path_test.cpp -- the path search: its rules on small grids, and the
// game's fast search against the plain one over thousands of random grids.
#include "support.h"

#include "actors/actor.h"
#include "path/path.h"
#include "path_cases.h"
#include "plain_path.h"
#include "shell/clock.h"
#include "shell/state.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

int Cell(int column, int row) { return CellNumber(column, row); }

class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFakeTicks(10000);
        ResetPole();
        ClearActorSlots();
        ResetPathResult();
    }
    static int Standing(int column, int row, int kind = KindCat) { return SpawnStanding(column, row, kind); }
    static void Walls(std::initializer_list<GridCell> cells)
    {
        for (const GridCell& c : cells) Pole[c.column][c.row].kind = Wall;
    }
    // Leaves a recognisable earlier result that a failed search must keep.
    static void EarlierResult()
    {
        pathLength = 4;
        for (int i = 0; i < PathCapacity; ++i) pathSteps[i] = 700 - i;
    }
    static void ExpectEarlierResult()
    {
        EXPECT_EQ(pathLength, 4);
        bool same = true;
        for (int i = 0; i < PathCapacity; ++i) same = same && pathSteps[i] == 700 - i;
        EXPECT_TRUE(same);
    }
    static std::vector<int> Way() { return std::vector<int>(pathSteps, pathSteps + pathLength); }
};

TEST_F(PathTest, BeforeAnySearchTheFirstStepIsTheTopLeftTile)
{
    EXPECT_EQ(pathLength, 0);
    EXPECT_EQ(pathSteps[1], 0);
}

TEST_F(PathTest, ShortWaysOnOpenGroundAndPastWallCorners)
{
    const int cat = Standing(5, 5);
    Standing(0, 0, KindSammy);
    FindActorPath(Cell(5, 5), Cell(7, 5), cat);   // two apart: the tile between is the step
    EXPECT_EQ(Way(), (std::vector<int>{Cell(5, 5), Cell(6, 5), Cell(7, 5)}));

    // A diagonal step needs nothing of the tiles beside it.
    Walls({{6, 5}, {5, 4}});
    FindActorPath(Cell(5, 5), Cell(6, 4), cat);
    EXPECT_EQ(Way(), (std::vector<int>{Cell(5, 5), Cell(6, 4)}));

    // Shade and enemy-only tiles are crossed like open floor: a corridor of
    // them through a wall.
    ResetPole();
    for (int r = 0; r < MapRows; ++r) Pole[10][r].kind = Wall;
    Pole[10][7].kind = Shade;
    FindActorPath(Cell(8, 7), Cell(12, 7), cat);
    EXPECT_EQ(Way(), (std::vector<int>{Cell(8, 7), Cell(9, 7), Cell(10, 7), Cell(11, 7), Cell(12, 7)}));
    Pole[10][7].kind = EnemyOnly;
    pathLength = 0;
    FindActorPath(Cell(8, 7), Cell(12, 7), cat);
    EXPECT_EQ(pathLength, 5);
}

TEST_F(PathTest, SearchesThatFindNothingKeepTheEarlierResult)
{
    const int cat = Standing(5, 5);
    struct Case {
        const char* what;
        int start, goal;
    } cases[] = {
        {"start equal to the goal", Cell(5, 5), Cell(5, 5)},
        {"goal walled in", Cell(5, 5), Cell(20, 20)},
        {"goal on a wall", Cell(5, 5), Cell(20, 19)},
        {"goal below the map", Cell(5, 5), Cell(5, 24)},
        // Every tile of the map is reached and closed, and the start too.
        {"from below the map to below the map", Cell(0, 24), Cell(31, 24)},
    };
    Walls({{19, 19}, {20, 19}, {21, 19}, {19, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EarlierResult();
        FindActorPath(c.start, c.goal, cat);
        ExpectEarlierResult();
    }
}

TEST_F(PathTest, AStartBelowTheMapStepsUpIntoRowTwentyThree)
{
    Walls({{9, 23}, {10, 23}});
    const int cat = Standing(10, 24);
    FindActorPath(Cell(10, 24), Cell(10, 18), cat);
    ASSERT_GE(pathLength, 2);
    EXPECT_EQ(pathSteps[0], Cell(10, 24));
    EXPECT_EQ(pathSteps[1], Cell(11, 23));   // the only one of the three tiles above that is open
    // From the last cell of row 24 the way still begins in the tiles above.
    const int corner = Standing(31, 24);
    FindActorPath(Cell(31, 24), Cell(31, 20), corner);
    EXPECT_EQ(pathSteps[0], Cell(31, 24));
    EXPECT_EQ(pathSteps[1], Cell(31, 23));
    EXPECT_EQ(pathLength, 5);
}

TEST_F(PathTest, SammysTileIsReachableAndEveryOtherActorsIsNot)
{
    Standing(8, 5, KindSammy);   // slot 0, on the goal
    const int cat = Standing(5, 5);
    FindActorPath(Cell(5, 5), Cell(8, 5), cat);
    EXPECT_EQ(pathSteps[pathLength - 1], Cell(8, 5));

    struct Case {
        const char* what;
        int kind;
        bool stepping;   // holds the goal only as the tile it steps into
    } blockers[] = {
        {"Teddy on the goal", KindTeddy, false},
        {"a cat on the goal", KindCat, false},
        {"a crow stepping into the goal", KindCrow, true},
    };
    for (const Case& c : blockers) {
        SCOPED_TRACE(c.what);
        ClearActorSlots();
        Standing(0, 0, KindSammy);
        const int searcher = Standing(5, 5);
        const int other = c.stepping ? Standing(9, 5, c.kind) : Standing(8, 5, c.kind);
        if (c.stepping) {
            actors[other].targetColumn = 8;
            actors[other].targetRow = 5;
        }
        EarlierResult();
        FindActorPath(Cell(5, 5), Cell(8, 5), searcher);
        ExpectEarlierResult();
        // Where Sammy stands too, the lowest slot decides: his tile is open.
        actors[0].column = 8;
        actors[0].row = 5;
        FindActorPath(Cell(5, 5), Cell(8, 5), searcher);
        EXPECT_EQ(pathSteps[pathLength - 1], Cell(8, 5));
        // A dying actor holds nothing.
        actors[0].column = 0;
        actors[0].row = 0;
        actors[other].dying = 1;
        EarlierResult();
        FindActorPath(Cell(5, 5), Cell(8, 5), searcher);
        EXPECT_EQ(pathSteps[pathLength - 1], Cell(8, 5));
    }
}

TEST_F(PathTest, EqualTotalsAreExpandedInTheOrderTheyWereAdded)
{
    // Around a wall straight ahead, north-west and north-east of the start
    // have the same total; north-west comes first among the neighbours, so
    // the way goes left of the wall.
    Walls({{5, 4}});
    const int cat = Standing(5, 5);
    FindActorPath(Cell(5, 5), Cell(5, 3), cat);
    EXPECT_EQ(Way(), (std::vector<int>{Cell(5, 5), Cell(4, 4), Cell(5, 3)}));
    // With the left side held by another cat the way goes right.
    Standing(4, 4);
    FindActorPath(Cell(5, 5), Cell(5, 3), cat);
    EXPECT_EQ(Way(), (std::vector<int>{Cell(5, 5), Cell(6, 4), Cell(5, 3)}));
}

// --- The fast search against the plain one.

// Both searches from the same earlier result, which a failure keeps;
// true when the plain one found a way.
bool SameAsPlain(std::mt19937& rng, const PathCase& pc, int i)
{
    const int earlier = int(rng() % 40);
    for (int k = 0; k < PathCapacity; ++k) pathSteps[k] = plainPathSteps[k] = int(rng() % 768);
    pathLength = plainPathLength = earlier;
    PlainFindPath(pc.start, pc.goal, pc.slot);
    const bool plainFound = plainPathLength != earlier || memcmp(pathSteps, plainPathSteps, sizeof pathSteps) != 0;
    FindActorPath(pc.start, pc.goal, pc.slot);
    EXPECT_EQ(pathLength, plainPathLength) << "case " << i;
    EXPECT_EQ(memcmp(pathSteps, plainPathSteps, sizeof pathSteps), 0) << "case " << i;
    return plainFound;
}

TEST_F(PathTest, TheFastSearchFindsExactlyWhatThePlainOneFinds)
{
    std::mt19937 rng(761);
    int found = 0, notFound = 0, fromBelow = 0;
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
        const PathCase pc = MakePathCase(rng, true);
        (SameAsPlain(rng, pc, i) ? found : notFound) += 1;
        fromBelow += pc.start >= GridCellCount;
    }
    // The cases must cover both outcomes and starts from row 24 in numbers.
    EXPECT_GT(found, 1000);
    EXPECT_GT(notFound, 500);
    EXPECT_GT(fromBelow, 500);

    // And on the shipped maps, with their enemy-only tiles.
    ScratchFolder folder;
    for (const char* map : {"m01", "m02"}) {
        SCOPED_TRACE(map);
        SetMapName(map);
        ClearPole((std::string("data\\") + map + ".txt").c_str());
        int walls = 0, enemyOnly = 0;
        for (int c = 0; c < MapColumns; ++c)
            for (int r = 0; r < MapRows; ++r) {
                walls += Pole[c][r].kind == Wall;
                enemyOnly += Pole[c][r].kind == EnemyOnly;
            }
        ASSERT_GT(walls, 50);
        ASSERT_GE(enemyOnly, 3);
        int mapFound = 0;
        for (int i = 0; i < 1000 && !HasFailure(); ++i) mapFound += SameAsPlain(rng, MakePathCase(rng, false), i);
        EXPECT_GT(mapFound, 500);
    }
}

}  // namespace
