/*
 * Reads a transform list from left to right, one function per pass, and multiplies each matrix
 * into the running result. The first thing it cannot read ends the parse with no matrix, so a
 * caller never gets part of a list.
 */
#include "platform/vector/Transform.h"

#include "platform/vector/Numbers.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform::vector {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::optional<display::Matrix> parseTransform(std::string_view s) {
    display::Matrix result;
    std::size_t i = 0;
    while (i < s.size() && isXmlSpace(s[i])) ++i;
    while (i < s.size()) {
        std::size_t nameStart = i;
        while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
        std::string_view name = s.substr(nameStart, i - nameStart);
        while (i < s.size() && isXmlSpace(s[i])) ++i;
        // An empty name means something other than a letter stood where a function should begin,
        // as in "scale(2) 5".
        if (name.empty() || i >= s.size() || s[i] != '(') return std::nullopt;
        ++i;
        while (i < s.size() && isXmlSpace(s[i])) ++i;
        std::vector<double> args;
        while (i < s.size() && s[i] != ')') {
            double v = 0;
            if (!readNumber(s, i, v)) return std::nullopt;
            args.push_back(v);
            skipSeparator(s, i);
        }
        // The loop ends at ')' or at the end of the text; this tells them apart and refuses
        // "scale(2".
        if (i >= s.size()) return std::nullopt;
        ++i;  // ')'

        // The count is tested with the name, so "rotate(30 5)" falls through to the refusal at the
        // end.
        const std::size_t n = args.size();
        display::Matrix m;
        if (name == "matrix" && n == 6) {
            m = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            m = display::Matrix::translation(args[0], n == 2 ? args[1] : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            m.a = args[0];
            m.d = n == 2 ? args[1] : args[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = radians(args[0]);
            const display::Matrix rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            if (n == 3) {
                // The rightmost factor acts first: the centre moves to the origin, the turn is
                // made, and the centre moves back. "rotate(90 10 0)" takes (12, 0) to (2, 0), (0,
                // 2) and then (10, 2).
                m = display::Matrix::translation(args[1], args[2]) * rot *
                    display::Matrix::translation(-args[1], -args[2]);
            } else {
                m = rot;
            }
        } else if (name == "skewX" && n == 1) {
            // m starts as the identity, so only the slant is set: 45 degrees makes c about 1, and
            // a point at y = 2 shifts by 2 in x.
            m.c = std::tan(radians(args[0]));
        } else if (name == "skewY" && n == 1) {
            m.b = std::tan(radians(args[0]));
        } else {
            return std::nullopt;
        }
        // Later functions go on the right and so act first on a point: "translate(10 0) scale(2)"
        // takes x = 1 to 2, then to 12.
        result = result * m;
        skipSeparator(s, i);
    }
    return result;
}

}  // namespace platform::vector
