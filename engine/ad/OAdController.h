#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/events/OEventDispatcher.h"

namespace engine::ad {

// The cross-promotion controller: one per run, made by init. It holds the
// own game id, the platform id and the promotion server's address.
class OAdController : public events::OEventDispatcher {
public:
    // A platform id of 0 means the configuration's platform id.
    OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl);

    // Makes the controller the first time; later calls change nothing.
    static void init(std::int32_t gameId, std::int32_t platformId, const std::string& serverUrl);
    // The controller, or null before init.
    static OAdController* instanse();

    std::int32_t gameId() const { return mGameId; }
    std::int32_t gamePlatformId() const { return mGamePlatformId; }
    const std::string& serverUrl() const { return mServerUrl; }

    // Engine-internal: forgets the controller (tests, engine restart).
    static void reset();

private:
    std::int32_t mGameId;
    std::int32_t mGamePlatformId;
    std::string mServerUrl;
};

}  // namespace engine::ad
