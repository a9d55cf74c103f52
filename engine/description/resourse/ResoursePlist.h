#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// Property lists read into data providers. Builds nothing yet: it is done at once and creates no object.
class ResoursePlist : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResoursePlist)

public:
    explicit ResoursePlist(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false)
        : ResourseAbstract(std::move(node), preload, autoPrepare) {}

    bool isBuildDone() override { return true; }
};

}  // namespace engine::description::resourse
