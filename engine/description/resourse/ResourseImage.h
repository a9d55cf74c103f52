#pragma once
#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::resourse {

// An image cut from a file: an OImage of the picture filed under its key.
class ResourseImage : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResourseImage)

public:
    using ResourseDisplay::ResourseDisplay;

    void build() override;
    void prepare() override;
    std::any create() override;
    void dispose() override;

protected:
    // The picture to show: the one filed under the key, else the own one.
    const Bitmap* picture();
};

}  // namespace engine::description::resourse
