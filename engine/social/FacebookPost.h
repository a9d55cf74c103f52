#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/social/SocialFields.h"

namespace engine::social {

// The parameters of one wall post: named text values, actions (name, link)
// and properties (name, text, href).
class FacebookPost {
public:
    using Map = std::map<std::string, std::string>;

    // Throws OError when a value is absent.
    FacebookPost(const Text& subject, const Text& body, const Text& link);

    void setPicture(const Text& url) { set("picture", url); }
    void setIcon(const Text& url) { set("icon", url); }
    void setCaption(const Text& name) { set("caption", name); }
    void setUserMessage(const Text& message) { set("message", message); }
    // Any named value; throws OError for an absent one, keeping the others.
    void set(const std::string& name, const Text& value);
    const Map& values() const { return mValues; }

    // Only with both values present.
    void addAction(const Text& name, const Text& link);
    // Only with all three values present.
    void addProperty(const Text& name, const Text& text, const Text& link);

    // The values, "caption" always present, and the lists as JSON texts
    // under "actions" and "properties" when they are not empty.
    Map getObject() const;

private:
    struct Action {
        std::string name, link;
    };
    struct Property {
        std::string name, text, href;
    };
    Map mValues;
    std::vector<Action> mActions;
    std::vector<Property> mProperties;
};

}  // namespace engine::social
