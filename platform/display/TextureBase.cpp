/*
 * Owns SDL textures and keeps a registry of the objects holding them, so that a whole renderer can
 * be released, rebuilt or measured at once. The constructor enters each object in the registry and
 * the destructor takes it out. After a device reset, recreateAll comes first and makes empty
 * textures, then restoreAll lets the owners fill them. A null mTexture means released, and the
 * bulk operations pass over such objects.
 */
#include "platform/display/TextureBase.h"

#include <algorithm>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BlendMode.h"

namespace platform::display {

namespace {
// Holds plain pointers that own nothing, so being listed does not keep a texture alive.
std::vector<TextureBase*>& registry() {
    static std::vector<TextureBase*> live;
    return live;
}

SDL_Texture* newSdlTexture(SDL_Renderer* renderer, int width, int height, bool renderTarget) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width,
                                       height);
    if (t) {
        SDL_SetTextureBlendMode(t, toSdlBlendMode(BlendMode::Normal));
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}
}  // namespace

std::shared_ptr<TextureBase> TextureBase::create(SDL_Renderer* renderer, int width, int height, bool renderTarget) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = newSdlTexture(renderer, width, height, renderTarget);
    if (!t) return nullptr;
    return std::make_shared<TextureBase>(Token{}, renderer, t, width, height, renderTarget);
}

TextureBase::TextureBase(Token, SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                         bool renderTarget)
    : mRenderer(renderer), mTexture(texture), mWidth(width), mHeight(height), mRenderTarget(renderTarget) {
    registry().push_back(this);
}

TextureBase::~TextureBase() {
    release();
    auto& live = registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool TextureBase::makeTexture() {
    mTexture = newSdlTexture(mRenderer, mWidth, mHeight, mRenderTarget);
    // newSdlTexture sets linear filtering, so a mode chosen earlier has to be applied again to the
    // new texture.
    if (mTexture) SDL_SetTextureScaleMode(mTexture, mScaleMode);
    return mTexture != nullptr;
}

bool TextureBase::upload(const Bitmap& bitmap) {
    // SDL reads the pixels with this texture's size, so a bitmap of another size is refused before
    // its data is touched.
    if (!mTexture || bitmap.width() != mWidth || bitmap.height() != mHeight) return false;
    if (SDL_UpdateTexture(mTexture, nullptr, bitmap.data(), static_cast<int>(bitmap.stride())) != 0) return false;
    mContentLost = false;
    return true;
}

void TextureBase::release() {
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
}

void TextureBase::setScaleMode(SDL_ScaleMode mode) {
    if (mode == mScaleMode) return;
    mScaleMode = mode;
    if (mTexture) SDL_SetTextureScaleMode(mTexture, mode);
}

void TextureBase::releaseAll(SDL_Renderer* renderer) {
    for (TextureBase* t : registry())
        if (t->mRenderer == renderer) t->release();
}

void TextureBase::recreateAll(SDL_Renderer* renderer) {
    for (TextureBase* t : registry()) {
        // Released textures stay released and are not brought back by a reset.
        if (t->mRenderer != renderer || !t->mTexture) continue;
        SDL_DestroyTexture(t->mTexture);
        t->mTexture = nullptr;
        // If SDL refuses the new texture, mTexture stays null and the object counts as released
        // from then on.
        t->makeTexture();
        t->mContentLost = true;
    }
}

void TextureBase::restoreAll(SDL_Renderer* renderer) {
    // Hooks make and free textures: walk a snapshot and skip the ones gone since.
    std::vector<TextureBase*> hooked;
    for (TextureBase* t : registry())
        if (t->mRenderer == renderer && t->mTexture && t->mRestore) hooked.push_back(t);
    for (TextureBase* t : hooked) {
        const auto& live = registry();
        // The registry search must come first: an earlier hook may have destroyed t, and only a
        // pointer still listed may be dereferenced.
        if (std::find(live.begin(), live.end(), t) == live.end() || !t->mTexture || !t->mRestore) continue;
        // Runs a copy, so the hook may replace or clear itself through setRestore while it is
        // running.
        RestoreHook hook = t->mRestore;
        hook(*t);
    }
}

std::size_t TextureBase::liveCount(SDL_Renderer* renderer) {
    return static_cast<std::size_t>(std::count_if(registry().begin(), registry().end(), [renderer](TextureBase* t) {
        return t->mRenderer == renderer && t->mTexture;
    }));
}

std::size_t TextureBase::liveBytes(SDL_Renderer* renderer) {
    std::size_t bytes = 0;
    // The widening before the multiplication avoids int overflow. A 256 by 128 texture counts
    // 131072 bytes.
    for (const TextureBase* t : registry())
        if (t->mRenderer == renderer && t->mTexture) bytes += std::size_t(t->mWidth) * std::size_t(t->mHeight) * 4;
    return bytes;
}

}  // namespace platform::display
