/*
 * Converts a user record to and from JSON and to a log text. The public conversions only set up
 * the target and hand it to three protected helpers, which do the work member by member. A derived
 * class can call the same helpers and add its own members to the same object or line.
 */
#include "engine/social/OSocialUser.h"

namespace engine::social {

void OSocialUser::readFields(const nlohmann::json& object) {
    // The answers of the readers are ignored, so an unusable member keeps its present value:
    // {"user_id": "7", "appInstalled": 1} gives the id "7" and leaves appInstalled false, since 1
    // is not a boolean.
    fields::read(object, "user_id", user_id);
    fields::read(object, "nickname", nickname);
    fields::read(object, "profileImageURL", profileImageURL);
    fields::read(object, "appInstalled", appInstalled);
}

void OSocialUser::writeFields(nlohmann::json& object) const {
    // An unset text is written as null, so the key is present either way.
    object["user_id"] = fields::write(user_id);
    object["nickname"] = fields::write(nickname);
    object["profileImageURL"] = fields::write(profileImageURL);
    object["appInstalled"] = appInstalled;
}

void OSocialUser::lineFields(fields::Line& line) const {
    line.add("user_id", user_id).add("nickname", nickname).add("profileImageURL", profileImageURL)
        .add("appInstalled", appInstalled);
}

OSocialUser OSocialUser::fromJson(const nlohmann::json& object) {
    OSocialUser user;
    user.readFields(object);
    return user;
}

nlohmann::json OSocialUser::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    writeFields(object);
    return object;
}

std::string OSocialUser::toString() const {
    fields::Line line;
    lineFields(line);
    return line.close("OSocialUser");
}

}  // namespace engine::social
