#pragma once
#include <memory>
#include <vector>

#include "platform/display/Texture.h"

namespace engine::textures {

// What a resource key of a window maps to once its atlases are built: one
// sub-texture, or the frame textures of an animation in frame order.
struct TextureMapEntry {
    std::shared_ptr<platform::display::Texture> texture;
    std::vector<std::shared_ptr<platform::display::Texture>> frames;
    bool isFrameList = false;
};

}  // namespace engine::textures
