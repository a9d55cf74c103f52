#pragma once
#include "engine/social/OSocialUser.h"

namespace engine::social {

// One entry of the friends list (the player has an entry too).
class OSocialFriend : public OSocialUser {
    O_CLASS(engine::social, OSocialFriend)
public:
    using OSocialUser::OSocialUser;

    Text friend_nickname;
    double exp = -1;
    double rank = -1;
    double last_season_score = -1;
    // Seconds since 1970 UTC of the last gift, ask or invite sent to the
    // friend; -1 never.
    double last_message_sent_at = -1;
    bool message_blocked = false;
    double season_score = -1;
    double best_score = -1;
    Text public_data;
    bool supported_device = false;
    bool invite_blocked = false;

    // public_data is kept only as a bounded pair.
    static OSocialFriend fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const override;
    std::string toString() const override;
};

}  // namespace engine::social
