#pragma once
#include <string>

#include "engine/core/OStatisticSystem.h"

namespace engine::core {

// The maker's statistics back end. Without an application id, or when the
// device gives no unique id, it warns and stays switched off for the run.
class OStatisticCorvantis : public OStatisticSystem {
public:
    OStatisticCorvantis(game::OGame* game, std::string appId, std::string serverUrl);

    const std::string& appId() const { return mAppID; }
    const std::string& serverUrl() const { return mServerURL; }
    bool isBlocked() const { return mBlocked; }

private:
    std::string mAppID;
    std::string mServerURL;
    std::string mUniqueDeviceId;
    bool mBlocked = false;
};

}  // namespace engine::core
