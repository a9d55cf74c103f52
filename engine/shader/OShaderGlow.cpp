/*
 * Turns glow settings into a filter and has the base class bake it. apply and filterOf share the
 * same settings, so the display-object route and the pixel-only route use the same glow.
 */
#include "engine/shader/OShaderGlow.h"

#include "platform/display/GlowFilter.h"

namespace engine::shader {

namespace {
// Blur passes of the glow: the runtime's high quality.
constexpr int kGlowQuality = 3;
}  // namespace

OShaderGlow::OShaderGlow(std::uint32_t color, double alpha, double blurX, double blurY, double strength, bool inner)
    : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), inner(inner) {}

BitmapDataInfo OShaderGlow::apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData, const OShader& params,
                                  const std::optional<platform::display::Rectangle>& sourseRect) const {
    return applyFilter(bitmapData, filterOf(params), sourseRect);
}

std::shared_ptr<platform::display::Filter> OShaderGlow::filterOf(const OShader& params) const {
    // Settings of another class fail the cast and this object's own are used. When a preset is run
    // by name, both are the same object.
    const auto* given = dynamic_cast<const OShaderGlow*>(&params);
    const OShaderGlow& p = given ? *given : *this;
    return std::make_shared<platform::display::GlowFilter>(p.color, p.alpha, p.blurX, p.blurY, p.strength,
                                                          kGlowQuality, p.inner, false);
}

}  // namespace engine::shader
