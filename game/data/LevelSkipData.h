#pragma once
#include <optional>
#include <vector>

#include "game/data/LevelDataFile.h"
#include "game/field/rules/Layout.h"

namespace game::data {

// Stored solutions ("levelSkip.json"), checked at load.
class LevelSkipData : public LevelDataFile {
public:
    explicit LevelSkipData(std::shared_ptr<const nlohmann::json> root);
    void load() override;

    // The step records in step order; empty for an unknown or refused id;
    // nothing when the file did not load.
    std::optional<std::vector<nlohmann::json>> getSkips(const std::string& levelID) const;
    std::vector<field::rules::Move> getMoves(const std::string& levelID) const;
};

}  // namespace game::data
