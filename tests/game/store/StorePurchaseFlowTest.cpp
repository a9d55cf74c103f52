/*
 * Runs purchases from row tap to success alert and checks what they leave behind: reported events,
 * the timed boost, the lives countdown and the requests sent to the social network. Offline tests
 * use Store directly, while signed-in ones use SignedInStore, whose waits also run the loopback
 * network. Events must exist before the action it is meant to record, and request counts are taken
 * just before the step under test.
 */
#include "StoreFixture.h"

#include "engine/social/OSocial.h"
#include "game/edition/SocialSpecific.h"
#include "game/objects/OInternalShop.h"
#include "game/objects/OLife.h"
#include "game/objects/OTimedUndo.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/billing/ScriptedBilling.h"
#include "service/statistics/StatisticHelper.h"
#include "../shell/OnlineGame.h"

using namespace store_test;
using game::objects::OInternalShop;
using service::statistics::StatisticHelper;

namespace {

struct Sent {
    std::string event;
    StatisticHelper::Params params;
    // A missing key gives a visible marker, so a comparison fails with a readable value and cannot
    // be mistaken for an empty parameter.
    std::string param(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return "<none>";
    }
};

// Writes down the game's events from construction on.
struct Events {
    Events() {
        // The static hook captures this object's address, so the recorder must stay where it was
        // built, and a second one alive at the same time would take the events over.
        StatisticHelper::send = [this](const std::string& e, const StatisticHelper::Params& p) {
            sent.push_back({e, p});
        };
    }
    // Clears the hook before the captured pointer dangles, as the game in Store is destroyed after
    // a recorder declared later in the same test.
    ~Events() { StatisticHelper::send = nullptr; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.event);
        return out;
    }
    // Returns the first match as a pointer into the vector, so it is good only until the next
    // event is recorded or the list is cleared.
    const Sent* find(const std::string& event) const {
        for (const auto& s : sent)
            if (s.event == event) return &s;
        return nullptr;
    }
    std::vector<Sent> sent;
};

// Buys a row paid with coins or gems, accepting the confirmation and the success alert.
void buy(Store& s, const std::string& row) {
    s.tapRow(row);
    // Accepts the confirmation. The wait below then looks for the next alert, and the closing
    // accept finds that same success alert again and dismisses it.
    s.accept();
    auto* done = s.waitAlert();
    ASSERT_TRUE(done);
    ASSERT_EQ(done->type(), "success purchase");
    s.accept();
}

}  // namespace

TEST(StorePurchaseFlow, PagesAndPurchasesReportTheirEventsAndTheFirstBuyOfATypeOnce) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    auto& info = s.info();
    info.setCurrentPack(2);
    info.setCurrentLevel(7);  // level 16
    info.setPrPrimeCoin(100);
    info.setPrCoin(0);
    // Recording starts before the store opens because opening the page is what reports
    // wnd_load_bank.
    Events events;
    auto* shop = s.open("buy_coins");
    ASSERT_TRUE(shop);
    const auto* bank = events.find("wnd_load_bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->param("bank_id"), "2");
    EXPECT_EQ(bank->param("level"), "16");
    EXPECT_EQ(bank->param("diams_left"), "100");

    // The names are compared as an exact ordered list, so the events from opening the page have to
    // go first.
    events.sent.clear();
    buy(s, "coinsPack2");
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"Purchase_ok_coins_coinsPack2", "1st_run_buy_coins", "buy_coins"}));
    const auto* bought = events.find("buy_coins");
    EXPECT_EQ(bought->param("id"), "202");
    EXPECT_EQ(bought->param("last_level"), "16");
    EXPECT_EQ(bought->param("xp_level"), std::to_string(shop->progressLevel()));
    // The pack costs 20 gems, so the event carries the balance after payment: 100 - 20 = 80.
    EXPECT_EQ(bought->param("diams_left"), "80");
    EXPECT_EQ(bought->param("coins_left"), std::to_string(info.prCoin()));
    EXPECT_EQ(events.find("Purchase_ok_coins_coinsPack2")->param("diams_spent"), "20");

    // The remaining 80 gems cover a second pack at 20. The same purchase now reports two events,
    // without the 1st_run one.
    events.sent.clear();
    buy(s, "coinsPack2");
    EXPECT_EQ(events.names(), (std::vector<std::string>{"Purchase_ok_coins_coinsPack2", "buy_coins"}));

    // Every showing of a page reports it; a solution page is bank 4, the undo page 5.
    events.sent.clear();
    shop->showPage("buy_solutions3");
    shop->showPage("buy_undo");
    shop->showPage("buy_coins");
    std::vector<std::string> banks;
    for (const auto& e : events.sent) banks.push_back(e.param("bank_id"));
    EXPECT_EQ(banks, (std::vector<std::string>{"4", "5", "2"}));
}

TEST(StorePurchaseFlow, ATimedUndoStartsItsBoostAndReportsItsItem) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    s.info().setPrCoin(100000);
    s.info().setPrPrimeCoin(1000);
    // Kept to show that a timed pack leaves the counted undoes alone and only starts the boost.
    const int undoes = s.info().prUndoes();
    ASSERT_TRUE(Kestrune::undoBoost1);
    // The boost must be idle at the start, or a running timer after the purchase would prove
    // nothing.
    ASSERT_FALSE(Kestrune::undoBoost1->timer());
    Events events;
    s.open("buy_undo");
    buy(s, "undoesPack4");
    EXPECT_TRUE(s.info().getBoughtTimedUndo("2h_undo"));
    EXPECT_TRUE(Kestrune::undoBoost1->timer()) << "the boost runs";
    EXPECT_EQ(s.info().prUndoes(), undoes);
    ASSERT_TRUE(events.find("buy_undo"));
    EXPECT_EQ(events.find("buy_undo")->param("id"), "504");
}

TEST(StorePurchaseFlow, TheLivesCountdownIsShownAndReleasedWithTheLives) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    auto& life = *Kestrune::life;
    // Lives are put at the cap and any timer left from booting is dropped, so a timer seen later
    // was started by the store.
    s.info().setPrLife(life.iLifeNum());
    life.destroyTimer();
    ASSERT_FALSE(life.timer());

    // Full lives on the coins page: no header countdown.
    auto* shop = s.open("buy_coins");
    EXPECT_EQ(shop->timeTxt->alpha(), 0);
    EXPECT_FALSE(shop->ramka1->visible());
    EXPECT_FALSE(life.timer());
    // The lives page restarts the countdown whatever the lives and shows it.
    shop->showPage("buy_lives");
    ASSERT_TRUE(life.timer());
    s.game.frames(2);
    EXPECT_NE(shop->timeIsLife->text().find(':'), std::string::npos) << shop->timeIsLife->text();
    // The first window is removed before lives are lowered, so the next open builds a new header
    // from the new count.
    shop->dispose();
    s.game.frames(4);

    // Below the cap the header countdown runs; the hearts offer fills past the cap and releases it.
    const int lives = life.iLifeNum() - 2;
    // Two below the cap, which makes the header countdown appear as soon as the coins page opens.
    s.info().setPrLife(lives);
    auto billing = std::make_shared<platform::billing::ScriptedBilling>();
    OInternalShop::setBilling(billing);
    shop = s.open("buy_coins");
    EXPECT_EQ(shop->timeTxt->alpha(), 1);
    EXPECT_TRUE(shop->ramka1->visible());
    EXPECT_FALSE(shop->timeTxt->text().empty());
    // Going to the lives page and back brings the other countdown into play before the purchase,
    // so the release is checked after both were shown.
    shop->showPage("buy_lives");
    shop->showPage("buy_coins");
    s.tapRow("livesPack1");
    // The lives are credited only once the scripted billing confirms the order, which the test
    // does by hand.
    ASSERT_TRUE(billing->confirm("order-1"));
    s.game.frames(2);
    EXPECT_EQ(s.info().prLife(), lives + OInternalShop::getNumById("livesPack1"));
    EXPECT_FALSE(shop->ramka1->visible());
    EXPECT_TRUE(shop->timeTxt->text().empty()) << "released from the lives timer";
    // A text field still attached to the timer would have these frames in which to be written
    // again, so an empty text just after the purchase is not enough.
    s.game.frames(70);
    EXPECT_TRUE(shop->timeTxt->text().empty());
}

namespace {

// The store on a game signed in to the loopback network from the start screen.
struct SignedInStore : shell_test::OnlineNetwork, Store {
    // Bases are built in the order they are listed, so the network stands and the permission is
    // granted before Store boots the game.
    SignedInStore()
        : OnlineNetwork({.friends = 0, .beforeBoot = [](auto& fake) { fake.grant("publish_actions"); }}) {}
    // Succeeds only if the game itself also reports a social connection, not merely because the
    // sign-in steps finished.
    bool signIn() { return shell_test::signIn(game) && game::edition::SocialSpecific::checkSocialConnect(); }
    // Runs the game and the network until the condition holds.
    bool settle(const std::function<bool()>& done) { return shell_test::waitFor(game, done, 300, 5); }
    // Signed-in counterpart of waitAlert: the alert may depend on a server answer, which running
    // game frames alone is not relied on to deliver.
    OWAlerts* settleAlert() {
        settle([&] { return alert() && !game.app()->isAnimateWindow<OWAlerts>(); });
        return alert();
    }
};

}  // namespace

TEST(StorePurchaseFlow, SignedInAPurchaseReadsTheProfileFirstAndWritesItBeforeTheSuccess) {
    SignedInStore s;
    ASSERT_TRUE(s.game.booted);
    ASSERT_TRUE(s.signIn());
    s.info().setPrPrimeCoin(20);
    const int coins = s.info().prCoin();
    auto* shop = s.open("buy_coins");
    // Signing in and opening the store may read the profile too, so the count is taken after both
    // and the tap must add exactly one.
    const auto reads = s.fake.receivedAt("GET", "/me/").size();
    Events events;

    s.tapRow("coinsPack2");
    auto* confirm = s.settleAlert();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->type(), "purchase confirmation");
    EXPECT_EQ(s.fake.receivedAt("GET", "/me/").size(), reads + 1) << "the profile is read first";
    EXPECT_EQ(Kestrune::requestConfirmType, "coins");

    // Taken while the confirmation is still up, so the one extra write can only come from
    // accepting it.
    const auto writes = s.fake.receivedAt("POST", "/me/scores/").size();
    confirm->btnAcceptHandler();
    auto* success = s.settleAlert();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->type(), "success purchase");
    EXPECT_EQ(s.fake.receivedAt("POST", "/me/scores/").size(), writes + 1) << "written before the success";
    // The 20 gems set above are the exact price of coinsPack2, which leaves 0 and adds 5000 coins.
    EXPECT_EQ(s.info().prPrimeCoin(), 0);
    EXPECT_EQ(s.info().prCoin(), coins + 5000);
    EXPECT_EQ(shop->coinsNum->text(), std::to_string(coins + 5000));
    EXPECT_TRUE(events.find("buy_coins"));
    s.accept();
    EXPECT_EQ(s.shop(), shop) << "the coins page stays open";
}

TEST(StorePurchaseFlow, AProfileReadAlreadyQueuedHoldsThePurchaseUntilALaterTap) {
    SignedInStore s;
    ASSERT_TRUE(s.game.booted);
    ASSERT_TRUE(s.signIn());
    s.info().setPrPrimeCoin(20);
    auto* shop = s.open("buy_coins");
    auto& queue = *Kestrune::dataStack;
    // The queued function ignores both callbacks, so the entry never completes and the queue stays
    // at length 1 until it is reset.
    queue.addToStack([](const engine::utils::Callback&, const engine::utils::Callback&) {}, "getMyInfo",
                     &net::data::ConnectionSettings::dataSyncConnection, {}, {});
    ASSERT_EQ(queue.getStackLength(), 1);

    s.tapRow("coinsPack2");
    s.game.frames(10);
    EXPECT_EQ(queue.getStackLength(), 1) << "the store's read is not added";
    EXPECT_FALSE(s.alert());
    // The held tap must leave no pending product and no greyed row, or the later tap could not
    // start the purchase.
    EXPECT_TRUE(shop->pendingProduct().empty());
    EXPECT_TRUE(shop->rowButton("coinsPack2")->enabled());

    // Dropping the stuck entry frees the queue, and the same row then gets its confirmation
    // without reopening the store.
    queue.resetStack();
    s.tapRow("coinsPack2");
    auto* confirm = s.settleAlert();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->type(), "purchase confirmation");
}

TEST(StorePurchaseFlow, AReadRetriedFromTheQueuesAlertStillConfirmsTheRowsKind) {
    SignedInStore s;
    ASSERT_TRUE(s.game.booted);
    ASSERT_TRUE(s.signIn());
    s.info().setPrCoin(100000);
    s.open("buy_undo");
    // Failure is switched on only after signing in and opening the page, so the read started by
    // the tap is the one that fails.
    s.fake.failWithStatus(500);
    s.tapRow("undoesPack1");
    auto* error = s.settleAlert();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->type(), "no data from social service");
    // The server must answer normally again before the retry is accepted, or the retried read
    // would fail as well.
    s.fake.failWithStatus(0);
    error->btnAcceptHandler();  // retry
    // Waits for the alert's type, not just for an alert, because the error alert may still be on
    // the layer right after its button is handled.
    ASSERT_TRUE(s.settle([&] {
        auto* a = s.alert();
        return a && a->type() == "purchase confirmation" && !s.game.app()->isAnimateWindow<OWAlerts>();
    })) << (s.alert() ? s.alert()->type() : "no alert");
    // The retry starts from the error alert and not from the row, so the kind chosen by the first
    // tap has to survive the failure.
    EXPECT_EQ(Kestrune::requestConfirmType, "undoes");
}
