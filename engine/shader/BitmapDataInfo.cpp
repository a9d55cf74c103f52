/*
 * Pairs a bitmap with its placement, falling back to the bitmap's own size, or a default rectangle
 * when there is no bitmap.
 */
#include "engine/shader/BitmapDataInfo.h"

#include <utility>

namespace engine::shader {

BitmapDataInfo::BitmapDataInfo(std::shared_ptr<platform::display::Bitmap> bitmap,
                               std::optional<platform::display::Rectangle> r)
    : bitmapData(std::move(bitmap)) {
    if (r) {
        rect = *r;
    } else if (bitmapData) {
        // Reads the member, as the parameter was moved from.
        rect = {0, 0, double(bitmapData->width()), double(bitmapData->height())};
    }
}

}  // namespace engine::shader
