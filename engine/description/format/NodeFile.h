#pragma once
#include <string>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// A resource that is one file: its url, reloaded when an edit changes it.
// The data nodes differ only in how the file is read.
class NodeFile : public NodeAbstract {
public:
    // The file, relative to the resource's root; empty when not given.
    std::string url;

    void init(pugi::xml_node xml) override;
    // Level 1 when the file changes, so that it is loaded anew.
    void checkNeedUpdate(const std::string& paramName, const Value& value) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
