#pragma once
#include "engine/description/resourse/ResourseImage.h"

namespace engine::description::resourse {

// A filled rectangle, circle or ellipse of one colour, drawn in prepare.
class ResourseGraphics : public ResourseImage {
    O_CLASS(engine::description::resourse, ResourseGraphics)

public:
    using ResourseImage::ResourseImage;

    void build() override {}
    bool isBuildDone() override { return true; }
    void prepare() override;
    std::any create() override;

    // The shape in whole pixels; empty for a zero size.
    static Bitmap draw(const std::string& type, int w, int h, int r, std::uint32_t color);
};

}  // namespace engine::description::resourse
