/*
 * Keeps three process-wide tables: free-standing textures by generated id, window data by window
 * id, and proxies that stand in for windows during a rebuild. Filing goes through windowFor, which
 * creates a missing entry, while lookups by key go through find, which never creates one; both ask
 * the proxy table first. Disposing a texture, window or proxy takes it out of its table before its
 * dispose runs, so code called from there no longer finds it.
 */
#include "engine/textures/TextureLibrary.h"

#include <map>
#include <unordered_map>

#include "engine/description/OResourseManager.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "engine/textures/RestoreTextureHelper.h"
#include "engine/textures/TextureAtlasCreator.h"
#include "engine/textures/WindowData.h"
#include "engine/utils/Log.h"
#include "engine/utils/Utils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;

std::unordered_map<std::string, std::shared_ptr<StandaloneTexture>>& untitled() {
    static std::unordered_map<std::string, std::shared_ptr<StandaloneTexture>> entries;
    return entries;
}

std::map<std::string, std::shared_ptr<WindowData>>& windows() {
    static std::map<std::string, std::shared_ptr<WindowData>> entries;
    return entries;
}

// `screen` stays null while initProxy is still building the screen, which is why disposal checks
// it.
struct Proxy {
    std::shared_ptr<WindowData> data;
    std::shared_ptr<description::resourse::ResourseScreen> screen;
};

std::map<std::string, Proxy>& proxies() {
    static std::map<std::string, Proxy> entries;
    return entries;
}

// The returned handle shares ownership, so a window stays alive through a call made on it even
// when its entry is erased meanwhile.
std::shared_ptr<WindowData> find(const std::string& windowId) {
    if (auto proxy = proxies().find(windowId); proxy != proxies().end()) return proxy->second.data;
    auto& entries = windows();
    auto it = entries.find(windowId);
    return it == entries.end() ? nullptr : it->second;
}

// Random ids are 15-bit; this many draws in a row all taken means the table is
// nearly full, and the next free number is taken instead.
constexpr int kMaxDraws = 64;

}  // namespace

int TextureLibrary::maxAtlasSide() { return TextureAtlasCreator::maxSide(); }

// Checks each random draw against the live entries; after kMaxDraws taken ones it counts up from
// 0, so with 0 and 1 in use it returns 2. The id is not reserved here: it must be inserted before
// another is requested, as file does.
std::string TextureLibrary::newId() {
    auto& entries = untitled();
    for (int i = 0; i < kMaxDraws; ++i) {
        std::string id = utils::Utils::generateUniqueId();
        if (!entries.count(id)) return id;
    }
    for (long n = 0;; ++n) {
        std::string id = std::to_string(n);
        if (!entries.count(id)) return id;
    }
}

std::string TextureLibrary::file(std::shared_ptr<StandaloneTexture> entry) {
    std::string id = newId();
    untitled().emplace(id, std::move(entry));
    return id;
}

std::string TextureLibrary::addTexture(const Bitmap& bitmap) {
    auto entry = WindowData::generateTexture(std::make_shared<Bitmap>(bitmap));
    if (!entry->texture()) utils::Log::e("[TextureLibrary] Не удалось создать текстуру.");
    return file(std::move(entry));
}

std::string TextureLibrary::addTexture(const std::vector<Bitmap>& frames) {
    FrameList list;
    list.reserve(frames.size());
    for (const Bitmap& frame : frames) list.push_back(std::make_shared<Bitmap>(frame));
    auto entry = WindowData::generateTexture(std::move(list));
    // A differing count is a failure too: 5 frames in and 4 textures out is logged, though the
    // entry is still filed.
    if (!entry->texture() || entry->getTextures().size() != frames.size())
        utils::Log::e("[TextureLibrary] Не удалось создать атлас кадров.");
    return file(std::move(entry));
}

std::shared_ptr<StandaloneTexture> TextureLibrary::getTexture(const std::string& uniqueId) {
    auto& entries = untitled();
    auto it = entries.find(uniqueId);
    return it == entries.end() ? nullptr : it->second;
}

bool TextureLibrary::disposeTexture(const std::string& uniqueId) {
    auto& entries = untitled();
    auto it = entries.find(uniqueId);
    if (it == entries.end()) return false;
    auto entry = std::move(it->second);
    entries.erase(it);
    entry->dispose();
    return true;
}

// While a proxy exists it receives the filing and the window's own entry stays untouched.
// Otherwise operator[] makes an empty slot for a new id, filled with the async setting of that
// screen.
WindowData& TextureLibrary::windowFor(const std::string& windowId) {
    if (auto proxy = proxies().find(windowId); proxy != proxies().end()) return *proxy->second.data;
    auto& entry = windows()[windowId];
    if (!entry)
        entry = std::make_shared<WindowData>(windowId, description::OResourseManager::isScreenAsync(windowId));
    return *entry;
}

void TextureLibrary::initWindow(const std::string& windowId) { windowFor(windowId); }

void TextureLibrary::initWindow(const std::string& windowId, bool async) {
    // With a proxy in place no window entry is opened. `async` matters only for a new entry,
    // because it goes to the constructor and nowhere else.
    if (proxies().count(windowId)) return;
    auto& entry = windows()[windowId];
    if (!entry) entry = std::make_shared<WindowData>(windowId, async);
}

void TextureLibrary::addData(const std::string& windowId, RasterData data, const std::string& key) {
    windowFor(windowId).addData(key, std::move(data));
}

// The local handle ends with this call, so the returned pointer keeps nothing alive; look the key
// up again after filing, flushing or disposing.
const RasterData* TextureLibrary::getData(const std::string& windowId, const std::string& key) {
    auto window = find(windowId);
    return window ? window->getData(key) : nullptr;
}

void TextureLibrary::disposeData(const std::string& windowId, const std::string& key) {
    if (auto window = find(windowId)) window->disposeData(key);
}

void TextureLibrary::addFontData(const std::string& windowId, GlyphRecord record, const std::string& key) {
    windowFor(windowId).addFontData(key, std::move(record));
}

const GlyphRecord* TextureLibrary::getFontData(const std::string& windowId, const std::string& key) {
    auto window = find(windowId);
    return window ? window->getFontData(key) : nullptr;
}

void TextureLibrary::disposeFontData(const std::string& windowId, const std::string& key) {
    if (auto window = find(windowId)) window->disposeFontData(key);
}

std::optional<TextureMapEntry> TextureLibrary::getTextureInternal(const std::string& windowId,
                                                                  const std::string& key) {
    auto window = find(windowId);
    return window ? window->getTexture(key) : std::nullopt;
}

void TextureLibrary::flush(const std::string& windowId, std::function<void()> callBack,
                           std::function<void()> callBackError) {
    auto window = find(windowId);
    // An unknown window has nothing to wait for, so callBack runs before flush returns. An empty
    // function is skipped because calling it would throw std::bad_function_call.
    if (!window) {
        if (callBack) callBack();
        return;
    }
    window->flush(std::move(callBack), std::move(callBackError));
}

double TextureLibrary::getPercentLoaded(const std::string& windowId) {
    auto window = find(windowId);
    return window ? window->percentLoaded() : 0;
}

bool TextureLibrary::disposeWindowTextures(const std::string& windowId) {
    // The proxy goes first and does not count for the result: a window with a proxy alone is
    // cleaned up but yields false.
    disposeProxyTextures(windowId);
    auto& entries = windows();
    auto it = entries.find(windowId);
    if (it == entries.end()) return false;
    auto window = std::move(it->second);
    entries.erase(it);
    window->dispose();
    return true;
}

void TextureLibrary::clearWindowCache(const std::string& windowId) { WindowData::clearWindowCache(windowId); }

// Looks past any proxy to the window's own entry, unlike find; getProxy is the counterpart.
std::shared_ptr<WindowData> TextureLibrary::getWindowData(const std::string& windowId) {
    auto it = windows().find(windowId);
    return it == windows().end() ? nullptr : it->second;
}

std::shared_ptr<description::resourse::ResourseScreen> TextureLibrary::initProxy(const std::string& windowId) {
    if (auto it = proxies().find(windowId); it != proxies().end()) return it->second.screen;
    auto node = description::OResourseManager::instance().getScreenNode(windowId);
    if (!node) return nullptr;
    // Filed before the screen exists: its resources file into the proxy as they build.
    Proxy& proxy = proxies()[windowId];
    // Must be set before the screen is built, because windowFor dereferences it for each resource
    // filed meanwhile.
    proxy.data = std::make_shared<WindowData>(windowId, false);
    auto screen = std::make_shared<description::resourse::ResourseScreen>(node, false, true);
    // Looked up again, since `proxy` would dangle if the entry was erased during construction; in
    // that case the screen is returned without being filed.
    if (auto it = proxies().find(windowId); it != proxies().end()) it->second.screen = screen;
    return screen;
}

std::shared_ptr<WindowData> TextureLibrary::getProxy(const std::string& windowId) {
    auto it = proxies().find(windowId);
    return it == proxies().end() ? nullptr : it->second.data;
}

void TextureLibrary::disposeProxyTextures(const std::string& windowId) {
    auto it = proxies().find(windowId);
    if (it == proxies().end()) return;
    // Taken out by value so both handles outlive the erase. The screen is disposed before the data
    // its resources filed into.
    Proxy proxy = std::move(it->second);
    proxies().erase(it);
    if (proxy.screen) proxy.screen->dispose();
    if (proxy.data) proxy.data->dispose();
}

void TextureLibrary::dispose() {
    RestoreTextureHelper::dispose();
    // Each table is moved to a local and then cleared, since a moved-from map is valid but its
    // contents are unspecified. The loops walk the locals, so a dispose that reaches back into the
    // library cannot invalidate the iteration.
    auto proxyEntries = std::move(proxies());
    proxies().clear();
    for (auto& [id, proxy] : proxyEntries) {
        if (proxy.screen) proxy.screen->dispose();
        if (proxy.data) proxy.data->dispose();
    }
    auto windowEntries = std::move(windows());
    windows().clear();
    for (auto& [id, window] : windowEntries) window->dispose();
    auto entries = std::move(untitled());
    untitled().clear();
    for (auto& [id, entry] : entries) entry->dispose();
}

}  // namespace engine::textures
