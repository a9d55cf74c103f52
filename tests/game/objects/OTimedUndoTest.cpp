/*
 * Checks that a timed boost turns its saved purchase flag and date into a countdown in seconds,
 * both when it is bought and when it is rebuilt from the save. A purchase goes in through `info`,
 * then either makeBuy or the constructor starts the timer, whose remaining ticks are compared with
 * the expected time. Building a second boost object stands for a restart, so what it shows can
 * come only from what was saved. The last case checks the countdown text by itself, without the
 * economy fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "EconomyFixture.h"
#include "engine/display/OButton.h"
#include "game/objects/OTimedUndo.h"
#include "platform/display/Texture.h"

namespace {

using engine::display::OButton;
using game::objects::OTimedUndo;

class OTimedUndoTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        loadShippedShop();
    }
    // A boost bought `ago` minutes before now, as the save file holds it.
    void saveBought(const std::string& type, double agoMinutes) {
        info->setBoughtTimedUndo(type, true);
        // Dates are in milliseconds, so 100 minutes ago is now() - 6,000,000. A negative
        // `agoMinutes` puts the purchase in the future.
        info->setDateTimedUndo(type, now() - agoMinutes * 60000);
    }
    // Sets the flag but no date, so a case that reads the date back checks that the purchase
    // itself stamped it.
    void buy(OTimedUndo& boost) {
        info->setBoughtTimedUndo(boost.type(), true);
        boost.makeBuy(boost.type());
    }
    // Ticks left, one per second. A missing timer and a stopped one both give nullopt, so cases
    // that must tell them apart look at timer() directly.
    static std::optional<int> countdown(const OTimedUndo& boost) {
        if (!boost.timer() || !boost.timer()->running()) return std::nullopt;
        return boost.timer()->repeatCount() - boost.timer()->currentCount();
    }
    static std::shared_ptr<OButton> button() {
        auto texture = std::make_shared<platform::display::Texture>(nullptr, platform::display::Rectangle{0, 0, 120, 60},
                                                                    std::nullopt, 1);
        auto b = std::make_shared<OButton>(OButton::Picture(texture), OButton::Label("7"));
        // The start size from which the font case sees the shrink to 20.
        b->textField().setFontSize(30);
        return b;
    }
};

TEST_F(OTimedUndoTest, ABoughtBoostRunsItsCatalogueLength) {
    OTimedUndo shortBoost(OTimedUndo::TYPE_TIMEDUNDO1);
    OTimedUndo longBoost(OTimedUndo::TYPE_TIMEDUNDO2);
    // updateTime is in minutes while the timer counts seconds: 120 * 60 = 7200 and 1440 * 60 =
    // 86400.
    EXPECT_EQ(shortBoost.updateTime(), 120);
    EXPECT_EQ(longBoost.updateTime(), 1440);
    EXPECT_EQ(shortBoost.timer(), nullptr);
    EXPECT_FALSE(info->getBoughtTimedUndo("2h_undo"));

    buy(shortBoost);
    EXPECT_EQ(countdown(shortBoost), 7200);
    EXPECT_EQ(savedNow("2h_undo_date").asDate(), now());
    EXPECT_TRUE(savedNow("2h_undo").asBool());
    // The other boost is not touched.
    EXPECT_EQ(longBoost.timer(), nullptr);
    EXPECT_FALSE(info->getBoughtTimedUndo("24h_undo"));
    buy(longBoost);
    EXPECT_EQ(countdown(longBoost), 86400);
}

TEST_F(OTimedUndoTest, ARestartGoesOnWithTheBoostOrEndsIt) {
    struct Case {
        double agoMinutes;
        // Empty when the boost must be over; the same emptiness gives the expected flag.
        std::optional<int> countdown;
    };
    // The time gone is rounded to whole minutes before it is taken from 120: 100 leaves 20, 119.4
    // counts as 119 and leaves 1, 119.6 counts as 120 and leaves none.
    for (const Case& c : {
             Case{100, 20 * 60},
             Case{119.4, 1 * 60},
             Case{119.6, std::nullopt},  // rounds to the full 120 minutes
             Case{500, std::nullopt},
             // Bought "later" than now, the clock set back: never longer than its length.
             Case{-30, 120 * 60},
             Case{-600, 120 * 60},
         }) {
        SCOPED_TRACE(c.agoMinutes);
        saveBought("2h_undo", c.agoMinutes);
        // The constructor reads the save, so the purchase has to be stored before this line.
        OTimedUndo boost(OTimedUndo::TYPE_TIMEDUNDO1);
        EXPECT_EQ(countdown(boost), c.countdown);
        EXPECT_EQ(info->getBoughtTimedUndo("2h_undo"), c.countdown.has_value());
        // The saved flag has to fall with the one in memory, or an ended boost would still count
        // as bought after the next restart.
        EXPECT_EQ(savedNow("2h_undo").asBool(), c.countdown.has_value());
    }

    // Not bought: nothing runs, whatever the date.
    info->setBoughtTimedUndo("24h_undo", false);
    // A date of now would give the full 24 hours if the flag were not looked at.
    info->setDateTimedUndo("24h_undo", now());
    OTimedUndo idle(OTimedUndo::TYPE_TIMEDUNDO2);
    EXPECT_EQ(idle.timer(), nullptr);
}

TEST_F(OTimedUndoTest, WithoutItsCatalogueRowABoughtBoostIsKept) {
    saveBought("2h_undo", 10);
    // Drops the catalogue that SetUp loaded, so the boost has no length to count. An unknown
    // length must not be taken for an ended boost: the flag stays and the log names the id.
    game::objects::OInternalShop::reset();
    OTimedUndo boost(OTimedUndo::TYPE_TIMEDUNDO1);
    EXPECT_EQ(boost.timer(), nullptr);
    EXPECT_TRUE(savedNow("2h_undo").asBool());
    EXPECT_TRUE(log.contains("2h_undo"));
}

TEST_F(OTimedUndoTest, BuyingAgainWhileItRunsStartsAfreshWithItsFullLength) {
    OTimedUndo boost(OTimedUndo::TYPE_TIMEDUNDO1);
    buy(boost);
    pass(30 * 60);
    buy(boost);
    // Going on with the first purchase would leave 7200 - 1800 = 5400.
    EXPECT_EQ(countdown(boost), 120 * 60);
    EXPECT_EQ(savedNow("2h_undo_date").asDate(), now());
    OTimedUndo restarted(OTimedUndo::TYPE_TIMEDUNDO1);
    EXPECT_EQ(countdown(restarted), 120 * 60);

    // Bought while the clock was 10 h ahead, then the clock put right.
    buy(boost);
    away(-10 * 3600);
    OTimedUndo afterClockFix(OTimedUndo::TYPE_TIMEDUNDO1);
    EXPECT_EQ(countdown(afterClockFix), 120 * 60) << "never more than its length";
    // Restarted again an hour later, the clock still behind the purchase: the
    // hour is gone, the length does not start over.
    pass(3600);
    OTimedUndo restartedBehind(OTimedUndo::TYPE_TIMEDUNDO1);
    // The original date would still lie nine hours ahead, and capping it would give 7200 again.
    // 7200 - 3600 = 3600 shows that time already counted survives a restart.
    EXPECT_EQ(countdown(restartedBehind), 60 * 60);

    // Bought again after it ended: a fresh full length.
    OTimedUndo other(OTimedUndo::TYPE_TIMEDUNDO2);
    // 2000 minutes is past the 1440 this boost lasts, so the old purchase must add nothing to the
    // new one.
    saveBought("24h_undo", 2000);
    buy(other);
    EXPECT_EQ(countdown(other), 1440 * 60);
    EXPECT_EQ(savedNow("24h_undo_date").asDate(), now());
}

TEST_F(OTimedUndoTest, TheBoostEndsHalfAMinuteEarlyAndClearsItsFlag) {
    OTimedUndo boost(OTimedUndo::TYPE_TIMEDUNDO1);
    auto b = button();
    buy(boost);
    boost.makeText(b);
    EXPECT_EQ(b->text(), "2h");
    pass(1);
    // 7199 seconds hold one whole hour; the rest is cut off, not rounded up.
    EXPECT_EQ(b->text(), "1h");
    pass(3600);
    EXPECT_EQ(b->text(), "59m");
    // Brings the total to 7169 seconds, which leaves 31.
    pass(7169 - 3601);
    EXPECT_EQ(b->text(), "31s");
    EXPECT_TRUE(info->getBoughtTimedUndo("2h_undo"));

    // Second 7170 leaves 30, the point where the boost ends and drops its timer.
    pass(1);
    EXPECT_FALSE(info->getBoughtTimedUndo("2h_undo"));
    EXPECT_FALSE(savedNow("2h_undo").asBool());
    EXPECT_EQ(boost.timer(), nullptr);
    // Released with its last text.
    pass(5);
    EXPECT_EQ(b->text(), "31s");
}

TEST_F(OTimedUndoTest, AButtonsFontShrinksOnlyTheFirstTimeItIsBound) {
    OTimedUndo boost(OTimedUndo::TYPE_TIMEDUNDO2);
    buy(boost);
    auto first = button();
    auto second = button();
    boost.makeText(first);
    EXPECT_EQ(first->textField().fontSize(), 20);
    EXPECT_EQ(first->text(), "24h");
    boost.makeText(second);
    // Binding `first` again must not shrink it again, or its size would fall below 20.
    boost.makeText(first);
    boost.makeText(first);
    EXPECT_EQ(first->textField().fontSize(), 20);
    EXPECT_EQ(second->textField().fontSize(), 20);

    // Only the button bound last follows the countdown.
    pass(1);
    EXPECT_EQ(first->text(), "23h");
    EXPECT_EQ(second->text(), "24h");
    boost.removeTimeText();
    // A button still bound would now read 22h, with 82799 seconds left.
    pass(3600);
    EXPECT_EQ(first->text(), "23h");
}

TEST(OTimedUndoText, TheLargestWholeUnitLeft) {
    struct Case {
        double seconds;
        std::optional<std::string> text;
    };
    for (const Case& c : {
             Case{7200, "2h"},
             Case{7140, "1h"},  // 1 hour 59 minutes
             Case{3570, "59m"},
             Case{60, "1m"},
             Case{45, "45s"},
             Case{0.4, std::nullopt},
             Case{-20, std::nullopt},
         }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(OTimedUndo::remainingText(c.seconds), c.text);
    }
}

}  // namespace
