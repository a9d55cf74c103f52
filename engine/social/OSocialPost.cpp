/*
 * Collects the parameters of a wall post and renders them as one JSON object. Named texts go
 * through set, which refuses null by throwing, while actions and properties with a null part are
 * silently ignored. getObject only reads this state, so it can be called repeatedly as the post
 * grows.
 */
#include "engine/social/OSocialPost.h"

#include <algorithm>
#include <cctype>

#include "engine/errors/OError.h"

namespace engine::social {

OSocialPost::OSocialPost(const Text& subject, const Text& body, const Text& link) {
    set("type", std::string("link"));
    set("name", subject);
    set("description", body);
    set("link", link);
}

void OSocialPost::set(const std::string& name, const Text& value) {
    if (!value) {
        std::string upper = name;
        // The lambda takes unsigned char because std::toupper is undefined for negative values
        // other than EOF. A null "link" is reported as LINK.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        throw OError("[Facebook] Параметр " + upper + " не может быть равен null");
    }
    // Setting a name again replaces its earlier value; actions and properties accumulate instead,
    // duplicates included.
    mFields[name] = *value;
}

void OSocialPost::addAction(const Text& name, const Text& link) {
    if (!name || !link) return;
    mActions.push_back({{"name", *name}, {"link", *link}});
}

void OSocialPost::addProperty(const Text& name, const Text& text, const Text& link) {
    if (!name || !text || !link) return;
    mProperties.push_back({{"name", *name}, {"text", *text}, {"href", *link}});
}

Text OSocialPost::get(const std::string& name) const {
    auto it = mFields.find(name);
    return it == mFields.end() ? Text() : Text(it->second);
}

nlohmann::json OSocialPost::getObject() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : mFields) object[name] = value;
    if (!object.contains("caption")) object["caption"] = "";
    // The list is stored as a string holding JSON, not as a nested array: one action gives the
    // text [{"link":"...","name":"..."}].
    if (!mActions.empty()) object["actions"] = nlohmann::json(mActions).dump();
    if (!mProperties.empty()) object["properties"] = nlohmann::json(mProperties).dump();
    return object;
}

}  // namespace engine::social
