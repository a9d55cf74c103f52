/*
 * Hands the bitmap to a preset blue glow, which also supplies the parameters; those of the caller
 * have no effect.
 */
#include "gui/shaders/ShaderTextGlowBlue.h"

namespace gui::shaders {

ShaderTextGlowBlue::ShaderTextGlowBlue() : glow(0x007CD9, 1, 3, 3, 10) {}

engine::shader::BitmapDataInfo ShaderTextGlowBlue::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
