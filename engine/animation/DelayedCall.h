#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/AnimationPool.h"
#include "engine/animation/IAnimatable.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/utils/Callback.h"

namespace engine::animation {

// Calls a function after a delay, once, several times or for ever. Dispatches
// "removeFromJuggler" when the last call is due.
class DelayedCall : public events::OEventDispatcher, public IAnimatable {
public:
    DelayedCall(utils::Callback call, double delay, utils::Args args = {});

    // Engine-internal: the pool of idle calls.
    static std::shared_ptr<DelayedCall> fromPool(utils::Callback call, double delay, utils::Args args = {});
    static void toPool(const std::shared_ptr<DelayedCall>& delayedCall);

    DelayedCall& reset(utils::Callback call, double delay, utils::Args args = {});

    void advanceTime(double time) override;

    bool isComplete() const { return mRepeatCount == 1 && mCurrentTime >= mTotalTime; }
    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    // 1 = once, n > 1 = n times, 0 = for ever.
    std::int32_t repeatCount() const { return mRepeatCount; }
    void setRepeatCount(std::int32_t value) { mRepeatCount = value; }

private:
    friend class AnimationPool<DelayedCall>;

    double mCurrentTime = 0;
    double mTotalTime = 0;
    utils::Callback mCall;
    utils::Args mArgs;
    std::int32_t mRepeatCount = 1;
    bool mPooled = false;
};

}  // namespace engine::animation
