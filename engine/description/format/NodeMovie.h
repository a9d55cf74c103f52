#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A frame animation: every frame of a symbol, or a list of frame pictures.
class NodeMovie : public NodeDisplay {
    O_CLASS(engine::description::format, NodeMovie)

public:
    // Empty when the animation runs the symbol's own timeline.
    std::vector<std::shared_ptr<NodeMovie>> frames;
    // 0: the application's frame rate.
    std::int32_t fps = 0;
    // Frame times each listed frame is shown.
    std::int32_t dur = 1;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    void restore() override;
    // Stores the value on the movie and on every frame.
    void setParam(const std::string& paramName, const Value& paramValue, int vectorIndex = -1) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
