#pragma once
#include <cstdint>
#include <string>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A skeletal animation: its skeleton file and texture atlas; `source` and
// `mc` name the atlas image.
class NodeBones : public NodeDisplay {
    O_CLASS(engine::description::format, NodeBones)

public:
    // 0: the application's frame rate.
    std::int32_t fps = 0;
    std::string animation;
    std::string atlas;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    void translate(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
