#pragma once
#include <string>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// A file read as a JSON document.
class NodeJSON : public NodeAbstract {
    O_CLASS(engine::description::format, NodeJSON)

public:
    // The file, relative to the resource's root; empty when not given.
    std::string url;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    // Level 1 when the file changes, so that it is loaded anew.
    void checkNeedUpdate(const std::string& paramName, const Value& value) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
