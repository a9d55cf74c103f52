/*
 * Draws a one-pixel opaque red frame straight into the bitmap it is given, so the caller's own
 * pixels change, and returns that same bitmap wrapped.
 */
#include "gui/shaders/ShaderBorder.h"

namespace gui::shaders {

engine::shader::BitmapDataInfo ShaderBorder::apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData,
                                                   const engine::shader::OShader&,
                                                   const std::optional<platform::display::Rectangle>&) const {
    // A null or empty bitmap is passed through undrawn, which also keeps h - 1 and w - 1 from
    // going negative.
    if (bitmapData && !bitmapData->empty()) {
        constexpr std::uint32_t kRed = 0xFFFF0000;
        auto& b = *bitmapData;
        const int w = b.width(), h = b.height();
        b.fillRect(0, 0, w, 1, kRed);
        b.fillRect(0, h - 1, w, 1, kRed);
        b.fillRect(0, 0, 1, h, kRed);
        b.fillRect(w - 1, 0, 1, h, kRed);
    }
    return engine::shader::BitmapDataInfo(bitmapData);
}

}  // namespace gui::shaders
