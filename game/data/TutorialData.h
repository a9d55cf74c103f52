#pragma once
#include <vector>

#include "game/data/LevelDataFile.h"

namespace game::data {

// Boards of the demo pop-ups ("tutorialData.json"): 7 columns of 6 rows.
class TutorialData : public LevelDataFile {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 6;

    explicit TutorialData(std::shared_ptr<const nlohmann::json> root);
    void load() override;

    // The board as columns from the left, each the codes from the top.
    std::vector<std::vector<int>> getLevel(const std::string& levelID) const;
};

}  // namespace game::data
