#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/textures/GlyphRecord.h"
#include "engine/textures/RasterData.h"
#include "engine/textures/TextureAtlasCreator.h"
#include "engine/textures/TextureMapEntry.h"

namespace engine::description::format {
class NodeScreen;
}

namespace engine::textures {

class StandaloneTexture;
class TextureAtlasFontCreator;
class WindowCacheInfo;

// The textures of one window: the raster data and glyph records its
// resources file while it builds, then, from the flush on, the key map and
// the atlases its two creators build. Also the registry of the atlas-cache
// folders chosen at start-up.
class WindowData : public std::enable_shared_from_this<WindowData> {
public:
    using Callback = std::function<void()>;
    using TextureMap = TextureAtlasCreator::TextureMap;
    using AtlasObjects = TextureAtlasCreator::AtlasObjects;

    WindowData(std::string id, bool async);
    ~WindowData();
    WindowData(const WindowData&) = delete;
    WindowData& operator=(const WindowData&) = delete;

    const std::string& id() const { return mId; }
    bool async() const { return mAsync; }

    // Filing releases what was filed under the key before.
    void addData(const std::string& key, RasterData data);
    // Null when nothing is filed under the key.
    const RasterData* getData(const std::string& key) const;
    void disposeData(const std::string& key);
    void addFontData(const std::string& key, GlyphRecord record);
    const GlyphRecord* getFontData(const std::string& key) const;
    void disposeFontData(const std::string& key);
    const RasterMap& getList() const { return mList; }
    const GlyphMap& getFontList() const { return mFontList; }

    // Starts the creators (once) and hands them the filed data; callBack when
    // everything is built, callBackError once when a build fails. With nothing
    // to build, or when the creators exist already, callBack at once.
    void flush(Callback callBack, Callback callBackError);
    // Null before the atlases are built or for a key nothing was filed under.
    std::optional<TextureMapEntry> getTexture(const std::string& key) const;
    // The mean of both creators' progress, or the one that exists; 0 without one.
    double percentLoaded() const;
    const AtlasObjects& textures() const { return *mTextures; }
    const AtlasObjects& fontTextures() const { return *mFontTextures; }
    const std::shared_ptr<TextureAtlasCreator>& creator() const { return mCreator; }
    const std::shared_ptr<TextureAtlasFontCreator>& fontCreator() const { return mFontCreator; }
    void dispose();

    // A stand-alone texture of one bitmap (scale 1, no mipmaps), or an atlas
    // of frames packed by a synchronous creator; without a valid context the
    // entry has no texture.
    static std::shared_ptr<StandaloneTexture> generateTexture(const BitmapPtr& bitmap);
    static std::shared_ptr<StandaloneTexture> generateTexture(FrameList frames);

    // The atlas cache, engine-internal.

    // The start-up scan over the screens of the resource description.
    static void init();
    // The scan over the given screens (window id and description node).
    static void init(const std::vector<std::pair<std::string, std::shared_ptr<description::format::NodeScreen>>>& screens);
    static bool isWindowCached(const std::string& windowId);
    static void clearWindowCache(const std::string& windowId);
    // The chosen folder of the window, or null.
    static std::shared_ptr<const WindowCacheInfo> cacheEntry(const std::string& windowId);
    static void print();
    // A folder name read as window id, scale and high definition.
    static std::string getFolderName(const std::string& name);
    static double getFolderScale(const std::string& name);
    static bool getFolderIsHD(const std::string& name);
    // Whether a folder of `newScale` suits the application scale better than
    // one of `previousScale`; a high-definition folder wins a tie.
    static bool isOptimalScale(double previousScale, double newScale, bool newIsHd);

private:
    void onPicturesComplete();
    void onGlyphsComplete();
    void onBuildError();
    void checkComplete();

    std::string mId;
    bool mAsync;
    RasterMap mList;
    GlyphMap mFontList;
    std::shared_ptr<TextureAtlasCreator> mCreator;
    std::shared_ptr<TextureAtlasFontCreator> mFontCreator;
    std::shared_ptr<TextureMap> mMap;
    std::shared_ptr<AtlasObjects> mTextures;
    std::shared_ptr<AtlasObjects> mFontTextures;
    Callback mCallBack;
    Callback mCallBackError;
    bool mNeedPictures = false;
    bool mNeedGlyphs = false;
    bool mPicturesDone = false;
    bool mGlyphsDone = false;
    bool mCompleted = false;
    bool mErrorReported = false;
    bool mDisposed = false;
};

}  // namespace engine::textures
