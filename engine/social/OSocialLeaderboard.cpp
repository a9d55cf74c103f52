/*
 * Converts a leaderboard's key and name to and from JSON and to a line of text.
 */
#include "engine/social/OSocialLeaderboard.h"

namespace engine::social {

OSocialLeaderboard OSocialLeaderboard::fromJson(const nlohmann::json& object) {
    OSocialLeaderboard b;
    fields::read(object, "key", b.key);
    fields::read(object, "name", b.name);
    return b;
}

nlohmann::json OSocialLeaderboard::toJson() const {
    // Both inner lists are pairs starting with a string, so nlohmann builds an object here and not
    // an array.
    return {{"key", fields::write(key)}, {"name", fields::write(name)}};
}

std::string OSocialLeaderboard::toString() const {
    fields::Line line;
    line.add("key", key).add("name", name);
    return line.close("OSocialLeaderboard");
}

}  // namespace engine::social
