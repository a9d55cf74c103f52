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

    // The largest count or price taken from content; anything above is refused.
    static constexpr std::int32_t MAX_CONTENT_VALUE = 1'000'000'000;
    // The leading integer of the text when it lies in [min, max]; none when
    // there is none or it lies outside (it is never clamped into range).
    static std::optional<std::int32_t> leadingIntIn(std::string_view text, std::int32_t min, std::int32_t max);
    // A finite number within [min, max]; none for NaN, infinities and others.
    static std::optional<double> numberIn(double value, double min, double max);
};

}  // namespace game::data
