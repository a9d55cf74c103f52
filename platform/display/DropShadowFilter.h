/*
 * Declares a filter that holds its shadow settings as plain values and makes a shadowed bitmap
 * from them on request. Writing goes through setters that limit the value and then notify the
 * observers, so a new setter has to do both.
 */
#pragma once
#include <cstdint>

#include "platform/display/Filter.h"

namespace platform::display {

// A blurred copy of the object's alpha in `color`, moved by `distance` along
// `angle` (radians, 0 = right, pi/2 = down), drawn under the object.
class DropShadowFilter : public Filter {
public:
    // The default angle is pi/4, so a distance of 4 moves the shadow about 2.83 right and 2.83
    // down.
    explicit DropShadowFilter(double distance = 4, double angle = 0.785398163397448, std::uint32_t color = 0,
                              double alpha = 1, double blurX = 4, double blurY = 4, double strength = 1,
                              int quality = 1);

    double distance() const { return mDistance; }
    double angle() const { return mAngle; }
    std::uint32_t color() const { return mColor; }
    double alpha() const { return mAlpha; }
    double blurX() const { return mBlurX; }
    double blurY() const { return mBlurY; }
    double strength() const { return mStrength; }
    int quality() const { return mQuality; }
    void setDistance(double v);
    void setAngle(double v);
    void setColor(std::uint32_t v);
    void setAlpha(double v);
    void setBlurX(double v);
    void setBlurY(double v);
    void setStrength(double v);
    void setQuality(int v);

    FilterResult apply(const Bitmap& source) const override;
    Rectangle reach(double width, double height) const override;

private:
    double mDistance, mAngle;
    std::uint32_t mColor;
    // Alpha stays within 0..1; the blurs and the strength are never below 0.
    double mAlpha, mBlurX, mBlurY, mStrength;
    int mQuality;
};

}  // namespace platform::display
