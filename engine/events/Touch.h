#pragma once
#include <memory>

namespace engine::events {

class OEventDispatcher;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One touch as the display framework's touch processing reports it.
// Coordinates are screen pixels.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    int tapCount = 0;
    double timestamp = 0;  // seconds
    double pressure = 1;
    std::weak_ptr<OEventDispatcher> target;
    OEventDispatcher* targetPtr = nullptr;  // identity of the target, valid while `target` lives

    OEventDispatcher* touched() const { return target.expired() ? nullptr : targetPtr; }
};

}  // namespace engine::events
