#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// The languages of the localiser. Builds nothing yet: it is done at once and is never bound.
class ResourseLanguage : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseLanguage)

public:
    explicit ResourseLanguage(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false)
        : ResourseAbstract(std::move(node), preload, autoPrepare) {
        INTERNAL = true;
    }

    bool isBuildDone() override { return true; }
};

}  // namespace engine::description::resourse
