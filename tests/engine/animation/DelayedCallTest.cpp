/*
 * Drives delayed calls by hand or through a Juggler, in steps of simulated time, and counts what
 * fires. A call fires when its accumulated time reaches the interval. On its last firing it leaves
 * the juggler before its function runs, which lets that function add it again. Finished calls are
 * reused once nobody holds them, so the handles a test keeps or releases decide which object comes
 * next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/events/OEvent.h"

using engine::animation::DelayedCall;
using engine::animation::IAnimatable;
using engine::animation::Juggler;
using engine::utils::Args;

TEST(DelayedCall, AdvancePastSeveralIntervalsFiresForEachAndCarriesTheRest) {
    int calls = 0;
    DelayedCall call([&] { ++calls; }, 1.0);
    // A repeat count of 0 means no limit.
    call.setRepeatCount(0);
    // With an interval of 1, an advance of 2.5 fires at 1 and 2 and leaves 0.5 on the clock.
    call.advanceTime(2.5);
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(call.currentTime(), 0.5);
    call.advanceTime(0.5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(call.isComplete());  // repeats for ever

    // A long advance is a loop, not a recursion.
    call.advanceTime(100000.0);
    EXPECT_EQ(calls, 100003);
}

TEST(DelayedCall, RepeatCallThreeTimesLeavesTheJugglerBeforeTheLastCall) {
    Juggler j;
    std::vector<std::string> seen;
    // Declared ahead of the call because the lambda reads it by reference, at firing time, when it
    // has been assigned.
    std::shared_ptr<IAnimatable> handle;
    handle = j.repeatCall(
        [&](const std::string& tag, int n) {
            // The sign tells whether the juggler still holds the call while its function runs.
            seen.push_back(tag + std::to_string(n) + (j.contains(handle) ? "+" : "-"));
        },
        1.0, 3, "t", 7);
    ASSERT_TRUE(handle);
    for (int second = 0; second < 5; ++second) j.advanceTime(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"t7+", "t7+", "t7-"}));
    EXPECT_FALSE(j.contains(handle));
}

TEST(DelayedCall, DelayOfZeroFiresOnTheFirstPositiveAdvance) {
    Juggler j;
    int calls = 0;
    j.delayCall([&] { ++calls; }, 0.0);
    // An advance of 0 must not fire, although no delay is left to wait for.
    j.advanceTime(0);
    EXPECT_EQ(calls, 0);
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(calls, 1);
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, EmptyFunctionAddsNothing) {
    Juggler j;
    EXPECT_EQ(j.delayCall(nullptr, 1.0), nullptr);
    EXPECT_EQ(j.repeatCall(engine::utils::Callback{}, 1.0, 2), nullptr);
}

TEST(DelayedCall, LastCallMayResetAndReAddItself) {
    Juggler j;
    int calls = 0;
    // Built without a function because `again` refers to `call`, which has to exist first.
    auto call = std::make_shared<DelayedCall>(nullptr, 1.0);
    std::function<void()> again = [&] {
        if (++calls < 2) {
            call->reset(again, 1.0);
            j.add(call);
        }
    };
    call->reset(again, 1.0);
    j.add(call);
    j.advanceTime(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(j.contains(call));  // re-added after the juggler had dropped it
    j.advanceTime(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(j.contains(call));
}

TEST(DelayedCall, StaleHandleCannotCancelARecycledCall) {
    Juggler j;
    int first = 0, second = 0;
    auto old = j.delayCall([&] { ++first; }, 1.0);
    j.advanceTime(1.0);
    ASSERT_EQ(first, 1);

    // The finished call is still held by `old`: the next call must be another object.
    auto fresh = j.delayCall([&] { ++second; }, 1.0);
    EXPECT_NE(fresh, old);
    j.remove(old);
    old->advanceTime(5.0);  // a finished call ignores advances
    j.advanceTime(1.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);

    // Once nobody holds it, a finished call is reused.
    IAnimatable* recycled = fresh.get();
    // `old` still holds its own object, so this release frees exactly the one expected back below.
    fresh.reset();
    auto reused = j.delayCall([] {}, 1.0);
    EXPECT_EQ(reused.get(), recycled);
    auto* d = dynamic_cast<DelayedCall*>(reused.get());
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->currentTime(), 0);
    EXPECT_EQ(d->repeatCount(), 1);
}
