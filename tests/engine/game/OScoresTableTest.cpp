/*
 * Checks the high-score table: its order, its limit of ten entries and what happens to a name that
 * is already listed. Entries go in through AddScore and are read back by table index and rank,
 * where rank 0 is the highest.
 */
#include <gtest/gtest.h>

#include "engine/game/OScoresTable.h"
#include "engine/game/SaveServices.h"

using engine::game::OScoresTable;

namespace {

// A full table of ten: names n0..n9 with scores 140 down to 50.
OScoresTable fullTable() {
    // One table with room for ten. Scores are 140 - 10 * i, so n0 has 140, n2 has 120 and n9 has
    // 50.
    OScoresTable t(1, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(t.AddScore("n" + std::to_string(i), 140 - 10 * i, 0, 1));
    return t;
}

TEST(OScoresTableTest, EmptyTable) {
    OScoresTable t(2, 10);
    // In an empty table the record is 0, and reaching it already counts.
    EXPECT_TRUE(t.IsRecord(1, 0));
    EXPECT_EQ(t.GetRecord(1), 0);
    EXPECT_FALSE(t.GetScore(0, 0));
    EXPECT_EQ(t.FindByName(0, "x"), -1);
}

TEST(OScoresTableTest, KeepsHighestFirst) {
    OScoresTable t;
    t.AddScore("a", 10, 0, 1);
    t.AddScore("b", 30, 0, 2);
    t.AddScore("c", 20, 0, 3);
    EXPECT_EQ(t.GetScore(0, 0)->iName(), "b");
    EXPECT_EQ(t.GetScore(0, 1)->iName(), "c");
    EXPECT_EQ(t.GetScore(0, 2)->iLevel(), 1);
    EXPECT_EQ(t.GetRecord(0), 30);
    EXPECT_TRUE(t.IsRecord(0, 30));
    EXPECT_FALSE(t.IsRecord(0, 29));
    t.Clear(0);
    EXPECT_EQ(t.size(0), 0);
}

TEST(OScoresTableTest, FullTableRules) {
    struct Case {
        const char* what;
        const char* name;
        int score;
        bool replace;
        bool added;
        int lowest;
        int entriesOfName;
    };
    const Case cases[] = {
        {"equal to the lowest", "new", 50, false, false, 50, 0},
        {"above the lowest, new name: replaces the lowest", "new", 51, false, true, 51, 1},
        {"known name below its entry", "n2", 100, false, false, 50, 1},
        {"known name above its entry: its one entry replaced", "n2", 135, false, true, 50, 1},
        {"known name, replacing mode: put over the lowest", "n2", 135, true, true, 60, 2},
    };
    // Each case starts from a fresh full table. For n2 at 120, a score of 135 normally replaces
    // its own entry and the lowest stays 50; in replacing mode it takes the place of n9, so n2
    // appears twice and the lowest is 60.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OScoresTable t = fullTable();
        EXPECT_EQ(t.AddScore(c.name, c.score, 0, 7, c.replace), c.added);
        EXPECT_EQ(t.size(0), 10);
        EXPECT_EQ(t.GetScore(0, 9)->iScore(), c.lowest);
        int named = 0;
        for (int i = 0; i < t.size(0); ++i) {
            named += t.GetScore(0, i)->iName() == c.name;
            if (i > 0) {
                EXPECT_GE(t.GetScore(0, i - 1)->iScore(), t.GetScore(0, i)->iScore());
            }
        }
        EXPECT_EQ(named, c.entriesOfName);
    }
}

TEST(OScoresTableTest, EntriesCarryTheirCreationTime) {
    // Without a clock set, entries take the real time in milliseconds; a value in seconds would be
    // a thousand times smaller and fail the check.
    engine::game::SaveServices::setWallClock(nullptr);
    OScoresTable t;
    t.AddScore("a", 1, 0, 1);
    EXPECT_GT(t.GetScore(0, 0)->iTime(), 1.6e12);
}

}  // namespace
