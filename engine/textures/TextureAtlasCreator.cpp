/*
 * Builds the atlases of one id from cached files or from the raster map handed in, and files their
 * textures in the shared map and list. Control runs from begin through tryCreate, which waits for
 * a renderer, to createAtlases, which fills mCanvasInfo from the cache or the packer and gets any
 * cached images loaded. Then start builds the atlases in one go or one per timer step, and the run
 * ends in complete or fail. Compressed textures in asynchronous mode finish later through
 * completeATFHandler, so two counters decide when the work is done. Timer steps hold weak pointers
 * and do nothing after dispose.
 */
#include "engine/textures/TextureAtlasCreator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/description/OResourseManager.h"
#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"
#include "engine/textures/AsyncAtlasATF.h"
#include "engine/textures/AtlasFileWriter.h"
#include "engine/textures/AtlasXML.h"
#include "engine/textures/CompressedTextureFactory.h"
#include "engine/textures/RestoreTextureHelper.h"
#include "engine/textures/TextureAtlasPackager.h"
#include "engine/textures/WindowCacheInfo.h"
#include "engine/textures/WindowCachePair.h"
#include "engine/textures/WindowData.h"
#include "engine/utils/Log.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Texture.h"
#include "platform/vector/RasterPool.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;
using platform::display::Texture;

// Expects a name that frameKey has accepted: the prefix and the digits are not checked here.
// "00012" after the prefix gives 12.
std::size_t frameIndex(const std::string& name) {
    std::size_t at = name.rfind(TextureAtlasCreator::ANIMATION_PREFIX);
    std::size_t value = 0;
    for (std::size_t i = at + TextureAtlasCreator::ANIMATION_PREFIX.size(); i < name.size(); ++i)
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(name[i] - '0'), 1u << 30);
    return value;
}

}  // namespace

// Construction and begin are separate because shared_from_this works only once a shared_ptr owns
// the object. Without a timer queue the steps run in place, so a callback may arrive before create
// returns.
std::shared_ptr<TextureAtlasCreator> TextureAtlasCreator::create(std::string id, bool async, RasterMap info,
                                                                 std::shared_ptr<TextureMap> map,
                                                                 std::shared_ptr<AtlasObjects> textures, bool isGroup,
                                                                 Callback callBack, Callback callBackError) {
    auto creator = std::make_shared<TextureAtlasCreator>(std::move(id), async, std::move(info), std::move(map),
                                                         std::move(textures), isGroup, std::move(callBack),
                                                         std::move(callBackError));
    creator->begin();
    return creator;
}

TextureAtlasCreator::TextureAtlasCreator(std::string id, bool async, RasterMap info, std::shared_ptr<TextureMap> map,
                                         std::shared_ptr<AtlasObjects> textures, bool isGroup, Callback callBack,
                                         Callback callBackError)
    : mId(std::move(id)),
      mAsync(async),
      mInfo(std::move(info)),
      mMap(std::move(map)),
      mTextures(std::move(textures)),
      mIsGroup(isGroup),
      mCallBack(std::move(callBack)),
      mCallBackError(std::move(callBackError)),
      mCurrentXML(std::make_shared<pugi::xml_document>()) {}

TextureAtlasCreator::~TextureAtlasCreator() {
    for (auto id : mTimers) core::OTimer::clear(id);
}

// Pads the index to five digits, so 7 becomes "00007" and names sort in frame order up to 99999.
// Larger indexes simply take more digits, for which the buffer has room.
std::string TextureAtlasCreator::frameName(const std::string& key, std::size_t index) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%05zu", index);
    return key + ANIMATION_PREFIX + digits;
}

// Undoes frameName: a key followed by the prefix and "00007" gives the key back. At least one
// digit and nothing but digits must follow the last prefix; otherwise the name counts as a single
// picture.
std::optional<std::string> TextureAtlasCreator::frameKey(const std::string& name) {
    std::size_t at = name.rfind(ANIMATION_PREFIX);
    if (at == std::string::npos) return std::nullopt;
    std::size_t from = at + ANIMATION_PREFIX.size();
    if (from == name.size()) return std::nullopt;
    for (std::size_t i = from; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    return name.substr(0, at);
}

bool TextureAtlasCreator::isContextValid() {
    return platform::display::Framework::current() != nullptr && Texture::defaultRenderer() != nullptr;
}

// Milliseconds per frame: a rate of 50 gives 20. A zero, negative or non-finite rate falls back to
// 60 frames a second, so the delay is always finite and positive.
double TextureAtlasCreator::frameInterval() {
    const double rate = core::OApplication::frameRate();
    return std::isfinite(rate) && rate > 0 ? 1000.0 / rate : 1000.0 / 60;
}

int TextureAtlasCreator::maxSide() {
    const double configured = core::OConfiguration::MAX_TEXTURE_SIZE();
    // Bounded before the cast, since converting a double too large for int is undefined. A value
    // that is not finite or is below 1 gives 2048.
    int side = std::isfinite(configured) && configured >= 1 ? static_cast<int>(std::min(configured, 16384.0)) : 2048;
    side = std::min(side, Bitmap::kMaxSide);
    SDL_Renderer* renderer = Texture::defaultRenderer();
    SDL_RendererInfo info{};
    // A renderer that reports 0 for a side states no limit, so the value found so far stands.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        side = std::min({side, info.max_texture_width, info.max_texture_height});
    return side;
}

double TextureAtlasCreator::percentLoaded() const {
    // One of four atlases done gives 0.25; a length of 0 gives 0 instead of a division by zero.
    return mAsyncListLength > 0 ? static_cast<double>(mAsyncListCompleted) / mAsyncListLength : 0;
}

void TextureAtlasCreator::keepTimer(core::OTimer::TimerId id) {
    if (!id) return;
    // Drops the ids of timers that have fired, or the list would grow with every step and every
    // wait.
    std::erase_if(mTimers, [](core::OTimer::TimerId t) { return !core::OTimer::isPending(t); });
    mTimers.push_back(id);
}

void TextureAtlasCreator::later(double delayMs, void (TextureAtlasCreator::*step)()) {
    later(delayMs, [step](TextureAtlasCreator& self) { (self.*step)(); });
}

void TextureAtlasCreator::later(double delayMs, std::function<void(TextureAtlasCreator&)> step) {
    if (mDisposed) return;
    // Without a queue the step runs at once, nested in the caller, so callers must have their
    // state set before they call later.
    if (!core::OTimer::queue()) {
        step(*this);
        return;
    }
    // A weak pointer, so that a pending timer does not keep the creator alive.
    std::weak_ptr<TextureAtlasCreator> weak = weak_from_this();
    keepTimer(core::OTimer::setTimeout(delayMs, [weak, step = std::move(step)] {
        auto self = weak.lock();
        if (self && !self->mDisposed) step(*self);
    }));
}

void TextureAtlasCreator::wait(std::function<void(TextureAtlasCreator&)> step) {
    // Unlike later, drops the step when there is no queue: the condition waited for could not
    // change during a nested call, and the retry would recurse without end.
    if (mDisposed || !core::OTimer::queue()) return;
    later(frameInterval(), std::move(step));
}

void TextureAtlasCreator::begin() { tryCreate(); }

void TextureAtlasCreator::tryCreate() {
    if (mDisposed) return;
    if (!isContextValid()) {
        wait([](TextureAtlasCreator& self) { self.tryCreate(); });
        return;
    }
    createAtlases();
}

void TextureAtlasCreator::createAtlases() {
    // Holds the creator through the call, because start or fail may run a callback that releases
    // the last outside handle.
    auto self = shared_from_this();
    std::weak_ptr<TextureAtlasCreator> weak = self;
    try {
        mImageList = std::make_shared<ImageLoader::ImageMap>();
        mImageLoader = std::make_shared<ImageLoader>(
            mImageList,
            [weak] {
                if (auto s = weak.lock(); s && !s->mDisposed) s->start();
            },
            [weak] {
                if (auto s = weak.lock(); s && !s->mDisposed) s->fail("");
            });
        bool fromCache = false;
        // A cache entry takes precedence over the raster data handed in, which is then not packed
        // at all.
        if (auto entry = WindowData::cacheEntry(mId)) {
            mCanvasInfo.clear();
            parseCache(*entry);
            fromCache = true;
        }
        if (!fromCache) parseInfo();
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    if (mDisposed) return;
    // The packer's route queues no images, and neither do compressed cached atlases, so those go
    // straight on to building.
    if (!mImageLoader->needLoad()) {
        start();
    } else if (mAsync && core::OTimer::queue() && platform::vector::RasterPool::shared().workers() > 0) {
        // The cached images decode on the workers while frames go on.
        mImageLoader->startDecoding();
        mImagePolls = 0;
        pollImages();
    } else {
        mImageLoader->load();
    }
}

void TextureAtlasCreator::pollImages() {
    if (mDisposed || !mImageLoader) return;
    // The poll may lead into start or fail, whose callbacks can release the creator.
    auto self = shared_from_this();
    // The images are in hand a few frames later at the latest, however slow the workers.
    const bool last = ++mImagePolls >= kImagePolls;
    if (!mImageLoader->poll(last)) wait([](TextureAtlasCreator& s) { s.pollImages(); });
}

void TextureAtlasCreator::parseCache(const WindowCacheInfo& entry) {
    for (int i = 0; i < entry.getPairLength(); ++i)
        if (auto pair = entry.getPair(i)) addCacheAtlas(pair);
}

void TextureAtlasCreator::addCacheAtlas(const std::shared_ptr<WindowCachePair>& pair) {
    // The size is unknown until createAtlas reads the atlas XML. A compressed pair queues no image
    // below; its bytes are read there too.
    auto atlas = std::make_shared<Atlas>(0, 0);
    atlas->setPair(pair);
    mCanvasInfo.push_back(atlas);
    const std::string& type = pair->getTextureType();
    if (type == WindowCachePair::TYPE_PNG) {
        mImageLoader->push({pair->getTextureUrl(), pair});
    } else if (type == WindowCachePair::TYPE_JPG) {
        mImageLoader->push({pair->getTextureUrl(), pair});
        mImageLoader->push({pair->getTextureMaskUrl(), pair});
    }
}

void TextureAtlasCreator::parseInfo() {
    ItemList items;
    for (const auto& [key, data] : mInfo) {
        if (const auto* bitmap = std::get_if<BitmapPtr>(&data)) {
            // A bitmap without pixels is noted so that fileEmptyPictures can give it a texture; a
            // null one is skipped and gets no entry.
            if (*bitmap && !(*bitmap)->empty())
                items.push_back(std::make_shared<Item>(key, *bitmap));
            else if (*bitmap)
                mEmptyPictures.push_back(key);
        } else if (const auto* frames = std::get_if<FrameList>(&data)) {
            // Counts the null and empty frames as well. Of three frames with the middle one empty,
            // the count is 3 while items are made for numbers 0 and 2, and fileEmptyPictures later
            // fills the gap.
            mFrameCounts[key] = frames->size();
            for (std::size_t i = 0; i < frames->size(); ++i) {
                const BitmapPtr& frame = (*frames)[i];
                if (frame && !frame->empty()) items.push_back(std::make_shared<Item>(frameName(key, i), frame, key));
            }
        }
    }
    // The items hold the bitmaps now; each goes once it is drawn.
    mInfo.clear();
    std::vector<std::string> sortTypes;
    // Sort types belong to a described screen, so they are asked for only when there is a map to
    // file its pictures in.
    if (mMap) sortTypes = description::OResourseManager::getScreenSortTypes(mId).value_or(std::vector<std::string>{});
    const int side = maxSide();
    // A stand-alone list is one atlas unless it outgrows the largest side.
    auto atlases = TextureAtlasPackager::generateAtlasses(items, side, side, mIsGroup,
                                                         develop::Developer::snapshotMode() &&
                                                             develop::Developer::snapshotSettings.square,
                                                         sortTypes);
    // No result from the packer is treated as an empty list, which start passes on to complete
    // rather than to fail.
    mCanvasInfo = atlases ? std::move(*atlases) : AtlasList{};
}

void TextureAtlasCreator::start() {
    if (mDisposed) return;
    auto self = shared_from_this();
    if (mCanvasInfo.empty()) {
        later(1, &TextureAtlasCreator::complete);
        return;
    }
    if (!mAsync) {
        for (const auto& atlas : mCanvasInfo) {
            Result result = createAtlasChecked(atlas);
            // Must come before the next turn of the loop: dispose clears the list being walked.
            if (mDisposed) return;
            if (result == Result::Failed) {
                fail("");
                return;
            }
        }
        later(1, &TextureAtlasCreator::complete);
    } else {
        // Both counters are set before the first step, which runs inside later when there is no
        // timer queue.
        mAsyncListLength = static_cast<int>(mCanvasInfo.size());
        mAsyncListCompleted = 0;
        later(frameInterval(), [](TextureAtlasCreator& s) { s.asyncStep(0); });
    }
    description::OResourseManager::gc();
}

// Builds one atlas and leaves the next to a later frame. The index is checked again because the
// list may have been cleared since the step was set.
void TextureAtlasCreator::asyncStep(std::size_t index) {
    if (mDisposed || index >= mCanvasInfo.size()) return;
    auto self = shared_from_this();
    if (!isContextValid()) {
        wait([index](TextureAtlasCreator& s) { s.asyncStep(index); });
        return;
    }
    Result result = createAtlasChecked(mCanvasInfo[index]);
    if (mDisposed) return;
    if (result == Result::Failed) {
        fail("");
        return;
    }
    // A pending atlas is counted by completeATFHandler instead. With three atlases, the second
    // compressed, the steps count two and the handler the third; whichever comes last finds the
    // counters equal and posts complete.
    if (result == Result::Built) ++mAsyncListCompleted;
    if (index + 1 < mCanvasInfo.size())
        later(frameInterval(), [index](TextureAtlasCreator& s) { s.asyncStep(index + 1); });
    if (mAsyncListCompleted == mAsyncListLength) later(1, &TextureAtlasCreator::complete);
}

// Turns an exception into Failed, so callers have one way to fail. The reason is logged here,
// which is why they call fail with an empty message.
TextureAtlasCreator::Result TextureAtlasCreator::createAtlasChecked(const std::shared_ptr<Atlas>& atlas) {
    try {
        return createAtlas(atlas);
    } catch (const std::exception& e) {
        utils::Log::e(e.what());
        return Result::Failed;
    }
}

TextureAtlasCreator::Result TextureAtlasCreator::createAtlas(const std::shared_ptr<Atlas>& atlas) {
    BitmapPtr bitmap;
    std::optional<platform::amf::ByteArray> compressed;
    // A new document for each atlas: an asynchronous record may still hold the previous one.
    mCurrentXML = std::make_shared<pugi::xml_document>();

    if (const auto& pair = atlas->pair()) {
        auto text = pair->getXMLFile();
        if (!text || !AtlasXML::parse(*text, *mCurrentXML)) {
            utils::Log::c("[" + mId + "] Не удалось распарсить атлас-xml.");
            return Result::Failed;
        }
        pugi::xml_node root = AtlasXML::root(*mCurrentXML);
        atlas->setW(root.attribute("width").as_int());
        atlas->setH(root.attribute("height").as_int());
        const std::string& type = pair->getTextureType();
        std::string found = pair->getTextureUrl(false);
        if (type == WindowCachePair::TYPE_ATF) {
            compressed = pair->getTextureFile();
            // An unreadable file becomes an empty array, so control still enters the compressed
            // branch and not the throw at the end.
            if (!compressed) compressed.emplace();
        } else if (type == WindowCachePair::TYPE_PNG && mImageList) {
            auto it = mImageList->find(pair->getTextureUrl());
            if (it != mImageList->end()) {
                bitmap = it->second;
                // The map lets go of the image once it is taken, so that the raster is not held
                // for the rest of the run.
                mImageList->erase(it);
            }
        } else if (type == WindowCachePair::TYPE_JPG && mImageList) {
            auto color = mImageList->find(pair->getTextureUrl());
            auto mask = mImageList->find(pair->getTextureMaskUrl());
            if (color != mImageList->end() && mask != mImageList->end() && color->second && mask->second) {
                bitmap = RestoreTextureHelper::composeMasked(*color->second, *mask->second);
                if (!bitmap)
                    utils::Log::e("[" + mId + "] Размер маски не совпадает с размером текстуры: " +
                                  pair->getTextureMaskUrl(false));
            }
            mImageList->erase(pair->getTextureUrl());
            mImageList->erase(pair->getTextureMaskUrl());
            found += " + " + pair->getTextureMaskUrl(false);
        }
        if (develop::Developer::enabled) utils::Log::i("[" + mId + "] Найден атлас: " + found);
        // The regions in the XML are pixel positions within the stated size, so an image of
        // another size would give wrong cuts.
        if (bitmap && (bitmap->width() != atlas->w() || bitmap->height() != atlas->h())) {
            utils::Log::e("[" + mId + "] Размер изображения не совпадает с атлас-xml: " + pair->getTextureUrl(false));
            return Result::Failed;
        }
    } else {
        const int side = maxSide();
        bitmap = std::make_shared<Bitmap>(std::clamp(atlas->w(), 1, side), std::clamp(atlas->h(), 1, side), 0);
        // Writes the XML while drawing, so from here on a packed atlas is handled just like a
        // cached one.
        combineAtlas(*bitmap, *atlas, true);
        if (develop::Developer::snapshotMode())
            AtlasFileWriter::write(mId, getSavedFileName(), *bitmap, *mCurrentXML, develop::Developer::snapshotSettings);
    }

    pugi::xml_node root = AtlasXML::root(*mCurrentXML);
    analysisXML(root);
    const double appScale = core::OApplication::scale();
    // Relates the scale the atlas was made at to the application's: 2 against 1 gives 2, and equal
    // scales give 1. A scale of zero or less is replaced by 1 as the divisor.
    const double textureScale = AtlasXML::scale(root) / (appScale > 0 ? appScale : 1);

    if (compressed) {
        if (mAsync) {
            // The record is kept in mAsyncList, so a strong pointer in its callback would form an
            // ownership cycle.
            std::weak_ptr<TextureAtlasCreator> weak = weak_from_this();
            auto record = std::make_shared<AsyncAtlasATF>(atlas, textureScale,
                                                          [weak](const std::shared_ptr<AsyncAtlasATF>& r) {
                                                              auto s = weak.lock();
                                                              if (s && !s->mDisposed) s->completeATFHandler(r);
                                                          });
            // Filed before create is called, because completeATFHandler ignores a record it does
            // not find in the list.
            mAsyncList[atlas.get()] = record;
            if (!record->create(std::move(*compressed), mCurrentXML)) {
                utils::Log::e("[" + mId + "] Не удалось загрузить сжатую текстуру: " + atlas->pair()->getTextureUrl(false));
                return Result::Failed;
            }
            return Result::Pending;
        }
        ++mCurrentLength;
        auto texture = CompressedTextureFactory::fromData(*compressed, textureScale);
        compressed.reset();
        if (!texture) {
            utils::Log::e("[" + mId + "] Не удалось создать сжатую текстуру: " + atlas->pair()->getTextureUrl(false));
            return Result::Failed;
        }
        std::string error;
        auto atlasObject = makeAtlas(texture, textureScale, error);
        if (!atlasObject) {
            utils::Log::e("[" + mId + "] " + error);
            return Result::Failed;
        }
        createAtlasFinish(atlasObject, root);
        return Result::Built;
    }

    if (bitmap) {
        ++mCurrentLength;
        auto texture = Texture::fromBitmap(*bitmap, textureScale);
        // Has to happen before the reset below, since the hook for run-time frames keeps this
        // bitmap.
        if (texture) installRestore(texture, atlas, bitmap);
        // The atlas keeps no raster copy once uploaded.
        bitmap.reset();
        if (!texture) {
            utils::Log::e("[" + mId + "] Не удалось создать текстуру атласа.");
            return Result::Failed;
        }
        std::string error;
        auto atlasObject = makeAtlas(texture, textureScale, error);
        if (!atlasObject) {
            utils::Log::e("[" + mId + "] " + error);
            return Result::Failed;
        }
        createAtlasFinish(atlasObject, root);
        return Result::Built;
    }

    // Reached when a cached pair gave no usable image, for instance after a mask of the wrong
    // size. createAtlasChecked catches it and reports Failed.
    throw OError("[" + mId + "] Произошла ошибка построения текстур. Нет данных для создания текстуры.");
}

void TextureAtlasCreator::installRestore(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Atlas>& atlas,
                                         const BitmapPtr& bitmap) {
    // The pair is tested first, so a cached atlas is read from its files again even when there is
    // no map.
    if (const auto& pair = atlas->pair())
        RestoreTextureHelper::onRestoreBitmap(texture, pair, mId);
    else if (!mMap)
        // Run-time frames have no description to be rebuilt from.
        RestoreTextureHelper::onRestoreKept(texture, bitmap);
    else
        RestoreTextureHelper::onRestoreAtlas(texture, atlas, mId, isFontAtlas());
}

std::string TextureAtlasCreator::getSavedFileName() const { return std::to_string(mCurrentLength); }

std::shared_ptr<TextureAtlasCreator::AtlasObject> TextureAtlasCreator::makeAtlas(
    const std::shared_ptr<platform::display::Texture>& texture, double textureScale, std::string& error) {
    return AtlasObject::create(texture, *mCurrentXML, textureScale, &error);
}

void TextureAtlasCreator::combineAtlas(Bitmap& bitmap, Atlas& atlas, bool withXML) {
    pugi::xml_node root;
    if (withXML)
        root = AtlasXML::start(*mCurrentXML, AtlasXML::ROOT, bitmap.width(), bitmap.height(),
                               core::OApplication::scale());
    for (const auto& item : atlas.items()) {
        if (item->bd) bitmap.drawBitmap(*item->bd, item->x, item->y);
        // Releases each bitmap as soon as it is drawn, which lowers the peak memory. The item
        // stays in the atlas with its id and position, which the restore hook needs to draw it
        // again, and its size is still read on the next line.
        item->dispose();
        if (withXML) AtlasXML::addSubTexture(root, item->id, item->x, item->y, item->w(), item->h());
    }
}

void TextureAtlasCreator::analysisXML(pugi::xml_node) {}

void TextureAtlasCreator::createAtlasFinish(const std::shared_ptr<AtlasObject>& atlasObject, pugi::xml_node root) {
    if (mMap) {
        std::set<std::string> collected;
        for (pugi::xml_node sub : root.children(AtlasXML::SUB_TEXTURE.c_str())) {
            const std::string name = sub.attribute("name").value();
            if (auto key = frameKey(name)) {
                // A list has one sub-texture per frame, but the first one met gathers them all, so
                // the others are passed over.
                if (!collected.insert(*key).second) continue;
                // These notes outlive the atlas, so a list split over several grows: frames 0 to 3
                // from one and 4 to 5 from the next end as one entry of six. The map entry is
                // rewritten each time.
                auto& notes = mFrameNotes[*key];
                for (const std::string& other : atlasObject->names())
                    if (frameKey(other) == key) notes.emplace_back(other, atlasObject->getTexture(other));
                // Atlases may finish in any order, so the frames are put back in order by number.
                std::stable_sort(notes.begin(), notes.end(),
                                 [](const auto& a, const auto& b) { return frameIndex(a.first) < frameIndex(b.first); });
                TextureMapEntry entry;
                entry.isFrameList = true;
                for (const auto& note : notes) entry.frames.push_back(note.second);
                (*mMap)[*key] = std::move(entry);
            } else {
                (*mMap)[name] = TextureMapEntry{atlasObject->getTexture(name), {}, false};
            }
        }
    }
    description::OResourseManager::gc();
    if (mTextures) mTextures->push_back(atlasObject);
    // Holds the atlas finished last.
    mPublicResult = atlasObject;
}

void TextureAtlasCreator::completeATFHandler(const std::shared_ptr<AsyncAtlasATF>& record) {
    if (mDisposed) return;
    if (!isContextValid()) {
        // The step holds the record itself, so the finished texture survives the wait.
        wait([record](TextureAtlasCreator& s) { s.completeATFHandler(record); });
        return;
    }
    // A completion that comes again (a re-upload) registers nothing twice.
    auto it = std::find_if(mAsyncList.begin(), mAsyncList.end(), [&](const auto& e) { return e.second == record; });
    if (it == mAsyncList.end()) return;
    mAsyncList.erase(it);
    if (!record->textureAtlas || !record->xml) {
        fail("[" + mId + "] Не удалось создать сжатую текстуру.");
        return;
    }
    ++mCurrentLength;
    createAtlasFinish(record->textureAtlas, AtlasXML::root(*record->xml));
    ++mAsyncListCompleted;
    if (mAsyncListCompleted == mAsyncListLength) later(1, &TextureAtlasCreator::complete);
}

void TextureAtlasCreator::logResult(const std::string& prefix) const {
    if (!develop::Developer::enabled) return;
    if (mCanvasInfo.empty()) {
        utils::Log::i(prefix + "Не было создано ни одного атласа");
        return;
    }
    std::string line = prefix;
    for (const auto& atlas : mCanvasInfo)
        line += "[" + std::to_string(atlas->w()) + "x" + std::to_string(atlas->h()) + " - " +
                std::to_string(static_cast<int>(atlas->efficiency() * 100)) + "%] ";
    line += mAsync ? " [Асинхронно]" : " [Последовательно]";
    utils::Log::i(line);
}

void TextureAtlasCreator::fileEmptyPictures() {
    if (!mMap || (mEmptyPictures.empty() && mFrameCounts.empty())) return;
    // Pictures without pixels have no place in an atlas; they get a texture
    // of no size so that every picture and every frame keeps its place.
    std::shared_ptr<Texture> empty;
    // Makes the placeholder on first use and shares it among the gaps. If even the one-pixel base
    // cannot be made, a texture without a base stands in, so callers never get null from here.
    const auto none = [&] {
        if (!empty) {
            auto base = Texture::fromBitmap(Bitmap(1, 1, 0));
            empty = base ? Texture::fromTexture(base, {0, 0, 0, 0})
                         : std::make_shared<Texture>(nullptr, platform::display::Rectangle{}, std::nullopt, 1);
        }
        return empty;
    };
    for (const std::string& key : mEmptyPictures)
        if (!mMap->count(key)) (*mMap)[key] = TextureMapEntry{none(), {}, false};
    for (const auto& [key, count] : mFrameCounts) {
        const auto notes = mFrameNotes.find(key);
        // Rebuilds the list at its full length, replacing the shorter one createAtlasFinish filed.
        // With a count of 3 and notes for 0 and 2, slot 1 gets the placeholder. A list without
        // frames still gets an entry.
        std::vector<std::shared_ptr<Texture>> frames(count);
        if (notes != mFrameNotes.end())
            for (const auto& [name, texture] : notes->second)
                if (frameIndex(name) < count) frames[frameIndex(name)] = texture;
        for (auto& frame : frames)
            if (!frame) frame = none();
        TextureMapEntry entry;
        entry.isFrameList = true;
        entry.frames = std::move(frames);
        (*mMap)[key] = std::move(entry);
    }
}

void TextureAtlasCreator::complete() {
    if (mDisposed) return;
    // Comes before the callback, so that the map is complete when the owner reads it.
    fileEmptyPictures();
    clean(false);
    logResult("[" + mId + "] ");
    callComplete();
}

void TextureAtlasCreator::callComplete() {
    // Complete can be posted more than once, for example when nested steps each find the counters
    // equal; this lets the callback run a single time, and not after a failure.
    if (mDisposed || mCompleteCalled || mFailed) return;
    if (!isContextValid()) {
        wait([](TextureAtlasCreator& s) { s.callComplete(); });
        return;
    }
    mCompleteCalled = true;
    // Called through a copy, because the callback may call dispose, which clears the member while
    // it would still be running.
    Callback callBack = mCallBack;
    if (callBack) callBack();
}

void TextureAtlasCreator::fail(const std::string& message) {
    // The first outcome wins: a later failure, or one after completion, is ignored.
    if (mDisposed || mFailed || mCompleteCalled) return;
    mFailed = true;
    if (!message.empty()) utils::Log::e(message);
    // Keeps the creator alive if the error callback drops the last outside handle.
    auto self = shared_from_this();
    clean(true);
    Callback callBackError = mCallBackError;
    if (callBackError) callBackError();
}

// Drops the decoded images but keeps the loader object, which is told whether this is the end of
// the run.
void TextureAtlasCreator::clean(bool final) {
    if (mImageList) mImageList->clear();
    mImageList.reset();
    if (mImageLoader) mImageLoader->clean(final);
}

void TextureAtlasCreator::dispose() {
    if (mDisposed) return;
    clean(true);
    // Timer steps, loader callbacks and compressed-texture callbacks test this flag before they
    // act. Resetting the map and the list only lets go of this creator's handles; textures already
    // filed stay with whoever else holds them.
    mDisposed = true;
    for (auto id : mTimers) core::OTimer::clear(id);
    mTimers.clear();
    mPublicResult.reset();
    mAsyncList.clear();
    mInfo.clear();
    mMap.reset();
    mTextures.reset();
    mFrameNotes.clear();
    mCanvasInfo.clear();
    mCurrentXML.reset();
    mCallBack = nullptr;
    mCallBackError = nullptr;
}

}  // namespace engine::textures
