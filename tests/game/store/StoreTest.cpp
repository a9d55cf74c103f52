/*
 * Checks the store without a network: prices and balances, the way back between pages, timed rows,
 * real-money offers, the replay offer and the drawn layout. Most tests set the balances first,
 * open a page through the fixture, tap rows and answer the alerts in the order they appear. The
 * page on show, the back list and the pending product tell whether the window ended in the right
 * state. The render suite opens page after page in one game and saves pictures of them.
 */
#include "StoreFixture.h"

#include "support/LayoutAssert.h"

#include "engine/events/OTouchEvent.h"
#include "engine/localize/OText.h"
#include "game/data/OGameInfo.h"
#include "game/objects/OInternalShop.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWShop.h"
#include "platform/billing/ScriptedBilling.h"

using namespace shell_test;
using namespace store_test;
using game::data::OGameInfo;
using game::objects::OInternalShop;
using game::windows::OWAlerts;
using game::windows::OWShop;

TEST(Store, PurchasesAtTheExactBalanceSucceedAndOneShortOpenTheShortfallAlert) {
    struct Case {
        std::string page, row;
        bool gems;
        int price;
        // A function and not a value, because the count is read again before and after each
        // purchase.
        std::function<int()> goods;
        int gained;
        std::string shortfallPage, shortfallText;
    };
    const std::vector<Case> cases = {
        {"buy_undo", "undoesPack3", false, 5000, [] { return Store::info().prUndoes(); }, 60, "buy_coins",
         "strTNotEnoughCoins"},
        {"buy_coins", "coinsPack2", true, 20, [] { return Store::info().prCoin(); }, 5000, "buy_gems",
         "strTNotEnoughGems"},
        {"buy_solutions2", "solution2Pack3", true, 35, [] { return Store::info().prSolutions(2); }, 12, "buy_gems",
         "strTNotEnoughGems"},
    };
    Store s;
    ASSERT_TRUE(s.game.booted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each row is bought at its price and then one short of it: undoesPack3 with 5000 coins
        // succeeds, with 4999 it ends in the shortfall alert.
        for (int shortBy : {0, 1}) {
            // The flag picks the purse that pays. In the coins case gems pay and coins are the
            // goods, so the balance and the goods stay separate numbers.
            auto setBalance = [&](int v) { c.gems ? s.info().setPrPrimeCoin(v) : s.info().setPrCoin(v); };
            auto balance = [&] { return c.gems ? s.info().prPrimeCoin() : s.info().prCoin(); };
            setBalance(c.price - shortBy);
            auto* shop = s.open(c.page);
            ASSERT_TRUE(shop);
            // Read anew in both rounds, since the successful round has already raised the count.
            const int before = c.goods();
            s.tapRow(c.row);
            // tapRow runs only two frames and nothing has been accepted yet, so the row is seen
            // while its purchase is still pending.
            EXPECT_FALSE(shop->rowButton(c.row)->enabled()) << "greyed while the purchase runs";
            auto* confirm = s.waitAlert();
            ASSERT_TRUE(confirm);
            EXPECT_EQ(confirm->type(), "purchase confirmation");
            // The balance is judged after the confirmation: being one short still brings up the
            // same confirmation alert first.
            s.accept();
            auto* after = s.waitAlert();
            ASSERT_TRUE(after);
            if (shortBy == 0) {
                EXPECT_EQ(after->type(), "success purchase");
                EXPECT_EQ(balance(), 0);
                EXPECT_EQ(c.goods(), before + c.gained);
                s.accept();
                EXPECT_EQ(shop->currentType(), c.page);
            } else {
                EXPECT_EQ(after->type(), "fail purchase");
                EXPECT_EQ(after->MessTxt->text(), text(c.shortfallText));
                // Only the round with shortBy 1 gets here, so the untouched balance is the price
                // minus 1, for example 34 for solution2Pack3.
                EXPECT_EQ(balance(), c.price - 1);
                EXPECT_EQ(c.goods(), before);
                // Accepting the shortfall alert moves the player to the page selling the missing
                // currency and remembers the page left.
                s.accept();
                EXPECT_EQ(shop->currentType(), c.shortfallPage);
                EXPECT_EQ(shop->backList(), std::vector<std::string>{c.page});
                // Close walks back to the page left, then closes the window.
                s.tap(shop->closeButton());
                EXPECT_EQ(shop->currentType(), c.page);
                EXPECT_TRUE(shop->page(c.page)->visible());
            }
            // Both branches end on the page they started from, with the row usable again and no
            // product pending.
            EXPECT_TRUE(shop->rowButton(c.row)->enabled());
            EXPECT_TRUE(shop->pendingProduct().empty());
            // The shortfall branch has already used up its back entry with the first close, so in
            // both rounds this tap shuts the window.
            s.tap(shop->closeButton());
            EXPECT_FALSE(s.shop());
        }
    }
}

TEST(Store, TwoFailuresFromOnePagePutItOnTheBackListOnceAndCancelChangesNothing) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    s.info().setPrCoin(0);
    auto* shop = s.open("buy_undo");
    for (int i = 0; i < 2; ++i) {
        s.tapRow("undoesPack1");
        s.accept();
        // The confirmation was accepted, so this cancels the shortfall alert: the player stays on
        // the undo page.
        s.waitAlert()->btnCancelHandler();
        s.game.frames(4);
        EXPECT_EQ(shop->currentType(), "buy_undo");
    }
    s.tapRow("undoesPack1");
    s.accept();
    // The first accept takes the confirmation and this one the shortfall alert, which leads to the
    // coins page. After three failures from the undo page the back list still holds it once.
    s.accept();
    EXPECT_EQ(shop->backList(), std::vector<std::string>{"buy_undo"});
    // Declining the confirmation spends nothing.
    s.info().setPrPrimeCoin(100);
    // The window is on the coins page after the shortfall, so this row is priced in gems and the
    // 100 gems would cover its price of 10.
    s.tapRow("coinsPack1");
    s.waitAlert()->btnCancelHandler();
    s.game.frames(4);
    EXPECT_EQ(s.info().prPrimeCoin(), 100);
    EXPECT_TRUE(shop->rowButton("coinsPack1")->enabled());
}

TEST(Store, RowsShowAmountsFreePartsAndPricesOfTheCatalogue) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    auto* shop = s.open("buy_undo");
    s.tap(shop->btnPlusCoins.get().get());
    ASSERT_EQ(shop->currentType(), "buy_coins");
    EXPECT_TRUE(shop->backList().empty()) << "a \"+\" switch has no way back";
    // Collects the text fields that are direct children of the row, in child order. The price is
    // the button's own text and is checked separately.
    auto labels = [&](const std::string& id) {
        std::vector<std::string> out;
        auto* row = shop->rowButton(id)->parent();
        for (int i = 0; i < row->numChildren(); ++i)
            if (auto* t = dynamic_cast<engine::display::OTextField*>(row->getChildAt(i).get())) out.push_back(t->text());
        return out;
    };
    EXPECT_EQ(labels("coinsPack1"), (std::vector<std::string>{"x2000", "+0 free"}));
    EXPECT_EQ(labels("coinsPack4"), (std::vector<std::string>{"x20000", "+10000 free"}));
    // Undo rows are read while the coins page is showing, so their buttons must be reachable by id
    // on a hidden page too.
    EXPECT_EQ(labels("undoesPack2"), (std::vector<std::string>{"x17", "+3 free"}));
    // A timed pack has a duration as its only label, with no amount and no free part.
    EXPECT_EQ(labels("undoesPack4"), (std::vector<std::string>{"2 h"}));
    EXPECT_EQ(labels("undoesPack5"), (std::vector<std::string>{"24 h"}));
    EXPECT_EQ(shop->rowButton("undoesPack2")->text(), "1700");
    EXPECT_EQ(shop->rowButton("coinsPack1")->text(), "10");
    s.tap(shop->closeButton());
    EXPECT_FALSE(s.shop());
}

TEST(Store, LivesPlusReturnsToThePageItWasTappedOn) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    auto* shop = s.open("buy_coins");
    // Unlike the plus for coins, this one leaves a way back, so the first close returns to the
    // coins page and the second shuts the window.
    s.tap(shop->btnPlusLife.get().get());
    EXPECT_EQ(shop->currentType(), "buy_lives");
    EXPECT_FALSE(shop->askButton()->visible());
    EXPECT_TRUE(shop->btnAskLife->visible());
    EXPECT_FALSE(shop->btnPlusGems->visible());
    s.tap(shop->closeButton());
    EXPECT_EQ(shop->currentType(), "buy_coins");
    s.tap(shop->closeButton());
    EXPECT_FALSE(s.shop());
}

TEST(Store, ATimedUndoRunningGreysBothTimedRows) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    // Set before the store opens, so the page comes up with a timed undo already running.
    s.info().setBoughtTimedUndo("2h_undo", true);
    s.info().setPrPrimeCoin(500);
    auto* shop = s.open("buy_undo");
    for (const char* id : {"undoesPack4", "undoesPack5"}) {
        EXPECT_FALSE(shop->rowButton(id)->touchable()) << id;
        // tapRow calls the window's handler directly, past the touchable flag, so this shows that
        // the handler itself starts no purchase.
        s.tapRow(id);
        EXPECT_TRUE(shop->pendingProduct().empty()) << id;
    }
    // 500 gems are on hand, so an unchanged balance is not checked on an empty purse.
    EXPECT_EQ(s.info().prPrimeCoin(), 500);
}

TEST(Store, RealMoneyOffersGoThroughBillingAndALatePaymentLeavesTheClosedWindowAlone) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    s.info().setPrPrimeCoin(0);
    // The desktop store refuses: the player is told, nothing is credited.
    auto* shop = s.open("buy_gems");
    s.tapRow("gemsPack2");
    auto* refused = s.waitAlert();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->type(), "service not supported");
    EXPECT_EQ(s.info().prPrimeCoin(), 0);
    // A refusal has to release the row, because the same row is tapped again below with working
    // billing.
    EXPECT_TRUE(shop->rowButton("gemsPack2")->enabled());
    s.accept();

    // The test keeps its own pointer to the billing so that it can count requests and decide when
    // a payment is confirmed.
    auto billing = std::make_shared<platform::billing::ScriptedBilling>();
    OInternalShop::setBilling(billing);
    s.tapRow("gemsPack2");
    EXPECT_FALSE(shop->rowButton("gemsPack2")->enabled());
    // The first request is still unconfirmed, so this tap meets a pending purchase and the request
    // count must stay at 1.
    s.tapRow("gemsPack2");
    EXPECT_EQ(billing->requested().size(), 1u) << "a second tap pays nothing twice";
    ASSERT_TRUE(billing->confirm("order-1"));
    const int paid = OInternalShop::getNumById("gemsPack2");
    EXPECT_EQ(s.info().prPrimeCoin(), paid);
    EXPECT_EQ(shop->gemsNum->text(), std::to_string(paid));
    // Dismisses the alert that followed the payment, leaving the layer clear for the next offer.
    s.accept();

    // Paid after the store closed: credited, the window is not touched.
    s.tapRow("gemsPack1");
    // The window goes away while its order is still open, so the confirmation below arrives with
    // no store to show it in.
    s.tap(shop->closeButton());
    ASSERT_FALSE(s.shop());
    ASSERT_TRUE(billing->confirm("order-2"));
    s.game.frames(4);
    // Both payments add up: the first pack's amount was already there, and the late one comes on
    // top without any alert.
    EXPECT_EQ(s.info().prPrimeCoin(), paid + OInternalShop::getNumById("gemsPack1"));
    EXPECT_FALSE(s.alert());
    // The billing is set through a static call and would outlive this Store, so it is taken out
    // for the tests that follow.
    OInternalShop::setBilling(nullptr);
}

TEST(Store, ClosingTheStoreOpenedFromTheReplayOfferReopensTheOffer) {
    Store s;
    ASSERT_TRUE(s.game.booted);
    s.info().setPrCoin(0);
    s.game.app()->openWindow<OWAlerts>(OWAlerts::REPLAY_MATCH3, engine::utils::Callback{}, 3);
    s.accept();  // too few coins: the shortfall message
    s.accept();  // its OK sends the player to the coins page
    // Here the alert opens the store, not the fixture, so the wait that open() normally does is
    // repeated before the window is used.
    s.game.until([&] { return s.shop() && s.shop()->inited() && !s.game.app()->isAnimateWindow<OWShop>(); });
    auto* shop = s.shop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentType(), "buy_coins");
    // The offer must be gone while the store is up, or the alert found after closing could be the
    // old one.
    EXPECT_FALSE(s.alert());
    s.tap(shop->closeButton());
    auto* offer = s.waitAlert();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->type(), "replay match3");
    EXPECT_TRUE(Kestrune::tempValue.empty());
}

namespace {

// Uses one game for the whole list, so balances carry over: buying coinsPack2 turns 1234 coins and
// 56 gems into 6234 and 36 for the pages after it.
void renderPages(int w, int h, const std::string& tag, const std::vector<std::string>& types) {
    Store s(w, h);
    ASSERT_TRUE(s.game.booted);
    s.info().setPrCoin(1234);
    s.info().setPrPrimeCoin(56);
    auto& stage = s.game.entry->engine()->framework()->stage();
    // The names passed to savePng step out of the output directory into this sibling, so it is
    // created before the first picture.
    std::filesystem::create_directories(Game::outputDir() + "/../store");
    auto save = [&](const std::string& name) { EXPECT_TRUE(s.game.savePng("../store/" + name + "_" + tag + ".png")); };
    for (const std::string& type : types) {
        auto* shop = s.open(type);
        ASSERT_TRUE(shop) << type;
        s.game.frames(4);
        save("store_" + type);
        kestrune::test::expectLayout(stage, shop, "store " + type + " " + tag);
        // Only this page also goes through a purchase, to draw both alerts. The 56 gems cover the
        // price of 20, so the second alert is the success one.
        if (type == "buy_coins") {
            s.tapRow("coinsPack2");
            // The layout is checked on the settled alert, then a few more frames run before the
            // picture is taken.
            kestrune::test::expectLayout(stage, s.waitAlert(), "purchase confirmation " + tag);
            s.game.frames(4);
            save("store_purchase_confirmation");
            s.accept();
            kestrune::test::expectLayout(stage, s.waitAlert(), "purchase success " + tag);
            s.game.frames(4);
            save("store_purchase_success");
            s.accept();
        }
        // Removes the window so that the next open cannot find the old one and shows its page in a
        // fresh store.
        shop->dispose();
        s.game.frames(4);
    }
}

}  // namespace

const std::vector<std::string> kGoodsPages = {"buy_lives", "buy_coins", "buy_gems"};
const std::vector<std::string> kBoostPages = {"buy_solutions1", "buy_solutions2", "buy_solutions3", "buy_solutions4",
                                              "buy_undo"};

// The tag ends up in picture names and in the test name, where GoogleTest allows only letters,
// digits and underscores.
struct RenderCase {
    std::vector<std::string> pages;
    int w, h;
    const char* tag;
};
class StoreRender : public ::testing::TestWithParam<RenderCase> {};

// Every page passes the layout check at phone sizes and is written as a PNG.
TEST_P(StoreRender, EveryPage) { renderPages(GetParam().w, GetParam().h, GetParam().tag, GetParam().pages); }

INSTANTIATE_TEST_SUITE_P(Pages, StoreRender,
                         ::testing::Values(RenderCase{kGoodsPages, 640, 960, "640x960"},
                                           RenderCase{kGoodsPages, 1080, 1920, "1080x1920"},
                                           RenderCase{kBoostPages, 640, 960, "640x960"},
                                           RenderCase{kBoostPages, 1080, 1920, "1080x1920"}),
                         [](const auto& info) {
                             // The label rests on the list length: three goods pages give
                             // "Goods_640x960", any other count "Boosts_". A fourth goods page
                             // would therefore produce the same name twice, and GoogleTest
                             // requires unique ones.
                             return std::string(info.param.pages.size() == 3 ? "Goods_" : "Boosts_") + info.param.tag;
                         });
