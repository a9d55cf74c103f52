#pragma once
#include <cstdint>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/WallClock.h"

namespace platform::runtime {

// Time and chance for the whole program, in one record installed at start-up:
// the frame clock (loop, timers, frame steps), the calendar clock with its time
// zone and the seeded random source. A runtime made with clocks of its own
// installs them here.
struct Services {
    std::shared_ptr<Clock> frameClock;
    std::shared_ptr<const WallClock> wallClock;
    std::shared_ptr<Random> random;

    static constexpr std::uint64_t TEST_SEED = 20261229;

    static Services& current();
    // Members left empty get the system's: a steady clock, the device's
    // calendar and a random source seeded from the system.
    static void install(Services services);
    // Tests: a steady clock, the device's calendar, the random source seeded
    // with TEST_SEED, and the platform's own process-wide state back at its start.
    static void reset();
};

}  // namespace platform::runtime
