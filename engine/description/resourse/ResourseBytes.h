#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// A file read as bytes; creates the byte array (the same one every time).
class ResourseBytes : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseBytes)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    bool isBuildDone() override { return dataBytes != nullptr || mError; }
    std::any create() override;
};

}  // namespace engine::description::resourse
