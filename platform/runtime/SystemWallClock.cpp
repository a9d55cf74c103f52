/*
 * Asks the system on each call and keeps nothing, so the time can jump when the device's clock is
 * set.
 */
#include "platform/runtime/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace platform::runtime {

std::int64_t SystemWallClock::utcMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::timezoneOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion counts as UTC.
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is seconds east of UTC.
    return static_cast<int>(-local.tm_gmtoff / 60);
}

}  // namespace platform::runtime
