/*
 * Stacks four pictures from OLField on one shared point and turns them by fixed steps on each
 * call, while the backing also changes its alpha and scale. A null picture is left out by the
 * constructor and skipped by later steps, so the rest still work. After dispose the four pointers
 * are null and a step does nothing.
 */
#include "game/objects/OTimeBonusView.h"

#include "game/libraries/OLField.h"

namespace game::objects {

using libraries::OLField;

OTimeBonusView::OTimeBonusView() {
    mHour = OLField::getHourImage();
    mMinets = OLField::getMinetsImage();
    mBG = OLField::getBGImage();
    mLight = OLField::getTimeLight();
    // Bottom to top: minute hand, hour hand, backing, glow.
    if (mMinets) place(mMinets, mMinets->width() / 1.15, mMinets->height() / 2.1);
    if (mHour) place(mHour, mHour->width() / 1.15, mHour->height() / 2.1);
    if (mBG) place(mBG, mBG->width() / 2, mBG->height() / 2);
    if (mLight) place(mLight, mLight->width() / 2, mLight->height() / 2);
}

void OTimeBonusView::place(const std::shared_ptr<engine::display::OImage>& image, double pivotX, double pivotY) {
    // Pivots in the picture's own pixels, before any scale.
    const double sx = image->scaleX() != 0 ? image->scaleX() : 1;
    const double sy = image->scaleY() != 0 ? image->scaleY() : 1;
    image->setPivotX(pivotX / sx);
    image->setPivotY(pivotY / sy);
    image->setPrX(35);
    image->setPrY(33);
    image->setVisible(true);
    addChild(image);
}

void OTimeBonusView::advanceTime(double) {
    if (mHour) mHour->setPrRotation(mHour->prRotation() + HOUR_STEP);
    if (mMinets) mMinets->setPrRotation(mMinets->prRotation() + MINUTE_STEP);
    if (mLight) mLight->setPrRotation(mLight->prRotation() + LIGHT_STEP);
    if (!mBG) return;
    mBG->setPrRotation(mBG->prRotation() + BG_STEP);
    mBG->setAlpha(mBG->alpha() + mAlphaStep);
    if (mBG->alpha() <= 0.3 + 1e-9)
        mAlphaStep = std::abs(mAlphaStep);
    else if (mBG->alpha() >= 1 - 1e-9)
        mAlphaStep = -mAlphaStep;
    mBG->setScaleX(mBG->scaleX() + mScaleStep);
    mBG->setScaleY(mBG->scaleY() + mScaleStep);
    // Starting from scale 1, 40 calls reach 1.4 and turn the step negative. The small tolerance
    // absorbs the rounding error of the repeated additions.
    if (mBG->scaleX() <= 0.3 + 1e-9)
        mScaleStep = std::abs(mScaleStep);
    else if (mBG->scaleX() >= 1.4 - 1e-9)
        mScaleStep = -mScaleStep;
}

void OTimeBonusView::dispose() {
    for (auto* image : {&mHour, &mMinets, &mBG, &mLight})
        if (*image) {
            (*image)->dispose();
            image->reset();
        }
    OSprite::dispose();
}

}  // namespace game::objects
