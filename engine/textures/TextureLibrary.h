#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/textures/GlyphRecord.h"
#include "engine/textures/RasterData.h"
#include "engine/textures/StandaloneTexture.h"
#include "engine/textures/TextureMapEntry.h"

namespace platform::display {
class Bitmap;
}
namespace engine::description::resourse {
class ResourseScreen;
}

namespace engine::textures {

class WindowData;

// Every texture the engine shows: the free-standing textures that display
// objects make from bitmaps, and per window the raster data and glyphs its
// resources file while it builds and the atlases built from them at flush.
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

    // Engine-internal: the windows.

    // Opens the window's entry unless it exists, with the screen's async
    // setting or the one given.
    static void initWindow(const std::string& windowId);
    static void initWindow(const std::string& windowId, bool async);
    // Filing opens the entry when missing and releases what the key held before.
    static void addData(const std::string& windowId, RasterData data, const std::string& key);
    // Null when nothing is filed, and again once the atlases were built from it.
    static const RasterData* getData(const std::string& windowId, const std::string& key);
    static void disposeData(const std::string& windowId, const std::string& key);
    static void addFontData(const std::string& windowId, GlyphRecord record, const std::string& key);
    static const GlyphRecord* getFontData(const std::string& windowId, const std::string& key);
    static void disposeFontData(const std::string& windowId, const std::string& key);
    // The sub-texture or frame list of the key; null before the atlases are built.
    static std::optional<TextureMapEntry> getTextureInternal(const std::string& windowId, const std::string& key);
    // Builds the window's atlases, then callBack (or callBackError once when a
    // build fails). A window without an entry, with nothing to build or whose
    // build has started calls back at once.
    static void flush(const std::string& windowId, std::function<void()> callBack,
                      std::function<void()> callBackError);
    // 0 to 1 in the asynchronous mode; 0 without an entry.
    static double getPercentLoaded(const std::string& windowId);
    // True when the window had an entry.
    static bool disposeWindowTextures(const std::string& windowId);
    // Forgets the window's atlas-cache folder; textures made already stay.
    static void clearWindowCache(const std::string& windowId);
    // The window's entry, or null.
    static std::shared_ptr<WindowData> getWindowData(const std::string& windowId);

    // Engine-internal: the rebuild of a window's resources after a lost
    // context. While a window has a proxy, every filing and lookup of the
    // window goes to the proxy. Null when the window is not described.
    static std::shared_ptr<description::resourse::ResourseScreen> initProxy(const std::string& windowId);
    static std::shared_ptr<WindowData> getProxy(const std::string& windowId);
    static void disposeProxyTextures(const std::string& windowId);

    // Engine-internal: forgets every window and every free-standing texture (engine restart).
    static void dispose();

    // The largest side of an atlas.
    static int maxAtlasSide();

private:
    static std::string newId();
    static std::string file(std::shared_ptr<StandaloneTexture> entry);
    static WindowData& windowFor(const std::string& windowId);
};

}  // namespace engine::textures
