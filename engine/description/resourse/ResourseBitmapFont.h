#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// Glyphs generated for a window. Generates nothing yet: it is done at once and creates no object.
class ResourseBitmapFont : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseBitmapFont)

public:
    explicit ResourseBitmapFont(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false)
        : ResourseAbstract(std::move(node), preload, autoPrepare) {}

    bool isBuildDone() override { return true; }
};

}  // namespace engine::description::resourse
