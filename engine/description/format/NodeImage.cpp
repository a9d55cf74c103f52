#include "engine/description/format/NodeImage.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeImage::create() { return std::make_shared<NodeImage>(); }

}  // namespace engine::description::format
