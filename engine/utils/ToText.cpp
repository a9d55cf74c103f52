/*
 * Turns numbers and dynamic values into text. For numbers, std::to_chars supplies the shortest
 * round-trip digits in scientific form; these are split into bare digits and a decimal point
 * position, then laid out as plain or exponent text. Dynamic values are matched against a fixed
 * list of held types and passed to toText, which comes back here for real numbers and nested
 * std::any elements.
 */
#include "engine/utils/ToText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::utils {

namespace {

// digits: the shortest significant digits; point: where the decimal point
// stands relative to them (value = 0.digits x 10^point).
std::string formatShortest(const char* digits, std::size_t k, int point, bool negative) {
    std::string out = negative ? "-" : "";
    const int n = point;
    const int kk = static_cast<int>(k);
    // Digits 12 with point 4 give 1200.
    if (kk <= n && n <= 21) {
        out.append(digits, k);
        out.append(static_cast<std::size_t>(n - kk), '0');
    } else if (0 < n && n <= 21) {
        // Digits 125 with point 1 give 1.25.
        out.append(digits, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits + n, k - static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Digits 5 with point -2 give 0.005.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out.append(digits, k);
    } else {
        out += digits[0];
        // Digits 15 with point 22 give 1.5e+21; a single digit gets no decimal point.
        if (k > 1) {
            out += '.';
            out.append(digits + 1, k - 1);
        }
        const int e = n - 1;
        out += 'e';
        out += e < 0 ? '-' : '+';
        out += std::to_string(std::abs(e));
    }
    return out;
}

template <class F>
std::string shortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also ends here and prints without a sign.
    if (value == 0) return "0";
    const bool negative = value < 0;
    if (negative) value = -value;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    *res.ptr = '\0';
    // buf: d[.ddd]e[+-]xx
    char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    char digits[64];
    std::size_t k = 0;
    for (char* p = buf; p < e; ++p)
        if (*p != '.') digits[k++] = *p;
    while (k > 1 && digits[k - 1] == '0') --k;
    // Scientific form has the point after the first digit, formatShortest before it, hence the
    // plus one: 1.5e+03 passes digits 15 and point 4.
    return formatShortest(digits, k, exponent + 1, negative);
}

}  // namespace

std::string numberText(double value) { return shortestText(value); }
std::string numberText(float value) { return shortestText(value); }

std::string anyText(const std::any& value) {
    if (!value.has_value()) return {};
// any_cast matches the held type exactly, without conversions, so each type needs its own entry.
#define O_ANY_TEXT(type) \
    if (auto* p = std::any_cast<type>(&value)) return toText(*p);
    O_ANY_TEXT(std::string)
    O_ANY_TEXT(const char*)
    O_ANY_TEXT(std::string_view)
    O_ANY_TEXT(bool)
    O_ANY_TEXT(int)
    O_ANY_TEXT(unsigned)
    O_ANY_TEXT(long)
    O_ANY_TEXT(unsigned long)
    O_ANY_TEXT(long long)
    O_ANY_TEXT(unsigned long long)
    O_ANY_TEXT(short)
    O_ANY_TEXT(double)
    O_ANY_TEXT(float)
    O_ANY_TEXT(std::nullptr_t)
    O_ANY_TEXT(std::vector<std::any>)
    O_ANY_TEXT(std::vector<std::string>)
    O_ANY_TEXT(std::vector<int>)
    O_ANY_TEXT(std::vector<double>)
#undef O_ANY_TEXT
    return "[object Object]";
}

}  // namespace engine::utils
