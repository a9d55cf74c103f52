/*
 * Holds clamped blur settings and hands them to BitmapFilters; apply and reach pass the same
 * values, so the announced area matches the blur that is run.
 */
#include "platform/display/BlurFilter.h"

#include <algorithm>

#include "platform/display/BitmapFilters.h"

namespace platform::display {

BlurFilter::BlurFilter(double blurX, double blurY, int quality)
    : mBlurX(std::max(0.0, blurX)), mBlurY(std::max(0.0, blurY)), mQuality(std::max(1, quality)) {}

void BlurFilter::setBlurX(double v) {
    // NaN also ends up as 0, because std::max keeps its first argument when the comparison is
    // false.
    mBlurX = std::max(0.0, v);
    changed();
}
void BlurFilter::setBlurY(double v) {
    mBlurY = std::max(0.0, v);
    changed();
}
void BlurFilter::setQuality(int v) {
    mQuality = std::max(1, v);
    changed();
}

FilterResult BlurFilter::apply(const Bitmap& source) const {
    return BitmapFilters::applyBlur(source, mBlurX, mBlurY, mQuality);
}

Rectangle BlurFilter::reach(double width, double height) const {
    return BitmapFilters::blurReachRect(width, height, mBlurX, mBlurY, mQuality);
}

}  // namespace platform::display
