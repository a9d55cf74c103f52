/*
 * Keeps one process-wide record of clocks and random source, whose empty members are filled
 * whenever it is asked for. Installing replaces the whole record in place, so references from
 * current() stay valid while the pointers inside change.
 */
#include "platform/runtime/Services.h"

#include <sys/random.h>

#include "platform/display/DeviceFonts.h"
#include "platform/runtime/SteadyClock.h"
#include "platform/runtime/SystemWallClock.h"

namespace platform::runtime {

namespace {

std::uint64_t systemSeed() {
    std::uint64_t seed = 0;
    // A failed or short read falls back to std::random_device, which yields one unsigned int.
    if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed)) seed = std::random_device{}();
    return seed;
}

Services& record() {
    static Services s;
    return s;
}

}  // namespace

Services& Services::current() {
    Services& s = record();
    if (!s.frameClock) s.frameClock = std::make_shared<SteadyClock>();
    if (!s.wallClock) s.wallClock = std::make_shared<SystemWallClock>();
    if (!s.random) s.random = std::make_shared<Random>(systemSeed());
    return s;
}

void Services::install(Services services) {
    record() = std::move(services);
    current();
}

void Services::reset() {
    install({std::make_shared<SteadyClock>(), std::make_shared<SystemWallClock>(), std::make_shared<Random>(TEST_SEED)});
    display::DeviceFonts::setFallbackNotice({});
}

}  // namespace platform::runtime
