/*
 * Builds events and recycles them through one process-wide pool. fromPool hands out a reset event
 * or a new one, and toPool takes ownership back once the dispatch is over. The pool has no lock,
 * so calls to it must not overlap between threads.
 */
#include "engine/events/OEvent.h"

namespace engine::events {

namespace {
std::vector<std::unique_ptr<OEvent>>& eventPool() {
    static std::vector<std::unique_ptr<OEvent>> pool;
    return pool;
}
}  // namespace

OEvent::OEvent(std::string type, bool bubbles, std::any data)
    : mType(std::move(type)), mBubbles(bubbles), mData(std::move(data)) {}

std::string OEvent::toString() const {
    return "[" + className() + " type=\"" + mType + "\" bubbles=" + (mBubbles ? "true" : "false") + "]";
}

OEvent& OEvent::reset(const std::string& type, bool bubbles, std::any data) {
    mType = type;
    mBubbles = bubbles;
    mData = std::move(data);
    mTarget = mCurrentTarget = nullptr;
    // A reused event may have been stopped in its last dispatch; with the flags left set, the next
    // one would end after its first listener.
    mStopsPropagation = mStopsImmediatePropagation = false;
    return *this;
}

std::unique_ptr<OEvent> OEvent::fromPool(const std::string& type, bool bubbles, std::any data) {
    auto& pool = eventPool();
    if (pool.empty()) return std::make_unique<OEvent>(type, bubbles, std::move(data));
    std::unique_ptr<OEvent> e = std::move(pool.back());
    pool.pop_back();
    e->reset(type, bubbles, std::move(data));
    return e;
}

void OEvent::toPool(std::unique_ptr<OEvent> event) {
    if (!event) return;
    // Dropped now so that a waiting event does not keep its payload alive.
    event->mData.reset();
    event->mTarget = event->mCurrentTarget = nullptr;
    eventPool().push_back(std::move(event));
}

std::size_t OEvent::poolSize() { return eventPool().size(); }

}  // namespace engine::events
