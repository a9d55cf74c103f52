#pragma once
// How far apart two renders of one screen are.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstddef>

#include "platform/display/Bitmap.h"

namespace kestrune::test {

struct Difference {
    double mean = 0;     // mean of the largest channel difference per pixel
    double far = 0;      // share of pixels with a channel apart by more than 64
};

// A cached set drawn at another scale is resampled: edges soften, nothing moves.
constexpr double kMeanLimit = 3.0;
constexpr double kFarLimit = 0.01;

inline Difference difference(const platform::display::Bitmap& a, const platform::display::Bitmap& b) {
    Difference d;
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return {255, 1};
    double sum = 0;
    std::size_t far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            sum += worst;
            far += worst > 64;
        }
    const double n = double(a.width()) * a.height();
    d.mean = sum / n;
    d.far = far / n;
    return d;
}

}  // namespace kestrune::test
