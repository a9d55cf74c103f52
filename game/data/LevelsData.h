#pragma once
#include <optional>
#include <vector>

#include "game/data/LevelDataFile.h"
#include "game/field/rules/Layout.h"

namespace game::data {

// Layouts of the levels ("levelData.json"). Every layout is checked at load.
class LevelsData : public LevelDataFile {
public:
    explicit LevelsData(std::shared_ptr<const nlohmann::json> root);
    void load() override;

    // The board as rows from the top, each the codes from the left; empty for
    // an unknown or refused id; nothing when the file did not load.
    std::optional<std::vector<std::vector<int>>> getLevel(const std::string& levelID) const;
    std::optional<field::rules::Layout> getLayout(const std::string& levelID) const;
};

}  // namespace game::data
