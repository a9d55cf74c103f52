#pragma once
#include <memory>
#include <optional>

#include "platform/display/Bitmap.h"
#include "platform/display/Rectangle.h"

namespace engine::shader {

// What an effect gives back: the bitmap and where its top-left corner lies
// relative to the source bitmap's top-left corner (rect.x, rect.y, 0 or less).
// The rectangle is the result's own copy, not the shared measurement.
class BitmapDataInfo {
public:
    // Without a rectangle the bitmap's own one (0, 0, width, height) is taken.
    explicit BitmapDataInfo(std::shared_ptr<platform::display::Bitmap> bitmapData,
                            std::optional<platform::display::Rectangle> rect = std::nullopt);

    std::shared_ptr<platform::display::Bitmap> bitmapData;
    platform::display::Rectangle rect;
};

}  // namespace engine::shader
