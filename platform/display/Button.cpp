/*
 * Shows one of four textures as a button and turns touch events into state changes. The state,
 * offset and texture setters store their value and then call showState, which alone picks the
 * texture and shifts the contents. The label is separate: textField creates it on demand and
 * layoutLabel places it from textBounds. Each touch handler checks mEnabled first, so touches
 * cannot replace the disabled picture.
 */
#include "platform/display/Button.h"

#include <stdexcept>

#include "engine/events/OEvent.h"

namespace platform::display {

using engine::events::Listener;
using engine::events::OTouchEvent;

Button::Button(std::shared_ptr<Texture> upState, const std::string& text, std::shared_ptr<Texture> downState,
               std::shared_ptr<Texture> overState, std::shared_ptr<Texture> disabledState)
    : mUpState(std::move(upState)),
      mDownState(std::move(downState)),
      mOverState(std::move(overState)),
      mDisabledState(std::move(disabledState)) {
    if (!mUpState) throw std::invalid_argument("Texture 'upState' cannot be null");
    mContents = std::make_shared<Sprite>();
    mBackground = std::make_shared<Image>(mUpState);
    mContents->addChild(mBackground);
    addChild(mContents);
    // Must follow the creation of mContents, which receives the label. As a virtual call in a
    // constructor it runs this class's version, not an override in a subclass.
    setText(text);
    addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, &Button::onTouchBegin));
    addEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, &Button::onTouchMove));
    addEventListener(OTouchEvent::TOUCH_END, Listener(this, &Button::onTouchEnd));
    addEventListener(OTouchEvent::TOUCH_TAP, Listener(this, &Button::onTouchTap));
    addEventListener(OTouchEvent::TOUCH_OVER, Listener(this, &Button::onTouchOver));
    addEventListener(OTouchEvent::TOUCH_OUT, Listener(this, &Button::onTouchOut));
}

Button::~Button() = default;

const std::shared_ptr<Texture>& Button::textureFor(const std::string& state) const {
    const std::shared_ptr<Texture>* t = &mUpState;
    if (state == DOWN) t = &mDownState;
    else if (state == OVER) t = &mOverState;
    else if (state == DISABLED) t = &mDisabledState;
    // Tests the chosen pointer, not the name, so an unset texture and an unknown state both end at
    // the up texture. The result refers to a member, not a temporary.
    return *t ? *t : mUpState;
}

void Button::showState() {
    if (!mBackground || !mUpState) return;
    const std::shared_ptr<Texture>& t = textureFor(mState);
    // The image is resized only when the texture really changes, so a size set on the background
    // by hand lasts through state changes that share one texture.
    if (mBackground->texture() != t) {
        mBackground->setTexture(t);
        mBackground->readjustSize();
    }
    Point o = mState == DOWN ? mDownOffset : mUpOffset;
    mContents->setX(o.x);
    mContents->setY(o.y);
}

void Button::setState(const std::string& state) {
    if (state != UP && state != DOWN && state != OVER && state != DISABLED) return;
    mState = state;
    showState();
}

void Button::setEnabled(bool enabled) {
    // Without this return, enabling an already enabled button would reset a "down" or "over" state
    // to "up".
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    setState(enabled ? UP : DISABLED);
}

void Button::setUpOffset(double x, double y) {
    mUpOffset = {x, y};
    showState();
}

void Button::setDownOffset(double x, double y) {
    mDownOffset = {x, y};
    showState();
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Texture 'upState' cannot be null");
    mUpState = std::move(texture);
    showState();
}
void Button::setDownState(std::shared_ptr<Texture> texture) {
    mDownState = std::move(texture);
    showState();
}
void Button::setOverState(std::shared_ptr<Texture> texture) {
    mOverState = std::move(texture);
    showState();
}
void Button::setDisabledState(std::shared_ptr<Texture> texture) {
    mDisabledState = std::move(texture);
    showState();
}

Rectangle Button::textBounds() const {
    if (mTextBounds) return *mTextBounds;
    return {0, 0, mUpState ? mUpState->width() : 0, mUpState ? mUpState->height() : 0};
}

void Button::setTextBounds(const Rectangle& bounds) {
    mTextBounds = bounds;
    layoutLabel();
}

TextField& Button::textField() {
    if (!mLabel) {
        Rectangle b = textBounds();
        mLabel = std::make_shared<TextField>(b.width, b.height, mText);
        mLabel->setTouchable(false);
        layoutLabel();
    }
    // Also puts the label back if it was removed from its parent, so any call to textField shows
    // it again.
    if (!mLabel->parent() && mContents) mContents->addChild(mLabel);
    return *mLabel;
}

void Button::layoutLabel() {
    if (!mLabel) return;
    Rectangle b = textBounds();
    mLabel->setX(b.x);
    mLabel->setY(b.y);
    mLabel->setWidth(b.width);
    mLabel->setHeight(b.height);
}

void Button::setText(const std::string& text) {
    mText = text;
    // Empty text creates no label, but an existing label still has to be cleared below.
    if (text.empty() && !mLabel) return;
    textField().setText(text);
}

DisplayObject* Button::hitTest(const Point& localPoint, bool forTouch) {
    // These conditions apply to touches only; with forTouch false a disabled or invisible button
    // is still found.
    if (forTouch && (!visible() || !touchable() || alpha() <= 0 || !mEnabled)) return nullptr;
    if (!mContents) return nullptr;
    // The bounds are taken in this button's own space, the same as localPoint, and include the
    // current up or down offset.
    return mContents->getBounds(this).contains(localPoint) ? this : nullptr;
}

void Button::onTouchBegin(OTouchEvent&) {
    if (mEnabled) setState(DOWN);
}

void Button::onTouchMove(OTouchEvent& event) {
    if (!mEnabled) return;
    auto touch = event.getTouch(this);
    // Hovering also arrives as a move and must not press the button.
    if (!touch || touch->phase == engine::events::TouchPhase::Hover) return;
    Point local = globalToLocal({touch->globalX, touch->globalY});
    // Dragging off the contents shows "up" and dragging back shows "down" again. The test uses the
    // contents where they are now, so the shift of the down offset moves the edge as well.
    setState(hitTest(local, true) == this ? DOWN : UP);
}

void Button::onTouchEnd(OTouchEvent&) {
    if (mEnabled) setState(UP);
}

void Button::onTouchTap(OTouchEvent&) {
    if (mEnabled) dispatchEventWith(engine::events::OEvent::TRIGGERED, true);
}

void Button::onTouchOver(OTouchEvent&) {
    // Only "up" may become "over", so a pointer entering during a press does not cancel the "down"
    // picture.
    if (mEnabled && mState == UP) setState(OVER);
}

void Button::onTouchOut(OTouchEvent&) {
    if (mEnabled && mState == OVER) setState(UP);
}

void Button::dispose() {
    DisplayObjectContainer::dispose();
    mLabel.reset();
}

}  // namespace platform::display
