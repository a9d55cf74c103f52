/*
 * Creates display filters from plain numbers and returns them with shared ownership. The factories
 * keep no state, so each call yields a separate filter.
 */
#include "engine/filters/OFilter.h"

#include <numbers>

#include "engine/errors/OError.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"

namespace engine::filters {

using namespace platform::display;

OFilter::OFilter() { throw errors::OError("Abstract Error"); }

std::shared_ptr<DropShadowFilter> OFilter::createDropShadow(double distance, double angle, std::uint32_t color,
                                                            double alpha, double blur) {
    // The filter gets its angle in radians: 90 degrees is passed as about 1.571. The single blur
    // value serves both axes.
    return std::make_shared<DropShadowFilter>(distance, angle * std::numbers::pi / 180.0, color, alpha, blur, blur, 1);
}

std::shared_ptr<GlowFilter> OFilter::createGlow(std::uint32_t color, double alpha, double blur) {
    return std::make_shared<GlowFilter>(color, alpha, blur, blur, 1);
}

std::shared_ptr<BlurFilter> OFilter::createBlur(double blurX, double blurY) {
    return std::make_shared<BlurFilter>(blurX, blurY);
}

std::shared_ptr<ColorMatrixFilter> OFilter::createColorMatrix(double brightness, double contrast, double hue,
                                                              double saturation) {
    auto filter = std::make_shared<ColorMatrixFilter>();
    // Zero means no adjustment, so the call is skipped: (0, 0.2, 0, -1) adjusts contrast, then
    // saturation. With all four at zero, the filter is returned as constructed.
    if (brightness != 0) filter->adjustBrightness(brightness);
    if (contrast != 0) filter->adjustContrast(contrast);
    if (hue != 0) filter->adjustHue(hue);
    if (saturation != 0) filter->adjustSaturation(saturation);
    return filter;
}

}  // namespace engine::filters
