#pragma once
#include <functional>
#include <memory>

namespace platform::runtime {
class WallClock;
}

namespace engine::game {

// The calendar clock and the random source the save store's records read at
// creation; both replaceable (tests, the engine's own services).
class SaveServices {
public:
    SaveServices() = delete;

    // Milliseconds since 1970 UTC.
    static double nowMs();
    // None restores the system clock.
    static void setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock);

    // A number in [0, 1).
    static double random();
    // None restores the default generator.
    static void setRandom(std::function<double()> source);
};

}  // namespace engine::game
