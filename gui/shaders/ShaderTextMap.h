/*
 * Declares a text effect built around one preset shadow.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderShadow.h"

namespace gui::shaders {

// Wide brown shadow of the map texts.
class ShaderTextMap : public engine::shader::OShader {
public:
    ShaderTextMap();

    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;

    // Serves apply as both effect and parameters; changing it affects each later call on this
    // object.
    engine::shader::OShaderShadow shadow;
};

}  // namespace gui::shaders
