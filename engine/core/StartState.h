#pragma once

namespace engine::core {

// The process-wide state of the engine back at its start: a fresh services
// record (steady frame clock, the device's calendar, the random source on its
// test seed) and every engine facade forgotten. Each test starts from it. Only
// while no engine and no application exist.
class StartState {
public:
    StartState() = delete;
    static void restore();
};

}  // namespace engine::core
