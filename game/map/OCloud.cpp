/*
 * Moves a cloud image and its shadow back and forth along the track, at a speed drawn once per
 * cloud. The constructor reads the image's position and width, so the view must be placed and
 * sized before. Each advanceTime call then either moves both images or, at an end, turns the
 * direction.
 */
#include "game/map/OCloud.h"

#include <random>

#include "engine/display/OImage.h"
#include "game/Kestrune.h"

namespace game::map {

OCloud::OCloud(std::shared_ptr<engine::display::OImage> view, std::shared_ptr<engine::display::OImage> viewShadow,
               double distance, double)
    : mView(std::move(view)), mShadow(std::move(viewShadow)), mDistance(distance) {
    std::uniform_real_distribution<double> fraction(0, 1);
    // Gives a speed from 64 up to 224 units per unit of time.
    mSpeed = 64 + fraction(Kestrune::random()) * 160;
    mStartX = mView ? mView->x() : 0;
    mWidth = mView ? mView->width() : 0;
}

void OCloud::advanceTime(double time) {
    if (!mView) return;
    const double step = mSpeed * time;
    auto move = [&](double dx) {
        mView->setX(mView->x() + dx);
        if (mShadow) mShadow->setX(mShadow->x() + dx);
    };
    // mStartX picks the direction: above half the track the cloud goes left. With distance 1000
    // and width 200 it runs left to about -100, then right to about 1200. The turning call only
    // rewrites mStartX and moves nothing.
    if (mStartX > mDistance / 2) {
        if (mView->x() > -mWidth / 2)
            move(-step);
        else
            mStartX = -mWidth;
    } else {
        if (mView->x() < mDistance + mWidth)
            move(step);
        else
            mStartX = mDistance + mWidth;
    }
}

void OCloud::dispose() {
    if (mView) mView->dispose();
    if (mShadow) mShadow->dispose();
    mView.reset();
    mShadow.reset();
}

}  // namespace game::map
