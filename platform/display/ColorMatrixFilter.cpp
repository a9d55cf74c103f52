/*
 * Keeps one 4 x 5 matrix, stored row by row, and applies it to a bitmap. Each adjustment builds a
 * small matrix of its own and passes it to concat, which multiplies it onto the current one, so
 * the order of the calls changes the result.
 */
#include "platform/display/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/BitmapFilters.h"

namespace platform::display {

namespace {
// The weights add up to 1, which lets the hue and saturation matrices leave greys unchanged.
constexpr double kLumR = 0.299, kLumG = 0.587, kLumB = 0.114;
}

ColorMatrixFilter::Values ColorMatrixFilter::identity() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrixFilter::ColorMatrixFilter() : mMatrix(identity()) {}
ColorMatrixFilter::ColorMatrixFilter(const Values& matrix) : mMatrix(matrix) {}

void ColorMatrixFilter::setMatrix(const Values& matrix) {
    mMatrix = matrix;
    changed();
}

void ColorMatrixFilter::reset() { setMatrix(identity()); }

void ColorMatrixFilter::concat(const Values& m) {
    // result = m x current, both as 5 x 5 matrices with an implicit last row (0 0 0 0 1).
    Values r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            double v = 0;
            for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * mMatrix[k * 5 + col];
            // The implicit last row adds m's own offset. With an offset of 25.5 in place, contrast
            // -0.5 (scale 0.5, offset 64) gives 0.5 * 25.5 + 64 = 76.75; the reverse order gives
            // 89.5.
            if (col == 4) v += m[row * 5 + 4];
            r[row * 5 + col] = v;
        }
    }
    mMatrix = r;
    changed();
}

void ColorMatrixFilter::adjustBrightness(double value) {
    double o = std::clamp(value, -1.0, 1.0) * 255;
    concat({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(double value) {
    double s = std::clamp(value, -1.0, 1.0) + 1;
    // Keeps 128 fixed while other values spread or close in: for 0.5 the scale is 1.5 and the
    // offset -64, so 200 becomes 236.
    double o = 128 * (1 - s);
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustHue(double value) {
    double angle = std::clamp(value, -1.0, 1.0) * std::numbers::pi;
    double c = std::cos(angle), s = std::sin(angle);
    // Each colour row sums to 1 at every angle, because the cosine and sine parts cancel; angle 0
    // gives the identity.
    concat({kLumR + c * (1 - kLumR) + s * -kLumR, kLumG + c * -kLumG + s * -kLumG, kLumB + c * -kLumB + s * (1 - kLumB),
            0, 0,
            kLumR + c * -kLumR + s * 0.143, kLumG + c * (1 - kLumG) + s * 0.140, kLumB + c * -kLumB + s * -0.283, 0, 0,
            kLumR + c * -kLumR + s * -(1 - kLumR), kLumG + c * -kLumG + s * kLumG, kLumB + c * (1 - kLumB) + s * kLumB,
            0, 0,
            0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustSaturation(double value) {
    double sat = std::clamp(value, -1.0, 1.0) + 1;
    double inv = 1 - sat;
    // At -1, sat is 0 and all three rows equal the weights: (200, 100, 50) becomes 124.2 in each
    // channel.
    double r = inv * kLumR, g = inv * kLumG, b = inv * kLumB;
    concat({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0});
}

FilterResult ColorMatrixFilter::apply(const Bitmap& source) const {
    FilterResult out{source, 0, 0};
    BitmapFilters::applyColorMatrix(out.bitmap, mMatrix);
    return out;
}

Rectangle ColorMatrixFilter::reach(double width, double height) const { return {0, 0, width, height}; }

}  // namespace platform::display
