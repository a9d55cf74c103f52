/*
 * Checks what a won level does to the save and how the results window shows it. A test prepares
 * the progress and balances, records a win, opens the window and then compares the save, the
 * events sent and the counters. The balances have to be set before the win, since the win adds to
 * them; a test that needs an exact number of lives for a replay sets it after the win. Counter
 * texts and buttons are checked only after settle(), because they are animated.
 */
#include "FlowFixture.h"

#include "game/data/LevelProgress.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWShop.h"
#include "game/windows/OWTutorial.h"
#include "platform/amf/Object.h"
#include "support/LogLines.h"

using namespace flow_test;
using game::data::LevelProgress;
using game::windows::OWResults;

namespace {

struct Results : Flow {
    OWResults* open() {
        game.app()->openWindow<OWResults>();
        auto* r = waitFor<OWResults>();
        // The outcome of this wait is not reported: a window that never becomes interactive is
        // still returned.
        if (r) game.until([&] { return r->interactive(); });
        return r;
    }
    // Waits for the buttons to pop in and the counters to end.
    void settle(OWResults* r) {
        game.until([&] { return r->ready(); });
        std::string last;
        int still = 0;
        game.until([&] {
            const std::string now = r->LevelPointsValue->text() + "/" + r->totalResultsValue->text() + "/" +
                                    r->coinsValue->text();
            // Counts the checks in a row with unchanged texts and starts over at each change. More
            // than 30 are needed, so a short rest between two counters is not taken for the end.
            still = now == last ? still + 1 : 0;
            last = now;
            return still > 30;
        }, 1200);
    }
    // Reads a number from the stored record: -1 means there is no record, -2 that the field is not
    // a number. AMF has both integers and doubles, so both are accepted, and a double loses its
    // fraction.
    static std::int32_t field(int pack, int slot, const char* name) {
        auto record = levels().loadLevelResult(pack, slot);
        if (!record.isObject()) return -1;
        const auto& v = record.asObject().get(name);
        return v.isInt() ? static_cast<std::int32_t>(v.asInt()) : v.isDouble() ? static_cast<std::int32_t>(v.asDouble()) : -2;
    }
};

}  // namespace

TEST(Results, AFirstWinCreditsCoinsAndALifeOpensTheNextSlotAndCountsUp) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 3);
    f.info().setPrCoin(100);
    f.info().setPrLife(2);
    // Taken before the win, to show later that the win did not move it.
    const auto lastSync = f.info().getLastSyncDate();
    f.win(1, 3, 2, 8300, 60);
    auto* r = f.open();
    ASSERT_TRUE(r);
    EXPECT_EQ(f.info().prCoin(), 160);
    // Two stars are enough for a life, so 2 becomes 3; the coins go from 100 to 160.
    EXPECT_EQ(f.info().prLife(), 3);
    EXPECT_EQ(r->heartsAdded(), 1);
    EXPECT_TRUE(f.levels().isLevelDone(1, 4));
    EXPECT_TRUE(f.levels().isFirstPlay(1, 4));
    // Opening slot 4 does not make it the slot reached; that stays at the slot just won.
    EXPECT_EQ(f.info().getAvailableLevel(1), 3);
    EXPECT_TRUE(r->outcome().firstLevelEnd);
    EXPECT_TRUE(r->outcome().levelEnd);
    EXPECT_EQ(f.info().getTopScore(), 8300);
    EXPECT_EQ(f.sent("Level_end"), 1);
    EXPECT_EQ(f.sent("1st_run_level_end"), 1);
    EXPECT_EQ(f.param("Level_end", "stars_count"), "2");
    EXPECT_EQ(f.info().getLastSyncDate(), lastSync) << "nothing is written when not connected";
    f.settle(r);
    EXPECT_EQ(r->LevelPointsValue->text(), std::to_string(LevelProgress::levelPoints(8300, 2)));
    EXPECT_EQ(r->totalResultsValue->text(), "8300");
    EXPECT_EQ(r->coinsValue->text(), "60");
    for (auto* b : {r->nextButton(), r->replayButton(), r->shareButton(), r->inviteButton(), r->messageButton()}) {
        EXPECT_TRUE(b->enabled());
        EXPECT_DOUBLE_EQ(b->alpha(), 1);
    }
    EXPECT_NE(r->shareText().find("8300"), std::string::npos);
    EXPECT_NE(r->shareText().find(std::to_string(r->shownLevel())), std::string::npos);
}

TEST(Results, AWorseReplayKeepsTheBestResultAndCreditsOnlyThisWinsCoins) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 4);
    // Stores a better result first, with 3 stars and 11500 points, for the weaker win below to be
    // measured against.
    f.levels().levelDone(1, 2, true, 11500, false, 30, false, 3, 90);
    f.info().setPrCoin(0);
    f.info().setPrLife(1);
    f.win(1, 2, 1, 4200, 25);
    auto* r = f.open();
    ASSERT_TRUE(r);
    // Only the 25 coins of this win count; neither the coins in the earlier record nor a
    // difference between the two is paid.
    EXPECT_EQ(f.info().prCoin(), 25);
    EXPECT_EQ(f.info().prLife(), 2) << "the best stars still grant the life";
    EXPECT_FALSE(r->outcome().firstLevelEnd);
    EXPECT_EQ(f.sent("Level_end"), 1);
    EXPECT_EQ(f.sent("1st_run_level_end"), 0);
    EXPECT_EQ(Results::field(1, 2, "stars"), 3);
    EXPECT_EQ(Results::field(1, 2, "score"), 11500);
    f.settle(r);
    EXPECT_EQ(r->totalResultsValue->text(), "11500");
    EXPECT_TRUE(r->star3->visible());
}

TEST(Results, ProgressRulesAtTheEndsOfAPack) {
    // The fields from slot to tutorial describe the state before the win, and the rest what must
    // hold after it. opened lists the slots the win has to open, and is empty where it opens none.
    struct Case {
        const char* name;
        int slot, stars, reached, gate;
        bool atCap;
        int tutorial;
        bool firstEnd;
        int gateAfter, reachedAfter, tutorialAfter;
        std::vector<int> opened;
    };
    const std::vector<Case> cases = {
        {"slot 5 opens the chest and the level behind it", 5, 1, 5, 0, false, 0, true, 0, 6, 1, {6, 7}},
        {"a tutorial already under way stays", 5, 1, 5, 0, false, 2, true, 0, 6, 2, {6, 7}},
        {"the last slot reaches the bridge", 11, 2, 10, 0, false, 1, true, 1, 11, 1, {}},
        {"an open bridge stays open", 11, 2, 10, 2, true, 1, true, 2, 11, 1, {}},
        {"a win in a finished pack reaches the closed bridge again", 4, 3, 11, 0, true, 1, true, 1, 11, 1, {}},
        {"with the bridge open nothing is sent twice", 4, 3, 11, 2, false, 1, false, 2, 11, 1, {}},
    };
    // One game, one pack per case.
    Results f;
    ASSERT_TRUE(f.game.booted);
    kestrune::test::LogLines log;
    // The cap is read from the running game, so the cases at the cap don't depend on its number.
    const int cap = f.game.app()->life->iLifeNum();
    int pack = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raised before use, so the six cases run in packs 3 to 8 and none sees the records of
        // another.
        ++pack;
        const int lives = c.atCap ? cap : 3;
        f.reach(pack, c.reached);
        ASSERT_EQ(f.info().getMaxLevel(pack), 11);
        f.info().setGateStatus(pack, c.gate);
        f.info().setPrLife(lives);
        f.info().setBonesGameTutorialStatus(c.tutorial);
        f.win(pack, c.slot, c.stars, 5000, 10);
        auto* r = f.open();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome().firstLevelEnd, c.firstEnd);
        EXPECT_TRUE(r->outcome().levelEnd);
        EXPECT_EQ(f.info().getGateStatus(pack), c.gateAfter);
        EXPECT_EQ(f.info().getAvailableLevel(pack), c.reachedAfter);
        // A life needs two stars and room below the cap: 2 stars with 3 lives give 4, 1 star
        // leaves 3, and 2 stars at the cap add nothing.
        EXPECT_EQ(f.info().prLife(), lives + (c.stars >= 2 && !c.atCap ? 1 : 0));
        EXPECT_EQ(r->heartsAdded(), c.stars >= 2 && !c.atCap ? 1 : 0);
        EXPECT_EQ(f.info().getBonesGameTutorialStatus(), c.tutorialAfter);
        for (int slot : c.opened) {
            EXPECT_TRUE(f.levels().isLevelDone(pack, slot)) << slot;
            EXPECT_TRUE(f.levels().isFirstPlay(pack, slot)) << slot;
        }
        // The window is closed so that the next open() finds its own and not this one.
        r->dispose();
        f.game.frames(2);
    }
    // The log has been collecting since before the first case, so this covers all six wins.
    EXPECT_FALSE(log.contains("[LevelsResults]")) << "normal play asks for no slot past the pack\n" << log.all();
}

TEST(Results, CoinsOfAWinHoldAtThe32BitLimit) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(3, 4);
    // 7 below the largest 32-bit value, so a win of 40 would pass it by 33 and wrap around if the
    // sum were not held.
    f.info().setPrCoin(2147483640);
    f.win(3, 4, 1, 5000, 40);
    auto* r = f.open();
    ASSERT_TRUE(r);
    EXPECT_EQ(f.info().prCoin(), 2147483647);
}

TEST(Results, ADamagedRecordStillOpensTheNextSlotAndShowsNothingWon) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 2);
    // This test doesn't use win(), so it sets the slot that the results window shows by hand.
    f.info().setCurrentPack(1);
    f.info().setCurrentLevel(2);
    f.levels().levelDone(1, 2, true, 7000, false, 40, false, 2, 50);
    auto record = f.levels().loadLevelResult(1, 2);
    ASSERT_TRUE(record.isObject());
    // Three kinds of damage at once: a text in place of a number, a null and a negative amount.
    record.asObject().set("stars", "three");
    record.asObject().set("score", platform::amf::Value::null());
    record.asObject().set("coins", -40);
    f.info().setPrCoin(10);
    game::data::LevelProgress::applyWin(f.info(), f.levels(), 1, 2, 10, false, 10);
    // The stored -40 must not be subtracted, which would leave -30.
    EXPECT_EQ(f.info().prCoin(), 10);
    EXPECT_TRUE(f.levels().isLevelDone(1, 3));
    EXPECT_TRUE(f.levels().isLevelDone(1, 2)) << "the slot itself stays open";
    // Shown without a win applied for it: the record as it stands, nothing credited.
    auto* r = f.open();
    ASSERT_TRUE(r);
    EXPECT_EQ(f.info().prCoin(), 10);
    f.settle(r);
    EXPECT_FALSE(r->star1->visible());
    EXPECT_EQ(r->totalResultsValue->text(), "0");
}

TEST(Results, NextLeadsToTheMap) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 1);
    f.win(1, 1, 3, 11000, 30);
    auto* r = f.open();
    ASSERT_TRUE(r);
    f.settle(r);
    f.tap(r->nextButton());
    EXPECT_TRUE(f.waitFor<game::windows::OWMap>());
    EXPECT_FALSE(f.top<OWResults>());
}

TEST(Results, ReplayWithoutLivesOpensTheStoreAndNextStillLeads) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 2);
    f.win(1, 2, 1, 3000, 5);
    // Set after the win, so the replay is sure to find no life.
    f.info().setPrLife(0);
    auto* r = f.open();
    ASSERT_TRUE(r);
    f.settle(r);
    f.tap(r->replayButton());
    auto* shop = f.waitFor<game::windows::OWShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentType(), "buy_lives");
    // The refused replay leaves its own button off, while next works again once the store has
    // closed.
    EXPECT_FALSE(r->replayButton()->enabled());
    EXPECT_EQ(f.info().prLife(), 0);
    shop->dispose();
    f.game.frames(4);
    EXPECT_TRUE(r->nextButton()->enabled());
    f.tap(r->nextButton());
    EXPECT_TRUE(f.waitFor<game::windows::OWMap>());
}

TEST(Results, ReplayTakesALifeAtOnceAndOpensTheLevelWhenTheFloatEnds) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 2);
    f.win(1, 2, 1, 3000, 5);
    // One life, so the replay takes the last and no_hearts is sent as well.
    f.info().setPrLife(1);
    auto* r = f.open();
    ASSERT_TRUE(r);
    f.settle(r);
    f.tap(r->replayButton());
    f.game.frames(2);
    EXPECT_EQ(f.info().prLife(), 0);
    EXPECT_EQ(f.sent("restart_from_pause"), 1);
    EXPECT_EQ(f.sent("no_hearts"), 1);
    ASSERT_TRUE(r->replayFloat());
    EXPECT_FALSE(r->nextButton()->enabled()) << "every button is off once the replay runs";
    // Still within the float: the life is gone by now, but the level must not have opened.
    f.game.frames(20);
    EXPECT_TRUE(f.top<OWResults>()) << "the level waits for the float";
    EXPECT_TRUE(f.waitFor<game::windows::OWGameMain>());
    EXPECT_EQ(f.info().currentPack(), 1);
    EXPECT_EQ(f.info().currentLevel(), 2);
}

TEST(Results, TheStarDemoFollowsTheSeventhSlotOfTheFirstPackOnce) {
    Results f;
    ASSERT_TRUE(f.game.booted);
    f.reach(1, 7);
    f.info().setLastTutorialID(6);
    f.win(1, 7, 2, 7000, 5);
    // Opened without open(), which waits for the window to become interactive; under the demo it
    // does not.
    f.game.app()->openWindow<OWResults>();
    auto* r = f.waitFor<OWResults>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(f.game.until([&] { return f.top<game::windows::OWTutorial>() != nullptr; }, 120));
    EXPECT_FALSE(r->interactive()) << "the reveal waits under the demo";
}
