/*
 * Fills the timer from the player data defaults, a period of 30 giving 1800; without player data
 * all stays 0.
 */
#include "game/shop/OLife.h"

#include "game/data/OGameInfo.h"

namespace game::shop {

OLife::OLife() {
    if (auto* info = data::OGameInfo::current()) {
        iLifeNum = info->GetDefaultValue("life");
        updateTime = info->GetDefaultValue("lifeUpdateTime");
        nextLifeTime = updateTime * 60.0;
    }
}

}  // namespace game::shop
