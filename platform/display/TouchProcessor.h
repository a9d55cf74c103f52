#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/events/OTouchEvent.h"
#include "engine/events/Touch.h"
#include "platform/display/Point.h"

namespace platform::display {

class DisplayObject;
class Stage;

// Turns mouse, finger and injected touches into touch events on the stage's
// objects. A press hits the topmost touchable object ("begin"); that object
// stays the touch's target for "move" and "end"; a release that stays within
// the tap distance and time and lands on the same object adds a "tap". The
// mouse without a button hovers: "out" on the object it leaves, "over" on the
// one it enters. Events bubble along the target's parents and carry every
// active touch (the others as stationary). Coordinates are stage pixels.
// Without multitouch, a second finger is ignored while one is down. A turn of
// the mouse wheel becomes a bubbling "mouseWheel" event on the object under
// the pointer.
class TouchProcessor {
public:
    using TouchPhase = engine::events::TouchPhase;
    static constexpr int kMouseId = 0;

    explicit TouchProcessor(Stage& stage);

    bool multitouchEnabled() const { return mMultitouch; }
    void setMultitouchEnabled(bool v) { mMultitouch = v; }
    // Pixels the touch may travel and seconds it may last and still be a tap.
    double tapDistance() const { return mTapDistance; }
    void setTapDistance(double px) { mTapDistance = px; }
    double tapTime() const { return mTapTime; }
    void setTapTime(double seconds) { mTapTime = seconds; }
    // Mouse coordinates (window points) to stage pixels.
    void setPointScale(double sx, double sy) {
        mPointScaleX = sx;
        mPointScaleY = sy;
    }

    // Mouse button, mouse motion and finger events; others are ignored.
    void handleEvent(const SDL_Event& event);
    // A touch at stage pixels (x, y) in a phase, as if a finger did it.
    void injectTouch(int id, TouchPhase phase, double x, double y);
    // Wheel steps (positive away from the user) with the pointer at stage pixels (x, y).
    void injectWheel(double x, double y, double delta);
    // Moves the clock that stamps touches and measures taps.
    void advanceTime(double seconds) { mTime += seconds; }
    double time() const { return mTime; }
    int activeTouches() const { return static_cast<int>(mActive.size()); }
    // Forgets every touch in progress without events.
    void cancelTouches();

private:
    struct Active {
        std::shared_ptr<engine::events::Touch> touch;
        double beginX = 0, beginY = 0, beginTime = 0;
        bool tapCandidate = true;
    };

    void begin(int id, double x, double y);
    void move(int id, double x, double y, TouchPhase phase);
    void end(int id, double x, double y);
    void hover(int id, double x, double y);
    DisplayObject* hitAt(double x, double y) const;
    DisplayObject* liveTarget(const engine::events::Touch& touch) const;
    void dispatch(const std::string& type, const std::shared_ptr<engine::events::Touch>& touch, DisplayObject* target);

    Stage& mStage;
    bool mMultitouch = false;
    double mTapDistance = 24;
    double mTapTime = 1.0;
    double mMultitapDistance = 25;
    double mMultitapTime = 0.3;
    double mPointScaleX = 1, mPointScaleY = 1;
    double mTime = 0;
    std::map<int, Active> mActive;
    std::shared_ptr<engine::events::Touch> mHover;
    std::map<SDL_FingerID, int> mFingers;
    int mNextFingerId = 1;
    double mLastTapTime = -1e9, mLastTapX = 0, mLastTapY = 0;
    int mLastTapCount = 0;
};

}  // namespace platform::display
