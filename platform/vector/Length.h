#pragma once
#include <optional>
#include <string_view>

namespace platform::vector {

// An SVG length: user units (absolute units turned into pixels at 96 per
// inch) or a percentage.
struct Length {
    double value = 0;
    bool percent = false;

    // `percentBase` is what 100% stands for.
    double resolve(double percentBase) const { return percent ? value / 100.0 * percentBase : value; }
};

// "12", "12.5px", "50%", "2mm", ...; nothing for other units or bad text.
std::optional<Length> parseLength(std::string_view text);

}  // namespace platform::vector
