#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/StandaloneTexture.h"

namespace platform::display {
class Bitmap;
}

namespace engine::textures {

// The texture library. Only the table of free-standing textures lives here so
// far; the per-window atlases (filing raster data, flush, the atlas cache,
// the restore after a lost context) are not here yet.
class TextureLibrary {
public:
    TextureLibrary() = delete;

    // Makes a texture of the bitmap (or one generated atlas of the list) and
    // files it under a new id that no live entry uses. The caller owns the
    // entry and releases it with disposeTexture. When the GPU refuses, the id
    // is still filed, with no texture.
    static std::string addTexture(const platform::display::Bitmap& bitmap);
    static std::string addTexture(const std::vector<platform::display::Bitmap>& frames);

    // Null when the id is not filed.
    static std::shared_ptr<StandaloneTexture> getTexture(const std::string& uniqueId);

    // Forgets the id and drops the library's handle; false when not filed.
    // Objects that borrowed the texture keep drawing it until they let go.
    static bool disposeTexture(const std::string& uniqueId);

    // Engine-internal: forgets every free-standing texture (engine restart).
    static void dispose();

    // The largest side of a generated atlas.
    static int maxAtlasSide();

private:
    static std::string newId();
    static std::string file(std::shared_ptr<StandaloneTexture> entry);
};

}  // namespace engine::textures
