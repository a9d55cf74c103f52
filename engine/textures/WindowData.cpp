/*
 * Gathers a window's raster data and glyph records, then on flush hands them to the atlas creators
 * and reports once when the needed builds are done. The creators share maps with the window
 * object, and getTexture and the atlas accessors read those maps. Creator callbacks come back
 * through a weak pointer and meet in checkComplete or onBuildError, where flags stop a second
 * report. The static half scans packs and directories in init and keeps one cache folder per
 * window in a registry. Since flush consults that registry, init has to run first for cached
 * atlases to be used.
 */
#include "engine/textures/WindowData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/OApplication.h"
#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"
#include "engine/textures/AtlasFileWriter.h"
#include "engine/textures/RestoreTextureHelper.h"
#include "engine/textures/StandaloneTexture.h"
#include "engine/textures/TextureAtlasFontCreator.h"
#include "engine/textures/WindowCacheInfo.h"
#include "engine/utils/Log.h"
#include "engine/utils/ToText.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Texture.h"

namespace engine::textures {

namespace {

using description::format::NodeScreen;

// Built on first use, so it does not depend on the order of static initialisation. Shared pointers
// let a caller of cacheEntry keep its folder after the registry drops it.
std::map<std::string, std::shared_ptr<WindowCacheInfo>>& cacheInfo() {
    static std::map<std::string, std::shared_ptr<WindowCacheInfo>> entries;
    return entries;
}

// A folder of the cache as listed: the packs' entries or a directory's files.
struct CacheFile {
    std::string name;
    std::string url;
    std::string type;
};
struct CacheFolder {
    std::string name;
    std::vector<CacheFile> files;
    bool fromAssets = false;
};

// Folders beyond this many files are not read.
constexpr std::size_t kMaxFolderFiles = 4096;

// The last dot decides: "a.b.png" gives "png", and a name without a dot gives an empty type. Case
// is kept, so "PNG" does not equal TYPE_PNG.
std::string typeOf(const std::string& fileName) {
    std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

// Cuts at the same dot as typeOf, so "a.b.png" gives "a.b".
std::string baseOf(const std::string& fileName) {
    std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Groups the flat list of pack entries by folder. An entry "d/w/a.png" is filed under the key
// "d/w", the folder's name becomes "w" and the file's name "a.png". The key has to match the url
// that init puts together.
std::map<std::string, CacheFolder> packFolders() {
    std::map<std::string, CacheFolder> folders;
    if (!description::AssetsData::isSupported()) return folders;
    for (const auto& [entry, info] : description::AssetsData::getHeader()) {
        if (entry.find(NodeScreen::TEXTURES_DIR_NAME) == std::string::npos) continue;
        std::size_t last = entry.find_last_of('/');
        if (last == std::string::npos) continue;
        const std::string folder = entry.substr(0, last);
        CacheFolder& record = folders[folder];
        if (record.name.empty()) {
            std::size_t first = folder.find('/');
            record.name = first == std::string::npos ? folder : folder.substr(first + 1);
            record.fromAssets = true;
        }
        // A full folder stays in the result with the files it has; only the further ones are
        // dropped.
        if (record.files.size() >= kMaxFolderFiles) continue;
        const std::string name = entry.substr(last + 1);
        record.files.push_back({name, entry, typeOf(name)});
    }
    return folders;
}

// Expects a path that ends in "/": parent_path then strips just the slash, and filename gives the
// folder itself rather than the one above it.
std::optional<CacheFolder> directoryFolder(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path dir(path);
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    CacheFolder folder;
    folder.name = dir.parent_path().filename().string();
    // The error_code overloads keep file system errors from throwing. A failed type check only
    // skips that file, because increment sets ec anew before the loop tests it; a failed increment
    // ends the listing.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (folder.files.size() >= kMaxFolderFiles) break;
        const std::string name = it->path().filename().string();
        folder.files.push_back({name, it->path().string(), typeOf(name)});
    }
    return folder;
}

// Sorts the files by extension and base name into the XML, texture and mask slots, with the font
// atlas kept apart from the picture atlases.
std::shared_ptr<WindowCacheInfo> readFolder(const CacheFolder& folder, const std::string& id, double scale, bool hd) {
    auto info = std::make_shared<WindowCacheInfo>(id, scale, hd);
    // One JPG changes the role of every PNG in the folder. With a.jpg and a.png the PNG is filed
    // as the mask; with a.png alone it is the texture itself. This has to be known before the
    // first file is filed, as the listing order is not fixed.
    const bool maskMode = std::any_of(folder.files.begin(), folder.files.end(),
                                      [](const CacheFile& f) { return f.type == WindowCachePair::TYPE_JPG; });
    for (const CacheFile& file : folder.files) {
        const bool font = baseOf(file.name) == TextureAtlasFontCreator::FILE_NAME;
        try {
            if (file.type == WindowCachePair::TYPE_XML) {
                font ? info->addFontXML(file.url, folder.fromAssets) : info->addXML(file.url, folder.fromAssets);
            } else if (file.type == WindowCachePair::TYPE_JPG ||
                       (!maskMode && (file.type == WindowCachePair::TYPE_PNG || file.type == WindowCachePair::TYPE_ATF))) {
                font ? info->addFontTexture(file.url, file.type) : info->addTexture(file.url, file.type);
            } else {
                font ? info->addFontTextureMask(file.url, file.type) : info->addTextureMask(file.url, file.type);
            }
        } catch (const OError& e) {
            // A refused file does not stop the loop; init asks isValid afterwards whether the
            // folder can be used.
            utils::Log::e(e.what());
        }
    }
    return info;
}

// For the root "/" this leaves an empty string, and the "/" that init appends makes the path
// absolute again.
std::string withoutTrailingSlash(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

WindowData::WindowData(std::string id, bool async)
    : mId(std::move(id)),
      mAsync(async),
      mMap(std::make_shared<TextureMap>()),
      mTextures(std::make_shared<AtlasObjects>()),
      mFontTextures(std::make_shared<AtlasObjects>()) {}

// Covers a window released without dispose(); after dispose() both pointers are already null.
WindowData::~WindowData() {
    if (mCreator) mCreator->dispose();
    if (mFontCreator) mFontCreator->dispose();
}

void WindowData::addData(const std::string& key, RasterData data) {
    disposeData(key);
    mList[key] = std::move(data);
}

// The pointer leads into the list itself, so it must not be kept across a new filing of the key, a
// disposeData or a flush.
const RasterData* WindowData::getData(const std::string& key) const {
    auto it = mList.find(key);
    return it == mList.end() ? nullptr : &it->second;
}

void WindowData::disposeData(const std::string& key) { mList.erase(key); }

void WindowData::addFontData(const std::string& key, GlyphRecord record) {
    disposeFontData(key);
    mFontList[key] = std::move(record);
}

const GlyphRecord* WindowData::getFontData(const std::string& key) const {
    auto it = mFontList.find(key);
    return it == mFontList.end() ? nullptr : &it->second;
}

void WindowData::disposeFontData(const std::string& key) { mFontList.erase(key); }

void WindowData::flush(Callback callBack, Callback callBackError) {
    if (mDisposed) return;
    // Requires that a shared_ptr owns the window. It also keeps the window alive until flush
    // returns, even if a callback drops the last other owner.
    auto self = shared_from_this();
    auto cache = cacheEntry(mId);
    // A cached folder counts as work even when nothing was filed for the window.
    const bool pictures = !mList.empty() || (cache && cache->getPairLength() > 0);
    const bool glyphs = !mFontList.empty() || (cache && cache->getFontPair());
    if (mCreator || mFontCreator || (!pictures && !glyphs)) {
        if (callBack) callBack();
        return;
    }
    mCallBack = std::move(callBack);
    mCallBackError = std::move(callBackError);
    // Both needs are set before the first creator starts. If the pictures finished inside create
    // while mNeedGlyphs was still false, checkComplete would report success before the glyphs were
    // begun.
    mNeedPictures = pictures;
    mNeedGlyphs = glyphs;
    // The creators are owned by this window, so callbacks holding a strong pointer would form a
    // cycle and neither side would be released.
    std::weak_ptr<WindowData> weak = self;
    auto onError = [weak] {
        if (auto s = weak.lock()) s->onBuildError();
    };
    if (pictures) {
        RasterMap info = std::move(mList);
        // A moved-from map has no guaranteed content, so it is emptied explicitly. From here on
        // getData finds only what is filed after the flush.
        mList.clear();
        auto creator = TextureAtlasCreator::create(
            mId, mAsync && !develop::Developer::snapshotMode(), std::move(info), mMap, mTextures, false,
            [weak] {
                if (auto s = weak.lock()) s->onPicturesComplete();
            },
            onError);
        // A callback run during create may have disposed the window. At that moment mCreator was
        // not yet set, so dispose() could not reach this creator and it is disposed here.
        if (mDisposed) {
            creator->dispose();
            return;
        }
        mCreator = std::move(creator);
    }
    if (glyphs) {
        GlyphMap info = std::move(mFontList);
        mFontList.clear();
        // The glyph creator gets a map of its own, so its keys do not mix with the picture keys
        // that getTexture looks up in mMap. Snapshot mode turns asynchronous building off here
        // too.
        auto creator = TextureAtlasFontCreator::create(
            mId, mAsync && !develop::Developer::snapshotMode(), std::move(info), std::make_shared<TextureMap>(), mFontTextures, false,
            [weak] {
                if (auto s = weak.lock()) s->onGlyphsComplete();
            },
            onError);
        if (mDisposed) {
            creator->dispose();
            return;
        }
        mFontCreator = std::move(creator);
    }
}

void WindowData::onPicturesComplete() {
    mPicturesDone = true;
    checkComplete();
}

void WindowData::onGlyphsComplete() {
    mGlyphsDone = true;
    checkComplete();
}

// Runs after either creator finishes and goes on only when each needed one is done. With both
// needed, the first call returns at the second test and the later one reports.
void WindowData::checkComplete() {
    if (mDisposed || mCompleted || mErrorReported) return;
    if ((mNeedPictures && !mPicturesDone) || (mNeedGlyphs && !mGlyphsDone)) return;
    mCompleted = true;
    // Called through a copy, because the callback may call dispose(), which clears mCallBack while
    // it would still be running.
    Callback callBack = mCallBack;
    if (callBack) callBack();
}

void WindowData::onBuildError() {
    if (mDisposed || mCompleted || mErrorReported) return;
    // Set before the callback, so a failure of the other creator stays silent and a later
    // completion no longer counts as success.
    mErrorReported = true;
    Callback callBackError = mCallBackError;
    if (callBackError) callBackError();
}

std::optional<TextureMapEntry> WindowData::getTexture(const std::string& key) const {
    auto it = mMap->find(key);
    if (it == mMap->end()) return std::nullopt;
    return it->second;
}

// With both creators each weighs half, whatever the size of its work: 0.5 and 1 give 0.75. Before
// the flush and after dispose() the result is 0.
double WindowData::percentLoaded() const {
    if (mCreator && mFontCreator) return (mCreator->percentLoaded() + mFontCreator->percentLoaded()) / 2;
    if (mCreator) return mCreator->percentLoaded();
    if (mFontCreator) return mFontCreator->percentLoaded();
    return 0;
}

void WindowData::dispose() {
    if (mDisposed) return;
    // Set first, so a creator callback that arrives during the clean-up returns without reporting.
    // The shared maps are cleared in place, not replaced, because the creators were given the same
    // objects.
    mDisposed = true;
    mCallBack = nullptr;
    mCallBackError = nullptr;
    mTextures->clear();
    mFontTextures->clear();
    mMap->clear();
    mList.clear();
    mFontList.clear();
    if (mCreator) mCreator->dispose();
    if (mFontCreator) mFontCreator->dispose();
    mCreator.reset();
    mFontCreator.reset();
}

std::shared_ptr<StandaloneTexture> WindowData::generateTexture(const BitmapPtr& bitmap) {
    std::shared_ptr<platform::display::Texture> texture;
    if (bitmap && TextureAtlasCreator::isContextValid()) texture = platform::display::Texture::fromBitmap(*bitmap, 1);
    // Hands the bitmap over along with the texture, for restoring it.
    if (texture) RestoreTextureHelper::onRestoreKept(texture, bitmap);
    return std::make_shared<StandaloneTexture>(std::move(texture));
}

// Runs a synchronous creator under one fixed id, since the atlases are read straight after create.
// The frames are then gathered from all atlases and put back in order by the number in their
// names.
std::shared_ptr<StandaloneTexture> WindowData::generateTexture(FrameList frames) {
    const std::string& id = TextureAtlasCreator::GENERATED_ID;
    RasterMap info;
    info[id] = std::move(frames);
    // Frames that need more than one atlas are taken from all of them.
    auto atlases = std::make_shared<AtlasObjects>();
    auto creator = TextureAtlasCreator::create(id, false, std::move(info), nullptr, atlases, true, nullptr, nullptr);
    std::vector<std::pair<std::size_t, std::shared_ptr<platform::display::Texture>>> found;
    for (const auto& atlas : *atlases)
        for (const std::string& name : atlas->names())
            if (TextureAtlasCreator::frameKey(name) == id) {
                // What follows the id and the prefix is the frame number. Nine digits at most are
                // read, as 999999999 still fits a 32-bit unsigned long.
                const std::string digits = name.substr(id.size() + TextureAtlasCreator::ANIMATION_PREFIX.size());
                found.emplace_back(std::stoul(digits.substr(0, 9)), atlas->getTexture(name));
            }
    // Sorting by number rather than by name puts frame 2 before frame 10, and mixes frames of
    // several atlases correctly.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<platform::display::Texture>> textures;
    for (auto& [index, texture] : found) textures.push_back(std::move(texture));
    auto result = creator->publicResult();
    creator->dispose();
    return std::make_shared<StandaloneTexture>(result ? result->texture() : nullptr, std::move(textures), true);
}

// The atlas cache.

void WindowData::init() {
    auto& tree = description::OResourseManager::instance().getTree();
    std::vector<std::pair<std::string, std::shared_ptr<NodeScreen>>> screens;
    for (const std::string& name : tree.order)
        if (auto node = tree.get(name)) screens.emplace_back(name, std::move(node));
    init(screens);
}

// Replaces the whole registry. Each window may offer several dimensions; a later folder takes the
// place of an earlier one only if it suits the application scale better and reads as valid.
void WindowData::init(const std::vector<std::pair<std::string, std::shared_ptr<NodeScreen>>>& screens) {
    auto& entries = cacheInfo();
    entries.clear();
    const auto packs = packFolders();
    const double maxTexture = TextureAtlasCreator::maxSide();
    for (const auto& [window, screen] : screens) {
        if (!screen) continue;
        for (const std::string& dimension : screen->dimensions) {
            const std::string url = NodeScreen::TEXTURES_DIR_NAME + window + NodeScreen::DIMENSIONS_PREFIX + dimension;
            // The names become part of a path, so they are checked before either source is looked
            // up.
            if (!core::OFileSystem::isSafeName(url) || !AtlasFileWriter::isFolderPart(window) ||
                !AtlasFileWriter::isFolderPart(dimension))
                continue;
            std::optional<CacheFolder> folder;
            auto pack = packs.find(url);
            // The packs come first; the directory is tried when they lack the folder or the
            // screen's root is not valid for them.
            if (pack != packs.end() && description::AssetsData::isValidRoot(screen->root()))
                folder = pack->second;
            else if (!screen->rootPath().empty())
                folder = directoryFolder(withoutTrailingSlash(screen->rootPath()) + "/" + url + "/");
            if (!folder) continue;

            const std::string id = getFolderName(folder->name);
            const double scale = getFolderScale(folder->name);
            const bool hd = getFolderIsHD(folder->name);
            // High-definition folders are passed over when the largest texture side is below 4096.
            if (hd && maxTexture < 4096) continue;
            auto existing = entries.find(window);
            // Compared before reading, so the files of a folder that would lose are not sorted at
            // all.
            if (existing != entries.end() && !isOptimalScale(existing->second->scale(), scale, hd)) continue;

            auto info = readFolder(*folder, id, scale, hd);
            // An invalid folder leaves the entry chosen earlier in place.
            if (info->isValid())
                entries[window] = std::move(info);
            else
                utils::Log::e("[" + window + "] Кэш испорчен или неполон и не будет использоваться.");
        }
    }
}

bool WindowData::isWindowCached(const std::string& windowId) {
    // The snapshot builds every window from its sources.
    return !develop::Developer::snapshotMode() && cacheInfo().count(windowId) > 0;
}

void WindowData::clearWindowCache(const std::string& windowId) { cacheInfo().erase(windowId); }

// Null in snapshot mode as well, so flush then sees no cached pairs.
std::shared_ptr<const WindowCacheInfo> WindowData::cacheEntry(const std::string& windowId) {
    if (develop::Developer::snapshotMode()) return nullptr;
    auto& entries = cacheInfo();
    auto it = entries.find(windowId);
    return it == entries.end() ? nullptr : it->second;
}

void WindowData::print() {
    utils::Log::s(" Список окон, использующих кэш:");
    if (cacheInfo().empty()) {
        utils::Log::s("   отсутствует");
        return;
    }
    for (const auto& [window, info] : cacheInfo())
        utils::Log::s(" " + info->id() + NodeScreen::DIMENSIONS_PREFIX + utils::numberText(info->scale()) +
                      NodeScreen::DIMENSIONS_POSTFIX + (info->isHd() ? NodeScreen::TEXTURES_HD_POSTFIX : ""));
}

// Searches from the end, so an id that itself contains the prefix is kept whole up to the last
// one.
std::string WindowData::getFolderName(const std::string& name) {
    std::size_t at = name.rfind(NodeScreen::DIMENSIONS_PREFIX);
    return at == std::string::npos ? name : name.substr(0, at);
}

// Reads the leading number after the prefix's first character and falls back to 1 when there is
// none. "1.5.2" stops at the second dot and gives 1.5.
double WindowData::getFolderScale(const std::string& name) {
    std::size_t at = name.rfind(NodeScreen::DIMENSIONS_PREFIX);
    if (at == std::string::npos) return 1;
    const std::string rest = name.substr(at + 1);
    std::size_t end = 0;
    bool dot = false;
    while (end < rest.size() && ((rest[end] >= '0' && rest[end] <= '9') || (rest[end] == '.' && !dot))) {
        if (rest[end] == '.') dot = true;
        ++end;
    }
    if (end == 0) return 1;
    double value = 0;
    // A lone "." passes the loop above but makes stod throw, as does a number too large for a
    // double.
    try {
        value = std::stod(rest.substr(0, end));
    } catch (const std::exception&) {
        return 1;
    }
    // Zero is refused because isOptimalScale divides by the scale.
    return std::isfinite(value) && value > 0 ? value : 1;
}

bool WindowData::getFolderIsHD(const std::string& name) {
    return name.find(NodeScreen::TEXTURES_HD_POSTFIX) != std::string::npos;
}

// Compares how far each folder would have to be stretched or shrunk. At application scale 2, a
// folder of 1 is off by |1 - 2/1| = 1 and one of 1.5 by about 0.33, so 1.5 replaces 1.
bool WindowData::isOptimalScale(double previousScale, double newScale, bool newIsHd) {
    const double scale = core::OApplication::scale();
    const double previous = std::abs(1 - scale / previousScale);
    const double next = std::abs(1 - scale / newScale);
    return next < previous || (next == previous && newIsHd);
}

}  // namespace engine::textures
