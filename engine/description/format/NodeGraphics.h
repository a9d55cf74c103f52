#pragma once
#include <cstdint>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A filled shape: "rect" (corners rounded by r), "circle" (radius r) or
// "elipse" (w x h).
class NodeGraphics : public NodeDisplay {
    O_CLASS(engine::description::format, NodeGraphics)

public:
    std::uint32_t color = 0;
    std::int32_t r = 0;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    // Equal shapes share one key, and so one texture; not lower-cased.
    std::string url() const override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
