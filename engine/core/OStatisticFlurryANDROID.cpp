#include "engine/core/OStatisticFlurryANDROID.h"

namespace engine::core {

OStatisticFlurryANDROID::OStatisticFlurryANDROID(game::OGame* game, std::string apiKey)
    : OStatisticSystem(game), mApiKey(std::move(apiKey)) {}

}  // namespace engine::core
