/*
 * Drives a TimerQueue from a VirtualClock that the test moves by hand, so due times are exact and
 * nothing waits for real time. Moving the clock fires nothing by itself: a test arms timers, sets
 * the time, then calls runDue, which runs one pass and returns how many callbacks it ran. The
 * callbacks append to a shared log, so comparing the log checks both which timers ran and in what
 * order. Clock, queue and log belong to the fixture and are new for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using platform::runtime::TimerQueue;
using platform::runtime::VirtualClock;

namespace {

struct Timers : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    TimerQueue queue{clock};
    std::vector<std::string> log;

    // The callback holds a pointer to the fixture and its own copy of the text, so the caller's
    // string may go away before the timer fires.
    TimerQueue::Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(Timers, OneShotFiresOnceWhenDue) {
    auto id = queue.setTimeout(10, note("a"));
    // Armed at time 0 with delay 10, the timer is due at 10: 9.9 is too early, and exactly 10 is
    // enough.
    clock->set(9.9);
    EXPECT_EQ(queue.runDue(), 0u);
    EXPECT_TRUE(queue.isPending(id));
    clock->set(10);
    EXPECT_EQ(queue.runDue(), 1u);
    clock->set(100);
    EXPECT_EQ(queue.runDue(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(queue.isPending(id));
    EXPECT_FALSE(queue.nextDue());
}

TEST_F(Timers, RepeatingFiresOncePerPassAndReArmsFromThePassTime) {
    queue.setInterval(10, note("r"));
    clock->set(35);  // three intervals late: still one call
    EXPECT_EQ(queue.runDue(), 1u);
    // The next call is due at 35 + 10 = 45, counted from the pass that ran late. Keeping to the
    // original grid would give 40.
    EXPECT_EQ(queue.nextDue(), 45.0);
    clock->set(44);
    EXPECT_EQ(queue.runDue(), 0u);
    clock->set(45);
    EXPECT_EQ(queue.runDue(), 1u);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Timers, WorkArmedDuringAPassWaitsForTheNextPass) {
    // A zero-delay timer made by a callback, a zero-interval repeating timer,
    // and a timer that cancels and re-arms itself.
    TimerQueue::TimerId self = 0;
    // Captured by reference so that the function can arm itself again. Both it and self must
    // therefore outlive the two passes below.
    std::function<void()> rearm = [&] {
        log.push_back("self");
        // At this point self still holds the id of the timer that is running, so this cancels a
        // timer from inside its own callback.
        queue.cancel(self);
        self = queue.setTimeout(0, rearm);
    };
    queue.setTimeout(0, [&] {
        log.push_back("outer");
        queue.setTimeout(0, note("inner"));
    });
    queue.setInterval(0, note("tick"));
    self = queue.setTimeout(0, rearm);

    queue.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "tick", "self"}));
    log.clear();
    queue.runDue();  // no time passed
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "tick", "self"}));  // in arming order
}

TEST_F(Timers, EqualDueTimesFireInArmingOrderAfterEarlierOnes) {
    queue.setTimeout(5, note("b"));
    queue.setTimeout(5, note("c"));
    queue.setTimeout(2, note("a"));
    queue.setTimeout(5, note("d"));
    clock->set(5);
    queue.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Timers, CancelStopsATimerEvenWithinTheSamePass) {
    TimerQueue::TimerId victim = 0;
    auto idle = queue.setTimeout(1, note("idle"));
    // The victim is armed after this callback is made, so its id has to be captured by reference
    // and read when the killer runs.
    queue.setTimeout(3, [&] {
        log.push_back("killer");
        EXPECT_TRUE(queue.cancel(victim));
    });
    victim = queue.setTimeout(3, note("victim"));
    auto repeat = queue.setInterval(3, note("repeat"));
    EXPECT_TRUE(queue.cancel(idle));
    EXPECT_FALSE(queue.cancel(idle));
    EXPECT_FALSE(queue.cancel(0));
    EXPECT_EQ(queue.nextDue(), 3.0);

    clock->set(3);
    queue.runDue();
    EXPECT_TRUE(queue.cancel(repeat));
    clock->set(100);
    queue.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "repeat"}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(Timers, StaleIdCannotCancelATimerThatReusedItsSlot) {
    auto fired = queue.setTimeout(0, note("first"));
    queue.runDue();
    auto cancelled = queue.setTimeout(1, note("never"));
    queue.cancel(cancelled);
    auto fresh = queue.setTimeout(1, note("second"));  // reuses the slot again
    EXPECT_FALSE(queue.cancel(fired));
    EXPECT_FALSE(queue.cancel(cancelled));
    EXPECT_FALSE(queue.isPending(cancelled));
    EXPECT_TRUE(queue.isPending(fresh));
    clock->set(1);
    queue.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Timers, BadDelaysCountAsZero) {
    queue.setTimeout(-5, note("negative"));
    // NaN compares false with every number, so a plain test for a negative delay would let it
    // through.
    queue.setTimeout(std::nan(""), note("nan"));
    EXPECT_EQ(queue.nextDue(), 0.0);
    queue.runDue();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Timers, AThrowingCallbackLeavesTheRestForTheNextPass) {
    queue.setTimeout(1, [] { throw std::runtime_error("boom"); });
    queue.setTimeout(1, note("after"));
    clock->set(1);
    EXPECT_THROW(queue.runDue(), std::runtime_error);
    // The exception ends the pass before the second timer runs. The next pass does not throw, so
    // the failed timer is gone and not retried.
    EXPECT_TRUE(log.empty());
    queue.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
