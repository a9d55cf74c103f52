/*
 * Describes a touch event that carries the list of touches twice, as the generic payload for
 * listeners and as a typed member for the queries. Points are stored in screen pixels and divided
 * by a process-wide scale when read, so a later change of scale alters what an existing event
 * returns.
 */
#pragma once
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/events/OEvent.h"
#include "engine/events/Touch.h"

namespace engine::events {

// Touch events: their data is the list of touch records (shared_ptr<Touch>).
class OTouchEvent : public OEvent {
public:
    static inline const std::string TOUCH = "touch";
    static inline const std::string TOUCH_BEGIN = "begin";
    static inline const std::string TOUCH_MOVE = "move";
    static inline const std::string TOUCH_OVER = "over";
    static inline const std::string TOUCH_OUT = "out";
    static inline const std::string TOUCH_END = "end";
    static inline const std::string TOUCH_TAP = "tap";

    using Touches = std::vector<std::shared_ptr<Touch>>;

    // A point left at NAN reads back as NAN, since dividing by the scale keeps it; test with
    // std::isnan, not with ==.
    OTouchEvent(const std::string& type, Touches touches, bool shiftKey = false, bool ctrlKey = false,
                bool bubbles = true, int touchPointID = 0, double stageX = NAN, double stageY = NAN,
                double localX = NAN, double localY = NAN);

    std::string className() const override { return "OTouchEvent"; }

    bool shiftKey() const { return mShiftKey; }
    bool ctrlKey() const { return mCtrlKey; }
    bool altKey() const { return false; }
    int touchPointID() const { return mTouchPointID; }
    std::size_t length() const;
    // Design units: the stage and local points divided by the application scale.
    double stageX() const;
    double stageY() const;
    double localX() const;
    double localY() const;

    const Touches& touches() const { return mTouches; }

    // Used by the display framework.
    Touches getTouches(const OEventDispatcher* target, std::optional<TouchPhase> phase = std::nullopt,
                       Touches* result = nullptr) const;
    std::shared_ptr<Touch> getTouch(const OEventDispatcher* target,
                                    std::optional<TouchPhase> phase = std::nullopt) const;
    // True while a touch in the target's subtree is in a phase other than Ended, so hovering
    // counts too.
    bool interactsWith(const OEventDispatcher* target) const;
    void dispatch(const std::vector<OEventDispatcher*>& chain);
    double timestamp() const { return mTimestamp; }
    void setTimestamp(double t) { mTimestamp = t; }

    // Screen pixels per design unit, set by the application root.
    static void setScale(double scale) { sScale() = scale > 0 ? scale : 1; }
    // Stays above zero because setScale turns zero, negative and NAN values into 1, so dividing by
    // it is defined. At scale 2, a stored 300 reads as 150.
    static double scale() { return sScale(); }

private:
    static double& sScale() {
        static double s = 1;
        return s;
    }
    Touches mTouches;
    bool mShiftKey, mCtrlKey;
    int mTouchPointID;
    double mStageX, mStageY, mLocalX, mLocalY;
    double mTimestamp = -1;
    // Receivers already served, compared by address and never dereferenced, so an entry may
    // outlive its object. The list lasts as long as the event.
    std::vector<const OEventDispatcher*> mVisited;
};

}  // namespace engine::events
