#pragma once
#include <memory>
#include <vector>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A sprite holding other resources.
class NodeSprite : public NodeDisplay {
    O_CLASS(engine::description::format, NodeSprite)

public:
    // Empty while the sprite holds nothing.
    std::vector<std::shared_ptr<NodeAbstract>> variables;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
