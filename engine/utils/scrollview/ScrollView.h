#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Transitions.h"
#include "engine/utils/scrollview/Touch.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OSprite;
}
namespace engine::events {
class OTouchEvent;
class OWheelEvent;
}  // namespace engine::events

namespace engine::utils::scrollview {

// Drag, fling and pinch-zoom of one large content object inside a viewport.
// It listens to nothing: the owner forwards its touch (and wheel) events,
// advances it once per frame and then reads tapEnabled. The view runs its own
// two tweens (glides and border returns; zoom returns and scaleTo) and keeps
// them off every juggler. The target is observed, never owned.
//
// Units: the viewport and the target's raw position are pixels of the
// target's parent; touch points are design units from the design area's
// top-left corner.
class ScrollView : public animation::IAnimatable {
public:
    using Point = platform::display::Point;
    using Rectangle = platform::display::Rectangle;

    // size: the content's width and height at scale 1, in pixels.
    ScrollView(const std::shared_ptr<display::OSprite>& target, Point size, double minScale, double maxScale,
               Rectangle viewPort, bool multiTouch);
    ~ScrollView() override;
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;

    double scale() const { return mScale; }
    // True only from the advanceTime in which a tap ended until the next one.
    bool tapEnabled() const { return mTapEnabled; }
    // The primary finger, in design units.
    const Point& singleTouchPoint() const { return mA; }
    double minScale() const { return mMinScale; }
    double maxScale() const { return mMaxScale; }

    void touchBegin(const events::OTouchEvent& event);
    void touchMove(const events::OTouchEvent& event);
    void touchEnd(const events::OTouchEvent& event);
    // Zooms by wheel steps about the pointer, within the scale limits and the
    // borders. Steps are dropped while a finger is down or a zoom tween runs.
    void mouseWheel(const events::OWheelEvent& event);
    void clearTouches();

    void advanceTime(double time) override;

    // Animated zoom about a pivot in the target's parent space, not clamped.
    void scaleTo(Point pivot, double scale, double time);
    void dispose();

    static constexpr double mParamDistanceToTap = 15;
    static constexpr double mParamMinDistanceForCloser = 5;
    static constexpr double mParamCloserBorder = 211;
    static constexpr double mParamDuckAddScale = 0.4;
    static constexpr double mParamTimeCloser = 0.75;
    static constexpr double mParamTimeBorderCloser = 0.75;
    static constexpr double mParamTimeDuck = 0.25;
    // Scale factor of one wheel step.
    static constexpr double mParamWheelStep = 1.1;

    // The tweens' states, for tests.
    bool isGliding() const { return mTweenMove != nullptr; }
    bool isScaling() const;

private:
    struct Wheel {
        double x, y, delta;
    };

    void processBegins(display::OSprite& target, const Point& p);
    void processPan(display::OSprite& target, const Point& p);
    void processPinch(display::OSprite& target);
    void processEnds(display::OSprite& target);
    void processWheel(display::OSprite& target);

    // Indices in mTouches of A and B (first two tracked touches).
    std::pair<std::size_t, std::size_t> chooseAB() const;
    void moveA(const Point& p);
    void setAFresh(const Point& p);
    void applyMoves();
    Touch* tracked(std::int32_t id);

    double clampX(double x) const;
    double clampY(double y) const;
    void checkBorders(bool animate);
    double rubberBand(int mode, double m, double a, double a0, double q, double v, double vSize, double contentSize,
                      double position) const;
    double overZoom(double ratio) const;

    void startMoveTween(double x, double y, double time, bool thenCheckBorders);
    void stopMoveTween();
    void startScaleTween(double scale, double x, double y, double time, bool duckReturn);
    void stopScaleTween();

    Touch queued(const events::OTouchEvent& event) const;
    Point position() const;

    std::weak_ptr<display::OSprite> mTarget;
    double mMinScale, mMaxScale, mScale = 1;
    Rectangle mViewPort;
    double mWidth, mHeight;
    bool mMultiTouch;
    double mDuckDistance;
    double mConstructionScale;
    animation::TransitionFunc mEase;

    std::vector<Touch> mEventsBegin, mEventsMove, mEventsEnd, mTouches;
    std::vector<Wheel> mWheel;

    Point mA, mAStart, mAPrev, mAPrevPrev, mB, mBPrev, mC, mCStart;
    Point mTargetStartPosition, mTargetCStartPosition;
    std::int32_t mAID = -1;
    double mABStartDistance = -1;
    double mSizeDiff = 1, mPrevSizeDiff = 1;
    int mCloserXMode = 0, mCloserYMode = 0;
    int mDuckMode = 0;
    std::shared_ptr<animation::Tween> mTweenMove, mTweenScale;
    bool mTapEnabled = false;
    std::int32_t mDisableTapCount = 0;
};

}  // namespace engine::utils::scrollview
