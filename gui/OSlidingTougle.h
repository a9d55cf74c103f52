#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "platform/display/Point.h"

namespace engine::animation {
class Tween;
}
namespace engine::events {
class OTouchEvent;
}

namespace gui {

// A two-state switch (1 on, 0 off): a strip with the "on" label and knob or
// the knob and the "off" label slides inside a clipped background. A tap or
// a committed swipe switches at once; a slow, short drag slides back. Each
// switch made by touch dispatches "change" with the new state.
class OSlidingTougle : public engine::display::OSprite, public engine::animation::IAnimatable {
    O_CLASS(gui, OSlidingTougle)
public:
    using Part = std::shared_ptr<platform::display::DisplayObject>;

    static constexpr double TWEEN_TIME = 0.3;
    static constexpr double SWIPE_MS = 250;

    // Made through create, which also joins the main juggler.
    OSlidingTougle(Part onKnob, Part offKnob, Part onText, Part offText, Part background);
    static std::shared_ptr<OSlidingTougle> create(Part onKnob, Part offKnob, Part onText, Part offText,
                                                  Part background);
    ~OSlidingTougle() override;

    // Stores the value; 0 lays out the off state, anything else the on state.
    void setState(int value);
    int getState() const { return mState; }

    void advanceTime(double seconds) override;
    void dispose() override;

    // Lengths in device pixels.
    double slideDistance() const { return mSlide; }
    // In design units.
    int changeDistance() const { return mChange; }
    const std::shared_ptr<engine::display::OSprite>& strip() const { return mStrip; }
    bool isAnimating() const { return mAnimating; }

private:
    void onBegin(engine::events::OTouchEvent& e);
    void onMove(engine::events::OTouchEvent& e);
    void onEnd(engine::events::OTouchEvent& e);
    void layoutState();
    void toggle();
    static double nowMs();

    Part mOnKnob, mOffKnob, mOnText, mOffText, mBackground;
    std::shared_ptr<engine::display::OSprite> mClip, mStrip;
    std::shared_ptr<engine::animation::Tween> mTween;
    int mState = 1;
    double mScale = 1;
    double mSlide = 0;
    int mChange = 0;
    platform::display::Point mStart, mLast;
    double mStartMs = 0;
    bool mTouching = false, mMoved = false, mAnimating = false, mDisposed = false;
};

}  // namespace gui
