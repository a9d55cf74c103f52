#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"

namespace engine::shader {

// An outer (or inner) glow baked into a new bitmap grown by the glow's reach.
class OShaderGlow : public OShader {
public:
    explicit OShaderGlow(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                         double strength = 2, bool inner = false);

    // The glow of `params` (this object's settings when `params` is no glow).
    BitmapDataInfo apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData, const OShader& params,
                         const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;
    std::shared_ptr<platform::display::Filter> filterOf(const OShader& params) const override;

    std::uint32_t color;  // 0xRRGGBB
    double alpha;
    double blurX;
    double blurY;
    double strength;
    bool inner;
};

}  // namespace engine::shader
