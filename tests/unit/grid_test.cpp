// grid_test.cpp -- the map grid's two readers, the enemy-only tiles of each
// map, and what the grid answers outside its 32 x 24 tiles.
#include "support.h"

#include "shell/log.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenLog();
    }
    // Reads a grid file of this text the way a level does.
    void Read(const std::string& text, const char* map = "test")
    {
        SetMapName(map);
        ScratchFolder().Write("data/grid.txt", text);
        ClearPole("Data\\grid.txt");
        ReadOpenFloor("Data\\grid.txt");
    }
    // The kinds of a row, one character each: ' ' free, 0 wall, / shade, E enemy-only.
    static std::string Kinds(int row, int columns = MapColumns)
    {
        std::string s;
        for (int c = 0; c < columns; ++c) {
            int k = Pole[c][row].kind;
            s += k == Free ? ' ' : k == Wall ? '0' : k == Shade ? '/' : k == EnemyOnly ? 'E' : '?';
        }
        return s;
    }
    static std::string Open(int row, int columns = MapColumns)
    {
        std::string s;
        for (int c = 0; c < columns; ++c) s += openFloor[row][c] ? '1' : '.';
        return s;
    }
};


std::string Rows(int n, const std::string& line)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

const std::string Walls(32, '0');
const std::string Spaces(32, ' ');

TEST_F(GridTest, ReadsEachCharacterIntoItsTileAndOpenFloor)
{
    struct Case {
        const char* what;
        std::string file;
        int row;
        const char* kinds;   // the first columns of the row
        const char* open;
    } cases[] = {
        {"zero, space, slash, letter", "0 /x\n", 0, "0 / ", ".1.."},
        {"digits other than zero and tabs are floor but not open", "1\t9 0\n", 0, "    0", "...1."},
        {"the second line is row 1", "0000\n/  /\n", 1, "/  /", ".11."},
        {"a short line leaves the rest of the row free and not open", "  \n", 0, "    ", "11.."},
        {"rows the file does not reach stay free", "0\n", 5, "    ", "...."},
        {"carriage returns before line feeds are dropped", "0 /\r\n / \r\n", 1, " /  ", "1.1."},
        {"a lone carriage return takes a column", "0\r0\n", 0, "0 0 ", "...."},
        {"no line feed at the end", "00 ", 0, "00  ", "..1."},
    };
    for (const Case& c : cases) {
        // A grid of walls first, so that a reader that forgets to reset shows.
        Read(Rows(24, Walls));
        Read(c.file);
        EXPECT_EQ(Kinds(c.row, int(strlen(c.kinds))), c.kinds) << c.what;
        EXPECT_EQ(Open(c.row, int(strlen(c.open))), c.open) << c.what;
    }
}

TEST_F(GridTest, OverlongAndExtraLinesWriteNothingOutsideTheGrid)
{
    // 60 characters a line (longer than the 50 of the open-floor buffer),
    // 30 lines: the tails and the extra rows are ignored, and row 1 is the
    // file's second line, not the tail of its first.
    std::string file = std::string(32, '0') + std::string(28, ' ') + "\n";
    file += "/" + std::string(59, ' ') + "\n";
    for (int i = 2; i < 30; ++i) file += std::string(60, ' ') + "\n";
    openFloor[23][31] = 7;
    Read(file);
    EXPECT_EQ(Kinds(0), Walls);
    EXPECT_EQ(Kinds(1, 2), "/ ");
    EXPECT_EQ(Open(0), std::string(32, '.'));
    EXPECT_EQ(Open(1, 3), ".11");
    EXPECT_EQ(Open(23), std::string(32, '1'));
}

TEST_F(GridTest, EachMapHasItsOwnEnemyOnlyTiles)
{
    // Walls everywhere, so the enemy-only tiles show over anything the file says.
    Read(Rows(24, Walls), "m01");
    for (int c = 0; c < MapColumns; ++c)
        for (int r = 0; r < MapRows; ++r) {
            bool gap = (r == 22 && (c == 3 || c == 16 || c == 24));
            EXPECT_EQ(Pole[c][r].kind, gap ? EnemyOnly : Wall) << c << "," << r;
        }
    Read(Rows(24, Walls), "m02");
    EXPECT_EQ(Kinds(23), std::string(32, 'E'));
    EXPECT_EQ(Kinds(22), Walls);
    Read(Rows(24, Walls), "M01");   // names are compared exactly
    for (int r = 0; r < MapRows; ++r) EXPECT_EQ(Kinds(r), Walls) << r;
}

TEST_F(GridTest, AMissingGridFileIsReportedAndLeavesEveryTileFree)
{
    Read(Rows(24, Walls));
    testing::internal::CaptureStdout();
    ClearPole("Data\\none.txt");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "otevira soubor:Data\\none.txt\nnelze otevrit textak Data\\none.txt\n");
    for (int r = 0; r < MapRows; ++r) EXPECT_EQ(Kinds(r), Spaces);
}

TEST_F(GridTest, ClearingTheGridKeepsFireTimesAndEmptiesBombsBloodAndBodies)
{
    Read(Rows(24, Walls));
    Pole[4][5].bombMarker = 1;
    Pole[4][5].exploding = 1;
    Pole[4][5].explosionStart = 1234;
    AddBlood(10, 10);
    AddCorpse(10, 10, 5, 2);
    Read(Rows(24, Spaces));
    EXPECT_EQ(Pole[4][5].bombMarker, 0);
    EXPECT_EQ(Pole[4][5].exploding, 0);
    EXPECT_EQ(Pole[4][5].explosionStart, 1234u);
    EXPECT_EQ(bloodSplats[0].active, 0);
    EXPECT_EQ(corpses[0].active, 0);
    EXPECT_EQ(corpseRing, 0);
    EXPECT_EQ(bloodRing, 0);
}

TEST_F(GridTest, OutsideTheGridIsFreeWithoutBombOrFire)
{
    Read(Rows(24, Walls));
    for (auto& column : Pole)
        for (MapCell& cell : column) cell.bombMarker = cell.exploding = 1;
    const int outside[][2] = {{0, 24}, {31, 24}, {-1, 0}, {32, 5}, {5, -1}, {0, 1000}};
    for (const auto& p : outside) {
        EXPECT_FALSE(InsideMap(p[0], p[1]));
        EXPECT_EQ(CellKindAt(p[0], p[1]), Free);
        EXPECT_FALSE(BombAt(p[0], p[1]));
        EXPECT_FALSE(ExplodingAt(p[0], p[1]));
    }
    EXPECT_EQ(CellKindAt(31, 23), Wall);
    EXPECT_TRUE(BombAt(0, 0));
}

}  // namespace
