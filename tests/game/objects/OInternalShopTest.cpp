/*
 * Drives the shop catalogue from XML to payment: OInternalShop::init reads the rows, the getters
 * look them up by id, and purchase answers through a success or a failure callback. Some tests
 * load the shipped shop text, others a few handwritten rows that isolate one rule. The catalogue
 * is static state shared between tests, so the fixture resets it around each one and a test must
 * load rows before it looks them up. Coin and gem rows are paid from the player's balances, while
 * real money rows go to a billing object that a test can replace.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/errors/OError.h"
#include "platform/billing/ScriptedBilling.h"
#include "support/LogLines.h"

namespace {

using game::objects::OInternalShop;
using platform::billing::ScriptedBilling;

class OInternalShopTest : public EconomyFixture {
protected:
    // The outcome of one purchase: the amount handed over or the failure.
    struct Outcome {
        // Stays empty until the callback runs, so an amount of 0 can be told from no success at
        // all.
        std::optional<std::int32_t> success;
        std::optional<std::string> fail;
        // Counts both callbacks together: 0 means neither ran, and 2 would expose a purchase
        // answered twice, which the two optionals alone would hide.
        int answers = 0;
    };
    // Starts a purchase and returns at once with the record its callbacks fill in. The record is
    // shared with both lambdas because a store may answer after this function has returned; a
    // local captured by reference would be gone by then. Nothing is credited here, so the player's
    // balances show only what the shop itself took.
    std::shared_ptr<Outcome> buy(const std::string& id) {
        auto out = std::make_shared<Outcome>();
        OInternalShop::purchase(
            id,
            [out](std::int32_t n) {
                out->success = n;
                ++out->answers;
            },
            [out](const std::string& why) {
                out->fail = why;
                ++out->answers;
            });
        return out;
    }
};

// What the getters should return for one id. The price is the joined form, currency type,
// underscore and amount, as in "gems_20".
struct Row {
    const char* id;
    const char* price;
    std::int32_t num;
    std::int32_t numFree;
    const char* name;
};

TEST_F(OInternalShopTest, EveryShippedRowHasItsPriceCurrencyAndGoods) {
    loadShippedShop();
    const std::vector<Row> rows = {
        {"livesPack1", "real_0.99", 5, 0, "strLivesPack1Name"},
        {"coinsPack1", "gems_10", 2000, 0, "strCoinsPack1Name"},
        {"coinsPack2", "gems_20", 5000, 1000, "strCoinsPack2Name"},
        {"coinsPack3", "gems_40", 12000, 4000, "strCoinsPack3Name"},
        {"coinsPack4", "gems_100", 30000, 10000, "strCoinsPack4Name"},
        {"undoesPack1", "coin_1000", 10, 0, "strUndoesPack1Name"},
        {"undoesPack2", "coin_1700", 20, 3, "strUndoesPack2Name"},
        {"undoesPack3", "coin_5000", 60, 10, "strUndoesPack3Name"},
        {"undoesPack4", "gems_20", 2, -1, "strUndoesPack4Name"},
        {"undoesPack5", "gems_100", 24, -1, "strUndoesPack5Name"},
        {"solution1Pack1", "coin_500", 1, 0, "strSolutionsPack1Name"},
        {"solution1Pack2", "coin_2000", 5, 1, "strSolutionsPack1Name"},
        {"solution1Pack3", "coin_3500", 12, 5, "strSolutionsPack1Name"},
        {"solution2Pack1", "gems_5", 1, 0, "strSolutionsPack2Name"},
        {"solution2Pack2", "gems_25", 5, 1, "strSolutionsPack2Name"},
        {"solution2Pack3", "gems_35", 12, 5, "strSolutionsPack2Name"},
        {"solution3Pack1", "gems_7", 1, 0, "strSolutionsPack3Name"},
        {"solution3Pack2", "gems_30", 5, 1, "strSolutionsPack3Name"},
        {"solution3Pack3", "gems_49", 12, 5, "strSolutionsPack3Name"},
        {"solution4Pack1", "gems_10", 1, 0, "strSolutionsPack4Name"},
        {"solution4Pack2", "gems_40", 5, 1, "strSolutionsPack4Name"},
        {"solution4Pack3", "gems_70", 12, 5, "strSolutionsPack4Name"},
        {"gemsPack1", "real_0.99", 15, 0, "strGemsPack1Name"},
        {"gemsPack2", "real_1.99", 35, 5, "strGemsPack2Name"},
        {"gemsPack3", "real_3.99", 75, 20, "strGemsPack3Name"},
        {"gemsPack4", "real_7.99", 155, 40, "strGemsPack4Name"},
        {"gemsPack5", "real_14.99", 310, 80, "strGemsPack5Name"},
        {"pack1", "real_0.99", 0, 0, "strGemsPack2Name"},
        {"pack13", "real_0.99", 0, 0, "strGemsPack2Name"},
    };
    // The goods handed over are num alone, without numFree on top: coinsPack2 has 5000 and 1000,
    // and buying it yields 5000.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(OInternalShop::getPriceById(r.id), r.price);
        EXPECT_EQ(OInternalShop::getNumById(r.id), r.num);
        EXPECT_EQ(OInternalShop::getNumFreeById(r.id), r.numFree);
        EXPECT_EQ(OInternalShop::getNameById(r.id), r.name);

        // Buying hands over the whole amount and takes the price from the
        // row's own currency.
        const std::string price = r.price;
        // Real money rows go through billing instead of a balance, so the balance checks below do
        // not apply to them.
        if (price.starts_with("real_")) continue;
        // Both balances are refilled for each row, so the expected remainder depends on this row's
        // price only.
        info->setPrCoin(100000);
        info->setPrPrimeCoin(100000);
        auto out = buy(r.id);
        EXPECT_EQ(out->success, r.num);
        // The amount follows the underscore: "coin_1700" gives 1700, and a coin balance of 100000
        // should end at 98300.
        const int cost = std::stoi(price.substr(price.find('_') + 1));
        const bool gems = price.starts_with("gems_");
        EXPECT_EQ(info->prPrimeCoin(), gems ? 100000 - cost : 100000);
        EXPECT_EQ(info->prCoin(), gems ? 100000 : 100000 - cost);
    }
    // The table lists 29 rows, so the total also guards the ones it leaves out. The first and last
    // ids show that the order of the document is kept.
    EXPECT_EQ(OInternalShop::items().size(), 40u);
    EXPECT_EQ(OInternalShop::items().front().id, "livesPack1");
    EXPECT_EQ(OInternalShop::items().back().id, "pack13");

    // Named ids without a row, and unknown ids.
    for (const char* id : {"livesPack2", "livesPack3", "pack14", "pack16", "nothing", ""}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(OInternalShop::getPriceById(id), "");
        EXPECT_EQ(OInternalShop::getNameById(id), "");
        EXPECT_EQ(OInternalShop::getNumById(id), 0);
        // For a missing row numFree reads -1 while num reads 0. Shipped rows such as undoesPack4
        // hold -1 too, so -1 alone does not prove that an id is unknown; an empty price does.
        EXPECT_EQ(OInternalShop::getNumFreeById(id), -1);
        // An id without a row calls neither callback, so a caller waiting for a failure would not
        // get one.
        EXPECT_EQ(buy(id)->answers, 0);
    }
}

TEST_F(OInternalShopTest, RowsRunTogetherReadAsTheShippedFile) {
    const std::string shipped = shippedShopText();
    // The shipped file already has three such rows; here every attribute
    // follows the closing quote of the one before.
    ASSERT_NE(shipped.find("price=\"5\"name="), std::string::npos);
    // Drops the space between a closing quote and the next attribute name, turning price="5"
    // num="1" into price="5"num="1". Strict XML requires that space, which is why the text goes
    // through parseLenient.
    const std::string runTogether = std::regex_replace(shipped, std::regex("\" ([a-zA-Z])"), "\"$1");
    ASSERT_EQ(runTogether.find("\" n"), std::string::npos);

    OInternalShop::init(*parseLenient(shipped));
    // Taken as a copy, since the next init replaces the rows that items() shows.
    const auto expected = OInternalShop::items();
    OInternalShop::init(*parseLenient(runTogether));
    ASSERT_EQ(OInternalShop::items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& a = expected[i];
        const auto& b = OInternalShop::items()[i];
        EXPECT_EQ(std::tie(a.id, a.name, a.currencyType, a.price, a.numItems, a.numFreeItems),
                  std::tie(b.id, b.name, b.currencyType, b.price, b.numItems, b.numFreeItems));
    }
}

// A value is read from its leading number, after any spaces: " 12.5 coins" gives 12.5 and "-1x"
// gives -1. Text after the number is ignored.
TEST_F(OInternalShopTest, AttributesAreReadByTheirLeadingNumbers) {
    OInternalShop::init(*parse(R"(<root>
        <item id="a" currencyType="coin" price=" 12.5 coins" num=" 7 [time]" numFree="-1x"/>
        <item id="b" currencyType="gems" price="3" num="many"/>
        <other id="c" currencyType="gems" price="1" num="1"/>
        <item id="a" currencyType="gems" price="99" num="1" numFree="0"/>
    </root>)"));
    // The two "a" rows and "b" make three: a repeated id is kept in the list, though lookups use
    // the first, and the element named other is skipped.
    ASSERT_EQ(OInternalShop::items().size(), 3u);
    EXPECT_EQ(OInternalShop::getPriceById("a"), "coin_12.5");
    EXPECT_EQ(OInternalShop::getNumById("a"), 7);
    EXPECT_EQ(OInternalShop::getNumFreeById("a"), -1);
    // A missing numFree and a num without a number read 0.
    EXPECT_EQ(OInternalShop::getNumById("b"), 0);
    // A row that lacks numFree reads 0, unlike an id that has no row, which reads -1.
    EXPECT_EQ(OInternalShop::getNumFreeById("b"), 0);
    EXPECT_EQ(OInternalShop::getNumById("c"), 0);
}

// Each bad row sits between two good ones, so the test sees both that earlier rows survive and
// that reading goes on after the refusal. The currency type is case sensitive: "Coin" is refused
// like a missing one.
TEST_F(OInternalShopTest, ABadRowIsRefusedWithALogLineAndTheRestOfTheStoreLoads) {
    struct Case {
        const char* row;
        const char* message;
    };
    // The last two cases mark the limits. 4294967297 is 2^32 + 1 and would wrap to a harmless
    // looking 1 in 32 bits, so the range has to be checked before narrowing. A numFree of -1 is
    // valid in shipped rows, so -2 is the first whole number below the allowed range.
    for (const Case& c : {
             Case{R"(<item id="x" currencyType="Coin" price="1" num="1"/>)", "Не верно задан тип валюты для покупки: x"},
             Case{R"(<item id="x" price="1" num="1"/>)", "Не верно задан тип валюты для покупки: x"},
             Case{R"(<item id="x" currencyType="gems" price="" num="1"/>)", "Не верно задана цена: x"},
             Case{R"(<item id="x" currencyType="gems" price="ten" num="1"/>)", "Не верно задана цена: x"},
             // Values that would pay the player or break a balance.
             Case{R"(<item id="x" currencyType="gems" price="-100" num="1"/>)", "price -100"},
             Case{R"(<item id="x" currencyType="gems" price="-Infinity" num="1"/>)", "price -Infinity"},
             Case{R"(<item id="x" currencyType="coin" price="1e300" num="1"/>)", "price 1e300"},
             Case{R"(<item id="x" currencyType="gems" price="1" num="-5"/>)", "num -5"},
             Case{R"(<item id="x" currencyType="gems" price="1" num="4294967297"/>)", "num 4294967297"},
             Case{R"(<item id="x" currencyType="gems" price="1" num="1" numFree="-2"/>)", "numFree -2"},
         }) {
        SCOPED_TRACE(c.row);
        // Declared inside the loop so that each case has its own log and checks its own message.
        kestrune::test::LogLines log;
        auto doc = parse(std::string("<root><item id=\"ok\" currencyType=\"free\" price=\"0\" num=\"1\"/>") + c.row +
                         "<item id=\"after\" currencyType=\"free\" price=\"0\" num=\"1\"/></root>");
        EXPECT_NO_THROW(OInternalShop::init(*doc));
        EXPECT_EQ(OInternalShop::items().size(), 2u);
        EXPECT_EQ(OInternalShop::getNumById("ok"), 1);
        EXPECT_EQ(OInternalShop::getNumById("after"), 1);
        EXPECT_EQ(OInternalShop::getPriceById("x"), "");
        EXPECT_TRUE(log.contains("[OInternalShop] the row x was refused: ")) << log.all();
        EXPECT_TRUE(log.contains(c.message)) << log.all();
    }
}

TEST_F(OInternalShopTest, CoinsAndGemsRowsArePaidFromTheirOwnBalance) {
    loadShippedShop();
    // One purchase with the balances before it, the answer expected, and the balances and spending
    // tallies after it. A null fail means that no failure is expected.
    struct Case {
        const char* id;
        std::int32_t coins, gems;
        std::optional<std::int32_t> success;
        const char* fail;
        std::int32_t coinsAfter, gemsAfter, coinsTally, gemsTally;
    };
    for (const Case& c : {
             Case{"coinsPack1", 0, 10, 2000, nullptr, 0, 0, 0, 10},  // exactly enough
             Case{"coinsPack2", 7, 19, std::nullopt, "primeMoney", 7, 19, 0, 0},
             Case{"undoesPack2", 1700, 3, 20, nullptr, 0, 3, 1700, 0},
             Case{"undoesPack1", 999, 50, std::nullopt, "coinsMoney", 999, 50, 0, 0},
             Case{"solution3Pack2", 5000, 30, 5, nullptr, 5000, 0, 0, 30},
             // Gems rows never fall back on coins.
             Case{"undoesPack4", 100000, 19, std::nullopt, "primeMoney", 100000, 19, 0, 0},
         }) {
        SCOPED_TRACE(c.id);
        info->setPrCoin(c.coins);
        info->setPrPrimeCoin(c.gems);
        // The tallies add up over purchases, so they are cleared to leave just this case's
        // spending.
        info->setItemSpend("coins", 0);
        info->setItemSpend("gems", 0);
        auto out = buy(c.id);
        EXPECT_EQ(out->answers, 1);
        EXPECT_EQ(out->success, c.success);
        // The null pointer must become nullopt first, because building a std::string from a null
        // pointer is undefined behaviour.
        EXPECT_EQ(out->fail, c.fail ? std::optional<std::string>(c.fail) : std::nullopt);
        EXPECT_EQ(info->prCoin(), c.coinsAfter);
        EXPECT_EQ(info->prPrimeCoin(), c.gemsAfter);
        EXPECT_EQ(info->getItemSpend("coins"), c.coinsTally);
        EXPECT_EQ(info->getItemSpend("gems"), c.gemsTally);
        // Spent and tallied on the saved record at once.
        EXPECT_EQ(savedNow("iCoin").asInt(), c.coinsAfter);
        EXPECT_EQ(savedNow("gemsSpend").asInt(), c.gemsTally);
    }
}

// The free currency overrides the price: the row says 500, yet it is granted to a player who has
// nothing. The second "gift" row would cost 1 coin and give 9, so a result of 3 shows which row
// was used.
TEST_F(OInternalShopTest, FreeRowsCostNothingAndTheFirstOfTwoRowsIsUsed) {
    OInternalShop::init(*parse(R"(<root>
        <item id="gift" currencyType="free" price="500" num="3"/>
        <item id="gift" currencyType="coin" price="1" num="9"/>
    </root>)"));
    info->setPrCoin(0);
    info->setPrPrimeCoin(0);
    auto out = buy("gift");
    EXPECT_EQ(out->success, 3);
    EXPECT_EQ(info->prCoin(), 0);
    EXPECT_EQ(info->getItemSpend("coins"), 0);
    EXPECT_EQ(OInternalShop::getNumById("gift"), 3);
}

TEST_F(OInternalShopTest, RealMoneyRowsAreRefusedOnTheDesktop) {
    loadShippedShop();
    info->setPrCoin(100000);
    info->setPrPrimeCoin(1000);
    EXPECT_FALSE(OInternalShop::billing().available());
    // The refusal arrives before purchase returns, and ample coins and gems are not used as a
    // substitute for real money.
    for (const char* id : {"gemsPack2", "livesPack1", "pack3"}) {
        SCOPED_TRACE(id);
        auto out = buy(id);
        EXPECT_EQ(out->answers, 1);
        EXPECT_EQ(out->fail, "not available");
        EXPECT_EQ(info->prCoin(), 100000);
        EXPECT_EQ(info->prPrimeCoin(), 1000);
    }
}

TEST_F(OInternalShopTest, ARealMoneyRowIsCreditedOnceForAConfirmedPayment) {
    loadShippedShop();
    // This store keeps a request open until the test calls confirm or cancel, which lets the state
    // between request and answer be checked.
    auto store = std::make_shared<ScriptedBilling>();
    OInternalShop::setBilling(store);
    info->setPrCoin(100000);
    info->setPrPrimeCoin(0);
    // The caller credits what success hands over.
    auto credit = [&](std::int32_t n) { info->setPrPrimeCoin(info->prPrimeCoin() + n); };
    int fails = 0;
    OInternalShop::purchase("gemsPack2", credit, [&](const std::string&) { ++fails; });

    // Nothing before the store answers, and nothing is taken from coins.
    EXPECT_EQ(store->requested(), std::vector<std::string>{"gemsPack2"});
    EXPECT_EQ(info->prPrimeCoin(), 0);
    EXPECT_EQ(info->prCoin(), 100000);

    ASSERT_TRUE(store->confirm("order-1"));
    EXPECT_EQ(info->prPrimeCoin(), 35);
    // The order is reported finished to the store once its goods have been handed over.
    EXPECT_EQ(store->finished(), std::vector<std::string>{"order-1"});
    // The same confirmation again credits nothing more.
    ASSERT_TRUE(store->answerAgain());
    EXPECT_EQ(info->prPrimeCoin(), 35);

    // Another request confirmed with an order already credited is refused.
    OInternalShop::purchase("gemsPack1", credit, [&](const std::string&) { ++fails; });
    // The order id decides, not the product: gemsPack1 would add 15 gems, but order-1 has already
    // been credited, so this request fails and the balance stays at 35.
    ASSERT_TRUE(store->confirm("order-1"));
    EXPECT_EQ(info->prPrimeCoin(), 35);
    EXPECT_EQ(fails, 1);

    // A cancelled payment fails and credits nothing.
    auto out = buy("livesPack1");
    ASSERT_TRUE(store->cancel());
    EXPECT_EQ(out->fail, "cancelled");
    EXPECT_EQ(out->success, std::nullopt);
    // Still the single entry from the first purchase: neither the refused repeat nor the cancelled
    // payment finished an order.
    EXPECT_EQ(store->finished().size(), 1u);
}

// A store that confirms each request as a payment for another product.
class OtherProductBilling : public platform::billing::Billing {
public:
    bool available() const override { return true; }
    // Ignores the requested id and answers before returning. Each payment gets a new order id, so
    // a refusal cannot come from the repeated order check and must come from the product mismatch.
    void purchase(const std::string&, Answer answer) override {
        platform::billing::Payment p;
        p.state = platform::billing::Payment::State::Confirmed;
        p.productId = "gemsPack5";
        p.orderId = "order-" + std::to_string(++orders);
        answer(p);
    }
    void finish(const std::string& orderId) override { finished.push_back(orderId); }
    int orders = 0;
    std::vector<std::string> finished;
};

TEST_F(OInternalShopTest, AConfirmedPaymentIsCreditedOnlyForTheProductBought) {
    loadShippedShop();
    auto store = std::make_shared<OtherProductBilling>();
    OInternalShop::setBilling(store);
    // None of these ids is gemsPack5, the product the store reports, so every confirmation has to
    // end as a failure.
    for (const std::string id : {"gemsPack1", "livesPack1", "pack3"}) {
        auto out = buy(id);
        EXPECT_EQ(out->success, std::nullopt) << id;
        EXPECT_EQ(out->fail, platform::billing::Billing::FAILED) << id;
    }
    EXPECT_TRUE(store->finished.empty()) << "an order that was not this purchase is left to the store";
}

TEST_F(OInternalShopTest, TheChosenSplitChangesItsRowsGoods) {
    service::splits::OSplitSystem::init(loadContent("global/splits.xml")->document_element());
    // The split is chosen before the catalogue is loaded, so init applies it while reading:
    // gemsPack1 goes from 15 and 0 free to 18 and 3 free. coinsPack2 keeps its shipped 5000, as
    // the split leaves it alone.
    info->setSplitID("3");
    loadShippedShop();
    EXPECT_EQ(OInternalShop::getNumById("gemsPack1"), 18);
    EXPECT_EQ(OInternalShop::getNumFreeById("gemsPack1"), 3);
    EXPECT_EQ(OInternalShop::getNumById("gemsPack5"), 350);
    EXPECT_EQ(OInternalShop::getNumById("coinsPack2"), 5000);

    // Chosen after the catalogue was read, the split applies on request.
    service::splits::OSplitSystem::reset();
    // With the split system reset, loading again gives the shipped amounts, which proves that the
    // earlier change did not stick to the rows.
    loadShippedShop();
    EXPECT_EQ(OInternalShop::getNumById("gemsPack1"), 15);
    service::splits::OSplitSystem::init(loadContent("global/splits.xml")->document_element());
    // Rows already loaded do not follow a later split by themselves; this call updates them in
    // place, taking gemsPack2 from 35 to 40 without another init.
    OInternalShop::applySplit();
    EXPECT_EQ(OInternalShop::getNumById("gemsPack2"), 40);
    EXPECT_EQ(OInternalShop::getNumFreeById("gemsPack2"), 10);
}

TEST_F(OInternalShopTest, WithoutItsDocumentTheCatalogueIsEmpty) {
    // Rows are loaded first so that the empty list below is the work of init() and not just the
    // state the fixture left.
    loadShippedShop();
    OInternalShop::init();
    EXPECT_TRUE(OInternalShop::items().empty());
    EXPECT_TRUE(log.contains("shop.xml"));
}

}  // namespace
