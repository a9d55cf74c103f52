#pragma once
#include "platform/runtime/WallClock.h"

namespace platform::runtime {

// The device's calendar clock and time zone.
class SystemWallClock : public WallClock {
public:
    std::int64_t utcMs() const override;
    int timezoneOffsetMinutes() const override;
};

}  // namespace platform::runtime
