#pragma once
#include <string>

#include "engine/core/OStatisticSystem.h"

namespace engine::core {

// The analytics-service back end on Android, keyed by the service's API key.
class OStatisticFlurryANDROID : public OStatisticSystem {
public:
    OStatisticFlurryANDROID(game::OGame* game, std::string apiKey);

    const std::string& apiKey() const { return mApiKey; }

private:
    std::string mApiKey;
};

}  // namespace engine::core
