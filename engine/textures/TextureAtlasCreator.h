#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OTimer.h"
#include "engine/textures/Atlas.h"
#include "engine/textures/ImageLoader.h"
#include "engine/textures/RasterData.h"
#include "engine/textures/TextureMapEntry.h"

namespace platform::bones {
class TextureAtlas;
}

namespace engine::textures {

class AsyncAtlas;
class AsyncAtlasATF;
class WindowCacheInfo;
class WindowCachePair;

// Builds the atlases of one window: packs its raster data (or takes its
// atlases from the atlas cache), draws and uploads them, fills the window's
// key map and atlas list, then calls back once. Waits for a valid GPU
// context first. Synchronous creators build every atlas in one go;
// asynchronous ones build one atlas per frame. Every wait and step is a
// one-shot engine timer that finds a disposed creator and does nothing.
class TextureAtlasCreator : public std::enable_shared_from_this<TextureAtlasCreator> {
public:
    static inline const std::string ANIMATION_PREFIX = "___";
    // The id of a stand-alone atlas of frames.
    static inline const std::string GENERATED_ID = "generated";

    using Callback = std::function<void()>;
    using TextureMap = std::map<std::string, TextureMapEntry>;
    using AtlasObject = platform::bones::TextureAtlas;
    using AtlasObjects = std::vector<std::shared_ptr<AtlasObject>>;

    // Makes the creator and starts it. `map` and `textures` are the window's
    // key map and atlas list (null for a stand-alone atlas); isGroup marks a
    // stand-alone atlas.
    static std::shared_ptr<TextureAtlasCreator> create(std::string id, bool async, RasterMap info,
                                                       std::shared_ptr<TextureMap> map,
                                                       std::shared_ptr<AtlasObjects> textures, bool isGroup,
                                                       Callback callBack, Callback callBackError);

    TextureAtlasCreator(std::string id, bool async, RasterMap info, std::shared_ptr<TextureMap> map,
                        std::shared_ptr<AtlasObjects> textures, bool isGroup, Callback callBack,
                        Callback callBackError);
    virtual ~TextureAtlasCreator();
    TextureAtlasCreator(const TextureAtlasCreator&) = delete;
    TextureAtlasCreator& operator=(const TextureAtlasCreator&) = delete;

    const std::string& id() const { return mId; }
    bool async() const { return mAsync; }
    // Completed over the count of atlases in the asynchronous mode; 0 otherwise.
    double percentLoaded() const;
    // The atlas built last.
    const std::shared_ptr<AtlasObject>& publicResult() const { return mPublicResult; }
    // The atlases to build: packed ones, or one per cached atlas.
    const AtlasList& canvasInfo() const { return mCanvasInfo; }
    // Atlases finished so far.
    int currentLength() const { return mCurrentLength; }
    // The XML of the atlas built last.
    const std::shared_ptr<pugi::xml_document>& currentXML() const { return mCurrentXML; }
    bool isDisposed() const { return mDisposed; }

    virtual void dispose();

    // key + "___" + the index in five digits, zero-filled.
    static std::string frameName(const std::string& key, std::size_t index);
    // The key of a frame name: the text before its last "___" when only digits
    // follow it; none for any other name.
    static std::optional<std::string> frameKey(const std::string& name);

    // Whether textures can be made now.
    static bool isContextValid();
    // The wait between tries for a valid context, and between asynchronous steps.
    static double frameInterval();
    // The largest atlas side: the configured maximum, within the renderer's limit.
    static int maxSide();

protected:
    enum class Result { Built, Pending, Failed };

    void begin();

    virtual void parseCache(const WindowCacheInfo& entry);
    virtual void parseInfo();
    virtual void clean(bool final);
    virtual void complete();
    virtual void analysisXML(pugi::xml_node root);
    virtual void combineAtlas(platform::display::Bitmap& bitmap, Atlas& atlas, bool withXML);
    // The atlas object of a texture and the atlas in hand's XML; null with `error` set when refused.
    virtual std::shared_ptr<AtlasObject> makeAtlas(const std::shared_ptr<platform::display::Texture>& texture,
                                                   double textureScale, std::string& error);

    // The name of the atlas in hand's files in a snapshot: the count of atlases finished before it.
    virtual std::string getSavedFileName() const;
    virtual bool isFontAtlas() const { return false; }
    // The hook that brings the texture back after a lost context.
    void installRestore(const std::shared_ptr<platform::display::Texture>& texture, const std::shared_ptr<Atlas>& atlas,
                        const BitmapPtr& bitmap);

    // Queues the images of one cached atlas and lists the atlas.
    void addCacheAtlas(const std::shared_ptr<WindowCachePair>& pair);
    // Once the context is valid, the completion callback, once.
    void callComplete();
    // Cleans up and calls the error callback, once.
    void fail(const std::string& message);
    // The developer line of the finished build, after `prefix`.
    void logResult(const std::string& prefix) const;

    // Runs the step after `delayMs` by a one-shot timer; at once when no timer queue is installed.
    void later(double delayMs, void (TextureAtlasCreator::*step)());
    void later(double delayMs, std::function<void(TextureAtlasCreator&)> step);
    // Runs the step after the frame interval; without a timer queue nothing can wait.
    void wait(std::function<void(TextureAtlasCreator&)> step);

    std::string mId;
    bool mAsync;
    RasterMap mInfo;
    std::shared_ptr<TextureMap> mMap;
    std::shared_ptr<AtlasObjects> mTextures;
    bool mIsGroup;
    Callback mCallBack;
    Callback mCallBackError;

    AtlasList mCanvasInfo;
    std::shared_ptr<pugi::xml_document> mCurrentXML;
    std::shared_ptr<ImageLoader> mImageLoader;
    std::shared_ptr<ImageLoader::ImageMap> mImageList;
    int mCurrentLength = 0;
    std::map<const Atlas*, std::shared_ptr<AsyncAtlas>> mAsyncList;
    int mAsyncListLength = 0;
    int mAsyncListCompleted = 0;
    std::shared_ptr<AtlasObject> mPublicResult;

private:
    void tryCreate();
    void createAtlases();
    // The frames the cached images decode in before a frame waits for them.
    void pollImages();
    static constexpr int kImagePolls = 6;
    int mImagePolls = 0;
    void start();
    void asyncStep(std::size_t index);
    Result createAtlas(const std::shared_ptr<Atlas>& atlas);
    Result createAtlasChecked(const std::shared_ptr<Atlas>& atlas);
    void createAtlasFinish(const std::shared_ptr<AtlasObject>& atlasObject, pugi::xml_node root);
    void completeATFHandler(const std::shared_ptr<AsyncAtlasATF>& record);
    void keepTimer(core::OTimer::TimerId id);

    // Files a texture of no size for each picture and frame without pixels.
    void fileEmptyPictures();
    // Keys whose picture has no pixels, and the number of frames of each animation.
    std::vector<std::string> mEmptyPictures;
    std::map<std::string, std::size_t> mFrameCounts;
    // Frame textures collected so far per animation key, with their names.
    std::map<std::string, std::vector<std::pair<std::string, std::shared_ptr<platform::display::Texture>>>>
        mFrameNotes;
    std::vector<core::OTimer::TimerId> mTimers;
    bool mDisposed = false;
    bool mFailed = false;
    bool mCompleteCalled = false;
};

}  // namespace engine::textures
