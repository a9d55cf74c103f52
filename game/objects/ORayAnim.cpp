/*
 * Turns two clones of the given ray, which itself is not added here, and after fadeOut also
 * shrinks the whole container.
 */
#include "game/objects/ORayAnim.h"

namespace game::objects {

ORayAnim::ORayAnim(const std::shared_ptr<engine::display::OBones>& ray) {
    if (!ray) return;
    mBack = ray->clone();
    mFront = ray->clone();
    if (mBack) {
        mBack->setScaleX(0.8);
        mBack->setScaleY(0.8);
        mBack->setAlpha(0.8);
        mBack->setPrRotation(20);
        addChild(mBack);
    }
    if (mFront) addChild(mFront);
}

void ORayAnim::advanceTime(double) {
    if (mBack) mBack->setPrRotation(mBack->prRotation() - TURN_STEP);
    if (mFront) mFront->setPrRotation(mFront->prRotation() + TURN_STEP);
    if (!mFading || !visible()) return;
    if (mScale > HIDE_SCALE) {
        mScale -= SHRINK_STEP;
        setScaleX(mScale);
        setScaleY(mScale);
    }
    // Twenty steps of 0.04 lead from 1 to 0.2; the tolerance accepts a rounding remainder just
    // above 0.2 instead of taking another step.
    if (mScale <= HIDE_SCALE + 1e-9) setVisible(false);
}

void ORayAnim::dispose() {
    if (mBack) mBack->dispose();
    if (mFront) mFront->dispose();
    mBack.reset();
    mFront.reset();
    OSpriteSilent::dispose();
}

}  // namespace game::objects
