/*
 * Counts firings of an OTimer interval and clears that interval once the count is used up.
 */
#include "game/objects/RepeatTimer.h"

namespace game::objects {

std::shared_ptr<RepeatTimer> RepeatTimer::create(double delayMs, std::int32_t repeatCount) {
    return std::shared_ptr<RepeatTimer>(new RepeatTimer(delayMs, repeatCount));
}

RepeatTimer::~RepeatTimer() { stop(); }

void RepeatTimer::start() {
    if (running() || mCount >= mRepeatCount) return;
    std::weak_ptr<RepeatTimer> weak = weak_from_this();
    // The queue's callback holds a weak pointer, so a pending interval doesn't keep the timer
    // alive.
    mId = engine::core::OTimer::setInterval(mDelayMs, [weak] {
        if (auto self = weak.lock()) self->fire();
    });
}

void RepeatTimer::stop() {
    if (mId) engine::core::OTimer::clear(mId);
    mId = 0;
}

void RepeatTimer::fire() {
    // The owner may drop this timer from a callback: keep it alive until done.
    auto keep = shared_from_this();
    ++mCount;
    const bool last = mCount >= mRepeatCount;
    // Stopped before the callbacks, so they already see running() as false on the last firing.
    if (last) stop();
    if (onTimer) onTimer();
    if (last && onComplete) onComplete();
}

}  // namespace game::objects
