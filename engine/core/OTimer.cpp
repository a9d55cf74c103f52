/*
 * Forwards timer calls to one process-wide queue pointer, which starts as null and changes only
 * through install. With no queue, scheduling returns id 0, and clear and isPending answer false.
 */
#include "engine/core/OTimer.h"

#include "platform/net/HttpClient.h"

namespace engine::core {

namespace {
platform::runtime::TimerQueue*& current() {
    static platform::runtime::TimerQueue* q = nullptr;
    return q;
}
}  // namespace

void OTimer::install(platform::runtime::TimerQueue* queue) {
    // The raw pointer is only stored, so the queue must outlive its use here or be replaced first.
    current() = queue;
    // Transfers are driven from the same queue.
    platform::net::HttpClient::shared().attach(queue);
}
platform::runtime::TimerQueue* OTimer::queue() { return current(); }

OTimer::TimerId OTimer::setTimeout(double delayMs, std::function<void()> callback) {
    return current() ? current()->setTimeout(delayMs, std::move(callback)) : 0;
}
OTimer::TimerId OTimer::setInterval(double intervalMs, std::function<void()> callback) {
    return current() ? current()->setInterval(intervalMs, std::move(callback)) : 0;
}
bool OTimer::clear(TimerId id) { return current() && id && current()->cancel(id); }
bool OTimer::isPending(TimerId id) { return current() && id && current()->isPending(id); }

}  // namespace engine::core
