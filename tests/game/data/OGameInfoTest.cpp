/*
 * Checks the player data through its getters and setters and through the save file they end up in.
 * A change goes to the current player's record in memory and reaches the disk with a write once
 * saving is unlocked; flush is called before the tests look into the file. Defaults come from the
 * game configuration, and some getters store the default they hand out. The later tests cover
 * player names, resets, restarts and a damaged save, where the results store shares the same
 * record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "game/data/GameInfoFixture.h"
#include "game/data/LevelsResults.h"
#include "support/LogLines.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"

using game::data::LevelsResults;
using game::data::OGameInfo;
using platform::amf::Value;

namespace {

class OGameInfoTest : public GameInfoFixture {};

// The current time in milliseconds that the tests expect from date keys read before they were set,
// such as iTime and 24h_undo_date.
constexpr double kNow = 1700000000000;

// A stored value as a number: booleans 0 / 1, dates their milliseconds.
double num(const Value& v) {
    if (v.isBool()) return v.asBool() ? 1 : 0;
    if (v.isDate()) return v.asDate();
    if (v.isNumber()) return v.asNumber();
    // NaN equals nothing, not even itself, so a value of another kind fails whatever number it is
    // compared with.
    return std::numeric_limits<double>::quiet_NaN();
}

TEST_F(OGameInfoTest, FirstReadsFollowTheirKeysRule) {
    // One getter on an untouched record: the value it must give, and whether reading it also
    // leaves that value in the save.
    struct Case {
        const char* key;
        std::function<double(OGameInfo&)> read;
        double expected;
        bool stores;
    };
    const Case cases[] = {
        {"currentPack", [](OGameInfo& i) { return i.currentPack(); }, 1, false},
        {"currentLevel", [](OGameInfo& i) { return i.currentLevel(); }, 1, false},
        {"currentBonusLevel", [](OGameInfo& i) { return i.currentBonusLevel(); }, 1, false},
        {"currentGameType", [](OGameInfo& i) { return i.currentGameType(); }, 0, false},
        {"current_pack_3_level", [](OGameInfo& i) { return i.getAvailableLevel(3); }, 1, false},
        {"pack_3_maxlevel", [](OGameInfo& i) { return i.getMaxLevel(3); }, 0, false},
        {"gate_2", [](OGameInfo& i) { return i.getGateStatus(2); }, 0, true},
        {"open_chest_4", [](OGameInfo& i) { return i.getChestOpenTime(4); }, 0, false},
        {"iCoin", [](OGameInfo& i) { return i.prCoin(); }, 1000, true},
        {"iPrimeCoin", [](OGameInfo& i) { return i.prPrimeCoin(); }, 5, true},
        {"iLife", [](OGameInfo& i) { return i.prLife(); }, 10, true},
        {"iTime", [](OGameInfo& i) { return i.prTime(); }, kNow, true},
        {"iLastTime", [](OGameInfo& i) { return i.prLastTime(); }, 30 * 60, true},
        {"iUndoes", [](OGameInfo& i) { return i.prUndoes(); }, 10, true},
        {"iSolutions1", [](OGameInfo& i) { return i.prSolutions1(); }, 3, true},
        {"iSolutions2", [](OGameInfo& i) { return i.prSolutions2(); }, 2, true},
        {"iSolutions3", [](OGameInfo& i) { return i.prSolutions3(); }, 1, true},
        {"iSolutions4", [](OGameInfo& i) { return i.prSolutions4(); }, 1, true},
        {"2h_undo", [](OGameInfo& i) { return i.getBoughtTimedUndo("2h_undo"); }, 0, true},
        {"24h_undo_date", [](OGameInfo& i) { return i.getDateTimedUndo("24h_undo"); }, kNow, true},
        {"LastTutorialID", [](OGameInfo& i) { return i.getLastTutorialID(); }, 1, true},
        {"first_bonusgame_tutor", [](OGameInfo& i) { return i.getBonesGameTutorialStatus(); }, 0, true},
        {"first_star_tutor", [](OGameInfo& i) { return i.getStarTutorialStatus(); }, 0, true},
        {"tutorial_tutorial_match3",
         [](OGameInfo& i) { return i.getLastMatch3TutorialStatus("tutorial_match3"); }, 0, true},
        {"IsFirstRunMinigamePlay", [](OGameInfo& i) { return i.getIsFirstRunMinigamePlay(); }, 1, false},
        {"IsFirstRunMinigameEnd", [](OGameInfo& i) { return i.getIsFirstRunMinigameEnd(); }, 1, false},
        {"IsFirstRunMinigameButtonPressed",
         [](OGameInfo& i) { return i.getIsFirstRunMinigameButtonPressed(); }, 0, false},
        {"prAllowNotification", [](OGameInfo& i) { return i.prAllowNotification(); }, 1, true},
        {"prCheckAllowNotification", [](OGameInfo& i) { return i.prCheckAllowNotification(); }, 1, true},
        {"isIntroShowed", [](OGameInfo& i) { return i.getIsIntroShowed(); }, 0, false},
        {"prLastDayCount", [](OGameInfo& i) { return i.prLastDayCount(); }, 0, false},
        {"isFirstCheck", [](OGameInfo& i) { return i.getIsFirstCheck(); }, 1, false},
        {"7firstLaunch", [](OGameInfo& i) { return i.getFirstStartLevelTime(7); }, kNow, false},
        {"coinsSpend", [](OGameInfo& i) { return i.getItemSpend("coins"); }, 0, false},
        {"prGiftedStars", [](OGameInfo& i) { return i.prGiftedStars(); }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The read comes before the look into the file, because for the storing keys it is the
        // read that creates the entry.
        EXPECT_EQ(c.read(*info), c.expected);
        info->flush();
        // A key that does not store must still be absent after the flush; otherwise a later change
        // of its default would not reach this player.
        EXPECT_EQ(saved(c.key).isNullish(), !c.stores);
        if (c.stores) EXPECT_EQ(num(saved(c.key)), c.expected);
    }
    // These have no default at all and answer empty until something sets them.
    EXPECT_FALSE(info->prInstallDate());
    EXPECT_FALSE(info->sessionStartDate());
    EXPECT_FALSE(info->getSplitID());
    EXPECT_FALSE(info->prLastUserKoords());
    EXPECT_FALSE(info->getActiveNotificationID());
    EXPECT_TRUE(info->levelsData().isNullish());
    EXPECT_EQ(info->getHistorySpendByType("solutions"), "");
}

TEST_F(OGameInfoTest, FalsyValuesReadAsTheDefaultOnlyForFalsyKeys) {
    info->setCurrentPack(0);
    info->setCurrentBonusLevel(0);
    info->setPrGiftedStars(0);
    info->setIsFirstCheck(false);
    // Two rules meet here: for currentPack a stored 0 counts as missing and gives 1, while for the
    // keys below a stored 0 or false is a real value.
    EXPECT_EQ(info->currentPack(), 1);        // falsy gives 1
    EXPECT_EQ(info->currentBonusLevel(), 0);  // gives 1 only when absent
    EXPECT_EQ(info->prGiftedStars(), 0);
    EXPECT_FALSE(info->getIsFirstCheck());

    // A second read of a "stores" key and of the bonus-game replay count.
    EXPECT_EQ(info->getBonusGameReplay(2), -1);
    info->flush();
    EXPECT_EQ(num(saved("bonusGameReplay2")), 0);
    EXPECT_EQ(info->getBonusGameReplay(2), 0);
}

TEST_F(OGameInfoTest, EverySetterReachesTheFile) {
    // One setter, the key it must write and the stored form, for example a date for iTime but a
    // plain number for iLastTime.
    struct Case {
        const char* key;
        std::function<void(OGameInfo&)> set;
        Value expected;
    };
    // Serves both achievement keys; the lambdas capture it by value.
    Value map = Value::object();
    map["gem_buster"] = 1;
    const Case cases[] = {
        {"currentPack", [](OGameInfo& i) { i.setCurrentPack(3); }, 3},
        {"currentLevel", [](OGameInfo& i) { i.setCurrentLevel(7); }, 7},
        {"currentBonusLevel", [](OGameInfo& i) { i.setCurrentBonusLevel(17); }, 17},
        {"currentGameType", [](OGameInfo& i) { i.setCurrentGameType(1); }, 1},
        {"pack_2_maxlevel", [](OGameInfo& i) { i.setMaxLevel(2, 11); }, 11},
        {"gate_1", [](OGameInfo& i) { i.setGateStatus(1, 2); }, 2},
        {"open_chest_1", [](OGameInfo& i) { i.setChestOpenTime(1, 5e12); }, 5e12},
        {"bonusGameReplay1", [](OGameInfo& i) { i.setBonusGameReplay(1, 4); }, 4},
        {"iCoin", [](OGameInfo& i) { i.setPrCoin(1234); }, 1234},
        {"iPrimeCoin", [](OGameInfo& i) { i.setPrPrimeCoin(12); }, 12},
        {"iLife", [](OGameInfo& i) { i.setPrLife(3); }, 3},
        {"iTime", [](OGameInfo& i) { i.setPrTime(42); }, Value::date(42)},
        {"iLastTime", [](OGameInfo& i) { i.setPrLastTime(600); }, 600},
        {"iUndoes", [](OGameInfo& i) { i.setPrUndoes(9); }, 9},
        {"iSolutions3", [](OGameInfo& i) { i.setPrSolutions3(5); }, 5},
        {"24h_undo", [](OGameInfo& i) { i.setBoughtTimedUndo("24h_undo", true); }, true},
        {"2h_undo_date", [](OGameInfo& i) { i.setDateTimedUndo("2h_undo", 77); }, Value::date(77)},
        {"LastTutorialID", [](OGameInfo& i) { i.setLastTutorialID(4); }, 4},
        {"first_bonusgame_tutor", [](OGameInfo& i) { i.setBonesGameTutorialStatus(2); }, 2},
        {"first_star_tutor", [](OGameInfo& i) { i.setStarTutorialStatus(1); }, 1},
        {"tutorial_tutorial_match3_bombboost",
         [](OGameInfo& i) { i.setLastMatch3TutorialStatus("tutorial_match3_bombboost", true); }, true},
        {"IsFirstRunMinigamePlay", [](OGameInfo& i) { i.setIsFirstRunMinigamePlay(false); }, false},
        {"IsFirstRunMinigameEnd", [](OGameInfo& i) { i.setIsFirstRunMinigameEnd(false); }, false},
        {"IsFirstRunMinigameButtonPressed", [](OGameInfo& i) { i.setIsFirstRunMinigameButtonPressed(true); }, true},
        {"prAllowNotification", [](OGameInfo& i) { i.setPrAllowNotification(false); }, false},
        {"prCheckAllowNotification", [](OGameInfo& i) { i.setPrCheckAllowNotification(false); }, false},
        {"isIntroShowed", [](OGameInfo& i) { i.setIsIntroShowed(true); }, true},
        {"prInstallDate", [](OGameInfo& i) { i.setPrInstallDate(1000); }, Value::date(1000)},
        {"sessionStartDate", [](OGameInfo& i) { i.setSessionStartDate(2000); }, Value::date(2000)},
        {"prLastDayCount", [](OGameInfo& i) { i.setPrLastDayCount(3); }, 3},
        {"prDaySessionsNum", [](OGameInfo& i) { i.setPrDaySessionsNum(2); }, 2},
        {"playDayCount", [](OGameInfo& i) { i.setPlayDayCount(5); }, 5},
        {"playfirstLaunch", [](OGameInfo& i) { i.setIsFirstItemStart("play", true); }, true},
        {"12firstLaunch", [](OGameInfo& i) { i.setFirstStartLevelTime(12); }, Value::date(kNow)},
        {"gemsSpend", [](OGameInfo& i) { i.setItemSpend("gems", 30); }, 30},
        {"tryLoginCount", [](OGameInfo& i) { i.setItemTryCount(2); }, 2},
        {"LastSyncDate", [](OGameInfo& i) { i.setLastSyncDate(1700000000); }, 1700000000.0},
        {"LastRateLevel", [](OGameInfo& i) { i.setLastRateLevel(15); }, 15},
        {"BlockShowRate", [](OGameInfo& i) { i.setBlockShowRate(true); }, true},
        {"isFirstCheck", [](OGameInfo& i) { i.setIsFirstCheck(false); }, false},
        {"splitID", [](OGameInfo& i) { i.setSplitID("2"); }, "2"},
        {"prGiftedStars", [](OGameInfo& i) { i.setPrGiftedStars(6); }, 6},
        {"lastStarRequestTime_f1", [](OGameInfo& i) { i.setLastStarRequestTime("f1", 99); }, 99.0},
        {"inviteCountStartTime", [](OGameInfo& i) { i.setInviteCountStartTime(88); }, 88.0},
        {"inviteCount", [](OGameInfo& i) { i.setInviteCount(4); }, 4},
        {"AchivmentsStatus", [map](OGameInfo& i) { i.setAchivmentsStatus(map); }, map},
        {"AchivmentsValue", [map](OGameInfo& i) { i.setAchivmentsValue(map); }, map},
        {"currentActiveNotificationID", [](OGameInfo& i) { i.setActiveNotificationID({3, 4102444800}); },
         Value::vectorDouble({3, 4102444800})},
        {"prLanguage", [](OGameInfo& i) { i.setPrLang("de"); }, "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(*info);
        // Writes after each setter, so a setter that failed to ask for a write is not covered by a
        // later one.
        info->flush();
        EXPECT_EQ(saved(c.key), c.expected) << saved(c.key).describe();
    }
    // On the player's record, not in the global settings.
    EXPECT_TRUE(savedTree()->GetCategoryItem("Global", "custom_iCoin").isNullish());
    // And they read back.
    EXPECT_EQ(info->prLastUserKoords(), std::nullopt);
    info->setPrLastUserKoords({120.5, -40});
    EXPECT_EQ(info->prLastUserKoords(), (OGameInfo::Point{120.5, -40}));
    // The second id is greater than 2147483647, the largest signed 32-bit number, which is why the
    // list is kept as doubles.
    EXPECT_EQ(*info->getActiveNotificationID(), (std::vector<std::int64_t>{3, 4102444800}));
    // Ids kept by an older run as whole numbers read the same.
    info->SetCustomData("currentActiveNotificationID", Value::vectorInt({5, 9}));
    // The getter has to accept both kinds of vector, or ids in the integer form would be lost.
    EXPECT_EQ(*info->getActiveNotificationID(), (std::vector<std::int64_t>{5, 9}));
    EXPECT_EQ(info->getSplitID(), "2");
    EXPECT_EQ(info->getLastSyncDate(), 1700000000);
}

TEST_F(OGameInfoTest, NothingIsWrittenWhileLocked) {
    // The store goes first and then its file, so that a file found later can come from nothing but
    // a new write.
    game.reset();
    std::filesystem::remove(saveFile());
    OGameInfo& i = startInfo(false);  // locked, as at start-up
    i.setPrCoin(5);
    // Reading the undo count stores its default, so this line makes a change under the lock as
    // well, and it turns up in the file at the end.
    EXPECT_EQ(i.prUndoes(), 10);
    i.flush();
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    i.unlock();
    // Unlocking alone writes nothing; it takes a further change to start a write.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    i.setPrLife(2);  // the next write carries the earlier changes
    i.flush();
    EXPECT_EQ(saved("iCoin"), Value(5));
    EXPECT_EQ(saved("iUndoes"), Value(10));
    EXPECT_EQ(saved("iLife"), Value(2));
}

TEST_F(OGameInfoTest, WithoutAPlayerSettersDoNothing) {
    game.reset();
    std::filesystem::remove(saveFile());
    // Starts the data directly, because startInfo would choose the default player when no name is
    // set.
    auto& i = start<OGameInfo>();
    i.setGameConfig(config);
    i.unlock();
    i.setPrCoin(5);
    // The 5 had no record to go to, so the getter falls back on the configured 1000.
    EXPECT_EQ(i.prCoin(), 1000);
    EXPECT_EQ(i.currentPack(), 1);
    i.flush();
    // Although saving is unlocked, neither the setter nor the getters that store defaults have
    // produced a file.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(OGameInfoTest, ConfigurationValuesThatAreNotNumbersCountAsAbsent) {
    info->setGameConfig(parse(R"(<gameConfig>
        <money>12abc</money><primeMoney> 7 </primeMoney><undoes>nan</undoes><life>1e30</life>
        <skipPrice></skipPrice>
        <solutions1 level="3x" value="abc" num=" 4"/>
    </gameConfig>)"));
    // An element must be a number as a whole: "12abc" counts as absent, while blanks around the 7
    // below are accepted.
    EXPECT_EQ(info->GetDefaultValue("money"), 0);
    EXPECT_EQ(info->GetDefaultValue("primeMoney"), 7);
    EXPECT_EQ(info->GetDefaultValue("undoes"), 0);
    // Life falls back to 1 and not to 0, unlike the money and undo values.
    EXPECT_EQ(info->GetDefaultValue("life"), 1) << "1e30 is out of bounds";
    EXPECT_EQ(info->prScipPrice(), 0);
    EXPECT_EQ(info->GetDefaultValue("missing"), 0);
    // The solution attributes follow a looser rule than the elements: "3x" gives 3 here, whereas
    // "12abc" gave 0 above.
    EXPECT_EQ(info->getSolutionsParams(1, "level"), 3);  // leading digits
    EXPECT_EQ(info->getSolutionsParams(1, "value"), 0);
    EXPECT_EQ(info->getSolutionsParams(1, "num"), 4);
    EXPECT_EQ(info->getSolutionsParams(1, "other"), 0);
    // There is no solutions2 element in this configuration, which reads as 0 just like a missing
    // attribute.
    EXPECT_EQ(info->getSolutionsParams(2, "num"), 0);
}

TEST_F(OGameInfoTest, ConfigurationValuesOutOfBoundsAreRefusedWithALogLine) {
    // The capture starts before the configuration is set, so a refusal is seen whether it is
    // logged then or at the first read.
    kestrune::test::LogLines log;
    info->setGameConfig(parse(R"(<gameConfig>
        <money>-500</money><primeMoney>1e300</primeMoney><undoes>1000000001</undoes><life>-3</life>
        <lifeUpdateTime>0</lifeUpdateTime><skipPrice>1000000000</skipPrice>
    </gameConfig>)"));
    EXPECT_EQ(info->GetDefaultValue("money"), 0);
    EXPECT_EQ(info->GetDefaultValue("primeMoney"), 0);
    // The upper bound is 1000000000: one more is refused here, while the skip price of exactly
    // that amount is taken.
    EXPECT_EQ(info->GetDefaultValue("undoes"), 0);
    EXPECT_EQ(info->GetDefaultValue("life"), 1) << "the player can still play";
    // Zero is refused for this key and gives 1, so the update time stays above zero.
    EXPECT_EQ(info->GetDefaultValue("lifeUpdateTime"), 1);
    EXPECT_EQ(info->GetDefaultValue("skipPrice"), 1000000000) << "the bound itself is taken";
    // The player's first values come from the same checked defaults, so a refused amount cannot
    // get in by that way.
    EXPECT_EQ(info->prCoin(), 0);
    EXPECT_EQ(info->prLife(), 1);
    for (const char* line : {"gameConfig money -500 was refused", "gameConfig primeMoney 1e300 was refused",
                             "gameConfig life -3 was refused", "gameConfig lifeUpdateTime 0 was refused"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.all();
}

TEST_F(OGameInfoTest, WithoutConfigurationDefaultsAreZero) {
    // Replaces the configuration the fixture has set; from here on every default has to do without
    // one.
    info->setGameConfig(nullptr);  // and no application holds one
    EXPECT_EQ(info->GetDefaultValue("money"), 0);
    EXPECT_EQ(info->prCoin(), 0);
    EXPECT_EQ(info->getSolutionsParams(1, "num"), 0);
    EXPECT_TRUE(info->getGiftsData().empty());
    EXPECT_EQ(info->getMatch3ReplayParams().cost, "");
}

TEST_F(OGameInfoTest, ShippedConfigurationSettings) {
    // The gifts are checked by index, so their order in the shipped configuration is part of what
    // is tested.
    const auto gifts = info->getGiftsData();
    ASSERT_EQ(gifts.size(), 4u);
    EXPECT_EQ(gifts[0].id, "lives");
    EXPECT_EQ(gifts[0].num, "1");
    EXPECT_EQ(gifts[1].id, "coins");
    EXPECT_EQ(gifts[1].num, "100");
    EXPECT_EQ(gifts[2].id, "solution3");
    EXPECT_EQ(gifts[3].id, "undoes");
    EXPECT_EQ(gifts[3].num, "2");
    EXPECT_EQ(info->getMatch3ReplayParams().moneyType, "coins");
    // Cost and gift amounts are handed out as text, which is why an absent cost is an empty string
    // and not 0.
    EXPECT_EQ(info->getMatch3ReplayParams().cost, "2000");
    EXPECT_EQ(info->prScipPrice(), 3);
    // Indexed by solution number less one: solution 1 has level 3 and value 10, solution 4 has
    // level 4 and value 100.
    const int levels[] = {3, 4, 4, 4};
    const int values[] = {10, 25, 50, 100};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(info->getSolutionsParams(n, OGameInfo::SOLUTION_LEVEL), levels[n - 1]);
        EXPECT_EQ(info->getSolutionsParams(n, OGameInfo::SOLUTION_VALUE), values[n - 1]);
    }
    // The sections other screens read.
    const pugi::xml_node root = info->gameConfig();
    int packs = 0;
    for (auto item : root.child("packs").children("item")) {
        ++packs;
        // Counted from one in document order, so this is the fifth pack.
        if (packs == 5) EXPECT_STREQ(item.attribute("stars").value(), "130");
    }
    EXPECT_EQ(packs, 12);
    EXPECT_STREQ(root.child("bonusLevels").find_child_by_attribute("item", "id", "94").attribute("bonusPack").value(),
                 "8");
    for (auto item : root.child("bonusPacks").children("item")) {
        // Counts list entries as commas plus one: "a,b,c" has two commas and gives 3. An empty
        // text gives 1.
        auto count = [](const char* list) { return std::count(list, list + std::strlen(list), ',') + 1; };
        SCOPED_TRACE(item.attribute("id").value());
        // The three lists belong together by position, so a list of another length would leave a
        // bonus without its chance or its amount.
        EXPECT_EQ(count(item.attribute("bonuses").value()), count(item.attribute("chance").value()));
        EXPECT_EQ(count(item.attribute("bonuses").value()), count(item.attribute("num").value()));
    }
}

TEST_F(OGameInfoTest, ProgressOfAPack) {
    // The slot count must be known first; pack 3 further down has none and its progress does not
    // move.
    info->setMaxLevel(2, 11);
    info->setNextLevel(2, 7);
    EXPECT_EQ(info->getAvailableLevel(2), 7);
    info->setNextLevel(2, 5);  // below the stored slot
    // Progress does not go back: replaying an earlier slot leaves the 7 in place.
    EXPECT_EQ(info->getAvailableLevel(2), 7);
    info->setNextLevel(2, 10);
    info->setNextLevel(2, 11);
    EXPECT_EQ(info->getAvailableLevel(2), 11);
    // With the eleventh of eleven slots available there is no next one to open.
    EXPECT_FALSE(info->checkNextLevel(2));
    info->setNextLevel(2, 12);  // the pack is finished
    // Slot 12 would lie past the end, so the stored value stays at the last slot.
    EXPECT_EQ(info->getAvailableLevel(2), 11);
    // A pack without a slot count takes nothing.
    info->setNextLevel(3, 4);
    EXPECT_EQ(info->getAvailableLevel(3), 1);
    // The available slots of four packs are 1, 11, 1 and 1. The newest slot of each is open but
    // not yet completed, hence the 4 taken off: 10 in all.
    EXPECT_EQ(info->totalLevelsCompleted(), 1 + 11 + 1 + 1 - 4);
}

TEST_F(OGameInfoTest, TopScoresKeepTheBestPerLevel) {
    EXPECT_EQ(info->getTopScore(), 0);
    info->updateTopScore(1, 3, 2500);
    // Lower than the 2500 already stored for this level, so it changes nothing; the 2600 below
    // replaces it.
    info->updateTopScore(1, 3, 1200);
    info->updateTopScore(2, 1, 3000.7);
    info->updateTopScore(1, 3, 2600);
    // The total adds the best of each level, with 3000.7 cut to 3000.
    EXPECT_EQ(info->getTopScore(), 2600 + 3000);
    info->flush();
    const Value list = saved("ScoreTopFB");
    ASSERT_TRUE(list.isArray());
    // Four updates left two entries, one for each level and not one for each call.
    ASSERT_EQ(list.asArray().dense.size(), 2u);
    // An entry is a pair: pack and slot joined by an underscore, then the score.
    EXPECT_EQ(list[std::size_t{0}][std::size_t{0}], Value("1_3"));
    EXPECT_EQ(num(list[std::size_t{0}][std::size_t{1}]), 2600);

    info->SetCustomData("WeeklyTop", Value::array({Value(1), Value(2)}));
    info->clearWeeklyScore();
    info->flush();
    // Clearing leaves an empty array in the save rather than removing the key.
    EXPECT_TRUE(saved("WeeklyTop").isArray());
    EXPECT_TRUE(saved("WeeklyTop").asArray().dense.empty());
}

TEST_F(OGameInfoTest, AppendingKeys) {
    info->setInviteBlockedList("f1");
    info->setInviteBlockedList("f2");
    // Friends are joined with an underscore and the spending history below with a comma, so a
    // reader must split each by its own sign.
    EXPECT_EQ(info->getInviteBlockedList(), "f1_f2");
    info->setHistorySpendByType("solutions", "402");
    info->setHistorySpendByType("solutions", "404");
    EXPECT_EQ(info->getHistorySpendByType("solutions"), "402,404");
    // A level without a counter reads 0, and the first call of the setter below makes it 1.
    EXPECT_EQ(info->getLevelReplayCount(12), 0);
    info->setLevelReaplayCount(12);
    info->setLevelReaplayCount(12);
    info->setLevelReaplayCount(3);
    EXPECT_EQ(info->getLevelReplayCount(12), 2);
    EXPECT_EQ(info->getLevelReplayCount(3), 1);
    info->flush();
    // The counters share one map, keyed by the level number as text.
    EXPECT_EQ(num(saved("levelReplayCount")["12"]), 2);
}

TEST_F(OGameInfoTest, TheLocalPlayerMovesToTheSocialIdAtSignIn) {
    info->setPrCoin(77);
    info->setCurrentPack(3);
    // The name is new and the local player is current, so the whole record moves to it instead of
    // a fresh one being made.
    info->setPrPlayerName("fb100");
    EXPECT_EQ(info->prPlayerName(), "fb100");
    EXPECT_EQ(info->prCoin(), 77);
    EXPECT_EQ(info->currentPack(), 3);
    EXPECT_EQ(info->prPlayerNames(), (std::vector<std::string>{"fb100"}));  // not under two names
    info->flush();
    EXPECT_EQ(saved("iCoin", "fb100"), Value(77));
    // The old record is gone from the file; a copy left behind would give the local player the
    // same coins.
    EXPECT_TRUE(saved("iCoin", "DefaultPlayer").isNullish());
    // The name of the current player is kept in the Global category, outside the player records,
    // so that it can be found at the next start.
    EXPECT_EQ(savedTree()->GetCategoryItem("Global", "Current Player"), Value("fb100"));

    // Another name: a fresh record; a known name: its own values again.
    info->setPrPlayerName("fb200");
    // A move happens just from the local player: changing from one social id to a new one starts
    // with the configured 1000, not with the 77.
    EXPECT_EQ(info->prCoin(), 1000);
    info->setPrPlayerName("fb100");
    EXPECT_EQ(info->prCoin(), 77);
    // The name comes from the save, so startInfo does not fall back on the default player. It also
    // points info to the new object, which the next line uses.
    EXPECT_EQ(restart().prPlayerName(), "fb100");
    EXPECT_EQ(info->prCoin(), 77);

    // Back to the local player and in again: the move happened once, the
    // known record comes back and the local one stays where it is.
    info->setPrPlayerName(game::data::OGameInfo::DEFAULT_PLAYER);
    // The earlier local record was moved away, so this 5 goes into a new one under the old name.
    info->setPrCoin(5);
    info->setPrPlayerName("fb100");
    // The name fb100 already has a record, which wins over the local one: 77 and not 5.
    EXPECT_EQ(info->prCoin(), 77);
    info->flush();
    EXPECT_EQ(saved("iCoin", "DefaultPlayer"), Value(5));
}

TEST_F(OGameInfoTest, AFullResetKeepsSettingsAndTutorialsOnly) {
    // The volumes belong to the sound manager; values unlike each other show below that neither is
    // lost or swapped by the reset.
    engine::media::OSoundManager::setSoundVolume(0.2);
    engine::media::OSoundManager::setMusicVolume(0.9);
    // From here the values fall into two groups: coins, split id, levels and results must go,
    // while the notification setting, tutorial progress, minigame flag and rating block must stay.
    info->setPrCoin(50);
    info->setSplitID("3");
    info->setMaxLevel(1, 11);
    info->setNextLevel(1, 5);
    info->setPrAllowNotification(false);
    info->setLastTutorialID(6);
    info->setLastMatch3TutorialStatus("tutorial_match3", true);
    info->setIsFirstRunMinigamePlay(false);
    info->setBlockShowRate(true);
    LevelsResults results;
    results.levelDone(1, 2, true, 100, false, 40, false, 2, 10);

    // Without arguments this is the full reset that keeps tutorials. The first argument limits it
    // to game progress, the second drops the tutorial progress too.
    info->clear();
    EXPECT_EQ(info->prPlayerName(), "DefaultPlayer");
    // The record was made anew, so the coins are back at the configured 1000 and not at 50.
    EXPECT_EQ(info->prCoin(), 1000);
    EXPECT_FALSE(info->getSplitID());
    EXPECT_EQ(info->getAvailableLevel(1), 1);
    EXPECT_FALSE(info->prAllowNotification());
    // A fresh record would answer false here; after a reset the intro counts as already shown.
    EXPECT_TRUE(info->getIsIntroShowed());
    EXPECT_TRUE(info->getIsFirstItemStart(OGameInfo::APP_TYPE));
    EXPECT_EQ(info->getLastTutorialID(), 6);
    EXPECT_TRUE(info->getLastMatch3TutorialStatus("tutorial_match3"));
    EXPECT_FALSE(info->getIsFirstRunMinigamePlay());
    EXPECT_TRUE(info->getBlockShowRate());
    EXPECT_DOUBLE_EQ(info->prSoundVolume(), 0.2);
    EXPECT_DOUBLE_EQ(info->prMusicVolume(), 0.9);
    // The reset empties the map under the results store as well, so load has to be called before
    // the store is used again.
    EXPECT_FALSE(results.isLoaded());
    results.load();
    EXPECT_EQ(results.getStarsNum(), 0);
    // Only the slot that opens by itself is open again; the win in slot 2 is gone with its stars.
    EXPECT_TRUE(results.isLevelDone(1, 1));

    // The reset is on disk.
    info->flush();
    // The reset itself asked for the write, as no setter was called after it.
    EXPECT_EQ(saved("iCoin"), Value(1000));
    EXPECT_EQ(saved("LastTutorialID"), Value(6));

    // Without the tutorial progress.
    info->clear(false, true);
    // With the second argument set, the tutorial id, the match tutorial and the minigame flag
    // return to the defaults of a new player.
    EXPECT_EQ(info->getLastTutorialID(), 1);
    EXPECT_FALSE(info->getLastMatch3TutorialStatus("tutorial_match3"));
    EXPECT_TRUE(info->getIsFirstRunMinigamePlay());
}

TEST_F(OGameInfoTest, AResetWhileLockedDoesNotComeBackFromTheOldFile) {
    info->setPrCoin(50);
    info->flush();
    info->lock();
    // The file still holds the 50 coins, because a reset under the lock cannot write.
    info->clear();
    EXPECT_EQ(info->prCoin(), 1000);
    // A reset must not lift the lock, or saving would begin before the caller allows it.
    EXPECT_TRUE(info->isLocked());
    info->unlock();
    info->setPrLife(4);
    info->flush();
    // The write after unlocking replaces the old record as a whole; merging with the file would
    // bring the 50 back.
    EXPECT_EQ(saved("iCoin"), Value(1000));
}

TEST_F(OGameInfoTest, AResetOfGameProgressKeepsTheRecord) {
    // Set by hand because the expected result depends on it: gates 1 to 9 are reset and gate 10,
    // that of the last pack, is left alone.
    info->packsCount = 10;
    info->setPrCoin(50);
    for (int n = 1; n <= 10; ++n) info->setGateStatus(n, 2);
    LevelsResults results;
    results.levelDone(1, 2, true, 100, false, 40, false, 2, 10);
    info->clear(true);
    // The record stays, so money survives a reset of progress, unlike the full reset.
    EXPECT_EQ(info->prCoin(), 50);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(info->getGateStatus(n), 0) << n;
    // The last gate keeps its 2, so code that opens what lies behind it still finds it passed.
    EXPECT_EQ(info->getGateStatus(10), 2);
    // The results map is removed and not just emptied; a results store needs load before it works
    // again.
    EXPECT_TRUE(info->levelsData().isNullish());
}

TEST_F(OGameInfoTest, TheSaveReadsBackAfterARestart) {
    info->setPrCoin(4321);
    info->setPrTime(123456);
    info->setPrLastUserKoords({10, 20});
    info->setLastMatch3TutorialStatus("tutorial_match3", true);
    info->updateTopScore(3, 4, 5000);
    {
        // The block ends the results store before the restart, so it does not outlive the player
        // data it works on.
        LevelsResults results;
        results.levelDone(3, 4, true, 5000, true, 33, false, 3, 40);
        results.setReplayNum(3, 4, 2);  // written with the next write
        // This setter is the write that the replay count above waits for; without it the 2 would
        // stay in memory.
        info->setPrUndoes(8);
    }
    info->flush();

    // The restart throws the old object away, so references taken before it must not be used; info
    // is set anew by the restart.
    OGameInfo& again = restart();
    EXPECT_EQ(again.prCoin(), 4321);
    EXPECT_EQ(again.prTime(), 123456);
    EXPECT_EQ(again.prLastUserKoords(), (OGameInfo::Point{10, 20}));
    EXPECT_TRUE(again.getLastMatch3TutorialStatus("tutorial_match3"));
    EXPECT_EQ(again.getTopScore(), 5000);
    EXPECT_EQ(again.prUndoes(), 8);
    // A new store built after the restart reads its map from the saved record, which shows that
    // results and state both survived.
    LevelsResults results;
    EXPECT_EQ(results.getStarsNum(), 3);
    EXPECT_EQ(results.getReplayNum(3, 4), 2);
    EXPECT_EQ(num(results.loadLevelResult(3, 4)["time"]), 33);
}

TEST_F(OGameInfoTest, AnUnreadableSaveIsMovedAsideBeforeTheFirstWrite) {
    // The running store must be gone before the file is overwritten, or it could write its own
    // data over the garbage.
    game.reset();
    const std::string garbage = "not a save at all";
    TestHome::write(saveFile(), garbage);
    OGameInfo& i = startInfo();
    EXPECT_EQ(i.prCoin(), 1000);  // a fresh store, written at once
    i.flush();
    auto damaged = saveFile();
    // For a path, += adds the text to the file name without a separator, so the copy lies beside
    // the save.
    damaged += ".damaged";
    ASSERT_TRUE(std::filesystem::exists(damaged));
    // The bytes must be unchanged, so the player's old data is kept for recovery and not
    // overwritten by the fresh store.
    EXPECT_EQ(TestHome::read(damaged), garbage);
    EXPECT_EQ(saved("iCoin"), Value(1000));
}

}  // namespace
