/*
 * Casts a dark brown shadow whose settings come from the constructor, not from the caller.
 */
#include "gui/shaders/ShaderTextShop3.h"

namespace gui::shaders {

ShaderTextShop3::ShaderTextShop3() : shadow(1, 45, 0x291D12, 1, 2, 2) {}

engine::shader::BitmapDataInfo ShaderTextShop3::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    // The shadow is measured against the source's own rectangle.
    std::optional<platform::display::Rectangle> own;
    // The rectangle starts at 0, 0 and spans the full bitmap; it stays unset for null.
    if (bitmapData)
        own = platform::display::Rectangle{0, 0, double(bitmapData->width()), double(bitmapData->height())};
    return shadow.apply(bitmapData, shadow, own);
}

}  // namespace gui::shaders
