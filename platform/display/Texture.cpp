/*
 * Makes handles onto shared GPU textures and converts between design units and pixels. A new
 * bitmap or render target gets its own TextureBase and a handle covering all of it, while a
 * sub-texture only adds another handle to its parent's base. The region is kept in pixels and the
 * frame in units, so only the region is divided by the scale. Uploading or disposing through one
 * handle affects every handle on the same base.
 */
#include "platform/display/Texture.h"

#include "platform/display/Bitmap.h"

namespace platform::display {

namespace {
SDL_Renderer*& defaultRendererSlot() {
    static SDL_Renderer* r = nullptr;
    return r;
}
}  // namespace

void Texture::setDefaultRenderer(SDL_Renderer* renderer) { defaultRendererSlot() = renderer; }
SDL_Renderer* Texture::defaultRenderer() { return defaultRendererSlot(); }

Texture::Texture(std::shared_ptr<TextureBase> base, const Rectangle& region, std::optional<Rectangle> frame,
                 double scale)
    : mBase(std::move(base)), mRegion(region), mFrame(frame), mScale(scale > 0 ? scale : 1) {}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& bitmap, double scale, SDL_Renderer* renderer) {
    if (!renderer) renderer = defaultRenderer();
    if (bitmap.empty()) return nullptr;
    auto base = TextureBase::create(renderer, bitmap.width(), bitmap.height(), false);
    // If the upload fails, the shared pointer frees the new GPU texture on return.
    if (!base || !base->upload(bitmap)) return nullptr;
    return std::make_shared<Texture>(std::move(base), Rectangle{0, 0, double(bitmap.width()), double(bitmap.height())},
                                     std::nullopt, scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    if (!parent) return nullptr;
    double s = parent->mScale;
    // Offsets add to the parent's own region, so nesting works at any depth. With scale 2 and a
    // parent region at x 100, a region at x 10 and width 30 becomes x 120 and width 60.
    Rectangle px{parent->mRegion.x + region.x * s, parent->mRegion.y + region.y * s, region.width * s,
                 region.height * s};
    return std::make_shared<Texture>(parent->mBase, px, frame, s);
}

std::shared_ptr<Texture> Texture::createRenderTarget(int width, int height, double scale, SDL_Renderer* renderer) {
    if (!renderer) renderer = defaultRenderer();
    auto base = TextureBase::create(renderer, width, height, true);
    if (!base) return nullptr;
    return std::make_shared<Texture>(std::move(base), Rectangle{0, 0, double(width), double(height)}, std::nullopt,
                                     scale);
}

double Texture::width() const { return mFrame ? mFrame->width : mRegion.width / mScale; }
double Texture::height() const { return mFrame ? mFrame->height : mRegion.height / mScale; }

bool Texture::uploadBitmap(const Bitmap& bitmap) { return mBase && mBase->upload(bitmap); }

void Texture::dispose() {
    if (mBase) mBase->release();
}

}  // namespace platform::display
