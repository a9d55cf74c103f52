/*
 * Moves named properties of a target from their current values to given end values, with delay,
 * repeats, easing and callbacks. advanceTime does the work: one turn of its loop runs at most to
 * the end of the current cycle, and leftover time goes round again. The tween holds its target
 * weakly and dispatches REMOVE_FROM_JUGGLER when it finishes or finds the target gone. A pool
 * listener may then strip it through toPool, so whatever is needed after the dispatch is copied or
 * held first.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/events/Any.h"

namespace engine::animation {

namespace {

// The callback is copied: it may replace itself on the tween while it runs.
void runCallback(const utils::Callback& callback, const utils::Args& args) {
    if (!callback) return;
    utils::Callback copy = callback;
    copy(args);
}

[[noreturn]] void invalidValue(std::string_view name) {
    throw std::invalid_argument("Invalid value of property: " + std::string(name));
}

// any_cast matches the exact stored type, so a bare lambda is rejected and must first be wrapped
// in a utils::Callback or a std::function<void()>. An empty any or nullptr clears the callback.
utils::Callback callbackOf(std::string_view name, const std::any& value) {
    if (!value.has_value() || std::any_cast<std::nullptr_t>(&value)) return {};
    if (auto* c = std::any_cast<utils::Callback>(&value)) return *c;
    if (auto* f = std::any_cast<std::function<void()>>(&value)) return utils::Callback(*f);
    if (auto* f = std::any_cast<void (*)()>(&value)) return utils::Callback(*f);
    invalidValue(name);
}

utils::Args argsOf(std::string_view name, const std::any& value) {
    if (!value.has_value() || std::any_cast<std::nullptr_t>(&value)) return {};
    if (auto* a = std::any_cast<utils::Args>(&value)) return *a;
    invalidValue(name);
}

std::shared_ptr<Tween> tweenOf(std::string_view name, const std::any& value) {
    if (!value.has_value() || std::any_cast<std::nullptr_t>(&value)) return nullptr;
    if (auto* t = std::any_cast<std::shared_ptr<Tween>>(&value)) return *t;
    // Juggler::tween returns its tween as an IAnimatable handle, so that type is accepted too. A
    // handle to something else, such as a delayed call, is an invalid value.
    if (auto* a = std::any_cast<std::shared_ptr<IAnimatable>>(&value)) {
        if (!*a) return nullptr;
        if (auto t = std::dynamic_pointer_cast<Tween>(*a)) return t;
    }
    invalidValue(name);
}

}  // namespace

Tween::Tween(const Target& target, double time, std::string_view transition) { reset(target, time, transition); }

Tween::Tween(const Target& target, double time, TransitionFunc transition) {
    reset(target, time, std::move(transition));
}

std::shared_ptr<Tween> Tween::fromPool(const Target& target, double time, std::string_view transition) {
    if (auto tween = AnimationPool<Tween>::take()) {
        tween->reset(target, time, transition);
        return tween;
    }
    return AnimationPool<Tween>::make(target, time, transition);
}

std::shared_ptr<Tween> Tween::fromPool(const Target& target, double time, TransitionFunc transition) {
    if (auto tween = AnimationPool<Tween>::take()) {
        tween->reset(target, time, std::move(transition));
        return tween;
    }
    return AnimationPool<Tween>::make(target, time, std::move(transition));
}

void Tween::toPool(const std::shared_ptr<Tween>& tween) {
    if (!tween) return;
    // Timing state and the next tween stay: the juggler reads them afterwards.
    tween->mOnStart = tween->mOnUpdate = tween->mOnRepeat = tween->mOnComplete = nullptr;
    tween->mOnStartArgs.clear();
    tween->mOnUpdateArgs.clear();
    tween->mOnRepeatArgs.clear();
    tween->mOnCompleteArgs.clear();
    tween->mTarget.reset();
    // Cleared together with mTarget: with the flag still set, advanceTime would take the empty
    // pointer for a dead target.
    tween->mHasTarget = false;
    tween->mTransitionFunc = nullptr;
    tween->removeEventListeners();
    // This only marks the tween; it becomes free once the last handle, such as keep in
    // advanceTime, is gone.
    AnimationPool<Tween>::put(tween);
}

// Leaves event listeners and the transition alone; both reset overloads set the transition next.
void Tween::resetState(const Target& target, double time) {
    mTarget = target;
    // Tells a tween made without a target, which still runs its callbacks, from one whose target
    // has died; the weak pointer fails to lock in both cases.
    mHasTarget = target != nullptr;
    mCurrentTime = 0;
    // The floor keeps advanceTime from dividing by zero when it computes the ratio.
    mTotalTime = std::max(0.0001, time);
    mProgress = 0;
    mDelay = mRepeatDelay = 0;
    mOnStart = mOnUpdate = mOnRepeat = mOnComplete = nullptr;
    mOnStartArgs.clear();
    mOnUpdateArgs.clear();
    mOnRepeatArgs.clear();
    mOnCompleteArgs.clear();
    mRoundToInt = mReverse = false;
    mRepeatCount = 1;
    // -1 means not started: the first step past the delay makes it 0 and runs onStart.
    mCurrentCycle = -1;
    mNextTween.reset();
    mProperties.clear();
    mStartValues.clear();
    mEndValues.clear();
}

Tween& Tween::reset(const Target& target, double time, std::string_view transition) {
    resetState(target, time);
    setTransition(transition);
    return *this;
}

Tween& Tween::reset(const Target& target, double time, TransitionFunc transition) {
    resetState(target, time);
    if (!transition) throw std::invalid_argument("Transition must be either a string or a function");
    setTransitionFunc(std::move(transition));
    return *this;
}

void Tween::setTransition(std::string_view name) {
    mTransitionName = std::string(name);
    TransitionFunc func = Transitions::getTransition(name);
    if (!func) throw std::invalid_argument("Invalid transiton: " + mTransitionName);
    mTransitionFunc = std::move(func);
}

void Tween::setTransitionFunc(TransitionFunc func) {
    mTransitionFunc = std::move(func);
    mTransitionName = "custom";
}

// The stored type must match exactly here as well. A null string pointer or an empty function
// falls through to the exception.
void Tween::setTransitionValue(const std::any& value) {
    if (auto* s = std::any_cast<std::string>(&value)) return setTransition(*s);
    if (auto* s = std::any_cast<const char*>(&value); s && *s) return setTransition(*s);
    if (auto* s = std::any_cast<std::string_view>(&value)) return setTransition(*s);
    if (auto* f = std::any_cast<TransitionFunc>(&value); f && *f) return setTransitionFunc(*f);
    if (auto* f = std::any_cast<double (*)(double)>(&value); f && *f) return setTransitionFunc(*f);
    throw std::invalid_argument("Transition must be either a string or a function");
}

void Tween::setDelay(double value) {
    // A delay is kept as negative current time, and time already passed still counts. A new tween
    // given a delay of 0.5 stands at -0.5; changing the delay to 0.2 gives -0.5 + 0.5 - 0.2 =
    // -0.2.
    mCurrentTime = mCurrentTime + mDelay - value;
    mDelay = value;
}

void Tween::animate(std::string_view property, double endValue) {
    // No entry is made without a live target, so getEndValue then throws for this property.
    if (!mHasTarget || mTarget.expired()) return;
    mProperties.emplace_back(property);
    // NaN marks a start value not yet read. advanceTime reads it on the first step after the
    // delay, so changes made to the target during the delay are taken into account.
    mStartValues.push_back(std::numeric_limits<double>::quiet_NaN());
    mEndValues.push_back(endValue);
}

void Tween::scaleTo(double factor) {
    animate("scaleX", factor);
    animate("scaleY", factor);
}

void Tween::moveTo(double x, double y) {
    animate("x", x);
    animate("y", y);
}

void Tween::fadeTo(double alpha) { animate("alpha", alpha); }

double Tween::getEndValue(std::string_view property) const {
    for (std::size_t i = 0; i < mProperties.size(); ++i)
        if (mProperties[i] == property) return mEndValues[i];
    throw std::invalid_argument("The property '" + std::string(property) + "' is not animated");
}

bool Tween::hasTarget(const std::shared_ptr<const void>& target) const {
    if (!target || !mHasTarget) return false;
    // Compares owners and not addresses, so the conversion to const void does not matter and a new
    // object at a dead target's address does not match.
    return !mTarget.owner_before(target) && !target.owner_before(mTarget);
}

void Tween::advanceTime(double time) {
    // Holds this tween once it has dispatched its end, for the passes after it.
    std::shared_ptr<OEventDispatcher> keep;
    while (time != 0) {
        if (mRepeatCount == 1 && mCurrentTime == mTotalTime) return;  // finished: stays still
        // The locked pointer keeps the target alive through the callbacks of this turn.
        Target target;
        if (mHasTarget && !(target = mTarget.lock())) {
            // The target is gone: write and call nothing, only leave the juggler.
            keep = weak_from_this().lock();
            dispatchEventWith(events::OEvent::REMOVE_FROM_JUGGLER);
            return;
        }

        // A 1 second tween with repeats left and a repeat delay of 0.5, stepped by 1.7 from 0, has
        // a carry of 0.7. The cycle ends and mCurrentTime becomes -0.5; the second turn brings it
        // to 0.2.
        const double previous = mCurrentTime;
        const double remaining = mTotalTime - mCurrentTime;
        const double carry = time > remaining ? time - remaining : 0;

        mCurrentTime += time;
        if (mCurrentTime <= 0) return;  // delay running
        if (mCurrentTime > mTotalTime) mCurrentTime = mTotalTime;

        if (mCurrentCycle < 0 && previous <= 0 && mCurrentTime > 0) {
            mCurrentCycle = 0;
            runCallback(mOnStart, mOnStartArgs);
        }

        const double ratio = mCurrentTime / mTotalTime;
        // Cycles count from 0, so with mReverse set the second, fourth and so on run back along
        // the same curve.
        const bool backwards = mReverse && mCurrentCycle % 2 == 1;
        const double t = backwards ? 1 - ratio : ratio;
        mProgress = mTransitionFunc ? mTransitionFunc(t) : t;

        if (target) {
            for (std::size_t i = 0; i < mProperties.size(); ++i) {
                if (std::isnan(mStartValues[i])) mStartValues[i] = target->getProperty(mProperties[i]);
                double value = mStartValues[i] + mProgress * (mEndValues[i] - mStartValues[i]);
                // Halves round upwards: 2.5 becomes 3 and -2.5 becomes -2.
                if (mRoundToInt) value = std::floor(value + 0.5);
                target->setProperty(mProperties[i], value);
            }
        }

        runCallback(mOnUpdate, mOnUpdateArgs);

        if (previous < mTotalTime && mCurrentTime >= mTotalTime) {
            if (mRepeatCount == 0 || mRepeatCount > 1) {
                mCurrentTime = -mRepeatDelay;
                ++mCurrentCycle;
                // 0 repeats for ever and is not counted down; other counts stop at 1, which marks
                // the last cycle.
                if (mRepeatCount > 1) --mRepeatCount;
                runCallback(mOnRepeat, mOnRepeatArgs);
            } else {
                // Leave the juggler (and go back to the pool) before onComplete,
                // which may reuse this tween.
                if (!keep) keep = weak_from_this().lock();
                // toPool may clear both members during the dispatch, so they are copied first.
                utils::Callback onComplete = mOnComplete;
                utils::Args args = mOnCompleteArgs;
                dispatchEventWith(events::OEvent::REMOVE_FROM_JUGGLER);
                onComplete(args);
            }
        }

        // After the last cycle the next turn stops at the finished check, unless onComplete has
        // reset this tween, which then receives the leftover time.
        if (!(carry > 0)) return;
        time = carry;
    }
}

// Returns false for a name it does not know, which Juggler::tween then looks up on the target.
bool Tween::setTweenProperty(std::string_view name, const std::any& value) {
    using events::fromAny;
    if (name == "transition" || name == "transitionFunc") setTransitionValue(value);
    else if (name == "delay") setDelay(fromAny<double>(value));
    else if (name == "repeatCount") setRepeatCount(fromAny<std::int32_t>(value));
    else if (name == "repeatDelay") setRepeatDelay(fromAny<double>(value));
    else if (name == "reverse") setReverse(fromAny<bool>(value));
    else if (name == "roundToInt") setRoundToInt(fromAny<bool>(value));
    else if (name == "onStart") setOnStart(callbackOf(name, value));
    else if (name == "onUpdate") setOnUpdate(callbackOf(name, value));
    else if (name == "onRepeat") setOnRepeat(callbackOf(name, value));
    else if (name == "onComplete") setOnComplete(callbackOf(name, value));
    else if (name == "onStartArgs") setOnStartArgs(argsOf(name, value));
    else if (name == "onUpdateArgs") setOnUpdateArgs(argsOf(name, value));
    else if (name == "onRepeatArgs") setOnRepeatArgs(argsOf(name, value));
    else if (name == "onCompleteArgs") setOnCompleteArgs(argsOf(name, value));
    else if (name == "nextTween") setNextTween(tweenOf(name, value));
    else return false;
    return true;
}

}  // namespace engine::animation
