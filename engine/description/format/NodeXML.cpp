/*
 * Makes a shared NodeXML and hands it out as NodeAbstract.
 */
#include "engine/description/format/NodeXML.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeXML::create() { return std::make_shared<NodeXML>(); }

}  // namespace engine::description::format
