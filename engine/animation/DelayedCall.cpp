#include "engine/animation/DelayedCall.h"

#include <algorithm>
#include <utility>

namespace engine::animation {

DelayedCall::DelayedCall(utils::Callback call, double delay, utils::Args args) {
    reset(std::move(call), delay, std::move(args));
}

std::shared_ptr<DelayedCall> DelayedCall::fromPool(utils::Callback call, double delay, utils::Args args) {
    if (auto obj = AnimationPool<DelayedCall>::take()) {
        obj->reset(std::move(call), delay, std::move(args));
        return obj;
    }
    return AnimationPool<DelayedCall>::make(std::move(call), delay, std::move(args));
}

void DelayedCall::toPool(const std::shared_ptr<DelayedCall>& delayedCall) {
    if (!delayedCall) return;
    delayedCall->mCall = nullptr;
    delayedCall->mArgs.clear();
    delayedCall->removeEventListeners();
    AnimationPool<DelayedCall>::put(delayedCall);
}

DelayedCall& DelayedCall::reset(utils::Callback call, double delay, utils::Args args) {
    mCurrentTime = 0;
    mTotalTime = std::max(delay, 0.0001);
    mCall = std::move(call);
    mArgs = std::move(args);
    mRepeatCount = 1;
    return *this;
}

void DelayedCall::advanceTime(double time) {
    // Time beyond the end of an interval counts towards the next one.
    for (;;) {
        const double previous = mCurrentTime;
        mCurrentTime = std::min(mTotalTime, mCurrentTime + time);
        if (!(previous < mTotalTime && mCurrentTime >= mTotalTime)) return;

        if (mRepeatCount == 0 || mRepeatCount > 1) {
            // A copy: the call may reset this object.
            utils::Callback call = mCall;
            call(mArgs);
            if (mRepeatCount > 0) --mRepeatCount;
            mCurrentTime = 0;
            time = previous + time - mTotalTime;
            continue;
        }

        // The last call: leave the juggler (and go back to the pool) first, so
        // that the call may reuse this object.
        std::shared_ptr<OEventDispatcher> self = weak_from_this().lock();
        utils::Callback call = mCall;
        utils::Args args = mArgs;
        dispatchEventWith(events::OEvent::REMOVE_FROM_JUGGLER);
        call(args);
        return;
    }
}

}  // namespace engine::animation
