/*
 * Keeps the settings of a drop shadow within their limits and hands them to BitmapFilters, which
 * does the pixel work. The constructor and the setters apply the same limits, so apply and reach
 * can pass the fields on unchecked. Each setter ends in changed(), which runs the observers
 * registered through the Filter base.
 */
#include "platform/display/DropShadowFilter.h"

#include <algorithm>

#include "platform/display/BitmapFilters.h"

namespace platform::display {

DropShadowFilter::DropShadowFilter(double distance, double angle, std::uint32_t color, double alpha, double blurX,
                                   double blurY, double strength, int quality)
    : mDistance(distance),
      mAngle(angle),
      mColor(color & 0xFFFFFF),
      mAlpha(std::clamp(alpha, 0.0, 1.0)),
      mBlurX(std::max(0.0, blurX)),
      mBlurY(std::max(0.0, blurY)),
      mStrength(std::max(0.0, strength)),
      mQuality(std::max(1, quality)) {}

void DropShadowFilter::setDistance(double v) { mDistance = v; changed(); }
void DropShadowFilter::setAngle(double v) { mAngle = v; changed(); }
// The mask keeps the low 24 bits, so 0xFF336699 is stored as 0x336699.
void DropShadowFilter::setColor(std::uint32_t v) { mColor = v & 0xFFFFFF; changed(); }
void DropShadowFilter::setAlpha(double v) { mAlpha = std::clamp(v, 0.0, 1.0); changed(); }
void DropShadowFilter::setBlurX(double v) { mBlurX = std::max(0.0, v); changed(); }
void DropShadowFilter::setBlurY(double v) { mBlurY = std::max(0.0, v); changed(); }
void DropShadowFilter::setStrength(double v) { mStrength = std::max(0.0, v); changed(); }
void DropShadowFilter::setQuality(int v) { mQuality = std::max(1, v); changed(); }

FilterResult DropShadowFilter::apply(const Bitmap& source) const {
    return BitmapFilters::applyDropShadow(source, mDistance, mAngle, mColor, mAlpha, mBlurX, mBlurY, mStrength,
                                          mQuality);
}

// Color, alpha and strength are not passed on, so changing them leaves the rectangle as it was.
Rectangle DropShadowFilter::reach(double width, double height) const {
    return BitmapFilters::dropShadowReachRect(width, height, mDistance, mAngle, mBlurX, mBlurY, mQuality);
}

}  // namespace platform::display
