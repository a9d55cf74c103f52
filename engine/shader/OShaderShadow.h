#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/shader/OShader.h"

namespace engine::shader {

// A drop shadow baked into a new bitmap grown by the shadow's reach.
class OShaderShadow : public OShader {
public:
    explicit OShaderShadow(int distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                           double blurX = 4, double blurY = 4);

    // The shadow of `params` (this object's settings when `params` is no shadow).
    BitmapDataInfo apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData, const OShader& params,
                         const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const override;
    std::shared_ptr<platform::display::Filter> filterOf(const OShader& params) const override;

    int distance;   // pixels
    double angle;   // degrees
    std::uint32_t color;  // 0xRRGGBB
    double alpha;
    double blurX;
    double blurY;
};

}  // namespace engine::shader
