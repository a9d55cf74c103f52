#include "engine/ad/OAdController.h"

#include "engine/core/OConfiguration.h"

namespace engine::ad {

namespace {
std::shared_ptr<OAdController>& instance() {
    static std::shared_ptr<OAdController> s;
    return s;
}
}  // namespace

OAdController::OAdController(std::int32_t gameId, std::int32_t platformId, std::string serverUrl)
    : mGameId(gameId),
      mGamePlatformId(platformId == 0 ? core::OConfiguration::prPlatformId() : platformId),
      mServerUrl(std::move(serverUrl)) {}

void OAdController::init(std::int32_t gameId, std::int32_t platformId, const std::string& serverUrl) {
    if (instance()) return;
    instance() = std::make_shared<OAdController>(gameId, platformId, serverUrl);
}

OAdController* OAdController::instanse() { return instance().get(); }

void OAdController::reset() { instance().reset(); }

}  // namespace engine::ad
