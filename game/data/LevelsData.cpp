/*
 * Joins two stores in one object: level layouts from a JSON file and the player's results from the
 * save. Layouts are checked up front, and getLevel and getLayout then read the accepted ones.
 */
#include "game/data/LevelsData.h"

#include "engine/utils/Log.h"
#include "game/field/rules/LevelFormat.h"

namespace game::data {

using field::rules::LevelFormat;

// Checks layouts alone, since the LevelsResults base constructor has already loaded the results.
LevelsData::LevelsData(std::shared_ptr<const nlohmann::json> root) : LevelDataFile(std::move(root)) { checkLayouts(); }

void LevelsData::load() {
    checkLayouts();
    LevelsResults::load();
}

void LevelsData::checkLayouts() {
    mRefused.clear();
    // The base is named because both bases have an isLoaded(), one for the file and one for the
    // results map.
    if (!LevelDataFile::isLoaded()) return;
    for (auto it = mRoot->begin(); it != mRoot->end(); ++it) {
        if (it.key().rfind("level_", 0) != 0) continue;
        if (auto fault = LevelFormat::checkLayout(*it)) refuse(it.key().substr(6), "layout", *fault);
    }
}

std::optional<std::vector<std::vector<int>>> LevelsData::getLevel(const std::string& levelID) const {
    if (!LevelDataFile::isLoaded()) {
        engine::utils::Log::e("can't read level data for levelID = " + levelID);
        return std::nullopt;
    }
    const auto* level = entry(LevelFormat::layoutKey(levelID), levelID);
    if (!level) return std::vector<std::vector<int>>{};
    return LevelFormat::readGrid(*level, "col_", "row_");
}

// Folds a missing file, an unknown id and a refused layout into one empty answer.
std::optional<field::rules::Layout> LevelsData::getLayout(const std::string& levelID) const {
    auto rows = getLevel(levelID);
    if (!rows || rows->empty()) return std::nullopt;
    return LevelFormat::toLayout(*rows);
}

}  // namespace game::data
