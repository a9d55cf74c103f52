#pragma once
#include <chrono>

#include "platform/runtime/Clock.h"

namespace platform::runtime {

// Milliseconds since construction, from std::chrono::steady_clock.
class SteadyClock : public Clock {
public:
    SteadyClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point mOrigin;
};

}  // namespace platform::runtime
