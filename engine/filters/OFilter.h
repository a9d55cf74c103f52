#pragma once
#include <cstdint>
#include <memory>

namespace platform::display {
class BlurFilter;
class ColorMatrixFilter;
class DropShadowFilter;
class GlowFilter;
}  // namespace platform::display

namespace engine::filters {

// Factory of the display filters (one per display object, set as its filter).
class OFilter {
public:
    // Always fails: the class has only static members.
    OFilter();

    // `angle` is in degrees (the default is 0.785 degrees).
    static std::shared_ptr<platform::display::DropShadowFilter> createDropShadow(double distance = 4,
                                                                                 double angle = 0.785,
                                                                                 std::uint32_t color = 0,
                                                                                 double alpha = 0.5, double blur = 1);
    static std::shared_ptr<platform::display::GlowFilter> createGlow(std::uint32_t color = 0xFFFF00,
                                                                     double alpha = 1, double blur = 1);
    static std::shared_ptr<platform::display::BlurFilter> createBlur(double blurX = 1, double blurY = 1);
    // Each non-zero argument is applied as an adjustment, in this order;
    // saturation -1 removes all colour.
    static std::shared_ptr<platform::display::ColorMatrixFilter> createColorMatrix(double brightness = 0,
                                                                                   double contrast = 0,
                                                                                   double hue = 0,
                                                                                   double saturation = 0);
};

}  // namespace engine::filters
