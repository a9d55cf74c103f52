/*
 * Puts a very dark brown glow on the bitmap, with settings taken from the member and not from the
 * caller.
 */
#include "gui/shaders/ShaderTextLevels.h"

namespace gui::shaders {

ShaderTextLevels::ShaderTextLevels() : glow(0x231800, 1, 1.5, 1.5, 10) {}

engine::shader::BitmapDataInfo ShaderTextLevels::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
