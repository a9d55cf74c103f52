/*
 * Declares a text effect that wraps one preset glow.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"

namespace gui::shaders {

// Blue glow.
class ShaderTextGlowBlue : public engine::shader::OShader {
public:
    ShaderTextGlowBlue();

    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;

    // Read at each apply as both effect and parameters, so a change here alters later results.
    engine::shader::OShaderGlow glow;
};

}  // namespace gui::shaders
