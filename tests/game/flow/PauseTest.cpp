/*
 * Plays the pause window on a booted game and checks what each button does to lives, gems, coins
 * and the window on top. A test first sets the slot and the balances, then opens the window,
 * because some effects happen on opening. Taps then run the window's own handlers, with alerts
 * accepted through the fixture. The replay callback handed to the window only raises a counter,
 * which tells a replay that really started from a window that merely closed.
 */
#include "FlowFixture.h"

#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWShop.h"

using namespace flow_test;
using game::windows::OWAlerts;
using game::windows::OWPause;
using game::windows::OWShop;

namespace {

struct Pause : Flow {
    int replays = 0;
    OWPause* open(const std::string& type = OWPause::TYPE_PAUSE_MAIN, int number = 1) {
        // The callback captures the fixture, so the fixture has to outlive any window that may
        // still run it.
        engine::utils::Callback replay([this] { ++replays; });
        game.app()->openWindow<OWPause>(type, replay, number);
        return waitFor<OWPause>();
    }
    void at(int pack, int slot) {
        reach(pack, slot);
        info().setCurrentPack(pack);
        info().setCurrentLevel(slot);
    }
    // ASSERT_TRUE needs a void function and leaves only this helper, so the caller carries on
    // after a missing alert.
    void acceptAlert(const std::string& type) {
        auto* a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->type(), type);
        a->btnAcceptHandler();
        // Callers check balances and windows as soon as this returns, so the handler gets a few
        // frames to take effect.
        game.frames(4);
    }
};

}  // namespace

TEST(Pause, ReplayTakesALifeAndRestartsOnceWhenTheFloatEnds) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    f.at(2, 7);
    // With one life left the replay spends the last one, which is why no_hearts is expected next
    // to restart_from_pause.
    f.info().setPrLife(1);
    auto* p = f.open();
    ASSERT_TRUE(p);
    f.tap(p->replayBtn.get().get());
    EXPECT_EQ(f.info().prLife(), 0);
    // Pack 2, slot 7 is level 16: ten levels of pack 1, plus seven slots, less the chest at slot
    // 6, which has no level number.
    EXPECT_EQ(f.param("restart_from_pause", "level"), "16");
    EXPECT_EQ(f.param("no_hearts", "level"), "16");
    ASSERT_TRUE(p->lifeFloat());
    EXPECT_EQ(p->timeTxt->text(), "- 1");
    EXPECT_FALSE(p->continueBtn->touchable()) << "no second tap while the replay runs";
    // The life is taken at the tap, but the callback has to wait until the float is over.
    EXPECT_EQ(f.replays, 0);
    EXPECT_TRUE(f.game.until([&] { return !f.top<OWPause>(); }, 200));
    EXPECT_EQ(f.replays, 1);
}

TEST(Pause, ReplayWithoutLivesOpensTheStoreOverThePause) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    f.at(1, 3);
    f.info().setPrLife(0);
    auto* p = f.open();
    f.tap(p->replayBtn.get().get());
    auto* shop = f.waitFor<OWShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentType(), "buy_lives");
    EXPECT_TRUE(f.top<OWPause>());
    EXPECT_EQ(f.replays, 0);
}

TEST(Pause, SkipPaysGemsGivesTheLifeBackAndOpensTheNextSlots) {
    struct Case {
        const char* name;
        int pack, slot;
        std::vector<int> opened;
        int tutorialBefore, tutorialAfter;
    };
    const std::vector<Case> cases = {
        {"an early level of the first pack moves the tutorial on", 1, 2, {3}, 2, 3},
        {"the slot before the chest opens the chest and the level behind it", 2, 5, {6, 7}, 1, 1},
    };
    Pause f;
    ASSERT_TRUE(f.game.booted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.at(c.pack, c.slot);
        f.info().setLastTutorialID(c.tutorialBefore);
        // The cases share one game, so balances are set anew each time: 5 gems less the price of 3
        // leave 2, and 2 lives plus the one given back make 3.
        f.info().setPrPrimeCoin(5);
        f.info().setPrLife(2);
        ASSERT_EQ(f.info().prScipPrice(), 3);
        auto* p = f.open();
        f.tap(p->skipBtn.get().get());
        f.acceptAlert(OWAlerts::SKIP_CONFIRMATION);
        EXPECT_EQ(f.info().prPrimeCoin(), 2);
        EXPECT_EQ(f.info().prLife(), 3);
        // An opened slot has a done record and still counts as a first play; both must hold.
        for (int slot : c.opened) {
            EXPECT_TRUE(f.levels().isLevelDone(c.pack, slot)) << slot;
            EXPECT_TRUE(f.levels().isFirstPlay(c.pack, slot)) << slot;
        }
        EXPECT_EQ(f.info().getLastTutorialID(), c.tutorialAfter);
        // The map opens (the first time; later it is already there).
        if (&c == &cases.front()) {
            EXPECT_TRUE(f.waitFor<game::windows::OWMap>());
        }
        EXPECT_FALSE(f.top<OWPause>());
        // When the chest opens too, it becomes the slot reached, so slot 5 gives 6; otherwise the
        // skipped slot stays, so slot 2 gives 2.
        EXPECT_EQ(f.info().getAvailableLevel(c.pack), c.opened.size() == 2 ? c.slot + 1 : c.slot);
    }
}

TEST(Pause, SkippingThePacksLastSlotReachesTheBridgeUnlessItIsOpen) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    // The map's star tutorial, shown once when a bridge is first reached, is not under test.
    f.info().setStarTutorialStatus(2);
    for (int pack : {2, 3}) {
        // Status 0 is a bridge not yet reached and becomes 1 with the skip; 2 is an open bridge
        // and must not fall back to 1.
        const int gate = pack == 2 ? 0 : 2;
        SCOPED_TRACE(gate);
        f.at(pack, 11);
        ASSERT_EQ(f.info().getMaxLevel(pack), 11);
        f.info().setGateStatus(pack, gate);
        // Exactly the price of a skip, so a balance equal to the price is enough and leaves 0.
        f.info().setPrPrimeCoin(3);
        auto* p = f.open();
        f.tap(p->skipBtn.get().get());
        f.acceptAlert(OWAlerts::SKIP_CONFIRMATION);
        EXPECT_EQ(f.info().prPrimeCoin(), 0);
        EXPECT_EQ(f.info().getGateStatus(pack), gate == 2 ? 2 : 1);
        if (pack == 2) {
            EXPECT_TRUE(f.waitFor<game::windows::OWMap>());
        }
        // The skip opens nothing beyond the bridge; over an open bridge the map,
        // active again, opens the next pack itself.
        EXPECT_EQ(f.levels().isLevelDone(pack + 1, 1), gate == 2);
        EXPECT_FALSE(f.top<OWPause>());
    }
}

TEST(Pause, SkipWithTooFewGemsOpensTheStoreAndChangesNothing) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    f.at(1, 4);
    // One gem short of the price of 3. The confirmation still comes first, and the store opens
    // only once it is accepted.
    f.info().setPrPrimeCoin(2);
    f.info().setPrLife(1);
    auto* p = f.open();
    f.tap(p->skipBtn.get().get());
    f.acceptAlert(OWAlerts::SKIP_CONFIRMATION);
    auto* shop = f.waitFor<OWShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentType(), "buy_gems");
    EXPECT_EQ(f.info().prPrimeCoin(), 2);
    EXPECT_EQ(f.info().prLife(), 1);
    EXPECT_FALSE(f.levels().isLevelDone(1, 5));
    EXPECT_TRUE(f.top<OWPause>());
}

TEST(Pause, MenuWithoutSignInGoesToTheMapAtOnce) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    f.at(1, 2);
    auto* p = f.open();
    f.tap(p->menuBtn.get().get());
    EXPECT_TRUE(f.waitFor<game::windows::OWMap>());
    EXPECT_EQ(f.replays, 0);
}

TEST(Pause, TheInviteRewardCreditsFiftyCoinsAFriendOnOpening) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    f.info().setPrCoin(10);
    auto* p = f.open(OWPause::TYPE_CONGRATULATION, 3);
    ASSERT_TRUE(p);
    // The credit comes with the opening: 10 coins plus 3 friends at 50 each make 160.
    EXPECT_EQ(f.info().prCoin(), 160);
    EXPECT_EQ(p->rewardText2->text(), "50x3");
    EXPECT_FALSE(p->continueBtn->visible());
    EXPECT_FALSE(p->closeButton()->visible());
    f.tap(p->acceptBtn.get().get());
    EXPECT_FALSE(f.top<OWPause>());
    // Accepting only closes the window; a second credit here would give 310.
    EXPECT_EQ(f.info().prCoin(), 160);
}

TEST(Pause, TheBonusGameReplayCostsItsPrice) {
    Pause f;
    ASSERT_TRUE(f.game.booted);
    for (int coins : {1500, 2000}) {
        SCOPED_TRACE(coins);
        // The round with 1500 coins ends with the pause window still open, so it is closed before
        // the next one opens.
        if (auto* open = f.top<OWPause>()) open->dispose();
        f.info().setPrCoin(coins);
        auto* p = f.open(OWPause::TYPE_PAUSE_MATCH3);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->skipBtn->visible());
        f.tap(p->replayBtn.get().get());
        f.acceptAlert(OWAlerts::REPLAY_MATCH3);
        // The price is 2000 coins: 1500 leaves the balance and the window as they were, while 2000
        // is just enough and drops to 0.
        if (coins < 2000) {
            EXPECT_EQ(f.info().prCoin(), 1500);
            EXPECT_TRUE(f.top<OWPause>());
        } else {
            EXPECT_EQ(f.info().prCoin(), 0);
            EXPECT_TRUE(f.waitFor<game::windows::OWGameMatch3>());
        }
    }
}
