#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::data {

// Numbers read from data files. A text that does not hold a number gives
// none, never NaN, so callers treat it as absent.
class NumberText {
public:
    NumberText() = delete;

    // The whole text (blanks around it allowed) as a finite number.
    static std::optional<double> number(std::string_view text);
    // The leading integer of the text (leading blanks and a sign allowed),
    // clamped to 32 bits.
    static std::optional<std::int32_t> leadingInt(std::string_view text);
    // A finite number truncated and clamped to 32 bits; none for NaN.
    static std::optional<std::int32_t> toInt(double value);
};

}  // namespace game::data
