#pragma once
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"

namespace gui::shaders {

// Outlines the bitmap itself with a one-pixel red frame; a layout aid.
class ShaderBorder : public engine::shader::OShader {
public:
    engine::shader::BitmapDataInfo apply(
        const std::shared_ptr<platform::display::Bitmap>& bitmapData, const engine::shader::OShader& params,
        const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;
};

}  // namespace gui::shaders
