#pragma once
#include <cstdint>
#include <optional>

#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::resourse {

// A filled rectangle, circle or ellipse of one colour, drawn in prepare at its
// size in pixels; the placement stretches it to the node's size. A shape
// without a size is a failed resource.
class ResourseGraphics : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResourseGraphics)

public:
    using ResourseDisplay::ResourseDisplay;

    void prepare() override;
    std::any create() override;
    bool isBuildDone() override { return true; }
    // Frees the filed shape and the one drawn before the effect.
    void disposeDataImage() override;
    void dispose() override;

    // The shape of the type ("rect", "circle" or "elipse"), fully opaque in
    // the colour: a rect of w x h with corners r wide and r high, a circle of
    // radius r, an ellipse in w x h. None for a zero size or one beyond the
    // bitmap limits.
    static std::optional<Bitmap> draw(const std::string& type, std::int64_t w, std::int64_t h, std::int64_t r,
                                      std::uint32_t color);

private:
    // The shape as drawn, kept while an effect's result is filed.
    std::optional<Bitmap> mDrawn;
};

}  // namespace engine::description::resourse
