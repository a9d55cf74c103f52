/*
 * Casts a preset black shadow; parameters and rectangle from the caller are left unused.
 */
#include "gui/shaders/ShaderTextShop2.h"

namespace gui::shaders {

ShaderTextShop2::ShaderTextShop2() : shadow(1, 45, 0x000000, 1, 5, 5) {}

engine::shader::BitmapDataInfo ShaderTextShop2::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    // The shadow is measured against the source's own rectangle.
    std::optional<platform::display::Rectangle> own;
    // The size is read only from a bitmap that exists; with null, the shadow gets no rectangle.
    if (bitmapData)
        own = platform::display::Rectangle{0, 0, double(bitmapData->width()), double(bitmapData->height())};
    return shadow.apply(bitmapData, shadow, own);
}

}  // namespace gui::shaders
