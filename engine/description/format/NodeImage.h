#pragma once
#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// An image cut from a file or a vector-art document; also a button's states.
class NodeImage : public NodeDisplay {
    O_CLASS(engine::description::format, NodeImage)

public:
    static std::shared_ptr<NodeAbstract> create();
};

}  // namespace engine::description::format
