#pragma once
#include <optional>

#include "game/data/LevelDataFile.h"
#include "game/field/rules/Layout.h"

namespace game::data {

// Teleport pairs ("levelTeleports.json"), at most one per level, checked at load.
class TeleportsData : public LevelDataFile {
public:
    explicit TeleportsData(std::shared_ptr<const nlohmann::json> root);
    void load() override;

    // The record {"xPosI", "yPosI", "xPosO", "yPosO"}, or nothing.
    std::optional<nlohmann::json> getTeleport(const std::string& levelID) const;
    std::optional<field::rules::TeleportPair> getPair(const std::string& levelID) const;
};

}  // namespace game::data
