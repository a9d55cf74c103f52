/*
 * Stores the id and name for derived prompts; the base has no dialog and ignores the URL pattern.
 */
#include "engine/core/ORateSystem.h"

namespace engine::core {

ORateSystem::ORateSystem(std::string gameStoreId, std::string gameName, std::optional<std::string> rateUrlPattern)
    : mGameStoreId(std::move(gameStoreId)), mGameName(std::move(gameName)) {
    (void)rateUrlPattern;
}

void ORateSystem::showDialog(OnHide onHide) {
    if (onHide) onHide(-1);
}

}  // namespace engine::core
