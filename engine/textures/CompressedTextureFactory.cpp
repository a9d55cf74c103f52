/*
 * Refuses each request without reading its arguments: fromData returns null, and uploadAsync
 * returns false without calling its callback, so callers must act on the return value.
 */
#include "engine/textures/CompressedTextureFactory.h"

namespace engine::textures {

std::shared_ptr<platform::display::Texture> CompressedTextureFactory::fromData(const platform::amf::ByteArray&,
                                                                               double) {
    return nullptr;
}

bool CompressedTextureFactory::uploadAsync(const platform::amf::ByteArray&, double,
                                           std::function<void(std::shared_ptr<platform::display::Texture>)>) {
    return false;
}

}  // namespace engine::textures
