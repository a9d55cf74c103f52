/*
 * Declares a filter that holds glow settings and makes a glowing bitmap from them without changing
 * the source or itself. The setters limit and notify, while the getters return the stored value,
 * which may differ from the one passed in.
 */
#pragma once
#include <cstdint>

#include "platform/display/Filter.h"

namespace platform::display {

// A glow around (or, inner, inside) the opaque parts. Strength multiplies the
// blurred alpha; knockout leaves out the object itself.
class GlowFilter : public Filter {
public:
    // Being explicit, it keeps a bare color number from turning into a filter unnoticed.
    explicit GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false);

    std::uint32_t color() const { return mColor; }
    double alpha() const { return mAlpha; }
    double blurX() const { return mBlurX; }
    double blurY() const { return mBlurY; }
    double strength() const { return mStrength; }
    int quality() const { return mQuality; }
    bool inner() const { return mInner; }
    bool knockout() const { return mKnockout; }
    void setColor(std::uint32_t v);
    void setAlpha(double v);
    void setBlurX(double v);
    void setBlurY(double v);
    void setStrength(double v);
    void setQuality(int v);
    void setInner(bool v);
    void setKnockout(bool v);

    FilterResult apply(const Bitmap& source) const override;
    Rectangle reach(double width, double height) const override;

private:
    std::uint32_t mColor;
    // Alpha is held within 0..1, the blurs and the strength at 0 or above.
    double mAlpha, mBlurX, mBlurY, mStrength;
    int mQuality;
    bool mInner, mKnockout;
};

}  // namespace platform::display
