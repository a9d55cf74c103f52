#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/FilterResult.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

// The CPU filter operations on premultiplied bitmaps. A blur of b pixels is a
// box of b pixels (fractions weigh the outer pixels), run `quality` times;
// three passes come close to a gaussian.
class BitmapFilters {
public:
    BitmapFilters() = delete;

    // Pixels a blur reaches beyond each side: at least the blur itself and at
    // least what the passes spread.
    static int blurReach(double blur, int quality);
    // The offset of a shadow, rounded to whole pixels.
    static int shadowOffsetX(double distance, double angle);
    static int shadowOffsetY(double distance, double angle);

    static Rectangle blurReachRect(double width, double height, double blurX, double blurY, int quality);
    static Rectangle glowReachRect(double width, double height, double blurX, double blurY, int quality, bool inner);
    static Rectangle dropShadowReachRect(double width, double height, double distance, double angle, double blurX,
                                         double blurY, int quality);

    // Blurs in place, every channel; pixels beyond the edges count as transparent.
    static void blur(Bitmap& bitmap, double blurX, double blurY, int quality);
    // Blurs one float plane of width x height in place.
    static void blurPlane(std::vector<float>& plane, int width, int height, double blurX, double blurY, int quality);

    // The source blurred into a bitmap grown by the blur's reach.
    static FilterResult applyBlur(const Bitmap& source, double blurX, double blurY, int quality);
    // color 0xRRGGBB; angle in radians.
    static FilterResult applyGlow(const Bitmap& source, std::uint32_t color, double alpha, double blurX, double blurY,
                                  double strength, int quality, bool inner, bool knockout);
    static FilterResult applyDropShadow(const Bitmap& source, double distance, double angle, std::uint32_t color,
                                        double alpha, double blurX, double blurY, double strength, int quality);
    // A 4 x 5 matrix on straight colours in 0..255 (rows R, G, B, A; the fifth
    // column is an offset), applied in place.
    static void applyColorMatrix(Bitmap& bitmap, const std::array<double, 20>& matrix);
};

}  // namespace platform::display
