#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>

namespace platform::display {

class Bitmap;

// One GPU texture of SDL's renderer, holding premultiplied RGBA. Shared by
// every Texture handle cut from it; freed when the last handle goes or at
// release(). A released texture draws nothing.
class TextureBase {
public:
    // Null when SDL refuses (size beyond the renderer's limit, no memory).
    static std::shared_ptr<TextureBase> create(SDL_Renderer* renderer, int width, int height, bool renderTarget);

    ~TextureBase();
    TextureBase(const TextureBase&) = delete;
    TextureBase& operator=(const TextureBase&) = delete;

    SDL_Texture* sdl() const { return mTexture; }
    SDL_Renderer* renderer() const { return mRenderer; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool isRenderTarget() const { return mRenderTarget; }

    // Replaces the pixels; the bitmap must have this texture's size.
    bool upload(const Bitmap& bitmap);
    void release();
    bool isReleased() const { return mTexture == nullptr; }
    // True after a device reset until the owner uploads the pixels again.
    bool contentLost() const { return mContentLost; }

    SDL_ScaleMode scaleMode() const { return mScaleMode; }
    // Callers flush pending drawing of this texture first.
    void setScaleMode(SDL_ScaleMode mode);

    // Frees every live texture of the renderer (before the renderer goes).
    static void releaseAll(SDL_Renderer* renderer);
    // After a device reset: makes a fresh, empty GPU texture for each live one
    // of the renderer and marks its content lost.
    static void recreateAll(SDL_Renderer* renderer);
    static std::size_t liveCount(SDL_Renderer* renderer);
    // GPU memory of the live textures of the renderer, at four bytes a pixel.
    static std::size_t liveBytes(SDL_Renderer* renderer);

    // Called with this texture when the context comes back after a reset, so
    // that its owner uploads the pixels again. The hook must not hold a handle
    // of this texture.
    using RestoreHook = std::function<void(TextureBase&)>;
    void setRestore(RestoreHook hook) { mRestore = std::move(hook); }
    bool hasRestore() const { return static_cast<bool>(mRestore); }
    // Runs the hook of every live texture of the renderer that has one.
    static void restoreAll(SDL_Renderer* renderer);

    struct Token {};
    TextureBase(Token, SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, bool renderTarget);

private:
    bool makeTexture();

    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture;
    int mWidth;
    int mHeight;
    bool mRenderTarget;
    bool mContentLost = false;
    SDL_ScaleMode mScaleMode = SDL_ScaleModeLinear;
    RestoreHook mRestore;
};

}  // namespace platform::display
