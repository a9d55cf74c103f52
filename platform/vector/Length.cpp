/*
 * Turns the text of an SVG length attribute into user units or a percentage, refusing whatever it
 * cannot read in full.
 */
#include "platform/vector/Length.h"

#include <charconv>
#include <cmath>

namespace platform::vector {

namespace {

std::string_view trim(std::string_view s) {
    const char* ws = " \t\n\r\f";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(ws);
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<Length> parseLength(std::string_view text) {
    std::string_view s = trim(text);
    // std::from_chars takes a minus sign but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    // What follows the number must be exactly a known unit: "12 px" leaves " px" and is refused,
    // as is "2em".
    const std::string_view unit = s.substr(static_cast<std::size_t>(end - s.data()));
    Length out;
    if (unit.empty() || unit == "px") {
        out.value = v;
    } else if (unit == "%") {
        out.value = v;
        out.percent = true;
    } else if (unit == "in") {
        out.value = v * 96.0;
    } else if (unit == "cm") {
        out.value = v * 96.0 / 2.54;
    } else if (unit == "mm") {
        out.value = v * 96.0 / 25.4;
    } else if (unit == "pt") {
        // 72pt is one inch and gives 96.
        out.value = v * 96.0 / 72.0;
    } else if (unit == "pc") {
        out.value = v * 16.0;
    } else {
        return std::nullopt;
    }
    return out;
}

}  // namespace platform::vector
