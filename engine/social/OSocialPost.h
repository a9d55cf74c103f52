#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// The parameters of a post to the player's wall: named text properties,
// plus a list of actions and a list of properties.
class OSocialPost {
    O_CLASS(engine::social, OSocialPost)
public:
    // Raises an error when any of the three is null.
    OSocialPost(const Text& subject, const Text& body, const Text& link);

    void setPicture(const Text& url) { set("picture", url); }
    void setIcon(const Text& url) { set("icon", url); }
    void setCaption(const Text& name) { set("caption", name); }
    void setUserMessage(const Text& message) { set("message", message); }

    // Appended only when neither is null.
    void addAction(const Text& name, const Text& link);
    // Appended only when none is null.
    void addProperty(const Text& name, const Text& text, const Text& link);

    // A set property, or null.
    Text get(const std::string& name) const;
    const std::map<std::string, std::string>& properties() const { return mFields; }

    // Every set property; "caption" is "" when unset or empty; "actions" and
    // "properties" are the JSON texts of their lists when these are not empty.
    nlohmann::json getObject() const;

private:
    void set(const std::string& name, const Text& value);

    std::map<std::string, std::string> mFields;
    std::vector<nlohmann::json> mActions;
    std::vector<nlohmann::json> mProperties;
};

}  // namespace engine::social
