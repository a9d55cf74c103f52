#pragma once
#include <cstdint>

namespace engine::utils {

// A small linear congruential generator of 15-bit values.
class ORandomInt {
public:
    // Seeded with the frame clock's milliseconds since the application started.
    ORandomInt();
    explicit ORandomInt(std::int32_t seed) : mState(seed) {}

    // The next value, 0 to 32767.
    std::int32_t Rand();

    std::int32_t state() const { return mState; }

private:
    std::int32_t mState;
};

}  // namespace engine::utils
