#include "engine/textures/TextureLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/utils/Log.h"
#include "engine/utils/Utils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;
using platform::display::Rectangle;
using platform::display::Texture;

std::unordered_map<std::string, std::shared_ptr<StandaloneTexture>>& table() {
    static std::unordered_map<std::string, std::shared_ptr<StandaloneTexture>> entries;
    return entries;
}

// Random ids are 15-bit; this many draws in a row all taken means the table is
// nearly full, and the next free number is taken instead.
constexpr int kMaxDraws = 64;

struct Placement {
    int x = 0;
    int y = 0;
};

// Rows from the top, left to right, one transparent pixel between frames.
// False when a frame does not fit the side limit.
bool packRows(const std::vector<Bitmap>& frames, int maxSide, std::vector<Placement>& out, int& width,
              int& height) {
    out.clear();
    width = 0;
    height = 0;
    int x = 0, y = 0, rowHeight = 0;
    for (const Bitmap& b : frames) {
        int w = std::max(b.width(), 1), h = std::max(b.height(), 1);
        if (w > maxSide || h > maxSide) return false;
        if (x > 0 && x + w > maxSide) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        if (y + h > maxSide) return false;
        out.push_back({x, y});
        width = std::max(width, x + w);
        height = std::max(height, y + h);
        rowHeight = std::max(rowHeight, h);
        x += w + 1;
    }
    return true;
}

}  // namespace

int TextureLibrary::maxAtlasSide() {
    SDL_Renderer* renderer = Texture::defaultRenderer();
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        return std::min({info.max_texture_width, info.max_texture_height, Bitmap::kMaxSide});
    return 2048;
}

std::string TextureLibrary::newId() {
    auto& entries = table();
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
    table().emplace(id, std::move(entry));
    return id;
}

std::string TextureLibrary::addTexture(const Bitmap& bitmap) {
    auto texture = Texture::fromBitmap(bitmap, 1);
    if (!texture) utils::Log::e("[TextureLibrary] Не удалось создать текстуру.");
    return file(std::make_shared<StandaloneTexture>(std::move(texture)));
}

std::string TextureLibrary::addTexture(const std::vector<Bitmap>& frames) {
    std::vector<Placement> places;
    int width = 0, height = 0;
    std::shared_ptr<Texture> atlas;
    std::vector<std::shared_ptr<Texture>> textures;
    if (!frames.empty() && packRows(frames, maxAtlasSide(), places, width, height)) {
        Bitmap canvas(width, height, 0);
        for (std::size_t i = 0; i < frames.size(); ++i) canvas.drawBitmap(frames[i], places[i].x, places[i].y);
        atlas = Texture::fromBitmap(canvas, 1);
        if (atlas) {
            textures.reserve(frames.size());
            for (std::size_t i = 0; i < frames.size(); ++i)
                textures.push_back(Texture::fromTexture(
                    atlas, Rectangle{double(places[i].x), double(places[i].y), double(frames[i].width()),
                                     double(frames[i].height())}));
        }
    }
    if (!atlas) utils::Log::e("[TextureLibrary] Не удалось создать атлас кадров.");
    return file(std::make_shared<StandaloneTexture>(std::move(atlas), std::move(textures), true));
}

std::shared_ptr<StandaloneTexture> TextureLibrary::getTexture(const std::string& uniqueId) {
    auto& entries = table();
    auto it = entries.find(uniqueId);
    return it == entries.end() ? nullptr : it->second;
}

bool TextureLibrary::disposeTexture(const std::string& uniqueId) {
    auto& entries = table();
    auto it = entries.find(uniqueId);
    if (it == entries.end()) return false;
    auto entry = std::move(it->second);
    entries.erase(it);
    entry->dispose();
    return true;
}

void TextureLibrary::dispose() {
    auto entries = std::move(table());
    table().clear();
    for (auto& [id, entry] : entries) entry->dispose();
}

}  // namespace engine::textures
