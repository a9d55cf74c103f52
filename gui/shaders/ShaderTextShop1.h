/*
 * Declares a store text effect that keeps its glow settings in one member.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"

namespace gui::shaders {

// Pale yellow glow of store texts.
class ShaderTextShop1 : public engine::shader::OShader {
public:
    ShaderTextShop1();

    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;

    // Public and changeable: apply reads it anew each time, as effect and as parameters.
    engine::shader::OShaderGlow glow;
};

}  // namespace gui::shaders
