#pragma once

namespace platform::runtime {

// A monotonic time source in milliseconds. Frame steps and timers read it;
// it never goes backwards.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

}  // namespace platform::runtime
