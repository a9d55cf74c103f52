#pragma once

namespace engine::animation {

// Anything advanced by elapsed time.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // `time`: seconds since the previous call.
    virtual void advanceTime(double time) = 0;
};

}  // namespace engine::animation
