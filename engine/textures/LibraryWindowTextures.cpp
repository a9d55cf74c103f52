#include "engine/textures/LibraryWindowTextures.h"

#include <memory>

#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"

namespace engine::textures {

void LibraryWindowTextures::initWindow(const std::string& windowId, bool async) {
    TextureLibrary::initWindow(windowId, async);
}

void LibraryWindowTextures::addData(const std::string& windowId, Frames data, const std::string& key) {
    RasterData raster;
    if (data.size() == 1) {
        raster = std::make_shared<platform::display::Bitmap>(data.front());
    } else {
        FrameList list;
        for (const auto& frame : data) list.push_back(std::make_shared<platform::display::Bitmap>(frame));
        raster = std::move(list);
    }
    mMirror[windowId][key] = std::move(data);
    TextureLibrary::addData(windowId, std::move(raster), key);
}

const LibraryWindowTextures::Frames* LibraryWindowTextures::getData(const std::string& windowId,
                                                                    const std::string& key) {
    if (!TextureLibrary::getData(windowId, key)) return nullptr;
    auto w = mMirror.find(windowId);
    if (w == mMirror.end()) return nullptr;
    auto d = w->second.find(key);
    return d == w->second.end() ? nullptr : &d->second;
}

void LibraryWindowTextures::disposeData(const std::string& windowId, const std::string& key) {
    TextureLibrary::disposeData(windowId, key);
    if (auto w = mMirror.find(windowId); w != mMirror.end()) w->second.erase(key);
}

bool LibraryWindowTextures::hasTexture(const std::string& windowId, const std::string& key) {
    return TextureLibrary::getTextureInternal(windowId, key).has_value();
}

std::optional<TextureMapEntry> LibraryWindowTextures::getTexture(const std::string& windowId,
                                                                 const std::string& key) {
    return TextureLibrary::getTextureInternal(windowId, key);
}

void LibraryWindowTextures::flush(const std::string& windowId, std::function<void()> callBack,
                                  std::function<void()> callBackError) {
    // The library owns the data from here on.
    mMirror.erase(windowId);
    TextureLibrary::flush(windowId, std::move(callBack), std::move(callBackError));
}

double LibraryWindowTextures::getPercentLoaded(const std::string& windowId) {
    return TextureLibrary::getPercentLoaded(windowId);
}

bool LibraryWindowTextures::disposeWindowTextures(const std::string& windowId) {
    mMirror.erase(windowId);
    return TextureLibrary::disposeWindowTextures(windowId);
}

void LibraryWindowTextures::clearWindowCache(const std::string& windowId) {
    TextureLibrary::clearWindowCache(windowId);
}

bool LibraryWindowTextures::isWindowCached(const std::string& windowId) {
    return WindowData::isWindowCached(windowId);
}

void LibraryWindowTextures::scanCache() { WindowData::init(); }

}  // namespace engine::textures
