#pragma once
#include <cstdint>
#include <random>

namespace platform::runtime {

// The seeded random source of every game draw. Ids that must not be guessed
// never come from here.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    virtual ~Random() = default;

    void reseed(std::uint64_t seed) {
        mSeed = seed;
        mEngine.seed(seed);
    }
    std::uint64_t seed() const { return mSeed; }
    // A number in [0, 1).
    virtual double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(mEngine); }

private:
    std::uint64_t mSeed = 1;
    std::mt19937_64 mEngine;
};

}  // namespace platform::runtime
