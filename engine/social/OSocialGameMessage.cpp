/*
 * Converts one incoming message between JSON, an object and a line of text. Reading is the only
 * step that can refuse: without a usable message_id there is no object at all, while other absent
 * fields fall back to the values given to the constructor.
 */
#include "engine/social/OSocialGameMessage.h"

namespace engine::social {

std::optional<OSocialGameMessage> OSocialGameMessage::fromJson(const nlohmann::json& object) {
    // The class has no default constructor, so these arguments are the fallbacks that remain for
    // keys that are not read.
    OSocialGameMessage m(std::nullopt, std::nullopt, std::nullopt, std::string(), 0, std::nullopt, std::nullopt, -1);
    // The order matters: the id is dereferenced only after the read returned true. An empty id is
    // refused like a missing one.
    if (!fields::read(object, "message_id", m.message_id) || m.message_id->empty()) return std::nullopt;
    fields::read(object, "sender_id", m.sender_id);
    fields::read(object, "sender_nickname", m.sender_nickname);
    fields::read(object, "sender_profile_image_url", m.sender_profile_image_url);
    // A received -2 is stored as 0, so a message cannot take lives away.
    if (fields::read(object, "heart", m.heart) && m.heart < 0) m.heart = 0;
    fields::read(object, "message", m.message);
    fields::read(object, "data", m.data);
    fields::read(object, "sent_at", m.sent_at);
    return m;
}

nlohmann::json OSocialGameMessage::toJson() const {
    return {{"message_id", fields::write(message_id)},
            {"sender_id", fields::write(sender_id)},
            {"sender_nickname", fields::write(sender_nickname)},
            {"sender_profile_image_url", fields::write(sender_profile_image_url)},
            {"heart", heart},
            {"message", fields::write(message)},
            {"data", fields::write(data)},
            {"sent_at", sent_at}};
}

std::string OSocialGameMessage::toString() const {
    fields::Line line;
    line.add("message_id", message_id).add("sender_id", sender_id).add("sender_nickname", sender_nickname)
        .add("sender_profile_image_url", sender_profile_image_url).add("heart", heart).add("message", message)
        .add("data", data).add("sent_at", sent_at);
    return line.close("OSocialGameMessage");
}

}  // namespace engine::social
