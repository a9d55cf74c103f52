/*
 * Turns shadow settings into a filter and leaves the baking to the base class. Since apply gets
 * its filter from filterOf, a change there reaches both ways of running the preset.
 */
#include "engine/shader/OShaderShadow.h"

#include <numbers>

#include "platform/display/DropShadowFilter.h"

namespace engine::shader {

OShaderShadow::OShaderShadow(int distance, double angle, std::uint32_t color, double alpha, double blurX,
                             double blurY)
    : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY) {}

BitmapDataInfo OShaderShadow::apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData,
                                    const OShader& params,
                                    const std::optional<platform::display::Rectangle>& sourseRect) const {
    return applyFilter(bitmapData, filterOf(params), sourseRect);
}

// The angle is stored in degrees but handed over in radians, so 45 becomes about 0.785. Settings
// that are no shadow are replaced by this object's own.
std::shared_ptr<platform::display::Filter> OShaderShadow::filterOf(const OShader& params) const {
    const auto* given = dynamic_cast<const OShaderShadow*>(&params);
    const OShaderShadow& p = given ? *given : *this;
    // Strength 1 and a single blur pass, as the runtime's shadow has by default.
    return std::make_shared<platform::display::DropShadowFilter>(
        p.distance, p.angle * std::numbers::pi / 180, p.color, p.alpha, p.blurX, p.blurY, 1.0, 1);
}

}  // namespace engine::shader
