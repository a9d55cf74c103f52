/*
 * Serves stored solutions by level id, after checking each "level_" entry once at load. A solution
 * that fails the check is logged and from then on reads as having no steps.
 */
#include "game/data/LevelSkipData.h"

#include "engine/utils/Log.h"
#include "game/field/rules/LevelFormat.h"

namespace game::data {

using field::rules::LevelFormat;

LevelSkipData::LevelSkipData(std::shared_ptr<const nlohmann::json> root) : LevelDataFile(std::move(root)) {
    load();
}

// Starts from an empty refusal list, so a repeated load gives the same result. The six-character
// prefix is cut off: "level_12" is refused as "12".
void LevelSkipData::load() {
    mRefused.clear();
    if (!isLoaded()) return;
    for (auto it = mRoot->begin(); it != mRoot->end(); ++it) {
        if (it.key().rfind("level_", 0) != 0) continue;
        if (auto fault = LevelFormat::checkSteps(*it)) refuse(it.key().substr(6), "solution", *fault);
    }
}

std::optional<std::vector<nlohmann::json>> LevelSkipData::getSkips(const std::string& levelID) const {
    if (!isLoaded()) {
        engine::utils::Log::e("can't read solution data for levelID = " + levelID);
        return std::nullopt;
    }
    const auto* steps = entry(LevelFormat::solutionKey(levelID), levelID);
    if (!steps) return std::vector<nlohmann::json>{};
    return LevelFormat::readSteps(*steps);
}

// A file that did not load and an id without a solution both give an empty list; getSkips tells
// them apart.
std::vector<field::rules::Move> LevelSkipData::getMoves(const std::string& levelID) const {
    std::vector<field::rules::Move> out;
    if (auto steps = getSkips(levelID))
        for (const auto& s : *steps) out.push_back(LevelFormat::toMove(s));
    return out;
}

}  // namespace game::data
