#pragma once
#include <memory>

#include "engine/animation/IAnimatable.h"

namespace engine::display {
class OImage;
}

namespace game::map {

// A wave by an island; it stands still.
class OWave : public engine::animation::IAnimatable {
public:
    explicit OWave(std::shared_ptr<engine::display::OImage> image);
    void advanceTime(double) override {}
    engine::display::OImage* image() const { return mImage.get(); }
    void dispose();

private:
    std::shared_ptr<engine::display::OImage> mImage;
};

}  // namespace game::map
