#include "engine/display/OImage.h"

#include <stdexcept>

#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"

namespace engine::display {

using engine::textures::TextureLibrary;

OImage::Source OImage::registerBitmap(const platform::display::Bitmap& bitmap) {
    std::string id = TextureLibrary::addTexture(bitmap);
    auto entry = TextureLibrary::getTexture(id);
    if (!entry || !entry->texture()) {
        TextureLibrary::disposeTexture(id);
        throw std::invalid_argument("OImage: the bitmap gives no texture");
    }
    return {id, entry->texture()};
}

OImage::OImage(const platform::display::Bitmap& bitmap) : OImage(registerBitmap(bitmap)) {}

OImage::OImage(std::shared_ptr<platform::display::Texture> texture) : DesignUnitObject(std::move(texture)) {}

OImage::OImage(Source source) : DesignUnitObject(std::move(source.texture)), mTextureId(std::move(source.id)) {}

OImage::~OImage() { releaseTexture(); }

void OImage::releaseTexture() {
    if (mTextureId.empty()) return;
    TextureLibrary::disposeTexture(mTextureId);
    mTextureId.clear();
}

void OImage::customSize(int width, int height) {
    mCustomSize = std::make_pair(width, height);
    setVertexPosition(0, 0, 0);
    setVertexPosition(1, width, 0);
    setVertexPosition(2, 0, height);
    setVertexPosition(3, width, height);
}

std::shared_ptr<OImage> OImage::clone() const {
    auto copy = std::make_shared<OImage>(texture());
    if (mCustomSize) copy->customSize(mCustomSize->first, mCustomSize->second);
    return copy;
}

void OImage::dispose() {
    auto keep = weak_from_this().lock();
    DesignUnitObject::dispose();
    releaseTexture();
    removeEventListeners();
    removeFromParent();
}

void OImage::setPrX(double value) {
    mPrX = value;
    Image::setX(value * DisplayHost::scale() + mOffsetX);
}

void OImage::setPrY(double value) {
    mPrY = value;
    Image::setY(value * DisplayHost::scale() + mOffsetY);
}

}  // namespace engine::display
