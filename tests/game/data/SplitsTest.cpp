/*
 * Checks how the splits read from XML set a player's starting balances. OSplitSystem is static
 * state shared by the tests: init fills it, chooseSplit draws an id and stores it in info, and
 * later balance reads look that id up. The order matters, because a balance is settled on its
 * first read and a split chosen afterwards no longer changes it. Where a split has no usable
 * value, the configuration's value applies.
 */
#include <gtest/gtest.h>

#include "game/data/GameInfoFixture.h"
#include "service/splits/OSplitSystem.h"
#include "support/LogLines.h"

using game::data::OGameInfo;
using service::splits::OSplitSystem;

namespace {

class SplitsTest : public GameInfoFixture {
protected:
    void initShipped() { OSplitSystem::init(*loadContent("global/splits.xml")); }
};

TEST_F(SplitsTest, TheShippedFileHoldsThreeSplits) {
    // The state is static, so these checks hold only while no earlier test has left the system
    // initialised.
    EXPECT_FALSE(OSplitSystem::isInited());
    EXPECT_FALSE(OSplitSystem::getSplitIDByNum(1));
    EXPECT_FALSE(OSplitSystem::getSplitsByID("1"));
    initShipped();
    EXPECT_TRUE(OSplitSystem::isInited());
    ASSERT_EQ(OSplitSystem::getSplitNum(), 3);
    EXPECT_EQ(OSplitSystem::getSplitIDByNum(1), "1");
    EXPECT_EQ(OSplitSystem::getSplitIDByNum(3), "3");
    // Split numbers run from 1 to getSplitNum(), so 0 and 4 are the nearest numbers outside the
    // range.
    EXPECT_FALSE(OSplitSystem::getSplitIDByNum(0));
    EXPECT_FALSE(OSplitSystem::getSplitIDByNum(4));
    auto split = OSplitSystem::getSplitsByID("3");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->getDefualtParams("lives"), 5);
    EXPECT_FALSE(split->getDefualtParams("gemsPack2"));  // a store item gives no starting value
    auto shop = split->getShopParamsByID("gemsPack2");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->num, 40);
    EXPECT_EQ(shop->numFree, 10);
}

TEST_F(SplitsTest, EachSplitSetsTheStartingBalances) {
    initShipped();
    struct Case {
        const char* split;
        int coins, gems, undoes;
    };
    for (const Case& c : {Case{"1", 1000, 5, 10}, Case{"2", 1000, 5, 10}, Case{"3", 2000, 15, 5}}) {
        SCOPED_TRACE(c.split);
        // Drops the balances settled in the previous pass; without it prCoin would still answer
        // for the earlier split.
        info->clear();
        info->setSplitID(c.split);
        EXPECT_EQ(info->prCoin(), c.coins);
        EXPECT_EQ(info->prPrimeCoin(), c.gems);
        EXPECT_EQ(info->prUndoes(), c.undoes);
        info->flush();
        EXPECT_EQ(saved("iCoin"), platform::amf::Value(c.coins));
    }
}

TEST_F(SplitsTest, StartUpOrderGivesTheConfigurationsLives) {
    // The lives are read before the split is chosen.
    EXPECT_EQ(info->prLife(), 10);
    initShipped();
    EXPECT_EQ(OSplitSystem::chooseSplit(*info, 0.9), "3");
    // Split 3 gives 5 lives, but the read above has already settled 10. The coins are first read
    // after the choice, so they take the split's 2000.
    EXPECT_EQ(info->prLife(), 10);
    EXPECT_EQ(info->prCoin(), 2000);
    // Before the system has read its file a stored id finds no split.
    OSplitSystem::reset();
    // Without this the 2000 coins settled above would stay, and the lookup by id would not be
    // exercised.
    info->clear();
    info->setSplitID("3");
    EXPECT_EQ(info->prCoin(), 1000);
}

TEST_F(SplitsTest, TheChoiceIsDrawnOnceWithEqualChances) {
    initShipped();
    // Three splits divide the range into thirds: 0.3333 * 3 is just under 1 and gives the first,
    // 0.34 * 3 is 1.02 and gives the second. Draws of 1.0 and -5 are held to the last and first
    // split.
    const std::pair<double, const char*> draws[] = {
        {0.0, "1"}, {0.3333, "1"}, {0.34, "2"}, {0.6666, "2"}, {0.67, "3"}, {0.9999, "3"}, {1.0, "3"}, {-5, "1"}};
    for (auto [uniform, id] : draws) {
        SCOPED_TRACE(uniform);
        // Forgets the stored id, since chooseSplit draws only when none is there.
        info->clear();
        LogCapture log;
        EXPECT_EQ(OSplitSystem::chooseSplit(*info, uniform), id);
        EXPECT_EQ(info->getSplitID(), id);
        EXPECT_TRUE(log.contains(std::string("split choosen id = ") + id));
    }
    // A later start keeps the choice and reports nothing.
    EXPECT_FALSE(OSplitSystem::chooseSplit(*info, 0.0));
    // The last draw, -5, left "1", which 0.0 would draw as well, so it is the empty result above
    // that shows no new draw took place.
    EXPECT_EQ(info->getSplitID(), "1");
    info->flush();
    EXPECT_EQ(restart().getSplitID(), "1");
}

TEST_F(SplitsTest, AFileWithoutSplitsChoosesNothing) {
    OSplitSystem::init(*parse("<splits/>"));
    EXPECT_TRUE(OSplitSystem::isInited());
    EXPECT_FALSE(OSplitSystem::chooseSplit(*info, 0.5));
    EXPECT_FALSE(info->getSplitID());
}

TEST_F(SplitsTest, ValuesThatDoNotCountFallBackToTheConfiguration) {
    // The file's item ids differ from the names asked for below: coins answers for money, gems for
    // primeMoney and lives for life.
    OSplitSystem::init(*parse(R"(<splits>
        <split id="a">
            <item id="coins" typeSplit="defualt" value="0"/>
            <item id="gems" typeSplit="bonus" value="9"/>
            <item id="undoes" typeSplit="defualt" value="lots"/>
            <item id="lives" typeSplit="shop" value="3"/>
        </split>
        <split id="b"><item id="coins" typeSplit="defualt" value="1"/></split>
        <split id="b"><item id="coins" typeSplit="defualt" value="2.9"/></split>
        <split id="empty"/>
    </splits>)"));
    // No clear is needed between ids here: GetDefaultValue follows the current id on each call,
    // while prCoin keeps its first answer.
    info->setSplitID("a");
    EXPECT_EQ(info->GetDefaultValue("money"), 1000);     // 0 leaves it to the configuration
    EXPECT_EQ(info->GetDefaultValue("primeMoney"), 9);   // any kind but "shop" counts
    EXPECT_EQ(info->GetDefaultValue("undoes"), 10);      // not a number
    EXPECT_EQ(info->GetDefaultValue("life"), 10);        // a store item
    info->setSplitID("b");
    EXPECT_EQ(info->GetDefaultValue("money"), 2);  // the last of that id, truncated
    info->setSplitID("empty");
    EXPECT_EQ(info->GetDefaultValue("money"), 1000);
    // An id that matches no split is no error; it gives the configuration's value, just as a split
    // without items does.
    info->setSplitID("gone");
    EXPECT_EQ(info->GetDefaultValue("money"), 1000);
}

TEST_F(SplitsTest, ASplitsStartingValueOutOfBoundsIsRefusedWithALogLine) {
    // Created before init, so the lines are caught whether they are written on reading the file or
    // on asking for the value.
    kestrune::test::LogLines log;
    // Both values parse as numbers, unlike "lots" above, but 1e300 is far beyond an int and -3 is
    // below zero.
    OSplitSystem::init(*parse(R"(<splits><split id="a">
        <item id="coins" typeSplit="defualt" value="1e300"/>
        <item id="lives" typeSplit="defualt" value="-3"/>
    </split></splits>)"));
    info->setSplitID("a");
    EXPECT_EQ(info->GetDefaultValue("money"), 1000) << "the configuration's";
    EXPECT_EQ(info->GetDefaultValue("life"), 10);
    EXPECT_EQ(info->prCoin(), 1000);
    for (const char* line : {"the split's coins", "the split's lives"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.all();
}

}  // namespace
