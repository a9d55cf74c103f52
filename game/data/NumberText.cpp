/*
 * Turns text and doubles into bounded numbers, with none as the only sign of failure. Blanks and a
 * plus sign are stripped by hand because std::from_chars accepts neither. The text readers differ
 * in strictness: one demands that the whole text be a number, the others stop at the first
 * character that is not a digit. Values out of range are either clamped or refused, depending on
 * the method.
 */
#include "game/data/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game::data {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

std::optional<double> NumberText::number(std::string_view text) {
    std::string_view t = trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The end pointer check refuses trailing text, so "12px" gives none while " 12 " gives 12. The
    // finite check is needed because from_chars also reads "inf" and "nan".
    if (r.ec != std::errc{} || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int32_t> NumberText::leadingInt(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    long long v = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        v = v * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing v. Eleven nines stop after the
        // tenth, and 9999999999 already clamps to 2147483647.
        if (v > 1LL << 32) break;  // clamped below either way
    }
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int32_t> NumberText::toInt(double value) {
    if (std::isnan(value)) return std::nullopt;
    const double t = std::trunc(value);
    // The limits are tested before the cast because casting a double outside the 32-bit range is
    // undefined. Infinities end here too.
    if (t <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (t >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

std::optional<std::int32_t> NumberText::leadingIntIn(std::string_view text, std::int32_t min, std::int32_t max) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Digits too many for 64 bits set r.ec, so they give none as well.
    if (r.ec != std::errc{} || v < min || v > max) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<double> NumberText::numberIn(double value, double min, double max) {
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace game::data
