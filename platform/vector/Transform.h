#pragma once
#include <optional>
#include <string_view>

#include "platform/display/Matrix.h"

namespace platform::vector {

// Parses an SVG transform list such as "translate(10 5) rotate(30)". Empty
// text gives the identity; malformed text gives nothing.
std::optional<display::Matrix> parseTransform(std::string_view text);

}  // namespace platform::vector
