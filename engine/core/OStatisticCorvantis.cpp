#include "engine/core/OStatisticCorvantis.h"

#include "engine/core/SystemInfo.h"
#include "engine/utils/Log.h"

namespace engine::core {

OStatisticCorvantis::OStatisticCorvantis(game::OGame* game, std::string appId, std::string serverUrl)
    : OStatisticSystem(game), mAppID(std::move(appId)), mServerURL(std::move(serverUrl)) {
    mUniqueDeviceId = SystemInfo::uniqueDeviceId().value_or("");
    if (mAppID.empty()) {
        utils::Log::w("Система статистики Corvantis не будет использоваться т.к. не указан cvt-stats-id");
        mBlocked = true;
    } else if (mUniqueDeviceId.empty()) {
        utils::Log::w(
            "Система статистики Corvantis не будет использоваться т.к. не возможно получить System.uniqueDeviceId");
        mBlocked = true;
    }
}

}  // namespace engine::core
