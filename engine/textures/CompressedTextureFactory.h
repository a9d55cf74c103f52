#pragma once
#include <functional>
#include <memory>

#include "platform/amf/ByteArray.h"
#include "platform/display/Texture.h"

namespace engine::textures {

// Textures from compressed GPU texture data ("atf"). The renderer has no
// decoder for that data, so every request is refused and the caller takes
// its failure path.
class CompressedTextureFactory {
public:
    CompressedTextureFactory() = delete;

    // Null: the data is refused.
    static std::shared_ptr<platform::display::Texture> fromData(const platform::amf::ByteArray& data, double scale);
    // Starts an upload that answers through `onComplete`; false when it cannot
    // start, which is always the case here.
    static bool uploadAsync(const platform::amf::ByteArray& data, double scale,
                            std::function<void(std::shared_ptr<platform::display::Texture>)> onComplete);
};

}  // namespace engine::textures
