/*
 * Keeps the settings of a glow within their limits and passes them to BitmapFilters for the pixel
 * work. Limits are applied on the way in, by the constructor and the setters alike, so apply and
 * reach use the fields as they are. Every setter calls changed() after storing, so observers read
 * the new value.
 */
#include "platform/display/GlowFilter.h"

#include <algorithm>

#include "platform/display/BitmapFilters.h"

namespace platform::display {

GlowFilter::GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY, double strength, int quality,
                       bool inner, bool knockout)
    : mColor(color & 0xFFFFFF),
      mAlpha(std::clamp(alpha, 0.0, 1.0)),
      mBlurX(std::max(0.0, blurX)),
      mBlurY(std::max(0.0, blurY)),
      mStrength(std::max(0.0, strength)),
      mQuality(std::max(1, quality)),
      mInner(inner),
      mKnockout(knockout) {}

void GlowFilter::setColor(std::uint32_t v) { mColor = v & 0xFFFFFF; changed(); }
void GlowFilter::setAlpha(double v) { mAlpha = std::clamp(v, 0.0, 1.0); changed(); }
void GlowFilter::setBlurX(double v) { mBlurX = std::max(0.0, v); changed(); }
void GlowFilter::setBlurY(double v) { mBlurY = std::max(0.0, v); changed(); }
void GlowFilter::setStrength(double v) { mStrength = std::max(0.0, v); changed(); }
// At least 1: a quality of 0 or -3 is stored as 1.
void GlowFilter::setQuality(int v) { mQuality = std::max(1, v); changed(); }
void GlowFilter::setInner(bool v) { mInner = v; changed(); }
void GlowFilter::setKnockout(bool v) { mKnockout = v; changed(); }

FilterResult GlowFilter::apply(const Bitmap& source) const {
    return BitmapFilters::applyGlow(source, mColor, mAlpha, mBlurX, mBlurY, mStrength, mQuality, mInner, mKnockout);
}

// Takes the inner flag but not knockout, strength or color, which therefore do not alter the
// rectangle.
Rectangle GlowFilter::reach(double width, double height) const {
    return BitmapFilters::glowReachRect(width, height, mBlurX, mBlurY, mQuality, mInner);
}

}  // namespace platform::display
