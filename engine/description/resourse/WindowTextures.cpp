/*
 * Files raster frames by window id and key, and gives plain answers for the atlas operations: no
 * textures, no progress, no cache. Callers reach it through current(), which prefers an installed
 * implementation.
 */
#include "engine/description/resourse/WindowTextures.h"

namespace engine::description::resourse {

namespace {
WindowTextures*& installed() {
    static WindowTextures* textures = nullptr;
    return textures;
}
}  // namespace

void WindowTextures::initWindow(const std::string& windowId, bool async) {
    // A known window keeps its data and its first async value, even if addData() created it with
    // the default of true.
    if (!mWindows.contains(windowId)) mWindows[windowId].async = async;
}

void WindowTextures::addData(const std::string& windowId, Frames data, const std::string& key) {
    mWindows[windowId].data[key] = std::move(data);
}

const WindowTextures::Frames* WindowTextures::getData(const std::string& windowId, const std::string& key) {
    auto w = mWindows.find(windowId);
    if (w == mWindows.end()) return nullptr;
    auto d = w->second.data.find(key);
    // Points into the map, so it is valid until the key is erased or its window is removed.
    return d == w->second.data.end() ? nullptr : &d->second;
}

void WindowTextures::disposeData(const std::string& windowId, const std::string& key) {
    if (auto w = mWindows.find(windowId); w != mWindows.end()) w->second.data.erase(key);
}

bool WindowTextures::hasTexture(const std::string& windowId, const std::string& key) {
    // Goes through the virtual getTexture(), so an override of that one changes both answers.
    return getTexture(windowId, key).has_value();
}

std::optional<textures::TextureMapEntry> WindowTextures::getTexture(const std::string&, const std::string&) {
    return std::nullopt;
}

void WindowTextures::flush(const std::string&, std::function<void()> callBack, std::function<void()>) {
    // The error callback is not used, as nothing can fail here.
    if (callBack) callBack();
}

double WindowTextures::getPercentLoaded(const std::string&) { return 0; }

bool WindowTextures::disposeWindowTextures(const std::string& windowId) { return mWindows.erase(windowId) > 0; }

void WindowTextures::clearWindowCache(const std::string&) {}

bool WindowTextures::isWindowCached(const std::string&) { return false; }

void WindowTextures::scanCache() {}

WindowTextures& WindowTextures::current() {
    // Lives on while another implementation is installed, so going back to it finds its data
    // again.
    static WindowTextures base;
    WindowTextures* t = installed();
    return t ? *t : base;
}

void WindowTextures::install(WindowTextures* textures) { installed() = textures; }

}  // namespace engine::description::resourse
