#pragma once
#include "platform/runtime/Clock.h"

namespace platform::runtime {

// A clock that moves only when told to; tests drive the loop with it.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double startMs = 0) : mNow(startMs) {}
    double nowMs() const override { return mNow; }
    // Negative steps are ignored: the clock is monotonic.
    void advance(double ms);
    // Moves to the given time when it is not in the past.
    void set(double ms);

private:
    double mNow;
};

}  // namespace platform::runtime
