#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPool.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Transitions.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/utils/Callback.h"
#include "platform/display/IPropertyTarget.h"

namespace engine::animation {

// Moves numeric properties of a target to end values over a time, shaped by
// an easing function, with delay, repeats, back-and-forth play and callbacks.
// The target is observed only: once it is gone the tween writes and calls
// nothing and leaves its juggler.
class Tween : public events::OEventDispatcher, public IAnimatable {
public:
    using Target = std::shared_ptr<platform::display::IPropertyTarget>;

    Tween(const Target& target, double time, std::string_view transition = "linear");
    Tween(const Target& target, double time, TransitionFunc transition);

    // Engine-internal: the pool of idle tweens.
    static std::shared_ptr<Tween> fromPool(const Target& target, double time, std::string_view transition = "linear");
    static std::shared_ptr<Tween> fromPool(const Target& target, double time, TransitionFunc transition);
    static void toPool(const std::shared_ptr<Tween>& tween);

    Tween& reset(const Target& target, double time, std::string_view transition = "linear");
    Tween& reset(const Target& target, double time, TransitionFunc transition);

    void animate(std::string_view property, double endValue);
    void scaleTo(double factor);
    void moveTo(double x, double y);
    void fadeTo(double alpha);

    void advanceTime(double time) override;

    // The end value of the first entry of that name; std::invalid_argument when none.
    double getEndValue(std::string_view property) const;

    bool isComplete() const { return mCurrentTime >= mTotalTime && mRepeatCount == 1; }
    Target target() const { return mTarget.lock(); }
    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    double progress() const { return mProgress; }

    const std::string& transition() const { return mTransitionName; }
    // By name; std::invalid_argument for a name that is not registered.
    void setTransition(std::string_view name);
    const TransitionFunc& transitionFunc() const { return mTransitionFunc; }
    void setTransitionFunc(TransitionFunc func);

    double delay() const { return mDelay; }
    void setDelay(double value);
    std::int32_t repeatCount() const { return mRepeatCount; }
    void setRepeatCount(std::int32_t value) { mRepeatCount = value; }
    double repeatDelay() const { return mRepeatDelay; }
    void setRepeatDelay(double value) { mRepeatDelay = value; }
    bool reverse() const { return mReverse; }
    void setReverse(bool value) { mReverse = value; }
    bool roundToInt() const { return mRoundToInt; }
    void setRoundToInt(bool value) { mRoundToInt = value; }

    const utils::Callback& onStart() const { return mOnStart; }
    void setOnStart(utils::Callback f) { mOnStart = std::move(f); }
    const utils::Callback& onUpdate() const { return mOnUpdate; }
    void setOnUpdate(utils::Callback f) { mOnUpdate = std::move(f); }
    const utils::Callback& onRepeat() const { return mOnRepeat; }
    void setOnRepeat(utils::Callback f) { mOnRepeat = std::move(f); }
    const utils::Callback& onComplete() const { return mOnComplete; }
    void setOnComplete(utils::Callback f) { mOnComplete = std::move(f); }
    const utils::Args& onStartArgs() const { return mOnStartArgs; }
    void setOnStartArgs(utils::Args a) { mOnStartArgs = std::move(a); }
    const utils::Args& onUpdateArgs() const { return mOnUpdateArgs; }
    void setOnUpdateArgs(utils::Args a) { mOnUpdateArgs = std::move(a); }
    const utils::Args& onRepeatArgs() const { return mOnRepeatArgs; }
    void setOnRepeatArgs(utils::Args a) { mOnRepeatArgs = std::move(a); }
    const utils::Args& onCompleteArgs() const { return mOnCompleteArgs; }
    void setOnCompleteArgs(utils::Args a) { mOnCompleteArgs = std::move(a); }

    const std::shared_ptr<Tween>& nextTween() const { return mNextTween; }
    void setNextTween(std::shared_ptr<Tween> tween) { mNextTween = std::move(tween); }

    // Engine-internal: assigns one of the tween's own properties by name from a
    // dynamic value; false when the tween has no property of that name.
    // std::invalid_argument for a value of the wrong kind.
    bool setTweenProperty(std::string_view name, const std::any& value);

    // Engine-internal: whether the target is this object (by ownership, so a
    // new object at the address of a gone target does not match).
    bool hasTarget(const std::shared_ptr<const void>& target) const;

private:
    friend class AnimationPool<Tween>;

    void resetState(const Target& target, double time);
    void setTransitionValue(const std::any& value);
    // One pass of advanceTime; returns the time carried into the next pass.
    double step(double time);

    std::weak_ptr<platform::display::IPropertyTarget> mTarget;
    bool mHasTarget = false;
    std::string mTransitionName;
    TransitionFunc mTransitionFunc;
    std::vector<std::string> mProperties;
    std::vector<double> mStartValues;
    std::vector<double> mEndValues;

    utils::Callback mOnStart, mOnUpdate, mOnRepeat, mOnComplete;
    utils::Args mOnStartArgs, mOnUpdateArgs, mOnRepeatArgs, mOnCompleteArgs;

    double mTotalTime = 0;
    double mCurrentTime = 0;
    double mProgress = 0;
    double mDelay = 0;
    double mRepeatDelay = 0;
    bool mRoundToInt = false;
    bool mReverse = false;
    std::int32_t mRepeatCount = 1;
    int mCurrentCycle = -1;
    std::shared_ptr<Tween> mNextTween;
    bool mPooled = false;
};

}  // namespace engine::animation
