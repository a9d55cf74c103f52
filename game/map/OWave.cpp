/*
 * Centres a wave image's pivot when it is built and releases the image on dispose.
 */
#include "game/map/OWave.h"

#include <cmath>

#include "engine/display/OImage.h"

namespace game::map {

OWave::OWave(std::shared_ptr<engine::display::OImage> image) : mImage(std::move(image)) {
    if (!mImage) return;
    const double w = mImage->width(), h = mImage->height();
    const double sx = std::abs(mImage->scaleX()), sy = std::abs(mImage->scaleY());
    // Mirrored images have a negative scale, so its size alone is used; a zero scale must not
    // divide.
    mImage->setPivotX(sx > 0 ? w / 2 / sx : 0);
    mImage->setPivotY(sy > 0 ? h / 2 / sy : 0);
    mImage->setX(mImage->x() + w / 2);
}

void OWave::dispose() {
    if (mImage) mImage->dispose();
    mImage.reset();
}

}  // namespace game::map
