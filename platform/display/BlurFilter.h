/*
 * A filter that blurs by separate horizontal and vertical amounts; the constructor and the setters
 * keep both amounts at 0 or more and the quality at 1 or more, so apply and reach need no checks.
 */
#pragma once
#include "platform/display/Filter.h"

namespace platform::display {

class BlurFilter : public Filter {
public:
    explicit BlurFilter(double blurX = 1, double blurY = 1, int quality = 1);

    double blurX() const { return mBlurX; }
    double blurY() const { return mBlurY; }
    int quality() const { return mQuality; }
    void setBlurX(double v);
    void setBlurY(double v);
    void setQuality(int v);

    FilterResult apply(const Bitmap& source) const override;
    Rectangle reach(double width, double height) const override;

private:
    double mBlurX, mBlurY;
    int mQuality;
};

}  // namespace platform::display
