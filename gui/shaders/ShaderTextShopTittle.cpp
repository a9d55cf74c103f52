/*
 * Surrounds the bitmap's content with a preset black glow, ignoring the parameters and the
 * rectangle handed in by the caller.
 */
#include "gui/shaders/ShaderTextShopTittle.h"

namespace gui::shaders {

ShaderTextShopTittle::ShaderTextShopTittle() : glow(0x000000, 1, 3, 3, 10) {}

engine::shader::BitmapDataInfo ShaderTextShopTittle::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
