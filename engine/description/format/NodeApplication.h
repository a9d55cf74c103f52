#pragma once
#include <string>

#include "engine/description/format/NodeScreen.h"

namespace engine::description::format {

// The description's root: the application window and its global resources.
class NodeApplication : public NodeScreen {
    O_CLASS(engine::description::format, NodeApplication)

public:
    std::string imageURL;
    std::string locURL;
    std::string sndURL;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
