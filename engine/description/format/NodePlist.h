#pragma once
#include <string>
#include <vector>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// Property-list files and the data-provider classes that receive them.
class NodePlist : public NodeAbstract {
    O_CLASS(engine::description::format, NodePlist)

public:
    struct PlistInfo {
        std::string url;
        // Qualified name of a class of the program.
        std::string cl;
    };

    std::vector<PlistInfo> plistInfo;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
