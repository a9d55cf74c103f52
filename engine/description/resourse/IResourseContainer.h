#pragma once
#include <any>
#include <string>
#include <utility>
#include <vector>

namespace engine::description::resourse {

// A builder whose object holds the objects of child resources.
class IResourseContainer {
public:
    using Children = std::vector<std::pair<std::string, std::any>>;

    virtual ~IResourseContainer() = default;

    // The (child id, object) pairs of the object created last, in child order.
    virtual const Children& getResourses() const = 0;
};

}  // namespace engine::description::resourse
