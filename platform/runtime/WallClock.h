#pragma once
#include <cstdint>

namespace platform::runtime {

// Calendar time for rules about days, lives and notifications. Never used
// for frame steps or timers.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t utcMs() const = 0;
    // Minutes to add to local time to reach UTC: negative east of Greenwich
    // (UTC+3 gives -180).
    virtual int timezoneOffsetMinutes() const = 0;
};

}  // namespace platform::runtime
