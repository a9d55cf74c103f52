#pragma once
#include <functional>

#include "platform/runtime/TimerQueue.h"

namespace engine::core {

// The engine's one-shot and repeating timers, on the runtime's timer queue.
// The engine installs the queue at boot; tests install one on a virtual clock.
// The HTTP client polls from the installed queue.
class OTimer {
public:
    OTimer() = delete;
    using TimerId = platform::runtime::TimerQueue::TimerId;

    static void install(platform::runtime::TimerQueue* queue);
    static platform::runtime::TimerQueue* queue();

    // 0 when no queue is installed.
    static TimerId setTimeout(double delayMs, std::function<void()> callback);
    static TimerId setInterval(double intervalMs, std::function<void()> callback);
    static bool clear(TimerId id);
    static bool isPending(TimerId id);
};

}  // namespace engine::core
