/*
 * Checks SystemWallClock against the process time zone and the system clock. The zone test changes
 * the TZ variable for the whole process, so it saves the old value first and puts it back at the
 * end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/runtime/SystemWallClock.h"

using platform::runtime::SystemWallClock;

namespace {

TEST(WallClock, OffsetIsMinutesFromLocalTimeToUtc) {
    std::optional<std::string> old;
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* tz = std::getenv("TZ")) old = tz;
    struct Case {
        const char* tz;
        int offset;
    };
    // POSIX zone strings: the number is what to add to local time to get UTC.
    for (Case c : {Case{"UTC0", 0}, Case{"<+03>-3", -180}, Case{"<-05>5", 300}, Case{"<+0530>-5:30", -330}}) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read TZ again before the offset is asked for.
        tzset();
        EXPECT_EQ(SystemWallClock().timezoneOffsetMinutes(), c.offset) << c.tz;
    }
    if (old)
        setenv("TZ", old->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(WallClock, SystemTimeIsUnixMilliseconds) {
    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto now = SystemWallClock().utcMs();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Two readings of the system clock enclose the tested one, so no tolerance is needed.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
