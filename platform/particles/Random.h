#pragma once
#include <cstdint>
#include <functional>

namespace platform::particles {

// The draws of the particle systems: uniform numbers in [0, 1) from one seeded
// generator, or from a source the game installs.
class Random {
public:
    Random() = delete;

    static double next();
    // Restarts the built-in generator from `seed`.
    static void seed(std::uint32_t seed);
    // Draws come from `source` until it is reset with none.
    static void setSource(std::function<double()> source);
};

}  // namespace platform::particles
