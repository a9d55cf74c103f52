/*
 * Builds touch events, filters their touches by display subtree and delivers the event along a
 * chain of receivers given by the caller. The filters share one ancestor walk over eventParent.
 * Delivery goes through invokeEvent and remembers the receivers already served, so one event can
 * be sent along several chains.
 */
#include "engine/events/OTouchEvent.h"

#include <algorithm>

#include "engine/events/OEventDispatcher.h"

namespace engine::events {

// The base class is initialized first, so the payload gets its copy of the list before mTouches
// takes the original by move.
OTouchEvent::OTouchEvent(const std::string& type, Touches touches, bool shiftKey, bool ctrlKey, bool bubbles,
                         int touchPointID, double stageX, double stageY, double localX, double localY)
    : OEvent(type, bubbles, touches),
      mTouches(std::move(touches)),
      mShiftKey(shiftKey),
      mCtrlKey(ctrlKey),
      mTouchPointID(touchPointID),
      mStageX(stageX),
      mStageY(stageY),
      mLocalX(localX),
      mLocalY(localY) {
    // Keeps the latest time: touches at 1.5 and 2.0 give 2.0. With no touches it stays at -1.
    for (const auto& t : mTouches)
        if (t && t->timestamp > mTimestamp) mTimestamp = t->timestamp;
}

std::size_t OTouchEvent::length() const {
    // The pointer form of any_cast yields null instead of throwing, so a payload replaced by
    // another type counts as length 0.
    const Touches* list = std::any_cast<Touches>(&data());
    return list ? list->size() : 0;
}

double OTouchEvent::stageX() const { return mStageX / scale(); }
double OTouchEvent::stageY() const { return mStageY / scale(); }
double OTouchEvent::localX() const { return mLocalX / scale(); }
double OTouchEvent::localY() const { return mLocalY / scale(); }

namespace {
// An object counts as inside itself. A null object, as touched() gives for a vanished target, is
// inside nothing.
bool isInside(const OEventDispatcher* object, const OEventDispatcher* target) {
    for (const OEventDispatcher* d = object; d; d = d->eventParent())
        if (d == target) return true;
    return false;
}
}  // namespace

OTouchEvent::Touches OTouchEvent::getTouches(const OEventDispatcher* target, std::optional<TouchPhase> phase,
                                             Touches* result) const {
    Touches out;
    // Matches are appended to the caller's list, which is not cleared first; the return value is
    // then a copy of that whole list.
    Touches& dest = result ? *result : out;
    for (const auto& t : mTouches) {
        if (!t) continue;
        if (phase && t->phase != *phase) continue;
        if (isInside(t->touched(), target)) dest.push_back(t);
    }
    return result ? *result : out;
}

std::shared_ptr<Touch> OTouchEvent::getTouch(const OEventDispatcher* target, std::optional<TouchPhase> phase) const {
    for (const auto& t : mTouches)
        if (t && (!phase || t->phase == *phase) && isInside(t->touched(), target)) return t;
    return nullptr;
}

bool OTouchEvent::interactsWith(const OEventDispatcher* target) const {
    for (const auto& t : getTouches(target))
        if (t->phase != TouchPhase::Ended) return true;
    return false;
}

void OTouchEvent::dispatch(const std::vector<OEventDispatcher*>& chain) {
    if (chain.empty()) return;
    const std::size_t count = bubbles() ? chain.size() : 1;
    OEventDispatcher* previous = target();
    setTarget(chain.front());
    std::vector<std::shared_ptr<OEventDispatcher>> keep;
    keep.reserve(count);
    // The chain holds plain pointers, and a listener may release a receiver further up. These
    // holds keep the shared-owned ones alive until the loop is done.
    for (std::size_t i = 0; i < count; ++i) keep.push_back(chain[i]->weak_from_this().lock());
    for (std::size_t i = 0; i < count; ++i) {
        OEventDispatcher* receiver = chain[i];
        // With chains A, root and then B, root, the second dispatch runs B but skips root, which
        // has already had this event.
        if (std::find(mVisited.begin(), mVisited.end(), receiver) != mVisited.end()) continue;
        bool stop = receiver->invokeEvent(*this);
        mVisited.push_back(receiver);
        if (stop) break;
    }
    setTarget(previous);
}

}  // namespace engine::events
