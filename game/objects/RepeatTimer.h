#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/OTimer.h"

namespace game::objects {

// A timer that fires every `delayMs` on the engine's timer queue, `repeatCount`
// times, then completes and stops. Made with create(); destroying it stops it.
class RepeatTimer : public std::enable_shared_from_this<RepeatTimer> {
public:
    static std::shared_ptr<RepeatTimer> create(double delayMs, std::int32_t repeatCount);
    ~RepeatTimer();
    RepeatTimer(const RepeatTimer&) = delete;
    RepeatTimer& operator=(const RepeatTimer&) = delete;

    // Each firing, then once after the last one.
    std::function<void()> onTimer;
    std::function<void()> onComplete;

    // Starts or goes on from the count reached; does nothing when running or
    // when the count is used up.
    void start();
    // Keeps the count reached.
    void stop();

    bool running() const { return mId != 0; }
    std::int32_t currentCount() const { return mCount; }
    std::int32_t repeatCount() const { return mRepeatCount; }
    double delay() const { return mDelayMs; }

private:
    RepeatTimer(double delayMs, std::int32_t repeatCount) : mDelayMs(delayMs), mRepeatCount(repeatCount) {}
    void fire();

    double mDelayMs;
    std::int32_t mRepeatCount;
    std::int32_t mCount = 0;
    engine::core::OTimer::TimerId mId = 0;
};

}  // namespace game::objects
