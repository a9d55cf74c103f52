/*
 * Declares a text effect whose look is held in one glow member.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"

namespace gui::shaders {

// Strong brown glow of the solution texts.
class ShaderTextSolutions : public engine::shader::OShader {
public:
    ShaderTextSolutions();

    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;

    // The parameters given to apply are ignored in favour of this member, so adjust the look here.
    engine::shader::OShaderGlow glow;
};

}  // namespace gui::shaders
