/*
 * Reads single members out of a JSON object and builds the text of log lines. Each reader finds
 * its member through one shared lookup, checks its kind and assigns only after the checks pass, so
 * defaults set by the caller survive bad input.
 */
#include "engine/social/SocialFields.h"

#include <cmath>

#include "engine/utils/ToText.h"

namespace engine::social::fields {

namespace {
// The pointer refers into the caller's object and is null when there is no such member or the
// value is not an object.
const nlohmann::json* member(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

bool read(const nlohmann::json& object, const char* name, Text& value) {
    const auto* m = member(object, name);
    // The kind is checked first because get throws on a mismatch.
    if (!m || !m->is_string()) return false;
    value = m->get<std::string>();
    return true;
}

bool read(const nlohmann::json& object, const char* name, double& value) {
    const auto* m = member(object, name);
    // Integers pass as well as fractions, so 5 reads as 5.0.
    if (!m || !m->is_number()) return false;
    const double v = m->get<double>();
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool read(const nlohmann::json& object, const char* name, bool& value) {
    const auto* m = member(object, name);
    if (!m || !m->is_boolean()) return false;
    value = m->get<bool>();
    return true;
}

// A default-constructed json is null, which the text reader in turn leaves as unset.
nlohmann::json write(const Text& value) { return value ? nlohmann::json(*value) : nlohmann::json(); }

// Each pair brings its own leading space, so close can put the tag straight in front:
// "[OSocialUser user_id=7 nickname=null]".
Line& Line::add(const char* name, const Text& value) {
    text += std::string(" ") + name + "=" + (value ? *value : "null");
    return *this;
}

Line& Line::add(const char* name, double value) {
    text += std::string(" ") + name + "=" + utils::numberText(value);
    return *this;
}

Line& Line::add(const char* name, bool value) {
    text += std::string(" ") + name + "=" + (value ? "true" : "false");
    return *this;
}

}  // namespace engine::social::fields
