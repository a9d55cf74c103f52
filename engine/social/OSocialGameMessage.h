#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// One incoming gift or ask.
class OSocialGameMessage {
    O_CLASS(engine::social, OSocialGameMessage)
public:
    OSocialGameMessage(Text message_id, Text sender_id, Text sender_nickname, Text sender_profile_image_url,
                       double heart, Text message, Text data, double sent_at)
        : message_id(std::move(message_id)),
          sender_id(std::move(sender_id)),
          sender_nickname(std::move(sender_nickname)),
          sender_profile_image_url(std::move(sender_profile_image_url)),
          heart(heart),
          message(std::move(message)),
          data(std::move(data)),
          sent_at(sent_at) {}

    Text message_id;
    Text sender_id;
    Text sender_nickname;
    Text sender_profile_image_url;
    double heart;
    Text message;
    // Kind, item and number joined by "_".
    Text data;
    double sent_at;

    // None without a message id (it could not be accepted). A missing
    // picture address reads as "", missing lives as 0 (negative ones too), a
    // missing time as -1.
    static std::optional<OSocialGameMessage> fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;
    std::string toString() const;
};

}  // namespace engine::social
