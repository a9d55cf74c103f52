#pragma once
#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/display/Rectangle.h"
#include "platform/display/TextureBase.h"

namespace platform::display {

class Bitmap;

// A reference-counted handle to (a region of) a GPU texture. Sub-textures of
// an atlas share the atlas's TextureBase. A texture made with scale s measures
// in design units: width() = pixel width / s. Holding a handle keeps the GPU
// texture alive; dispose() frees it for every handle at once, after which they
// draw nothing.
class Texture {
public:
    // Null when the GPU refuses the texture. `renderer` defaults to the
    // framework's (setDefaultRenderer).
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, double scale = 1,
                                               SDL_Renderer* renderer = nullptr);
    // A region of `parent`, in the parent's units relative to its region. The
    // frame, when given, is the full size of the untrimmed picture and the
    // region's place inside it (x and y are 0 or negative), also in units.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt);
    // An empty texture that can be drawn into.
    static std::shared_ptr<Texture> createRenderTarget(int width, int height, double scale = 1,
                                                       SDL_Renderer* renderer = nullptr);

    static void setDefaultRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* defaultRenderer();

    Texture(std::shared_ptr<TextureBase> base, const Rectangle& region, std::optional<Rectangle> frame, double scale);

    // The size in units: the frame's when there is one, else the region's.
    double width() const;
    double height() const;
    // The region's size in pixels of the GPU texture.
    double nativeWidth() const { return mRegion.width; }
    double nativeHeight() const { return mRegion.height; }
    double scale() const { return mScale; }
    // In pixels of the GPU texture.
    const Rectangle& region() const { return mRegion; }
    const std::optional<Rectangle>& frame() const { return mFrame; }
    const std::shared_ptr<TextureBase>& base() const { return mBase; }
    bool isRenderTarget() const { return mBase && mBase->isRenderTarget(); }

    // Texture coordinates of the region.
    double u0() const { return mRegion.x / mBase->width(); }
    double v0() const { return mRegion.y / mBase->height(); }
    double u1() const { return mRegion.right() / mBase->width(); }
    double v1() const { return mRegion.bottom() / mBase->height(); }

    // Uploads new pixels for the whole GPU texture (a lost context's restore).
    bool uploadBitmap(const Bitmap& bitmap);
    void dispose();
    bool isDisposed() const { return !mBase || mBase->isReleased(); }

private:
    std::shared_ptr<TextureBase> mBase;
    Rectangle mRegion;
    std::optional<Rectangle> mFrame;
    double mScale;
};

}  // namespace platform::display
