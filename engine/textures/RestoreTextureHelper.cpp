/*
 * Gives a texture base a restore hook that refills it from image files, from a bitmap the hook
 * keeps, or from a window rebuilt in a proxy. The proxy route spans several steps: the hook adds a
 * redraw to the window's entry in restores(), schedule sets a timer, and poll looks again until
 * the screen is built. Then poll prepares the screen, runs the waiting redraws against the proxy's
 * data and disposes of the proxy's textures. Hooks of one window share that entry, so its
 * resources are built once for the atlases gathered in it.
 */
#include "engine/textures/RestoreTextureHelper.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/OTimer.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "engine/errors/AbstractClassError.h"
#include "engine/textures/Atlas.h"
#include "engine/textures/ImageLoader.h"
#include "engine/textures/TextureAtlasCreator.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowCachePair.h"
#include "engine/textures/WindowData.h"
#include "engine/utils/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureBase.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;
using platform::display::Texture;
using platform::display::TextureBase;

// A window's rebuild in progress: the atlases waiting for the proxy screen.
struct WindowRestore {
    std::shared_ptr<description::resourse::ResourseScreen> screen;
    // Redraw steps, run in the order they were added once the screen is built and prepared.
    std::vector<std::function<void(WindowData&)>> waiting;
    // Zero while no poll is pending.
    core::OTimer::TimerId timer = 0;
};

std::map<std::string, WindowRestore>& restores() {
    static std::map<std::string, WindowRestore> entries;
    return entries;
}

// Reads the digits after the last prefix: "00012" gives 12. A name without the prefix gives 0,
// reading stops at the first other character, and the clamp after each digit bounds a long run.
std::size_t frameIndexOf(const std::string& name) {
    std::size_t at = name.rfind(TextureAtlasCreator::ANIMATION_PREFIX);
    std::size_t value = 0;
    if (at == std::string::npos) return value;
    for (std::size_t i = at + TextureAtlasCreator::ANIMATION_PREFIX.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') break;
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(name[i] - '0'), 1u << 30);
    }
    return value;
}

// Draws the atlas again from the proxy's data and uploads it.
void redraw(TextureBase& base, const Atlas& atlas, WindowData& proxy, bool font) {
    // Starts from zero pixels, so an item whose source is not found leaves its area blank.
    Bitmap bitmap(base.width(), base.height(), 0);
    for (const auto& item : atlas.items()) {
        const Bitmap* source = nullptr;
        if (font) {
            if (const GlyphRecord* record = proxy.getFontData(item->id); record && record->bd) source = record->bd.get();
        } else if (item->groupId == Item::DEFAULT_GROUP) {
            if (const RasterData* data = proxy.getData(item->id))
                if (const auto* picture = std::get_if<BitmapPtr>(data); picture && *picture) source = picture->get();
        } else if (const RasterData* data = proxy.getData(item->groupId)) {
            // For a frame, groupId names the list and the item's id carries the place in it. The
            // index is checked against the proxy's list, which may be shorter than the one first
            // packed.
            const std::size_t index = frameIndexOf(item->id);
            if (const auto* frames = std::get_if<FrameList>(data); frames && index < frames->size() && (*frames)[index])
                source = (*frames)[index].get();
        }
        if (source) bitmap.drawBitmap(*source, item->x, item->y);
    }
    base.upload(bitmap);
}

void poll(const std::string& windowId);

void schedule(const std::string& windowId) {
    auto it = restores().find(windowId);
    if (it == restores().end()) return;
    if (!core::OTimer::queue()) {
        poll(windowId);
        return;
    }
    // Replaces the earlier timer, so a window has one poll pending however many of its atlases
    // ask.
    if (it->second.timer) core::OTimer::clear(it->second.timer);
    it->second.timer = core::OTimer::setTimeout(1, [windowId] { poll(windowId); });
}

void poll(const std::string& windowId) {
    auto it = restores().find(windowId);
    if (it == restores().end()) return;
    it->second.timer = 0;
    auto screen = it->second.screen;
    if (!screen->isBuildDone()) {
        // Asks again only with a timer queue: without one, schedule would call poll straight back
        // and the two would recurse for as long as the screen is unfinished.
        if (core::OTimer::queue()) schedule(windowId);
        return;
    }
    if (!screen->isPrepared()) screen->prepare();
    // The steps are moved out because erasing the entry destroys it. The entry goes before they
    // run, so a hook that fires meanwhile opens a new entry instead of adding to a finished one.
    auto waiting = std::move(it->second.waiting);
    restores().erase(it);
    if (auto proxy = TextureLibrary::getProxy(windowId))
        for (auto& step : waiting) step(*proxy);
    TextureLibrary::disposeProxyTextures(windowId);
}

}  // namespace

RestoreTextureHelper::RestoreTextureHelper() {
    throw errors::AbstractClassError("[RestoreTextureHelper] Нельзя создать экземпляр абстрактного класса.");
}

BitmapPtr RestoreTextureHelper::composeMasked(const Bitmap& color, const Bitmap& mask) {
    if (color.width() != mask.width() || color.height() != mask.height()) return nullptr;
    auto out = std::make_shared<Bitmap>(color.width(), color.height(), 0);
    for (int y = 0; y < color.height(); ++y)
        for (int x = 0; x < color.width(); ++x) {
            // Example: colour 0xFF102030 with mask 0x80FFFFFF gives 0x80102030.
            const std::uint32_t rgb = color.getPixel(x, y) & 0xFFFFFF;
            const std::uint32_t alpha = mask.getPixel(x, y) >> 24;
            out->setPixel(x, y, (alpha << 24) | rgb);
        }
    return out;
}

bool RestoreTextureHelper::onRestoreBitmap(const std::shared_ptr<Texture>& texture,
                                           std::shared_ptr<WindowCachePair> pair, const std::string& windowId) {
    if (!platform::display::Framework::handleLostContext() || !texture || !texture->base() || !pair) return false;
    // The hook owns the pair, so the image addresses stay at hand for as long as the hook is
    // installed.
    texture->base()->setRestore([pair = std::move(pair), windowId](TextureBase& base) {
        auto images = std::make_shared<ImageLoader::ImageMap>();
        bool failed = false;
        ImageLoader loader(images, nullptr, [&failed] { failed = true; });
        loader.push({pair->getTextureUrl(), pair});
        const bool masked = pair->getTextureType() == WindowCachePair::TYPE_JPG;
        if (masked) loader.push({pair->getTextureMaskUrl(), pair});
        loader.load();
        BitmapPtr bitmap;
        if (!failed) {
            bitmap = (*images)[pair->getTextureUrl()];
            if (masked && bitmap && (*images)[pair->getTextureMaskUrl()])
                bitmap = composeMasked(*bitmap, *(*images)[pair->getTextureMaskUrl()]);
        }
        if (!bitmap || !base.upload(*bitmap))
            utils::Log::e("[" + windowId + "] Не удалось восстановить текстуру: " + pair->getTextureUrl(false));
    });
    return true;
}

bool RestoreTextureHelper::onRestoreAtlas(const std::shared_ptr<Texture>& texture, std::shared_ptr<Atlas> atlas,
                                          const std::string& windowId, bool font) {
    if (!platform::display::Framework::handleLostContext() || !texture || !texture->base() || !atlas) return false;
    // The hook is stored in the base itself, so a strong pointer here would make the base keep
    // itself alive. The waiting step locks it again, as the base may be gone by the time the proxy
    // is ready.
    std::weak_ptr<TextureBase> weak = texture->base();
    texture->base()->setRestore([weak, atlas = std::move(atlas), windowId, font](TextureBase&) {
        auto& entry = restores()[windowId];
        if (!entry.screen) {
            entry.screen = TextureLibrary::initProxy(windowId);
            if (!entry.screen) {
                // The lookup above has already inserted an entry; left in place, it would make
                // isRestoring answer true for a rebuild that never began.
                restores().erase(windowId);
                utils::Log::e("[" + windowId + "] Не удалось восстановить атлас: окно не описано.");
                return;
            }
        }
        // Every atlas of the window restored in this pass waits for the one proxy.
        entry.waiting.push_back([weak, atlas, font](WindowData& proxy) {
            if (auto base = weak.lock(); base && !base->isReleased()) redraw(*base, *atlas, proxy, font);
        });
        schedule(windowId);
    });
    return true;
}

bool RestoreTextureHelper::onRestoreKept(const std::shared_ptr<Texture>& texture, BitmapPtr bitmap) {
    if (!platform::display::Framework::handleLostContext() || !texture || !texture->base() || !bitmap) return false;
    texture->base()->setRestore([bitmap = std::move(bitmap)](TextureBase& base) { base.upload(*bitmap); });
    return true;
}

bool RestoreTextureHelper::isRestoring(const std::string& windowId) { return restores().count(windowId) > 0; }

void RestoreTextureHelper::dispose() {
    // Takes the entries out first, so isRestoring already answers false while the proxies are
    // disposed of. A moved-from map has no guaranteed content, hence the clear.
    auto entries = std::move(restores());
    restores().clear();
    for (auto& [id, entry] : entries) {
        if (entry.timer) core::OTimer::clear(entry.timer);
        TextureLibrary::disposeProxyTextures(id);
    }
}

}  // namespace engine::textures
