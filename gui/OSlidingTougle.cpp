/*
 * Runs a two-state switch whose labels and knobs sit on one strip that slides inside a clip. State
 * 0 shows the strip at -mSlide, any other state at 0. Touch begin, move and end drive it: a tap
 * flips the state, a long or quick drag flips it when pushed toward the other side, and any other
 * drag slides back through a tween. toggle() reports the new state with a CHANGE event, while
 * setState() changes it silently.
 */
#include "gui/OSlidingTougle.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayHost.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "platform/runtime/Services.h"

namespace gui {

using engine::events::Listener;
using engine::events::OEvent;
using engine::events::OTouchEvent;

OSlidingTougle::OSlidingTougle(Part onKnob, Part offKnob, Part onText, Part offText, Part background)
    : mOnKnob(std::move(onKnob)),
      mOffKnob(std::move(offKnob)),
      mOnText(std::move(onText)),
      mOffText(std::move(offText)),
      mBackground(std::move(background)),
      mClip(std::make_shared<engine::display::OSprite>()),
      mStrip(std::make_shared<engine::display::OSprite>()) {
    const double s = mScale = engine::display::DisplayHost::scale();
    const double bgW = mBackground ? mBackground->width() : 0;
    const double knobW = mOnKnob ? mOnKnob->width() : 0, knobH = mOnKnob ? mOnKnob->height() : 0;
    mSlide = 0.6 * bgW;
    // Half the free way of the knob, in design units and cut to a whole number: a background of
    // 200 and a knob of 60 pixels at scale 2 give 50 - 15 = 35.
    mChange = static_cast<int>(bgW / s / 2 - knobW / s / 2);

    const double onTextX = mOnText ? mOnText->x() : 0, onTextW = mOnText ? mOnText->width() : 0;
    const double knobX = onTextX + 4 * s + 0.65 * onTextW;
    // Both knobs share one place on the strip, and only the one for the current state is visible.
    for (const Part& knob : {mOnKnob, mOffKnob})
        if (knob) {
            knob->setX(knobX);
            knob->setY(-19 * s);
        }
    if (mOffKnob) mOffKnob->setVisible(false);
    if (mOffText) mOffText->setX(knobX + 0.85 * knobW);
    for (const Part& t : {mOnText, mOffText})
        if (t) {
            t->setY(-3 * s);
            t->setTouchable(true);
        }
    if (mBackground) mBackground->setTouchable(true);

    // Up to the background's right edge: the label of the other state waits unseen beyond it.
    mClip->setClipRect(platform::display::Rectangle{-10 * s, -20 * s, bgW + 10 * s, 1.2 * knobH});
    if (mBackground) mClip->addChild(mBackground);
    mClip->addChild(mStrip);
    for (const Part& p : {mOnText, mOnKnob, mOffKnob, mOffText})
        if (p) mStrip->addChild(p);
    addChild(mClip);

    addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, "begin", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onBegin(*t);
                     }));
    addEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, "move", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onMove(*t);
                     }));
    addEventListener(OTouchEvent::TOUCH_END, Listener(this, "end", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onEnd(*t);
                     }));
}

// Joining the juggler takes a shared pointer, which the constructor cannot supply. A toggle made
// without this call, or without a main juggler, gets no frames from it for its slide-back.
std::shared_ptr<OSlidingTougle> OSlidingTougle::create(Part onKnob, Part offKnob, Part onText, Part offText,
                                                       Part background) {
    auto t = std::make_shared<OSlidingTougle>(std::move(onKnob), std::move(offKnob), std::move(onText),
                                              std::move(offText), std::move(background));
    if (auto* juggler = engine::display::DisplayHost::mainJuggler()) juggler->add(t);
    return t;
}

// Does no clean-up of its own: leaving the juggler and dropping the listeners is the work of
// dispose().
OSlidingTougle::~OSlidingTougle() = default;

// Without a clock every time is 0, so the time measured in onEnd() is 0 as well.
double OSlidingTougle::nowMs() {
    const auto& clock = platform::runtime::Services::current().frameClock;
    return clock ? clock->nowMs() : 0;
}

void OSlidingTougle::setState(int value) {
    mState = value;
    layoutState();
}

void OSlidingTougle::layoutState() {
    const bool on = mState != 0;
    mStrip->setX(on ? 0 : -mSlide);
    if (mOnKnob) mOnKnob->setVisible(on);
    if (mOffKnob) mOffKnob->setVisible(!on);
}

void OSlidingTougle::toggle() {
    // Any value other than 0 counts as on and turns to 0. The state and layout are updated before
    // the event, so listeners already see the new one.
    mState = mState == 0 ? 1 : 0;
    layoutState();
    dispatchEventWith(OEvent::CHANGE, false, mState);
}

void OSlidingTougle::onBegin(OTouchEvent& e) {
    mTouching = true;
    mStart = mLast = {e.stageX(), e.stageY()};
    mMoved = false;
    // A slide-back stops where it is.
    mAnimating = false;
    mStartMs = nowMs();
}

void OSlidingTougle::onMove(OTouchEvent& e) {
    if (!mTouching) return;
    mMoved = true;
    // Only whole units move the strip, and the fraction is not carried over: from 100 to 102.7 it
    // moves by 2 units, which is 4 pixels at scale 2.
    const double d = std::trunc(mLast.x - e.stageX());
    mLast = {e.stageX(), e.stageY()};
    mStrip->setX(std::clamp(mStrip->x() - d * mScale, -mSlide, 0.0));
}

void OSlidingTougle::onEnd(OTouchEvent& e) {
    if (!mTouching) return;
    mTouching = false;
    const double net = e.stageX() - mStart.x;
    const int dx = static_cast<int>(std::abs(net));
    if (!mMoved) {
        toggle();
        return;
    }
    // Distance or speed is enough: with mChange 35 a drag of 40 counts however long it took, and a
    // shorter one only within SWIPE_MS. A quick drag that ends where it began has a net of 0 and
    // flips the state like a tap.
    if (dx >= mChange || nowMs() - mStartMs < SWIPE_MS) {
        const bool on = mState != 0;
        // A push toward the current state's own side changes nothing.
        if ((on && net > 0) || (!on && net < 0)) return;
        toggle();
        return;
    }
    if (!mTween)
        mTween = std::make_shared<engine::animation::Tween>(mStrip, TWEEN_TIME, "linear");
    else
        mTween->reset(mStrip, TWEEN_TIME, "linear");
    // Returns from wherever the finger left the strip to the resting place of the unchanged state.
    mTween->moveTo(mState == 0 ? -mSlide : 0, mStrip->y());
    mTween->setOnComplete([this] { mAnimating = false; });
    mAnimating = true;
}

void OSlidingTougle::advanceTime(double seconds) {
    // The flag alone gates the tween, so onBegin() can freeze the strip without touching the
    // tween.
    if (mAnimating && mTween) mTween->advanceTime(seconds);
}

void OSlidingTougle::dispose() {
    if (mDisposed) return;
    mDisposed = true;
    for (Part* p : {&mBackground, &mOnText, &mOffText, &mOnKnob, &mOffKnob}) {
        if (!*p) continue;
        (*p)->removeFromParent();
        (*p)->dispose();
        p->reset();
    }
    // Disposed but not reset, so mStrip stays non-null for methods such as setState() that use it
    // unchecked.
    for (auto* p : {&mStrip, &mClip}) {
        (*p)->removeFromParent();
        (*p)->dispose();
    }
    mAnimating = false;
    // The lock gives null when no shared pointer owns the object, and then nothing is removed. It
    // holds the object only during remove(), so the caller needs its own reference for the rest of
    // the call.
    if (auto* juggler = engine::display::DisplayHost::mainJuggler())
        if (auto self = std::dynamic_pointer_cast<OSlidingTougle>(weak_from_this().lock())) juggler->remove(self);
    removeEventListeners();
    OSprite::dispose();
}

}  // namespace gui
