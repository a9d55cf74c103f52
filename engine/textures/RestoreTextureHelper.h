#pragma once
#include <memory>
#include <string>

#include "engine/textures/RasterData.h"

namespace platform::display {
class Bitmap;
class Texture;
}

namespace engine::textures {

class Atlas;
class WindowCachePair;

// Installs the hooks that bring a texture back after a lost context. Each
// answers true when it installed one (the caller then drops its raster copy)
// and false when lost-context handling is off.
class RestoreTextureHelper {
public:
    RestoreTextureHelper();  // throws AbstractClassError

    // An atlas from cached images: its PNG, or its JPEG and mask, are read again.
    static bool onRestoreBitmap(const std::shared_ptr<platform::display::Texture>& texture,
                                std::shared_ptr<WindowCachePair> pair, const std::string& windowId);
    // A packed atlas of a window: the window's resources are built again in a
    // proxy and the atlas is drawn again at the packer's positions. `font`
    // marks the font atlas, whose items are glyphs.
    static bool onRestoreAtlas(const std::shared_ptr<platform::display::Texture>& texture,
                               std::shared_ptr<Atlas> atlas, const std::string& windowId, bool font);
    // A texture with no description to rebuild it from (stand-alone textures
    // and atlases of run-time frames): the hook keeps the drawn bitmap.
    static bool onRestoreKept(const std::shared_ptr<platform::display::Texture>& texture, BitmapPtr bitmap);

    // Colour from the JPEG, alpha from the mask's alpha channel; null when the sizes differ.
    static BitmapPtr composeMasked(const platform::display::Bitmap& color, const platform::display::Bitmap& mask);

    // Whether a rebuild of the window's resources is under way.
    static bool isRestoring(const std::string& windowId);
    // Drops every pending rebuild (engine restart, tests).
    static void dispose();
};

}  // namespace engine::textures
