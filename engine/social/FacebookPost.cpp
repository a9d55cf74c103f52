/*
 * Collects the parameters of a post and flattens them into one map of texts. Required values go
 * through set, which throws when one is absent, while incomplete actions and properties are
 * silently dropped.
 */
#include "engine/social/FacebookPost.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/errors/OError.h"

namespace engine::social {

FacebookPost::FacebookPost(const Text& subject, const Text& body, const Text& link) {
    set("type", std::string("link"));
    set("name", subject);
    set("description", body);
    set("link", link);
}

void FacebookPost::set(const std::string& name, const Text& value) {
    // Checked before the map is touched, so an earlier value under the name survives the throw.
    if (!value) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        throw OError("[Facebook] Параметр " + upper + " не может быть равен null");
    }
    mValues[name] = *value;
}

void FacebookPost::addAction(const Text& name, const Text& link) {
    if (name && link) mActions.push_back({*name, *link});
}

void FacebookPost::addProperty(const Text& name, const Text& text, const Text& link) {
    if (name && text && link) mProperties.push_back({*name, *text, *link});
}

FacebookPost::Map FacebookPost::getObject() const {
    Map out = mValues;
    // Adds an empty caption only if none was set.
    out.try_emplace("caption", "");
    if (!mActions.empty()) {
        auto list = nlohmann::json::array();
        for (const auto& a : mActions) list.push_back({{"name", a.name}, {"link", a.link}});
        // Replaces any value set by hand under the same name, but only when there are actions.
        out["actions"] = list.dump();
    }
    if (!mProperties.empty()) {
        auto list = nlohmann::json::array();
        for (const auto& p : mProperties) list.push_back({{"name", p.name}, {"text", p.text}, {"href", p.href}});
        out["properties"] = list.dump();
    }
    return out;
}

}  // namespace engine::social
