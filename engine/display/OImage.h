#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/DesignUnitObject.h"
#include "engine/display/ICustomSize.h"
#include "engine/display/IImage.h"
#include "engine/display/IShadered.h"
#include "engine/utils/ClassName.h"
#include "platform/display/Image.h"

namespace platform::display {
class Bitmap;
}

namespace engine::display {

// The engine's image. Made from a bitmap it owns the texture it registers
// with the texture library and releases it once; made from a texture it
// borrows it. Clones borrow the texture of what they were cloned from.
class OImage : public DesignUnitObject<platform::display::Image>,
               public IImage,
               public IShadered,
               public ICustomSize {
    O_CLASS(engine::display, OImage)

public:
    explicit OImage(const platform::display::Bitmap& bitmap);
    explicit OImage(std::shared_ptr<platform::display::Texture> texture);
    ~OImage() override;

    int offsetX() const { return mOffsetX; }
    void setOffsetX(int value) override { mOffsetX = value; }
    int offsetY() const { return mOffsetY; }
    void setOffsetY(int value) override { mOffsetY = value; }

    // Draws the whole texture stretched into width x height device pixels.
    void customSize(int width, int height) override;
    const std::optional<std::pair<int, int>>& customSizeValue() const { return mCustomSize; }

    // A new image on the same texture (borrowed), with the same custom size.
    std::shared_ptr<OImage> clone() const;

    // Releases an owned texture, drops listeners and leaves the parent.
    void dispose() override;

    void setPrX(double value) override;
    void setPrY(double value) override;

    // The library id of the owned texture; empty when the texture is borrowed.
    const std::string& textureId() const { return mTextureId; }

private:
    struct Source {
        std::string id;
        std::shared_ptr<platform::display::Texture> texture;
    };
    static Source registerBitmap(const platform::display::Bitmap& bitmap);
    explicit OImage(Source source);
    void releaseTexture();

    std::string mTextureId;
    int mOffsetX = 0;
    int mOffsetY = 0;
    std::optional<std::pair<int, int>> mCustomSize;
};

}  // namespace engine::display
