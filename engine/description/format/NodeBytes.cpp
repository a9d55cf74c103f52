/*
 * Creates the node; everything else it does comes from NodeFile.
 */
#include "engine/description/format/NodeBytes.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeBytes::create() { return std::make_shared<NodeBytes>(); }

}  // namespace engine::description::format
