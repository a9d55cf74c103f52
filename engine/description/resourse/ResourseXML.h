#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// A file read as an XML document; creates the document (the same one every time).
class ResourseXML : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseXML)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    bool isBuildDone() override { return dataXML != nullptr || mError; }
    std::any create() override;
};

}  // namespace engine::description::resourse
