/*
 * Checks the grid of each demo board when the file is loaded and serves the boards by level id,
 * with an empty vector when there is none to give.
 */
#include "game/data/TutorialData.h"

#include "engine/utils/Log.h"
#include "game/field/rules/LevelFormat.h"

namespace game::data {

using field::rules::LevelFormat;

TutorialData::TutorialData(std::shared_ptr<const nlohmann::json> root) : LevelDataFile(std::move(root)) { load(); }

void TutorialData::load() {
    mRefused.clear();
    if (!isLoaded()) return;
    const std::string prefix = "tutorial_";
    for (auto it = mRoot->begin(); it != mRoot->end(); ++it) {
        // Keys without the prefix are not boards and stay unchecked.
        if (it.key().rfind(prefix, 0) != 0) continue;
        if (auto fault = LevelFormat::checkGrid(*it, "col_", COLUMNS, "row_", ROWS))
            refuse(it.key().substr(prefix.size()), "demo board", *fault);
    }
}

std::vector<std::vector<int>> TutorialData::getLevel(const std::string& levelID) const {
    if (!isLoaded()) {
        engine::utils::Log::e("can't get tutorial params for levelID = " + levelID);
        return {};
    }
    const auto* board = entry(LevelFormat::tutorialKey(levelID), levelID);
    if (!board) return {};
    return LevelFormat::readGrid(*board, "col_", "row_");
}

}  // namespace game::data
