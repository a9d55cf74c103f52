#include "engine/description/format/NodeJSON.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeJSON::create() { return std::make_shared<NodeJSON>(); }

}  // namespace engine::description::format
