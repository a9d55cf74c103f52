/*
 * Casts a preset brown shadow, replacing the caller's parameters and rectangle with its own.
 */
#include "gui/shaders/ShaderTextMap.h"

namespace gui::shaders {

ShaderTextMap::ShaderTextMap() : shadow(1, 45, 0x3C260F, 1, 8, 8) {}

engine::shader::BitmapDataInfo ShaderTextMap::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    // The shadow is measured against the source's own rectangle.
    std::optional<platform::display::Rectangle> own;
    // A 120 by 40 bitmap gives the rectangle 0, 0, 120, 40; a null one leaves it unset.
    if (bitmapData)
        own = platform::display::Rectangle{0, 0, double(bitmapData->width()), double(bitmapData->height())};
    return shadow.apply(bitmapData, shadow, own);
}

}  // namespace gui::shaders
