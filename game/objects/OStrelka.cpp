/*
 * Shows an arrow picture that swings between two points, with an optional cross that blinks beside
 * it. Both motions are tweens owned here, and they move only when advanceTime is called.
 */
#include "game/objects/OStrelka.h"

#include "engine/display/DisplayHost.h"

namespace game::objects {

using engine::animation::Tween;

namespace {

std::shared_ptr<Tween> endless(const Tween::Target& target) {
    auto tween = std::make_shared<Tween>(target, OStrelka::SWING_TIME, "linear");
    tween->setRepeatCount(0);
    tween->setReverse(true);
    return tween;
}

}  // namespace

OStrelka::OStrelka(std::shared_ptr<engine::display::OImage> picture, double startX, double startY, double endX,
                   double endY, std::shared_ptr<engine::display::OImage> cross)
    : mPicture(std::move(picture)), mCross(std::move(cross)), mStartX(startX), mStartY(startY), mEndX(endX),
      mEndY(endY) {
    if (mPicture) {
        mPicture->setX(mStartX);
        mPicture->setY(mStartY);
        addChild(mPicture);
        startSwing();
    }
    if (mCross) {
        mCross->setAlpha(0);
        // The offset follows the display scale: at a scale of 2 the cross sits at -16.
        mCross->setX(-8 * engine::display::DisplayHost::scale());
        mCross->setY(0);
        addChild(mCross);
        mBlink = endless(mCross);
        // The cross was set to alpha 0 above, so the reversing tween runs between hidden and
        // opaque.
        mBlink->animate("alpha", 1);
    }
}

void OStrelka::startSwing() {
    mSwing = endless(mPicture);
    mSwing->moveTo(mEndX, mEndY);
}

void OStrelka::setFlip() {
    // The sign is toggled, not set, so a second call undoes the first.
    if (mPicture) mPicture->setScaleX(-mPicture->scaleX());
}

void OStrelka::setUpMode() {
    if (!mPicture) return;
    mPicture->setPrRotation(-90);
    // If the height reads 80 after the turn, the cross rises by 100. The shift starts from its
    // present y, so repeated calls add up.
    if (mCross) mCross->setY(mCross->y() - 1.25 * mPicture->height());
}

void OStrelka::setDownMode() {
    if (mPicture) mPicture->setPrRotation(90);
}

void OStrelka::changeParams(double startX, double startY, double endX, double endY) {
    mStartX = startX;
    mStartY = startY;
    mEndX = endX;
    mEndY = endY;
    if (mSwing && mPicture) startSwing();  // the tween takes its start from the picture's place
}

void OStrelka::advanceTime(double time) {
    // Hold the tweens: a callback may dispose the arrow.
    auto swing = mSwing;
    auto blink = mBlink;
    if (swing) swing->advanceTime(time);
    if (blink) blink->advanceTime(time);
}

void OStrelka::dispose() {
    // With the tweens dropped first, a later advanceTime finds none and no longer touches the
    // disposed pictures.
    mSwing.reset();
    mBlink.reset();
    if (mPicture) {
        mPicture->dispose();
        mPicture->removeFromParent();
    }
    if (mCross) {
        mCross->dispose();
        mCross->removeFromParent();
    }
    removeFromParent();
    OSpriteSilent::dispose();
}

}  // namespace game::objects
