/*
 * Plays wins through LevelProgress::applyWin and checks which slots and gates they open. The reach
 * helper builds the state before the win, levelDone then records the win itself, and applyWin
 * works on that record and the player data. The outcome is read back from the same two objects.
 */
#include <gtest/gtest.h>

#include "GameInfoFixture.h"
#include "game/data/LevelProgress.h"
#include "game/data/LevelsResults.h"

namespace {

using game::data::LevelProgress;
using game::data::LevelsResults;

class LevelProgressTest : public GameInfoFixture {
protected:
    void SetUp() override {
        GameInfoFixture::SetUp();
        levels.load();
    }
    // Slots 1..reached of the pack open, those listed won with three stars.
    void reach(int pack, int reached, std::vector<int> won = {}) {
        // The slot count goes in first, since setNextLevel at the end takes nothing for a pack
        // without one.
        info->setMaxLevel(pack, 11);
        for (int s = 1; s <= reached; ++s) levels.levelDone(pack, s, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
        for (int s : won) levels.levelDone(pack, s, true, 11000, false, 30, false, 3, 10);
        info->setNextLevel(pack, reached);
    }
    // Gives -1 when the slot has no record, so a missing result cannot pass for zero stars.
    int stars(int pack, int slot) {
        const auto r = levels.loadLevelResult(pack, slot);
        return r.isObject() ? static_cast<int>(r["stars"].asNumber()) : -1;
    }
    LevelsResults levels;
};

// What a win opens around the chest and at the end of a pack.
TEST_F(LevelProgressTest, AWinOpensTheSlotsBehindItOnlyWhereNothingIsWonYet) {
    struct Case {
        const char* what;
        int pack, reached;
        std::vector<int> won;
        int slot;
        std::vector<int> revealed, notRevealed;
        int gateAfter;
    };
    // The cases share one store, so each uses a pack of its own and finds no progress of an
    // earlier case.
    for (const Case& c : {
             Case{"a first win of slot 5 opens the chest and the level behind it", 1, 5, {1, 2, 3, 4}, 5, {6, 7}, {}, 0},
             Case{"a replay of slot 5 keeps the won level behind the chest", 2, 8, {1, 2, 3, 4, 5, 7}, 5, {}, {7}, 0},
             Case{"slot 10 opens the pack's last slot", 3, 10, {}, 10, {11}, {}, 0},
             Case{"the last slot of the last pack in play reaches its bridge", 10, 11, {}, 11, {}, {}, 1},
             Case{"a pack beyond those in play has no bridge to reach", 11, 11, {}, 11, {}, {}, 0},
         }) {
        SCOPED_TRACE(c.what);
        reach(c.pack, c.reached, c.won);
        levels.levelDone(c.pack, c.slot, true, 7500, false, 30, false, 2, 10);
        LevelProgress::applyWin(*info, levels, c.pack, c.slot, 10, false, 10);
        for (int s : c.revealed) {
            EXPECT_TRUE(levels.isLevelDone(c.pack, s)) << s;
            EXPECT_TRUE(levels.isFirstPlay(c.pack, s)) << s;
        }
        for (int s : c.notRevealed) {
            // Slot 7 was won with three stars beforehand; the replay must neither mark it as new
            // nor replace that result.
            EXPECT_FALSE(levels.isFirstPlay(c.pack, s)) << s;
            EXPECT_EQ(stars(c.pack, s), 3) << s;
        }
        EXPECT_EQ(info->getGateStatus(c.pack), c.gateAfter);
    }
}

}  // namespace
