#pragma once
#include <string>

#include "engine/events/OEvent.h"
#include "engine/events/OTouchEvent.h"

namespace engine::events {

// A turn of the mouse wheel over a display object; it bubbles. Its data is the
// number of wheel steps, positive when the wheel is turned away from the user.
class OWheelEvent : public OEvent {
public:
    static inline const std::string MOUSE_WHEEL = "mouseWheel";

    OWheelEvent(double delta, double stageX, double stageY)
        : OEvent(MOUSE_WHEEL, true, delta), mDelta(delta), mStageX(stageX), mStageY(stageY) {}

    std::string className() const override { return "OWheelEvent"; }

    double delta() const { return mDelta; }
    // Design units of the pointer, like the stage point of a touch event.
    double stageX() const { return mStageX / OTouchEvent::scale(); }
    double stageY() const { return mStageY / OTouchEvent::scale(); }

private:
    double mDelta;
    double mStageX, mStageY;
};

}  // namespace engine::events
