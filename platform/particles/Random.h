#pragma once
#include <cstdint>
#include <functional>

namespace platform::particles {

// The draws of the particle systems: uniform numbers in [0, 1) from the
// program's seeded random source, or from a source a test installs.
class Random {
public:
    Random() = delete;

    static double next();
    // Reseeds the program's random source.
    static void seed(std::uint32_t seed);
    // Draws come from `source` until it is reset with none.
    static void setSource(std::function<double()> source);
};

}  // namespace platform::particles
