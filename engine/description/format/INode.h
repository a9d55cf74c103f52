#pragma once
#include <pugixml.hpp>

namespace engine::description::format {

// One element of the resource description, read into fields.
class INode {
public:
    virtual ~INode() = default;

    virtual void init(pugi::xml_node xml) = 0;
    virtual void translate(pugi::xml_node xml) = 0;
    virtual void restore() = 0;
};

}  // namespace engine::description::format
