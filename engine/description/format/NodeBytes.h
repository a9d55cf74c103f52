#pragma once
#include "engine/description/format/NodeFile.h"

namespace engine::description::format {

// A file read as raw bytes.
class NodeBytes : public NodeFile {
    O_CLASS(engine::description::format, NodeBytes)

public:
    static std::shared_ptr<NodeAbstract> create();
};

}  // namespace engine::description::format
