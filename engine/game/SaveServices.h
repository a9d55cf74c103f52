#pragma once
#include <functional>
#include <memory>

namespace platform::runtime {
class WallClock;
}

namespace engine::game {

// The calendar clock and the random source the save store's records read at
// creation: those of the services record.
class SaveServices {
public:
    SaveServices() = delete;

    // Milliseconds since 1970 UTC.
    static double nowMs();
    // Installs the clock in the services record; none installs the system clock.
    static void setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock);

    // A number in [0, 1).
    static double random();
    // Installs the source in the services record; none installs a freshly seeded generator.
    static void setRandom(std::function<double()> source);
};

}  // namespace engine::game
