#pragma once
#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// A list of like resources; creates the list of their objects.
class ResourseVector : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseVector)

public:
    explicit ResourseVector(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                            bool autoPrepare = false);

    void prepare() override;
    // Display objects give a list of display objects (or of native objects);
    // data gives a std::vector<std::any>.
    std::any create() override;

private:
    std::string mChildType;
};

}  // namespace engine::description::resourse
