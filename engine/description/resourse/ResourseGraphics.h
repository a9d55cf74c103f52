#pragma once
#include <cstdint>
#include <optional>

#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::format {
class NodeGraphics;
}

namespace engine::description::resourse {

// A filled rectangle, circle or ellipse of one colour, laid out in pixels by
// its w, h and r and drawn in prepare at the device pixels the placement
// shows it at, so that a shape stretched to the node's size keeps sharp edges.
// A shape without a size is a failed resource.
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
    // bitmap limits. Drawn stretched into width x height pixels when both are
    // given, else at its own size.
    static std::optional<Bitmap> draw(const std::string& type, std::int64_t w, std::int64_t h, std::int64_t r,
                                      std::uint32_t color, int width = 0, int height = 0);

private:
    // The device pixels the placement shows the shape at; left alone when it
    // is shown at its own size.
    static void shownSize(const format::NodeGraphics& node, int& width, int& height);

    // The shape as drawn, kept while an effect's result is filed.
    std::optional<Bitmap> mDrawn;
};

}  // namespace engine::description::resourse
