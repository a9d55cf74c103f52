#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "EconomyFixture.h"
#include "FakeTextField.h"
#include "game/objects/OLife.h"

namespace {

using game::objects::OLife;

// The shipped configuration: a cap of 10 and 30 minutes (1800 s) per life.
class OLifeTest : public EconomyFixture {
protected:
    // A countdown of `length` seconds saved as started `ago` seconds before now.
    void saveCountdown(std::int32_t lives, std::int32_t length, double ago) {
        info->setPrLife(lives);
        info->setPrLastTime(length);
        info->setPrTime(now() - ago * 1000);
    }
    // Seconds left on the running countdown, or none.
    std::optional<int> countdown(const OLife& life) const {
        if (!life.timer() || !life.timer()->running()) return std::nullopt;
        return life.timer()->repeatCount() - life.timer()->currentCount();
    }

    std::shared_ptr<FakeTextField> time = std::make_shared<FakeTextField>("old");
    std::shared_ptr<FakeTextField> lives = std::make_shared<FakeTextField>();
};

TEST_F(OLifeTest, StartingCatchesUpTheTimeTheGameWasClosed) {
    struct Case {
        const char* what;
        std::int32_t lives, length;
        double ago;
        std::int32_t livesAfter;
        std::optional<int> countdown;
    };
    for (const Case& c : {
             Case{"less than half a period", 5, 1800, 800, 5, 1000},
             Case{"half a period or more counts as a life", 5, 1800, 1000, 6, 1800},
             Case{"1.22 periods", 5, 1800, 2200, 6, 1400},
             Case{"a countdown started in the middle", 5, 600, 500, 5, 100},
             Case{"past the cap stops at the cap", 8, 1800, 5 * 1800, 10, std::nullopt},
             Case{"at the cap nothing starts", 10, 1800, 0, 10, std::nullopt},
             Case{"above the cap lives stay", 12, 1800, 9000, 12, std::nullopt},
             Case{"a clock set back takes no lives and restarts the countdown", 5, 1200, -5000, 5, 1200},
             Case{"a countdown run out completes at once", 5, 300, 600, 6, 1800},
         }) {
        SCOPED_TRACE(c.what);
        saveCountdown(c.lives, c.length, c.ago);
        OLife life;
        EXPECT_EQ(info->prLife(), c.livesAfter);
        EXPECT_EQ(countdown(life), c.countdown);
        if (c.countdown) {
            EXPECT_EQ(life.getNextTimeLife(), *c.countdown);
            EXPECT_EQ(info->prLastTime(), *c.countdown);
            EXPECT_EQ(info->prTime(), now());
            EXPECT_EQ(savedNow("iLastTime").asInt(), *c.countdown);
        }
    }
}

TEST_F(OLifeTest, TheCountdownTicksAddsALifeAndRestartsUntilTheCap) {
    saveCountdown(8, 1800, 0);
    OLife life;
    bool full = false;
    life.doTimeTxt(time, lives, nullptr, nullptr, [&] { full = true; });
    EXPECT_EQ(time->value, "30 : 00");

    pass(1);
    EXPECT_EQ(time->value, "29 : 59");
    pass(1800 - 59 - 1);
    EXPECT_EQ(time->value, "0 : 59");
    pass(59);
    EXPECT_EQ(info->prLife(), 9);
    EXPECT_EQ(lives->value, "9");
    // The new period shows from its first tick.
    EXPECT_EQ(time->value, "0 : 00");
    EXPECT_EQ(countdown(life), 1800);
    pass(1);
    EXPECT_EQ(time->value, "29 : 59");
    EXPECT_FALSE(full);

    pass(1799);
    EXPECT_EQ(info->prLife(), 10);
    EXPECT_EQ(life.timer(), nullptr);
    EXPECT_TRUE(full);
    // Released: the countdown emptied, the lives label kept.
    EXPECT_EQ(time->value, "");
    EXPECT_EQ(lives->value, "10");
}

TEST_F(OLifeTest, ACountdownEndingAtTheCapAddsNoLife) {
    saveCountdown(9, 1800, 0);
    OLife life;
    life.doTimeTxt(time, lives);
    pass(100);
    info->setPrLife(10);  // bought meanwhile
    pass(1700);
    EXPECT_EQ(info->prLife(), 10);
    EXPECT_EQ(life.timer(), nullptr);
    EXPECT_EQ(time->value, "");

    // The next life spent starts a fresh countdown.
    info->setPrLife(9);
    life.updateLeftTime();
    EXPECT_EQ(countdown(life), 1800);
    EXPECT_EQ(info->prLastTime(), 1800);
}

TEST_F(OLifeTest, ResumingCatchesUpTheTimeInTheBackground) {
    saveCountdown(5, 1800, 0);
    OLife life;
    life.doTimeTxt(time, lives);
    pass(100);
    life.pauseTaimer();
    away(900);  // 1000 s of the countdown gone: rounds to one life
    pass(5);    // a paused countdown does not tick
    EXPECT_EQ(time->value, "28 : 20");
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 6);
    EXPECT_EQ(lives->value, "6");
    EXPECT_EQ(countdown(life), 1800);

    // Full meanwhile: the countdown goes and the labels are released.
    bool full = false;
    life.doTimeTxt(time, lives, nullptr, nullptr, [&] { full = true; });
    life.pauseTaimer();
    away(4 * 3600);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 10);
    EXPECT_EQ(life.timer(), nullptr);
    EXPECT_TRUE(full);
    EXPECT_EQ(time->value, "");

    // Without a countdown resuming does nothing.
    info->setPrLife(3);
    away(3600);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 3);
}

TEST_F(OLifeTest, ANewNextRefillTimeRestartsTheRunningCountdown) {
    saveCountdown(5, 1800, 0);
    OLife life;
    life.doTimeTxt(time, lives);
    pass(10);
    life.setNextTimeLife(600);
    EXPECT_EQ(info->prLastTime(), 600);
    pass(1);
    EXPECT_EQ(time->value, "9 : 59");
    pass(599);
    EXPECT_EQ(info->prLife(), 6);

    // Out of range: at most one period; nothing to go completes at once.
    life.setNextTimeLife(99999);
    EXPECT_EQ(countdown(life), 1800);
    life.setNextTimeLife(-5);
    EXPECT_EQ(info->prLife(), 7);
    EXPECT_EQ(countdown(life), 1800);

    // Without a countdown only the shown value changes.
    life.destroyTimer();
    life.setNextTimeLife(120);
    EXPECT_EQ(life.getNextTimeLife(), 120);
    EXPECT_EQ(life.timer(), nullptr);
}

TEST_F(OLifeTest, ValuesFromOutsideAreChecked) {
    info->setPrLife(10);
    OLife life;
    life.setUpdateTime(0);
    EXPECT_EQ(life.updateTime(), 1);
    life.setUpdateTime(45);
    EXPECT_EQ(life.updateTime(), 45);
    life.setILifeNum(-2);
    EXPECT_EQ(life.iLifeNum(), 1);
    life.setILifeNum(5);

    EXPECT_EQ(life.checkedLives(-3), 0);
    EXPECT_EQ(life.checkedLives(4), 4);
    // Above the cap only as far as the lives already held.
    EXPECT_EQ(life.checkedLives(12), 10);
    info->setPrLife(3);
    EXPECT_EQ(life.checkedLives(12), 5);
}

TEST_F(OLifeTest, TheRefillNotificationIsDueWhenTheLivesAreFull) {
    saveCountdown(7, 1800, 0);
    OLife life;
    pass(1200);
    // Two more periods after the 600 s to the next life.
    EXPECT_EQ(life.refillNotificationDelay(), 2 * 1800 + 600);

    info->setPrLife(9);
    EXPECT_EQ(life.refillNotificationDelay(), 600);
    pass(590);
    EXPECT_EQ(life.refillNotificationDelay(), std::nullopt);  // 10 s or less
    info->setPrLife(10);
    EXPECT_EQ(life.refillNotificationDelay(), std::nullopt);
}

TEST_F(OLifeTest, ReleasedLabelsAreEmptiedAndLabelsGoneAreLeftAlone) {
    saveCountdown(5, 1800, 0);
    OLife life;
    auto extra = std::make_shared<FakeTextField>("x");
    life.doTimeTxt(time, lives, extra);
    life.removeTimeTxt();
    EXPECT_EQ(time->value, "");
    EXPECT_EQ(extra->value, "");
    pass(1);
    EXPECT_EQ(time->value, "");

    // A screen that went without releasing its label is not written to.
    auto gone = std::make_shared<FakeTextField>();
    life.doTimeTxt(gone, lives);
    gone.reset();
    pass(2);
    EXPECT_EQ(life.getNextTimeLife(), 1797);
}

TEST(OLifeText, MinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(OLife::timeText(1745), "29 : 05");
    EXPECT_EQ(OLife::timeText(59), "0 : 59");
    EXPECT_EQ(OLife::timeText(1800), "30 : 00");
    EXPECT_EQ(OLife::timeText(0), "0 : 00");
}

}  // namespace
