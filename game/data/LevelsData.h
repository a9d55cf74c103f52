#pragma once
#include <optional>
#include <vector>

#include "game/data/LevelDataFile.h"
#include "game/data/LevelsResults.h"
#include "game/field/rules/Layout.h"

namespace game::data {

// Layouts of the levels ("levelData.json"), checked at load, and the player's
// results of every slot (the results store, kept in the player data).
class LevelsData : public LevelDataFile, public LevelsResults {
public:
    explicit LevelsData(std::shared_ptr<const nlohmann::json> root);
    // Checks the layouts again and reads the results of the current player.
    void load() override;

    // The board as rows from the top, each the codes from the left; empty for
    // an unknown or refused id; nothing when the file did not load.
    std::optional<std::vector<std::vector<int>>> getLevel(const std::string& levelID) const;
    std::optional<field::rules::Layout> getLayout(const std::string& levelID) const;

private:
    void checkLayouts();
};

}  // namespace game::data
