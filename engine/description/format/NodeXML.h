#pragma once
#include "engine/description/format/NodeFile.h"

namespace engine::description::format {

// A file read as an XML document.
class NodeXML : public NodeFile {
    O_CLASS(engine::description::format, NodeXML)

public:
    static std::shared_ptr<NodeAbstract> create();
};

}  // namespace engine::description::format
