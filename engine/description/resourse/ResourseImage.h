#pragma once
#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::resourse {

// An image cut from a file or from a vector-art document: an OImage on the
// window's texture under its key.
class ResourseImage : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResourseImage)

public:
    using ResourseDisplay::ResourseDisplay;

    void build() override;
    void prepare() override;
    std::any create() override;
    void dispose() override;
};

}  // namespace engine::description::resourse
