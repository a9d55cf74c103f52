/*
 * Checks the process-wide record that supplies clocks and random numbers. Tests replace it with
 * install or reset and then read it through current; a runtime also writes its own clocks into it,
 * or takes the record's when it has none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualClock.h"
#include "platform/runtime/VirtualWallClock.h"

using platform::runtime::Services;

namespace {

// Takes numbers from the shared generator, so each call moves it on for later users.
std::vector<double> draws(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(Services::current().random->next());
    return out;
}

}  // namespace

TEST(Services, ResetGivesTheSameDrawsEveryTime) {
    Services::reset();
    EXPECT_EQ(Services::current().random->seed(), Services::TEST_SEED);
    const auto first = draws(5);
    for (double d : first) {
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // Another seed must change the numbers, and reset must then restore both seed and starting
    // position.
    Services::current().random->reseed(99);
    EXPECT_NE(draws(5), first);
    Services::reset();
    EXPECT_EQ(draws(5), first);
}

TEST(Services, EmptyMembersGetTheSystemsAndARuntimeInstallsItsClocks) {
    Services::install({});
    ASSERT_NE(Services::current().frameClock, nullptr);
    ASSERT_NE(Services::current().wallClock, nullptr);
    ASSERT_NE(Services::current().random, nullptr);
    // 1.6e12 ms falls in September 2020, so a clock counting from program start would fail here.
    EXPECT_GT(Services::current().wallClock->utcMs(), 1.6e12);

    auto clock = std::make_shared<platform::runtime::VirtualClock>(500);
    auto calendar = std::make_shared<platform::runtime::VirtualWallClock>(1700000000000, -180);
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    options.clock = clock;
    options.wallClock = calendar;
    {
        // Kept in an inner block so that it is gone before the second runtime is made.
        platform::runtime::Runtime runtime(options);
        EXPECT_EQ(Services::current().frameClock, clock);
        EXPECT_EQ(Services::current().wallClock, calendar);
    }
    // A runtime without clocks of its own runs on the record's.
    Services::install({clock, calendar, nullptr});
    platform::runtime::RuntimeOptions plain;
    plain.headless = true;
    platform::runtime::Runtime runtime(plain);
    EXPECT_EQ(runtime.clock(), clock);
    EXPECT_EQ(runtime.wallClock().timezoneOffsetMinutes(), -180);
}
