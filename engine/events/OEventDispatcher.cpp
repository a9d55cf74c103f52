#include "engine/events/OEventDispatcher.h"

#include <algorithm>

#include "engine/errors/OError.h"

namespace engine::events {

namespace {
OEventDispatcher::TargetGate& gate() {
    static OEventDispatcher::TargetGate g;
    return g;
}
// A chain member and, when it is shared-owned, a hold on it for the pass.
struct Link {
    OEventDispatcher* dispatcher;
    std::shared_ptr<OEventDispatcher> hold;
};
std::vector<std::vector<Link>>& chainPool() {
    static std::vector<std::vector<Link>> pool;
    return pool;
}
}  // namespace

void OEventDispatcher::setTargetGate(TargetGate g) { gate() = std::move(g); }

void OEventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
    // A subscriber that is not shared-owned yet could not be checked for
    // liveness here: it may listen only to itself, which it outlives.
    if (listener.unchecked() && listener.subscriber() != this)
        throw OError("[OEventDispatcher] Слушатель \"" + type +
                     "\" создан до того, как объект стал принадлежать shared_ptr: подпишитесь в init.");
    if (!mListeners) mListeners = std::make_unique<std::unordered_map<std::string, std::shared_ptr<List>>>();
    auto& list = (*mListeners)[type];
    if (!list) list = std::make_shared<List>();
    if (std::find(list->begin(), list->end(), listener) != list->end()) return;
    // A running dispatch holds the list; give it a copy to keep iterating.
    if (list.use_count() > 1) list = std::make_shared<List>(*list);
    list->push_back(listener);
}

void OEventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    if (!mListeners) return;
    auto it = mListeners->find(type);
    if (it == mListeners->end() || !it->second || it->second->empty()) return;
    auto next = std::make_shared<List>();
    next->reserve(it->second->size());
    for (const Listener& l : *it->second)
        if (!(l == listener)) next->push_back(l);
    it->second = std::move(next);
}

void OEventDispatcher::removeEventListeners(const std::optional<std::string>& type) {
    if (!mListeners) return;
    if (type) mListeners->erase(*type);
    else mListeners.reset();
}

bool OEventDispatcher::hasEventListener(const std::string& type) const {
    if (!mListeners) return false;
    auto it = mListeners->find(type);
    return it != mListeners->end() && it->second && !it->second->empty();
}

void OEventDispatcher::dispatchEvent(OEvent& event) {
    bool bubbles = event.bubbles();
    if (!bubbles && !hasEventListener(event.type())) return;
    OEventDispatcher* previous = event.target();
    event.setTarget(this);
    if (bubbles && isDisplayObject()) bubbleEvent(event);
    else invokeEvent(event);
    if (previous) event.setTarget(previous);
}

bool OEventDispatcher::invokeEvent(OEvent& event) {
    if (!mListeners) return false;
    auto it = mListeners->find(event.type());
    if (it == mListeners->end() || !it->second) return false;
    std::shared_ptr<List> list = it->second;  // keeps this pass's list alive
    const std::size_t n = list->size();
    if (n == 0) return false;
    event.setCurrentTarget(this);
    if (gate() && !gate()(this)) return false;
    // The dispatcher may go away inside a listener; keep it alive for the pass.
    std::shared_ptr<OEventDispatcher> self = weak_from_this().lock();
    for (std::size_t i = 0; i < n; ++i) {
        const Listener& l = (*list)[i];
        if (!l.expired()) l(event);
        if (event.stopsImmediatePropagation()) return true;
    }
    return event.stopsPropagation();
}

void OEventDispatcher::bubbleEvent(OEvent& event) {
    auto& pool = chainPool();
    std::vector<Link> chain;
    if (!pool.empty()) {
        chain = std::move(pool.back());
        pool.pop_back();
    }
    // The chain is the tree as it stands now; listeners may change it.
    for (OEventDispatcher* d = this; d; d = d->eventParent()) chain.push_back({d, d->weak_from_this().lock()});
    for (Link& link : chain)
        if (link.dispatcher->invokeEvent(event)) break;
    chain.clear();
    pool.push_back(std::move(chain));
}

void OEventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    if (!bubbles && !hasEventListener(type)) return;
    std::unique_ptr<OEvent> event = OEvent::fromPool(type, bubbles, std::move(data));
    dispatchEvent(*event);
    OEvent::toPool(std::move(event));
}

}  // namespace engine::events
