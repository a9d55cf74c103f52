#pragma once
#include <string>

namespace service::social {

// A user of the social network as the game reads it.
struct OSocialUser {
    std::string user_id;
    std::string nickname;
    std::string profileImageURL;
    bool appInstalled = false;
};

// A friend of the signed-in player.
struct OSocialFriend : OSocialUser {
    bool message_blocked = false;
};

// The game's settings on the social network; -1 when not given.
struct OSocialGameInfo {
    double heart_regen_interval = -1;
    double rechargeable_heart = -1;
    double game_message_interval = -1;
};

}  // namespace service::social
