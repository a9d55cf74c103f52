#pragma once
#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// A file read as JSON. The bytes are held only until the first creation,
// which parses them into a std::shared_ptr<nlohmann::json>.
class ResourseJSON : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseJSON)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    bool isBuildDone() override { return dataBytes != nullptr || mCreated || mError; }
    std::any create() override;

private:
    bool mCreated = false;
};

}  // namespace engine::description::resourse
