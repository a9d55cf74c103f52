/*
 * Tracks pointers from press to release and dispatches touch, hover and wheel events along the
 * display tree. handleEvent converts SDL input to stage pixels and an own touch id, then goes
 * through injectTouch or injectWheel, the same entry points injected input uses. A press creates
 * an entry in mActive; move and end work only while that entry exists. Listeners run in the middle
 * of these methods and may change the state, so the entry is copied or looked up again around a
 * dispatch. All timing comes from mTime, which moves only through advanceTime.
 */
#include "platform/display/TouchProcessor.h"

#include <cmath>
#include <vector>

#include "engine/events/OWheelEvent.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform::display {

using engine::events::OEventDispatcher;
using engine::events::OTouchEvent;
using engine::events::Touch;

TouchProcessor::TouchProcessor(Stage& stage) : mStage(stage) {}

DisplayObject* TouchProcessor::hitAt(double x, double y) const {
    Point local = mStage.globalToLocal({x, y});
    return mStage.hitTest(local, true);
}

DisplayObject* TouchProcessor::liveTarget(const Touch& touch) const {
    OEventDispatcher* d = touch.touched();
    return d ? dynamic_cast<DisplayObject*>(d) : nullptr;
}

// Finger ids are forgotten too, so a finger still down is ignored until it is lifted and pressed
// again. mNextFingerId keeps counting, so a new press never shares an id with a forgotten one.
void TouchProcessor::cancelTouches() {
    mActive.clear();
    mFingers.clear();
    mHover.reset();
}

void TouchProcessor::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. The finger cases handle them
            // already, so taking both would make two touches of one.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                injectTouch(kMouseId, TouchPhase::Began, e.button.x * mPointScaleX, e.button.y * mPointScaleY);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                injectTouch(kMouseId, TouchPhase::Ended, e.button.x * mPointScaleX, e.button.y * mPointScaleY);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            injectTouch(kMouseId, mActive.count(kMouseId) ? TouchPhase::Moved : TouchPhase::Hover,
                        e.motion.x * mPointScaleX, e.motion.y * mPointScaleY);
            break;
        case SDL_FINGERDOWN: {
            // Counting starts at 1, which keeps fingers apart from the mouse's id 0.
            int id = mNextFingerId++;
            mFingers[e.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions of the window, so 0.25 on a stage 800 wide
            // is x 200.
            injectTouch(id, TouchPhase::Began, e.tfinger.x * mStage.stageWidth(), e.tfinger.y * mStage.stageHeight());
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = mFingers.find(e.tfinger.fingerId);
            if (it != mFingers.end())
                injectTouch(it->second, TouchPhase::Moved, e.tfinger.x * mStage.stageWidth(),
                            e.tfinger.y * mStage.stageHeight());
            break;
        }
        case SDL_FINGERUP: {
            auto it = mFingers.find(e.tfinger.fingerId);
            if (it == mFingers.end()) break;
            int id = it->second;
            mFingers.erase(it);
            injectTouch(id, TouchPhase::Ended, e.tfinger.x * mStage.stageWidth(), e.tfinger.y * mStage.stageHeight());
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            double delta = e.wheel.preciseY;
            // Flipped scrolling reports the opposite sign; negating it gives one meaning for up
            // and down.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            injectWheel(e.wheel.mouseX * mPointScaleX, e.wheel.mouseY * mPointScaleY, delta);
            break;
        }
        default: break;
    }
}

void TouchProcessor::injectWheel(double x, double y, double delta) {
    if (delta == 0 || !std::isfinite(delta)) return;
    DisplayObject* target = hitAt(x, y);
    if (!target) return;
    // Holds the target during the dispatch, since a listener may drop the last other reference to
    // it.
    auto keep = target->weak_from_this().lock();
    engine::events::OWheelEvent event(delta, x, y);
    target->dispatchEvent(event);
}

void TouchProcessor::injectTouch(int id, TouchPhase phase, double x, double y) {
    switch (phase) {
        case TouchPhase::Began: begin(id, x, y); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: move(id, x, y, phase); break;
        case TouchPhase::Ended: end(id, x, y); break;
        case TouchPhase::Hover: hover(id, x, y); break;
    }
}

void TouchProcessor::dispatch(const std::string& type, const std::shared_ptr<Touch>& touch, DisplayObject* target) {
    if (!target) return;
    OTouchEvent::Touches touches{touch};
    for (auto& [id, a] : mActive) {
        // The dispatched touch is already first in the list and must keep its own phase.
        if (a.touch == touch) continue;
        a.touch->phase = TouchPhase::Stationary;
        touches.push_back(a.touch);
    }
    std::vector<OEventDispatcher*> chain;
    // Runs from the target up to the root, the order in which the event bubbles.
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o);
    Point local = target->globalToLocal({touch->globalX, touch->globalY});
    SDL_Keymod mods = SDL_GetModState();
    OTouchEvent event(type, touches, (mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0, true, touch->id,
                      touch->globalX, touch->globalY, local.x, local.y);
    event.dispatch(chain);
}

void TouchProcessor::begin(int id, double x, double y) {
    if (mActive.count(id)) return;
    if (!mMultitouch && !mActive.empty()) return;
    DisplayObject* target = hitAt(x, y);
    // A press that hits nothing leaves no entry, so its later moves and release are ignored too.
    if (!target) return;
    auto touch = std::make_shared<Touch>();
    touch->id = id;
    touch->phase = TouchPhase::Began;
    touch->globalX = touch->previousGlobalX = x;
    touch->globalY = touch->previousGlobalY = y;
    touch->timestamp = mTime;
    // The time runs from the release of the last tap to this press. After a tap at time 5.0 on
    // (100, 100), a press at 5.2 on (110, 110) is 0.2 seconds and about 14 pixels away, within 0.3
    // and 25, so the count goes up by one.
    bool again = mTime - mLastTapTime <= mMultitapTime && std::hypot(x - mLastTapX, y - mLastTapY) <= mMultitapDistance;
    touch->tapCount = again ? mLastTapCount + 1 : 1;
    touch->target = target->weak_from_this();
    touch->targetPtr = target;
    mActive[id] = Active{touch, x, y, mTime, true};
    dispatch(OTouchEvent::TOUCH_BEGIN, touch, target);
}

void TouchProcessor::move(int id, double x, double y, TouchPhase phase) {
    auto it = mActive.find(id);
    if (it == mActive.end()) return;
    Active& a = it->second;
    // Shares ownership of the touch, because a listener may call cancelTouches and remove the
    // entry during the dispatch.
    auto touch = a.touch;
    touch->previousGlobalX = touch->globalX;
    touch->previousGlobalY = touch->globalY;
    touch->globalX = x;
    touch->globalY = y;
    touch->timestamp = mTime;
    touch->phase = phase;
    // Once lost, the tap is not regained by moving back to the starting point.
    if (std::hypot(x - a.beginX, y - a.beginY) > mTapDistance) a.tapCandidate = false;
    // A stationary update refreshes position and time but sends no event.
    if (phase == TouchPhase::Moved) dispatch(OTouchEvent::TOUCH_MOVE, touch, liveTarget(*touch));
}

void TouchProcessor::end(int id, double x, double y) {
    auto it = mActive.find(id);
    if (it == mActive.end()) return;
    // A copy, since the start position and the tap flag are still needed after the entry is
    // erased.
    Active a = it->second;
    auto touch = a.touch;
    touch->previousGlobalX = touch->globalX;
    touch->previousGlobalY = touch->globalY;
    touch->globalX = x;
    touch->globalY = y;
    touch->timestamp = mTime;
    touch->phase = TouchPhase::Ended;
    if (std::hypot(x - a.beginX, y - a.beginY) > mTapDistance) a.tapCandidate = false;
    DisplayObject* target = liveTarget(*touch);
    dispatch(OTouchEvent::TOUCH_END, touch, target);
    // Erases by id, not by iterator, because a listener of the end event may already have removed
    // the entry.
    mActive.erase(id);
    // Looked up again, as the end listeners may have destroyed the target.
    target = liveTarget(*touch);
    if (!target || !a.tapCandidate || mTime - a.beginTime > mTapTime) return;
    if (hitAt(x, y) != target) return;
    // Recorded before the dispatch, so the next press is compared with this tap. Long, dragged or
    // misplaced releases leave the previous tap's record alone.
    mLastTapTime = mTime;
    mLastTapX = x;
    mLastTapY = y;
    mLastTapCount = touch->tapCount;
    dispatch(OTouchEvent::TOUCH_TAP, touch, target);
}

void TouchProcessor::hover(int id, double x, double y) {
    // A pointer that is pressed does not hover.
    if (mActive.count(id)) return;
    DisplayObject* hit = hitAt(x, y);
    DisplayObject* old = mHover ? liveTarget(*mHover) : nullptr;
    if (!mHover) {
        mHover = std::make_shared<Touch>();
        mHover->id = id;
        // Sets the current position first, so that the copy below makes the previous position
        // equal to it on the first hover.
        mHover->globalX = x;
        mHover->globalY = y;
    }
    mHover->previousGlobalX = mHover->globalX;
    mHover->previousGlobalY = mHover->globalY;
    mHover->globalX = x;
    mHover->globalY = y;
    mHover->phase = TouchPhase::Hover;
    mHover->timestamp = mTime;
    // Moving within one object updates the touch without an event.
    if (hit == old) return;
    if (old) dispatch(OTouchEvent::TOUCH_OUT, mHover, old);
    mHover->target = hit ? hit->weak_from_this() : std::weak_ptr<OEventDispatcher>();
    mHover->targetPtr = hit;
    if (hit) dispatch(OTouchEvent::TOUCH_OVER, mHover, hit);
}

}  // namespace platform::display
