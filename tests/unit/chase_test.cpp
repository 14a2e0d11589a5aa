// chase_test.cpp -- whole games against the enemies in one process, on the
// shipped maps with fake clocks: cats come into the garden through the
// hedge's gaps and bite a standing Sammy to death; crows come over the
// attic's bottom row; every decision is timed in the log.
#include "support.h"

#include "actors/actor.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

class ChaseTest : public InProcessGameTest {
protected:
    static void SetUpTestSuite()
    {
        StartUp();
    }
    void SetUp() override
    {
        StartFresh(100000);
    }
};


TEST_F(ChaseTest, CatsComeThroughTheHedgeAndBiteAStandingSammyToDeath)
{
    Play(0, "m01");
    const Uint32 start = now;
    std::set<int> healthSeen;
    bool blinked = false;
    Uint32 firstBite = 0;
    int lowestCat = EnemyEntryRow;
    while (!gameOver && now - start < 180000) {
        Frame();
        const Actor& sammy = actors[0];
        if (sammy.inUse && !sammy.dying) healthSeen.insert(sammy.health);
        if (sammy.hurt && !firstBite) firstBite = now;
        blinked = blinked || (sammy.hurt && sammy.blinkHidden);
        for (const Actor& a : actors)
            if (a.inUse && a.kind == KindCat) lowestCat = std::min(lowestCat, a.row);
    }
    ASSERT_TRUE(gameOver) << "Sammy still alive after three minutes";
    EXPECT_LE(lowestCat, 13);
    // A bite within the first half minute, bites of three, blinking, death.
    EXPECT_NE(firstBite, 0u);
    EXPECT_LT(firstBite - start, 30000u);
    EXPECT_TRUE(healthSeen.count(17));
    EXPECT_TRUE(blinked);
    bool body = false;
    for (const Corpse& c : corpses) body = body || (c.active && c.kind == KindSammy);
    EXPECT_TRUE(body);
    EXPECT_FALSE(actors[0].inUse);

    // The decisions were timed: a report every thousand.
    std::istringstream log(ScratchFolder().Read("zapis.txt"));
    int reports = 0;
    for (std::string line; std::getline(log, line);) reports += std::regex_match(line, std::regex("[0-9]+ z [0-9]+"));
    EXPECT_GT(reports, 0);
}

// Row 22 of the garden is hedge but for its three gaps: with Sammy
// standing at the left, in the middle and at the right, the cats come
// through each of them.
TEST_F(ChaseTest, EachGapInTheHedgeLetsTheCatsIn)
{
    std::set<int> gapsUsed;
    for (const GridCell& stand : {GridCell{2, 19}, GridCell{16, 19}, GridCell{26, 19}}) {
        SCOPED_TRACE(stand.column);
        Play(0, "m01");
        Actor& sammy = actors[0];
        sammy.column = stand.column;
        sammy.row = stand.row;
        const Uint32 start = now;
        bool through = false;
        while (now - start < 40000) {
            Frame();
            sammy.health = 20;
            for (const Actor& a : actors)
                if (a.inUse && a.kind == KindCat) {
                    if (a.row == 22) gapsUsed.insert(a.column);
                    through = through || a.row < 22;
                }
        }
        EXPECT_TRUE(through);
    }
    EXPECT_EQ(gapsUsed, (std::set<int>{3, 16, 24}));
}

TEST_F(ChaseTest, CrowsComeOverTheAtticsBottomRow)
{
    Play(0, "m02");
    const Uint32 start = now;
    std::set<int> entryColumns;
    bool bitten = false;
    while (now - start < 40000 && !gameOver) {
        Frame();
        for (const Actor& a : actors)
            if (a.inUse && a.kind == KindCrow && a.row == MapRows - 1) entryColumns.insert(a.column);
        bitten = bitten || actors[0].health < 20;
    }
    EXPECT_GE(entryColumns.size(), 3u);   // from wherever they came in below
    EXPECT_TRUE(bitten);
}

}  // namespace
