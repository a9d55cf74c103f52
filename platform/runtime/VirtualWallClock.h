/*
 * Holds a time and a zone offset that change independently: moving the zone leaves the UTC time as
 * it was.
 */
#pragma once
#include "platform/runtime/WallClock.h"

namespace platform::runtime {

// A calendar clock that tests set by hand.
class VirtualWallClock : public WallClock {
public:
    explicit VirtualWallClock(std::int64_t utcMs = 0, int timezoneOffsetMinutes = 0)
        : mUtcMs(utcMs), mOffset(timezoneOffsetMinutes) {}
    std::int64_t utcMs() const override { return mUtcMs; }
    int timezoneOffsetMinutes() const override { return mOffset; }
    void setUtcMs(std::int64_t ms) { mUtcMs = ms; }
    // Negative steps are accepted, unlike in VirtualClock, so the calendar can also go back.
    void advance(std::int64_t ms) { mUtcMs += ms; }
    void setTimezoneOffsetMinutes(int minutes) { mOffset = minutes; }

private:
    std::int64_t mUtcMs;
    int mOffset;
};

}  // namespace platform::runtime
