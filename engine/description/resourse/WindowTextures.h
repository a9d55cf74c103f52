#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/textures/TextureMapEntry.h"
#include "platform/display/Bitmap.h"

namespace engine::description::resourse {

// The per-window operations of the texture library that windows and builders
// use: raster data filed under resource keys, the atlas flush, progress and
// the atlas cache. The texture library installs its own implementation; this
// base keeps the filed data per window, builds no atlases and answers a flush
// at once.
class WindowTextures {
public:
    using Frames = std::vector<platform::display::Bitmap>;
    // A list of one frame, made without a second copy of its pixels.
    static Frames single(platform::display::Bitmap frame) {
        Frames frames;
        frames.push_back(std::move(frame));
        return frames;
    }

    virtual ~WindowTextures() = default;

    virtual void initWindow(const std::string& windowId, bool async);
    // Replaces data filed before under the key.
    virtual void addData(const std::string& windowId, Frames data, const std::string& key);
    // Null when nothing is filed under the key.
    virtual const Frames* getData(const std::string& windowId, const std::string& key);
    virtual void disposeData(const std::string& windowId, const std::string& key);
    // Whether the window's atlases hold a texture under the key (getTexture
    // gives one).
    virtual bool hasTexture(const std::string& windowId, const std::string& key);
    // The texture under the key once the window's atlases are built: a
    // sub-texture, or an animation's frame textures. None in this base.
    virtual std::optional<textures::TextureMapEntry> getTexture(const std::string& windowId, const std::string& key);
    // Builds the window's atlases, then one of the two answers.
    virtual void flush(const std::string& windowId, std::function<void()> callBack,
                       std::function<void()> callBackError);
    virtual double getPercentLoaded(const std::string& windowId);
    // True when the window had texture data.
    virtual bool disposeWindowTextures(const std::string& windowId);
    virtual void clearWindowCache(const std::string& windowId);
    virtual bool isWindowCached(const std::string& windowId);
    // The start-up scan of the atlas cache folders.
    virtual void scanCache();

    // The installed implementation, or the base.
    static WindowTextures& current();
    // Null goes back to the base.
    static void install(WindowTextures* textures);
    // Forgets every window's data (a fresh process).
    void forgetWindows() { mWindows.clear(); }

protected:
    struct Window {
        bool async = true;
        std::map<std::string, Frames> data;
    };
    std::map<std::string, Window> mWindows;
};

}  // namespace engine::description::resourse
