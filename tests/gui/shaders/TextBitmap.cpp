/*
 * Draws one centred line of text with the device fonts, then multiplies the wanted colour into the
 * coverage in place, so the result is premultiplied. If the font is not found, the running test is
 * marked as failed and the bitmap comes back without text.
 */
#include "TextBitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LibraryLeaks.h"
#include "platform/display/DeviceFonts.h"

namespace kestrune::test {

using platform::display::Bitmap;
using platform::display::DeviceFonts;

std::shared_ptr<Bitmap> textBitmap(const std::string& text, int width, int height, std::uint32_t rgb,
                                   int pixelSize) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    TTF_Font* font = nullptr;
    {
        IgnoreLibraryLeaks fontconfigLoadsItsConfiguration;
        font = DeviceFonts::get("DejaVu Sans", pixelSize, true, false);
    }
    EXPECT_NE(font, nullptr) << "no font for DejaVu Sans";
    if (!font) return bitmap;
    const int x = static_cast<int>(std::lround((width - DeviceFonts::measure(font, text)) / 2));
    const int y = (height - DeviceFonts::lineHeight(font)) / 2;
    DeviceFonts::renderLine(font, text, *bitmap, x, y);
    // The coverage is white; tint it.
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            std::uint8_t* p = bitmap->pixel(px, py);
            const unsigned a = p[3];
            // Adding 127 before the division rounds to the nearest value: red 128 under coverage
            // 128 gives (16384 + 127) / 255 = 64. Alpha itself stays as rendered.
            p[0] = static_cast<std::uint8_t>((r * a + 127) / 255);
            p[1] = static_cast<std::uint8_t>((g * a + 127) / 255);
            p[2] = static_cast<std::uint8_t>((b * a + 127) / 255);
        }
    }
    return bitmap;
}

}  // namespace kestrune::test
