#pragma once

namespace game::shop {

// The lives refill timer: its cap and period come from the player data
// defaults; the refill itself runs once the store's timer is kept here.
class OLife {
public:
    OLife();
    int iLifeNum = 0;
    int updateTime = 0;
    double nextLifeTime = 0;
    void pauseTaimer() {}
    void resumeTimer() {}
};

}  // namespace game::shop
