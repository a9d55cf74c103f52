/*
 * Turns one friends-list entry from JSON into an object and back, and into a line of text. Each
 * direction hands the fields inherited from OSocialUser to a base helper first, then handles its
 * own under the same key names, so a new field has to be added to all three methods.
 */
#include "engine/social/OSocialFriend.h"

#include "engine/social/PublicData.h"

namespace engine::social {

OSocialFriend OSocialFriend::fromJson(const nlohmann::json& object) {
    OSocialFriend f;
    f.readFields(object);
    fields::read(object, "friend_nickname", f.friend_nickname);
    fields::read(object, "exp", f.exp);
    fields::read(object, "rank", f.rank);
    fields::read(object, "last_season_score", f.last_season_score);
    fields::read(object, "last_message_sent_at", f.last_message_sent_at);
    fields::read(object, "message_blocked", f.message_blocked);
    fields::read(object, "season_score", f.season_score);
    fields::read(object, "best_score", f.best_score);
    // Read into a local first, because the received text is never stored directly: the member gets
    // the text rebuilt by PublicData. When PublicData::read yields nothing, the received text is
    // dropped and public_data stays null.
    Text publicData;
    fields::read(object, "public_data", publicData);
    if (auto place = PublicData::read(publicData)) f.public_data = place->text();
    fields::read(object, "supported_device", f.supported_device);
    fields::read(object, "invite_blocked", f.invite_blocked);
    return f;
}

nlohmann::json OSocialFriend::toJson() const {
    // Starts as an explicit empty object so that writeFields and the assignments below add to the
    // same one.
    nlohmann::json object = nlohmann::json::object();
    writeFields(object);
    object["friend_nickname"] = fields::write(friend_nickname);
    object["exp"] = exp;
    object["rank"] = rank;
    object["last_season_score"] = last_season_score;
    object["last_message_sent_at"] = last_message_sent_at;
    object["message_blocked"] = message_blocked;
    object["season_score"] = season_score;
    object["best_score"] = best_score;
    object["public_data"] = fields::write(public_data);
    object["supported_device"] = supported_device;
    object["invite_blocked"] = invite_blocked;
    return object;
}

std::string OSocialFriend::toString() const {
    // lineFields puts the inherited values ahead of the friend's own, matching the order in
    // toJson.
    fields::Line line;
    lineFields(line);
    line.add("friend_nickname", friend_nickname).add("exp", exp).add("rank", rank)
        .add("last_season_score", last_season_score).add("last_message_sent_at", last_message_sent_at)
        .add("message_blocked", message_blocked).add("season_score", season_score).add("best_score", best_score)
        .add("public_data", public_data).add("supported_device", supported_device)
        .add("invite_blocked", invite_blocked);
    return line.close("OSocialFriend");
}

}  // namespace engine::social
