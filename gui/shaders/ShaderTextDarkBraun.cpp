/*
 * Applies a fixed dark red glow; the glow is passed as its own parameters, so the caller's
 * parameters and rectangle are ignored.
 */
#include "gui/shaders/ShaderTextDarkBraun.h"

namespace gui::shaders {

ShaderTextDarkBraun::ShaderTextDarkBraun() : glow(0x660000, 0.5, 1.5, 1.5, 8) {}

engine::shader::BitmapDataInfo ShaderTextDarkBraun::apply(
    const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader&,
    const std::optional<platform::display::Rectangle>&) const {
    return glow.apply(bitmapData, glow);
}

}  // namespace gui::shaders
