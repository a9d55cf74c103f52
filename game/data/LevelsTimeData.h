#pragma once
#include "game/data/LevelDataFile.h"

namespace game::data {

// Level times ("levelTime.json"): loaded, but the limit follows the pack.
class LevelsTimeData : public LevelDataFile {
public:
    explicit LevelsTimeData(std::shared_ptr<const nlohmann::json> root) : LevelDataFile(std::move(root)) { load(); }

    // Seconds: 80 in packs 1 and 2, 100 in every other pack.
    int getLevelTime(int pack, const std::string& levelID) const {
        (void)levelID;
        return pack <= 2 ? 80 : 100;
    }
};

}  // namespace game::data
