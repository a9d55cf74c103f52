/*
 * Applies a preset brown glow that acts as its own parameter set, so the caller's arguments beyond
 * the bitmap are unused.
 */
#include "gui/shaders/ShaderTextSolutions.h"

namespace gui::shaders {

ShaderTextSolutions::ShaderTextSolutions() : glow(0x6B491D, 1, 3, 3, 20) {}

engine::shader::BitmapDataInfo ShaderTextSolutions::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
