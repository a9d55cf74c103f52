#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"

namespace kestrune::test {

// One line of DejaVu Sans in colour `rgb` (0xRRGGBB), centred in a
// transparent bitmap of width x height.
std::shared_ptr<platform::display::Bitmap> textBitmap(const std::string& text, int width, int height,
                                                      std::uint32_t rgb, int pixelSize);

}  // namespace kestrune::test
