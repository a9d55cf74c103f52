/*
 * Gives the bitmap an orange-red glow from a preset that overrides whatever parameters and
 * rectangle the caller passes.
 */
#include "gui/shaders/ShaderTextResults.h"

namespace gui::shaders {

ShaderTextResults::ShaderTextResults() : glow(0xCC3300, 1, 3, 3, 10) {}

engine::shader::BitmapDataInfo ShaderTextResults::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
