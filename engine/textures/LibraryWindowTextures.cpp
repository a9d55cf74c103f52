/*
 * Forwards window operations to the static calls of TextureLibrary and WindowData, and keeps a
 * weak mirror of the filed lists by window and key. The mirror lets getData hand back a list in
 * the form it was filed, while the library alone decides how long that list lives. Calls that
 * remove data from the library also drop the matching mirror entries.
 */
#include "engine/textures/LibraryWindowTextures.h"

#include <memory>

#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"

namespace engine::textures {

void LibraryWindowTextures::initWindow(const std::string& windowId, bool async) {
    TextureLibrary::initWindow(windowId, async);
}

void LibraryWindowTextures::addData(const std::string& windowId, Frames data, const std::string& key) {
    // The library shares the list's bitmaps; nothing is copied.
    auto frames = std::make_shared<Frames>(std::move(data));
    RasterData raster;
    if (frames->size() == 1) {
        // This pointer aims at one bitmap but owns the whole list. With three frames, the list
        // therefore stays alive until the last of the three pointers is gone.
        raster = BitmapPtr(frames, &frames->front());
    } else {
        FrameList list;
        for (auto& frame : *frames) list.push_back(BitmapPtr(frames, &frame));
        raster = std::move(list);
    }
    // Held weakly, so the mirror does not prolong the bitmaps' life. Filing under the same key
    // again replaces the entry.
    mMirror[windowId][key] = frames;
    TextureLibrary::addData(windowId, std::move(raster), key);
}

const LibraryWindowTextures::Frames* LibraryWindowTextures::getData(const std::string& windowId,
                                                                    const std::string& key) {
    static const Frames none;
    // The library is asked first: without an entry there, the answer is null whatever the mirror
    // holds.
    if (!TextureLibrary::getData(windowId, key)) return nullptr;
    auto w = mMirror.find(windowId);
    if (w == mMirror.end()) return nullptr;
    auto d = w->second.find(key);
    if (d == w->second.end()) return nullptr;
    // An empty list is shared by no bitmap: the library's entry stands for it.
    auto frames = d->second.lock();
    // The lock ends on return, so the pointer is good only while the library still holds the
    // bitmaps; don't keep it across disposeData or flush.
    return frames ? frames.get() : &none;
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
    // The library's data goes to the atlases from here on.
    mMirror.erase(windowId);
    TextureLibrary::flush(windowId, std::move(callBack), std::move(callBackError));
}

double LibraryWindowTextures::getPercentLoaded(const std::string& windowId) {
    return TextureLibrary::getPercentLoaded(windowId);
}

bool LibraryWindowTextures::disposeWindowTextures(const std::string& windowId) {
    // After this getData finds no list for the window, even if the library were to keep an entry.
    mMirror.erase(windowId);
    return TextureLibrary::disposeWindowTextures(windowId);
}

void LibraryWindowTextures::clearWindowCache(const std::string& windowId) {
    // Leaves the mirror alone, so lists already filed can still be read back while the library
    // holds them.
    TextureLibrary::clearWindowCache(windowId);
}

bool LibraryWindowTextures::isWindowCached(const std::string& windowId) {
    return WindowData::isWindowCached(windowId);
}

void LibraryWindowTextures::scanCache() { WindowData::init(); }

}  // namespace engine::textures
