#pragma once
#include "engine/description/format/NodeFile.h"

namespace engine::description::format {

// A file read as a JSON document.
class NodeJSON : public NodeFile {
    O_CLASS(engine::description::format, NodeJSON)

public:
    static std::shared_ptr<NodeAbstract> create();
};

}  // namespace engine::description::format
