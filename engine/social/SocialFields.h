#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::social {

// A text that may be unset (null).
using Text = std::optional<std::string>;

namespace fields {

// Readers of one member of a record's outside form. A member that is
// missing, null or of another kind (or a number that is not finite) leaves
// the value as it was and answers false.
bool read(const nlohmann::json& object, const char* name, Text& value);
bool read(const nlohmann::json& object, const char* name, double& value);
bool read(const nlohmann::json& object, const char* name, bool& value);

nlohmann::json write(const Text& value);

// "name=value" pairs of a log line.
struct Line {
    std::string text;
    Line& add(const char* name, const Text& value);
    Line& add(const char* name, double value);
    Line& add(const char* name, bool value);
    std::string close(const std::string& tag) const { return "[" + tag + text + "]"; }
};

}  // namespace fields
}  // namespace engine::social
