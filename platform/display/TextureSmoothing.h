#pragma once
#include <string>
#include <string_view>

namespace platform::display {

// Texture filtering of images: "none", "bilinear", "trilinear". SDL's renderer
// has no mipmaps, so trilinear samples like bilinear.
enum class TextureSmoothing { None, Bilinear, Trilinear };

bool isValidSmoothing(std::string_view name);
// Throws std::invalid_argument for a name that is none of the three.
TextureSmoothing smoothingFromName(std::string_view name);
const std::string& smoothingName(TextureSmoothing smoothing);

}  // namespace platform::display
