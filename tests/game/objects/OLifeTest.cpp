#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
             Case{"less than the countdown", 5, 1800, 800, 5, 1000},
             Case{"half a period is no life", 5, 1800, 1000, 5, 800},
             Case{"1.22 periods", 5, 1800, 2200, 6, 1400},
             Case{"1.56 periods", 5, 1800, 2800, 6, 800},
             Case{"the rest of several periods carries over", 5, 1800, 2 * 1800 + 700, 7, 1100},
             Case{"a countdown started in the middle", 5, 600, 500, 5, 100},
             Case{"past the cap stops at the cap", 8, 1800, 5 * 1800, 10, std::nullopt},
             Case{"at the cap nothing starts", 10, 1800, 0, 10, std::nullopt},
             Case{"above the cap lives stay", 12, 1800, 9000, 12, std::nullopt},
             Case{"a clock set back takes no lives", 5, 1200, -5000, 5, 1200},
             Case{"a countdown run out carries its rest", 5, 300, 600, 6, 1500},
         }) {
        SCOPED_TRACE(c.what);
        saveCountdown(c.lives, c.length, c.ago);
        OLife life;
        EXPECT_EQ(info->prLife(), c.livesAfter);
        EXPECT_EQ(countdown(life), c.countdown);
        if (c.countdown) {
            EXPECT_EQ(life.getNextTimeLife(), *c.countdown);
            if (c.ago >= 0) {
                // The saved schedule ends when the countdown does.
                EXPECT_EQ(info->prTime() + info->prLastTime() * 1000.0, now() + *c.countdown * 1000.0);
                EXPECT_EQ(savedNow("iLastTime").asInt(), info->prLastTime());
            }
        }
    }
}

// Lives after any pattern of time in the game and in the background are
// floor(elapsed / period); the countdown shows the rest of the period.
TEST_F(OLifeTest, AnyPatternOfBackgroundingGainsTheWholePeriodsElapsed) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> inGameThenAway;
    };
    for (const Case& c : {
             Case{"four 900 s stays in one hour", {{0, 900}, {0, 900}, {0, 900}, {0, 900}}},
             Case{"in the game and away by turns", {{300, 700}, {500, 1000}, {1, 1799}, {250, 0}}},
             Case{"many short stays", std::vector<std::pair<double, double>>(12, {10, 290})},
         }) {
        SCOPED_TRACE(c.what);
        saveCountdown(2, 1800, 0);
        OLife life;
        double total = 0;
        for (const auto& [inGame, awayFor] : c.inGameThenAway) {
            pass(inGame);
            life.pauseTaimer();
            away(awayFor);
            life.resumeTimer();
            total += inGame + awayFor;
        }
        EXPECT_EQ(info->prLife(), 2 + static_cast<int>(total / 1800)) << total << " s";
        EXPECT_EQ(countdown(life), 1800 - static_cast<int>(total) % 1800);
    }
}

TEST_F(OLifeTest, AClockSetBackAndForwardAgainGainsNothing) {
    saveCountdown(5, 1800, 0);
    OLife life;
    pass(60);
    life.pauseTaimer();
    away(-70 * 60);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 5);
    life.pauseTaimer();
    away(70 * 60 + 10);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 5) << "70 s really passed";
    EXPECT_EQ(countdown(life), 1800 - 70);
}

// At the cap for 6 h, three replays, a restart 10 s later.
TEST_F(OLifeTest, EverySpendBelowTheCapStartsTheCountdownThen) {
    saveCountdown(10, 1800, 6 * 3600);
    {
        OLife life;
        EXPECT_EQ(life.timer(), nullptr);
        info->setPrLife(9);
        EXPECT_EQ(countdown(life), 1800) << "the first spend starts it";
        pass(5);
        info->setPrLife(8);
        info->setPrLife(7);
        EXPECT_EQ(countdown(life), 1795) << "later spends leave it running";
        life.pauseTaimer();
    }
    away(10);
    OLife again;
    EXPECT_EQ(info->prLife(), 7);
    EXPECT_EQ(countdown(again), 1785);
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
    away(1000);
    pass(5);  // a paused countdown does not tick; 1105 s of it are gone
    EXPECT_EQ(time->value, "28 : 20");
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 5);
    EXPECT_EQ(countdown(life), 695);
    life.pauseTaimer();
    away(800);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 6);
    EXPECT_EQ(lives->value, "6");
    EXPECT_EQ(countdown(life), 1695);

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

    // A spend below the cap starts the countdown again.
    info->setPrLife(3);
    away(3600);
    life.resumeTimer();
    EXPECT_EQ(info->prLife(), 5);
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
