/*
 * Parses number lists from SVG attributes with an index that moves through the text.
 */
#include "platform/vector/Numbers.h"

#include <charconv>
#include <cmath>

namespace platform::vector {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void skipSeparator(std::string_view s, std::size_t& i) {
    while (i < s.size() && isXmlSpace(s[i])) ++i;
    // Taking one comma at most makes "1,,2" fail, since the next readNumber meets the second
    // comma.
    if (i < s.size() && s[i] == ',') {
        ++i;
        while (i < s.size() && isXmlSpace(s[i])) ++i;
    }
}

bool readNumber(std::string_view s, std::size_t& i, double& out) {
    std::size_t at = i;
    if (at < s.size() && s[at] == '+') ++at;
    if (at >= s.size() || s[at] == '+') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data() + at, s.data() + s.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return false;
    out = v;
    i = static_cast<std::size_t>(end - s.data());
    return true;
}

// Empty or blank text gives an empty list, not nullopt, so callers must check the size too.
std::optional<std::vector<double>> parseNumberList(std::string_view s) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < s.size() && isXmlSpace(s[i])) ++i;
    while (i < s.size()) {
        double v = 0;
        if (!readNumber(s, i, v)) return std::nullopt;
        out.push_back(v);
        // A separator is optional: "1-2" reads as 1 and -2.
        skipSeparator(s, i);
    }
    return out;
}

}  // namespace platform::vector
