/*
 * Declares a store text effect that keeps its shadow settings in one member.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderShadow.h"

namespace gui::shaders {

// Soft black shadow of store texts.
class ShaderTextShop2 : public engine::shader::OShader {
public:
    ShaderTextShop2();

    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;

    // Passed to its own apply as the parameters, so these values decide the result.
    engine::shader::OShaderShadow shadow;
};

}  // namespace gui::shaders
