#pragma once
#include <array>

#include "platform/display/Filter.h"

namespace platform::display {

// A 4 x 5 colour matrix on straight colours in 0..255. The adjustments
// (each -1..1) are applied after what the matrix already does.
class ColorMatrixFilter : public Filter {
public:
    using Values = std::array<double, 20>;
    static Values identity();

    ColorMatrixFilter();
    explicit ColorMatrixFilter(const Values& matrix);

    const Values& matrix() const { return mMatrix; }
    void setMatrix(const Values& matrix);
    void reset();
    // Applies `m` after the current matrix.
    void concat(const Values& m);

    void adjustBrightness(double value);
    void adjustContrast(double value);
    // -1..1 turns the hue by -180..180 degrees.
    void adjustHue(double value);
    // -1 removes all colour.
    void adjustSaturation(double value);

    FilterResult apply(const Bitmap& source) const override;
    Rectangle reach(double width, double height) const override;

private:
    Values mMatrix;
};

}  // namespace platform::display
