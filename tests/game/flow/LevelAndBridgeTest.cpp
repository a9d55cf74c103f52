/*
 * Drives the level pop-up and the bridge pop-up from saved progress to the player's taps. Results
 * and stars are written through the fixture first, then the window is opened, its values read and
 * its buttons tapped, and the saved gate status shows what came of it. The gate status is 1 while
 * a bridge is closed and 2 once it is open. A bridge opens either through enough stars or through
 * a payment, which a scripted billing service confirms or cancels on demand.
 */
#include "FlowFixture.h"

#include "game/objects/OInternalShop.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWUnlockPack.h"
#include "platform/billing/ScriptedBilling.h"

using namespace flow_test;
using game::windows::OWAlerts;
using game::windows::OWLevel;
using game::windows::OWUnlockPack;

// Play hands the window to the opener's callback and leaves it open; the close button closes it
// without calling back. The number 16 is only the level shown in the title, while pack and slot
// decide which result is read.
TEST(LevelStart, ShowsTheBestResultAndOnlyPlayHandsItBack) {
    struct Case {
        int stars, score;
        std::string points;
    };
    const std::vector<Case> cases = {{0, 0, "0"}, {3, 11000, "5000"}, {2, 7500, "4500"}};
    Flow f;
    ASSERT_TRUE(f.game.booted);
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Slots 2, 3 and 4 in turn, so no case sees the result of the one before.
        ++slot;
        f.reach(2, slot);
        // The case without stars records nothing, as for a level not yet finished.
        if (c.stars > 0) f.levels().levelDone(2, slot, true, c.score, false, 40, false, c.stars, 10);
        f.info().setCurrentPack(2);
        f.info().setCurrentLevel(slot);
        std::vector<OWLevel*> played;
        // Collects the windows handed over, so the test can tell how often Play called back and
        // with which window.
        engine::utils::Callback onPlay([&](std::shared_ptr<OWLevel> w) { played.push_back(w.get()); });
        f.game.app()->openWindow<OWLevel>(16, onPlay);
        auto* w = f.waitFor<OWLevel>();
        ASSERT_TRUE(w);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w->star(i)->visible(), i < c.stars) << i;
        EXPECT_EQ(w->totalResultsValue->text(), std::to_string(c.score));
        EXPECT_EQ(w->stoneBonusValue->text(), c.points);
        EXPECT_EQ(w->tittle_txt->text(), "Level 16");
        ASSERT_TRUE(w->strip()) << "the default strip of a player who is not signed in";
        EXPECT_FALSE(w->loginButton()->visible());
        f.tap(w->btnPlay.get().get());
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], w);
        EXPECT_TRUE(f.top<OWLevel>()) << "the opener decides";
        f.tap(w->closeButton());
        EXPECT_FALSE(f.top<OWLevel>());
        EXPECT_EQ(played.size(), 1u);
    }
}

// The player has 3 + 3 + 3 earned stars and 1 gifted, so 10 in all. That is short of the 45 for
// bridge 2 and exactly the 10 for bridge 1, so an equal number is enough.
TEST(BridgeUnlock, OpensWithEnoughStarsAndOffersAskingFriendsWhenShort) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    // 9 stars earned, a played chest (4 stars) that does not count, and 1 star from friends.
    f.levels().levelDone(1, 1, true, 11000, false, 30, false, 3, 0);
    f.levels().levelDone(1, 2, true, 11000, false, 30, false, 3, 0);
    f.levels().levelDone(1, 3, true, 11000, false, 30, false, 3, 0);
    f.levels().levelDone(1, 6, true, 0, false, 30, false, 4, 0);
    f.info().setPrGiftedStars(1);
    f.info().setGateStatus(1, 1);
    f.info().setGateStatus(2, 1);

    f.game.app()->openWindow<OWUnlockPack>(2);
    auto* u = f.waitFor<OWUnlockPack>();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->needStar, 45);
    EXPECT_EQ(OWUnlockPack::starsNeeded(12), 290) << "the last entry of a bridge wins";
    EXPECT_EQ(OWUnlockPack::starsNeeded(42), 0) << "no entry: no stars needed";
    EXPECT_EQ(u->haveStar, 10);
    EXPECT_EQ(u->starsCountTxt->text(), "45") << "the number needed, never the number owned";
    EXPECT_TRUE(u->requestStarsButton()->visible());
    ASSERT_TRUE(u->packIcon());
    f.tap(u->closeButton());
    EXPECT_FALSE(f.top<OWUnlockPack>());
    EXPECT_EQ(f.info().getGateStatus(2), 1) << "closing leaves the bridge as it was";

    f.game.app()->openWindow<OWUnlockPack>(1);
    u = f.waitFor<OWUnlockPack>();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->needStar, 10);
    EXPECT_FALSE(u->requestStarsButton()->visible());
    EXPECT_EQ(u->packName->text(), "Sunny Shoal");
    f.tap(u->btnPlay.get().get());
    EXPECT_EQ(f.info().getGateStatus(1), 2);
    EXPECT_FALSE(f.top<OWUnlockPack>()) << "not signed in: it closes at once";

    // Opening the bridge also marks the first slot of the next pack as reachable but not yet
    // played.
    EXPECT_TRUE(f.levels().isLevelDone(2, 1)) << "the next pack's first slot opens with the bridge";
    EXPECT_TRUE(f.levels().isFirstPlay(2, 1));
    EXPECT_FALSE(f.info().isDirty()) << "in the save at once";
}

// Short of stars, Play takes the bridge offer "pack" + (b + 1) through the
// billing service; only a confirmed payment opens the bridge.
TEST(BridgeUnlock, ShortOfStarsPlayOpensTheBridgeOnlyForAConfirmedPayment) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    f.reach(2, 11);
    f.info().setGateStatus(2, 1);
    // Opens bridge 2 and taps Play, making sure the stars really fall short. It uses EXPECT and a
    // null check because googletest's ASSERT cannot be used in a function that returns a value;
    // callers assert the result.
    auto play = [&] {
        f.game.app()->openWindow<OWUnlockPack>(2);
        auto* u = f.waitFor<OWUnlockPack>();
        EXPECT_TRUE(u && u->haveStar < u->needStar);
        if (u) f.tap(u->btnPlay.get().get());
        return u;
    };

    // The desktop store: "not available".
    auto* u = play();
    ASSERT_TRUE(u);
    auto* alert = f.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), OWAlerts::NOT_SUPPORTED_SERVICE);
    EXPECT_EQ(f.info().getGateStatus(2), 1);
    EXPECT_FALSE(f.levels().isLevelDone(3, 1));
    f.tap(alert->btnAccept.get());
    ASSERT_EQ(f.top<OWUnlockPack>(), u) << "the pop-up stays, the ask-friends button the way on";
    EXPECT_TRUE(u->requestStarsButton()->visible());
    f.tap(u->closeButton());

    auto billing = std::make_shared<platform::billing::ScriptedBilling>();
    // Set before the pop-up is opened again, so this Play goes to the scripted service.
    game::objects::OInternalShop::setBilling(billing);
    u = play();
    ASSERT_TRUE(u);
    // Bridge 2 leads to pack 3, so the offer is "pack3".
    ASSERT_EQ(billing->requested(), std::vector<std::string>{"pack3"});
    f.tap(u->btnPlay.get().get());
    EXPECT_EQ(billing->waiting(), 1u) << "one payment asked at a time";
    billing->cancel();
    f.game.frames(3);
    EXPECT_FALSE(f.top<OWAlerts>()) << "a payment the player backed out of tells nothing";
    EXPECT_EQ(f.info().getGateStatus(2), 1);
    ASSERT_EQ(f.top<OWUnlockPack>(), u);

    // The cancelled payment no longer blocks: the same pop-up can ask anew.
    f.tap(u->btnPlay.get().get());
    EXPECT_EQ(f.info().getGateStatus(2), 1) << "nothing opens before the payment is confirmed";
    billing->confirm("order-bridge-2");
    f.game.frames(3);
    EXPECT_EQ(f.info().getGateStatus(2), 2);
    EXPECT_TRUE(f.levels().isLevelDone(3, 1));
    EXPECT_TRUE(f.levels().isFirstPlay(3, 1));
    EXPECT_FALSE(f.top<OWUnlockPack>()) << "not signed in: it closes at once";
    // The order is finished with the service once the bridge has been opened.
    EXPECT_EQ(billing->finished(), std::vector<std::string>{"order-bridge-2"});
    // The service was set through a static call and would otherwise stay in place for the tests
    // that follow.
    game::objects::OInternalShop::setBilling(nullptr);
}
