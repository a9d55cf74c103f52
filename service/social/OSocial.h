#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/utils/Callback.h"
#include "service/social/OSocialUser.h"

namespace service::social {

// The social-network client. Without a bridge to the network it stays
// uninitialised, is never signed in and refuses sign-in with
// "service not supported".
class OSocial {
public:
    virtual ~OSocial() = default;

    virtual bool isInited() const { return false; }
    virtual bool checkLogin(bool internetTest = true) const {
        (void)internetTest;
        return false;
    }
    virtual void login(const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
        (void)complete;
        if (fail) fail({std::string("service not supported")});
    }
    virtual void SaveCache() {}
    // Publishes an achievement given by its object address.
    virtual void sendAchivment(const std::string& id, const engine::utils::Callback& complete,
                               const engine::utils::Callback& fail) {
        (void)id, (void)complete;
        if (fail) fail({std::string("service not supported")});
    }

    std::optional<std::vector<OSocialFriend>> userFriends;
    std::optional<OSocialGameInfo> gameInfo;
};

}  // namespace service::social
