/*
 * Runs the bitmap through a preset pale yellow glow; the caller's parameters and rectangle are not
 * used.
 */
#include "gui/shaders/ShaderTextShop1.h"

namespace gui::shaders {

ShaderTextShop1::ShaderTextShop1() : glow(0xFFFFCC, 1, 4, 4, 8) {}

engine::shader::BitmapDataInfo ShaderTextShop1::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
