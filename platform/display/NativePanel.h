#pragma once
#include <cstdint>

#include "platform/display/NativeSprite.h"

namespace platform::display {

// A rounded panel of the native overlay: a vertical gradient, a border and
// one soft drop shadow, drawn under its children. Sizes in device pixels,
// colours 0xRRGGBB.
struct NativePanelStyle {
    std::uint32_t top = 0xFFFFFF;
    std::uint32_t bottom = 0xFFFFFF;
    std::uint32_t border = 0x000000;
    double borderWidth = 2;
    double radius = 12;
    double shadowOffset = 4;
    double shadowAlpha = 0.3;
};

class NativePanel : public NativeSprite {
public:
    NativePanel(double width, double height, NativePanelStyle style);

    const NativePanelStyle& style() const { return mStyle; }
    void setStyle(const NativePanelStyle& style);
    void setSize(double width, double height);

    double width() const override { return mWidth; }
    double height() const override { return mHeight; }
    Rectangle localBounds() const override;
    // The whole rounded box takes the mouse, children first.
    NativeObject* hitTest(const Point& localPoint) override;

protected:
    void drawContent(cairo_t* cr) const override;

private:
    double mWidth, mHeight;
    NativePanelStyle mStyle;
};

}  // namespace platform::display
