/*
 * Declares the cloud that advanceTime drives; it shares ownership of both images, and the getters
 * lend plain pointers that are null after dispose.
 */
#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"

namespace engine::display {
class OImage;
}

namespace game::map {

// A drifting cloud and its shadow, swinging along a track of length d.
class OCloud : public engine::animation::IAnimatable {
public:
    OCloud(std::shared_ptr<engine::display::OImage> view, std::shared_ptr<engine::display::OImage> viewShadow,
           double distance, double zoneHeight);
    void advanceTime(double time) override;
    engine::display::OImage* getCloud() const { return mView.get(); }
    engine::display::OImage* getCloudShadow() const { return mShadow.get(); }
    double speed() const { return mSpeed; }
    void dispose();

private:
    std::shared_ptr<engine::display::OImage> mView, mShadow;
    double mSpeed;
    // The image's x at construction, later overwritten at each turn to mark the side the cloud
    // leaves from.
    double mStartX;
    double mDistance;
    // Measured once, so a later resize of the image does not shift the turning points.
    double mWidth;
};

}  // namespace game::map
