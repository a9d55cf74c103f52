/*
 * Moves the picture one step per advanceTime call once play has been called, then returns it,
 * transparent, to the left of the clip to wait for the next play.
 */
#include "game/objects/OPanelBlick.h"

namespace game::objects {

OPanelBlick::OPanelBlick(std::shared_ptr<engine::display::OImage> picture, double clipWidth, double clipHeight)
    : mPicture(std::move(picture)), mClipWidth(clipWidth) {
    if (mPicture) {
        mPicture->setPrY(mPicture->prY() - 30);
        mPictureWidth = mPicture->width();
        addChild(mPicture);
    }
    setClipRect(platform::display::Rectangle{0, 0, clipWidth, clipHeight});
    reset();
}

void OPanelBlick::reset() {
    mPlaying = false;
    if (!mPicture) return;
    mPicture->setAlpha(0);
    mPicture->setX(-mPictureWidth);
}

void OPanelBlick::advanceTime() {
    if (!mPlaying || !mPicture) return;
    auto& p = *mPicture;
    if (p.x() < x() + mClipWidth + mPictureWidth / 2) {
        p.setX(p.x() + mSpeed);
        // For a panel at x 0 with a clip of 200 and a picture of 100, the picture starts at -100,
        // brightening ends at 150 and the sweep resets at 250.
        if (p.x() < (mClipWidth + mPictureWidth) / 2 && p.alpha() < 1)
            p.setAlpha(std::min(1.0, p.alpha() + mAlphaSpeed));
        else if (p.alpha() > 0.2)
            p.setAlpha(p.alpha() - mAlphaSpeed);
    } else {
        reset();
    }
}

void OPanelBlick::dispose() {
    if (mPicture) mPicture->dispose();
    OSpriteSilent::dispose();
}

}  // namespace game::objects
