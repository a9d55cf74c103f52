#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::vector {

bool isXmlSpace(char c);
// Moves `i` past blanks and at most one comma.
void skipSeparator(std::string_view s, std::size_t& i);
// Reads one finite number at `i` and moves past it; false (with `i` unchanged) otherwise.
bool readNumber(std::string_view s, std::size_t& i, double& out);
// Numbers separated by blanks or commas ("0 0 10 20", "2,3"); nothing when
// anything else is in the text.
std::optional<std::vector<double>> parseNumberList(std::string_view s);

}  // namespace platform::vector
