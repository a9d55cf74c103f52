/*
 * Refuses the upload in the base class, leaving the record unchanged.
 */
#include "engine/textures/AsyncAtlas.h"

namespace engine::textures {

bool AsyncAtlas::create(platform::amf::ByteArray, std::shared_ptr<pugi::xml_document>) { return false; }

}  // namespace engine::textures
