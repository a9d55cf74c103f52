/*
 * Checks the store of level results, which lives as one map inside the player data. A result
 * record and a state record of the same slot lie side by side under different keys. Results are
 * merged and written at once, while state changes wait for the next write. After clear the store
 * answers defaults until load is called.
 */
#include <gtest/gtest.h>

#include "game/data/GameInfoFixture.h"
#include "game/data/LevelsResults.h"
#include "platform/amf/Object.h"

using game::data::LevelsResults;
using platform::amf::Value;

namespace {

class LevelsResultsTest : public GameInfoFixture {
protected:
    // A field of a results record as a number (booleans 0 / 1).
    double field(int pack, int slot, const char* name) {
        // Gives -1 for a missing field or one that is neither number nor boolean, so an absent
        // value differs from a stored 0.
        const Value v = results->loadLevelResult(pack, slot)[name];
        if (v.isBool()) return v.asBool();
        return v.isNumber() ? v.asNumber() : -1;
    }
    void SetUp() override {
        GameInfoFixture::SetUp();
        // Built after the base set-up because the constructor already loads the map from the
        // current player's data.
        results = std::make_unique<LevelsResults>();
    }
    void TearDown() override {
        // Goes before the base tear-down, while the player data it works on still exists.
        results.reset();
        GameInfoFixture::TearDown();
    }
    std::unique_ptr<LevelsResults> results;
};

TEST_F(LevelsResultsTest, LoadingStoresAnEmptyMap) {
    info->flush();
    EXPECT_TRUE(saved("levelsData").isObject());
    EXPECT_EQ(LevelsResults::instance(), results.get());
    EXPECT_EQ(LevelsResults::resultKey(1, 3), "pack1level_3");
    // The two keys differ by one underscore after "pack"; mixing them up would read a state record
    // as a result.
    EXPECT_EQ(LevelsResults::stateKey(1, 3), "pack_1level_3");
}

TEST_F(LevelsResultsTest, OnlyTheFirstSlotOpensByItself) {
    // The order matters: no record exists until isLevelDone is asked about slot 1 of pack 1, and
    // that question itself creates the open record.
    EXPECT_TRUE(results->loadLevelResult(1, 1).isNull());
    EXPECT_TRUE(results->isLevelDone(1, 1));
    EXPECT_EQ(field(1, 1, "status"), 1);
    EXPECT_EQ(field(1, 1, "stars"), 0);
    EXPECT_EQ(field(1, 1, "time"), LevelsResults::NO_TIME);
    EXPECT_FALSE(results->isLevelDone(1, 2));
    EXPECT_TRUE(results->loadLevelResult(1, 2).isNull());
    // Opening by itself is limited to pack 1; the first slot of pack 2 stays closed.
    EXPECT_FALSE(results->isLevelDone(2, 1));
    info->flush();
    EXPECT_TRUE(saved("levelsData")["pack1level_1"].isObject());
}

TEST_F(LevelsResultsTest, ResultsMergeIntoTheBest) {
    // status, score, allGemsCrushed, time, skipped, stars, coins
    results->levelDone(2, 3, true, 5000, false, 50, true, 3, 30);
    // A worse second result: the higher score and star count and the shorter time stay, flags once
    // set remain set, and the slot stays open despite the false status.
    results->levelDone(2, 3, false, 4000, true, 70, false, 1, 10);
    EXPECT_EQ(field(2, 3, "status"), 1);
    EXPECT_EQ(field(2, 3, "stars"), 3);
    EXPECT_EQ(field(2, 3, "score"), 5000);
    EXPECT_EQ(field(2, 3, "time"), 50);
    EXPECT_EQ(field(2, 3, "coins"), 10);  // the latest
    EXPECT_EQ(field(2, 3, "skipped"), 1);
    EXPECT_EQ(field(2, 3, "allGemsCrushed"), 1);
    // Opened again after the win.
    results->levelDone(2, 3, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    // NO_TIME and the zeros of a mere opening must not replace the earned best.
    EXPECT_EQ(field(2, 3, "stars"), 3);
    EXPECT_EQ(field(2, 3, "score"), 5000);
    EXPECT_EQ(field(2, 3, "time"), 50);
    // Each result is written at once.
    info->flush();
    EXPECT_EQ(saved("levelsData")["pack2level_3"]["score"], Value(5000));
}

TEST_F(LevelsResultsTest, StarsCountOpenLevelsOnly) {
    results->levelDone(1, 2, true, 100, false, 10, false, 3, 0);
    results->levelDone(1, 6, true, 0, false, LevelsResults::NO_TIME, false, LevelsResults::CHEST_STARS, 0);
    results->levelDone(1, 3, false, 100, false, 10, false, 2, 0);
    results->setIsFirstPlay(1, 4, true);
    // Slot 2 alone counts with its 3 stars: slot 6 holds the chest mark, slot 3 is not open and
    // slot 4 has just a state record.
    EXPECT_EQ(results->getStarsNum(), 3);
    results->levelDone(1, 7, true, -50, false, 10, false, 1, 0);
    EXPECT_EQ(results->getStarsNum(), 4);
    // The 100 comes from slot 2; the closed slot 3 adds nothing and the -50 of slot 7 takes
    // nothing away.
    EXPECT_EQ(results->getScoreNum(), 100);
}

TEST_F(LevelsResultsTest, StateRecordsHoldOnlyWhatWasSet) {
    EXPECT_TRUE(results->getIsFirstStart(1, 3));
    EXPECT_FALSE(results->isFirstPlay(1, 3));
    results->setIsFirstStart(1, 3, false);
    EXPECT_FALSE(results->getIsFirstStart(1, 3));
    // A state record now exists, but a flag that was not set in it still answers its default.
    EXPECT_FALSE(results->isFirstPlay(1, 3));
    results->setIsFirstPlay(1, 4, true);
    EXPECT_TRUE(results->isFirstPlay(1, 4));
    EXPECT_EQ(results->getReplayNum(1, 4), 0);
    EXPECT_TRUE(results->getIsFirstStart(1, 4));
    results->setReplayNum(1, 4, 2);
    EXPECT_EQ(results->getReplayNum(1, 4), 2);
    EXPECT_FALSE(results->isLevelDone(1, 4));  // a state record opens nothing
}

TEST_F(LevelsResultsTest, StateChangesReachTheFileWithTheNextWrite) {
    info->flush();
    results->setReplayNum(2, 2, 5);
    info->flush();
    // The flush had nothing to write, since the replay count alone does not ask for a write; the
    // coin change below does and carries it along.
    EXPECT_TRUE(saved("levelsData")["pack_2level_2"].isUndefined());
    info->setPrCoin(10);
    info->flush();
    EXPECT_EQ(saved("levelsData")["pack_2level_2"]["levelReplayNum"], Value(5));
}

TEST_F(LevelsResultsTest, PacksAndSlotsOutsideTheGameMakeNoRecord) {
    LogCapture log;
    // Valid packs run from 1 to 12 and slots from 1 to 11; the pairs lie just outside, below zero
    // and far beyond.
    const std::pair<int, int> outside[] = {{0, 1}, {13, 1}, {1, 0}, {1, 12}, {-1, -1}, {1 << 30, 5}};
    for (auto [pack, slot] : outside) {
        SCOPED_TRACE(std::to_string(pack) + "/" + std::to_string(slot));
        results->levelDone(pack, slot, true, 100, false, 10, false, 3, 5);
        results->setIsFirstPlay(pack, slot, true);
        results->setReplayNum(pack, slot, 3);
        EXPECT_FALSE(results->isLevelDone(pack, slot));
        EXPECT_TRUE(results->loadLevelResult(pack, slot).isNull());
    }
    // Neither a result nor a state key was made, and asking about slot 1 of packs 0 and 13 opened
    // nothing.
    EXPECT_TRUE(info->levelsData().asObject().dynamicMembers().empty());
    EXPECT_TRUE(log.contains("no pack 13 slot 1"));
    // The edges are inside.
    results->levelDone(12, 11, true, 1, false, 1, false, 1, 1);
    EXPECT_TRUE(results->isLevelDone(12, 11));
}

TEST_F(LevelsResultsTest, AfterClearOperationsAnswerDefaultsUntilLoad) {
    results->levelDone(1, 2, true, 100, false, 10, false, 3, 0);
    results->clear();
    info->flush();
    EXPECT_TRUE(saved("levelsData").isNullish());
    {
        LogCapture log;
        // Even slot 1 of pack 1 is closed now, because there is no map to put its record in.
        EXPECT_FALSE(results->isLevelDone(1, 1));
        EXPECT_TRUE(results->loadLevelResult(1, 2).isNull());
        EXPECT_TRUE(results->getIsFirstStart(1, 2));
        EXPECT_EQ(results->getStarsNum(), 0);
        results->levelDone(1, 3, true, 1, false, 1, false, 1, 1);
        results->setReplayNum(1, 3, 1);
        EXPECT_TRUE(log.contains("the store is cleared"));
    }
    // The two writes above were dropped and did not bring the map back.
    EXPECT_TRUE(info->levelsData().isNullish());
    results->load();
    EXPECT_EQ(results->getStarsNum(), 0);
    EXPECT_TRUE(results->loadLevelResult(1, 2).isNull());
    EXPECT_TRUE(results->isLevelDone(1, 1));
}

TEST_F(LevelsResultsTest, ADamagedMapInTheSaveIsReplaced) {
    // A map that cannot take members (a sealed object) and a record that is not one.
    auto traits = std::make_shared<const platform::amf::Traits>(platform::amf::Traits{"", {"a"}, false, false});
    // The object has one fixed member and takes no others, so a record could not be stored under
    // its slot key; load has to put a fresh map in its place.
    info->setLevelsData(Value::object(traits));
    results->load();
    results->levelDone(1, 2, true, 1, false, 1, false, 2, 0);
    EXPECT_EQ(results->getStarsNum(), 2);
    Value map = info->levelsData();
    // A bare number sits where a record belongs; levelDone replaces it, and its one star joins the
    // two of slot 2.
    map.asObject().set("pack1level_3", 7);
    results->levelDone(1, 3, true, 1, false, 1, false, 1, 0);
    EXPECT_EQ(results->getStarsNum(), 3);
}

}  // namespace
