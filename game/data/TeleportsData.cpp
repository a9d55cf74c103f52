/*
 * Checks the teleport records when the file is loaded and hands them out by level id. load walks
 * all the keys and files each faulty record as refused, getTeleport fetches the raw record, and
 * getPair converts it for the field rules.
 */
#include "game/data/TeleportsData.h"

#include "engine/utils/Log.h"
#include "game/field/rules/LevelFormat.h"

namespace game::data {

using field::rules::LevelFormat;

TeleportsData::TeleportsData(std::shared_ptr<const nlohmann::json> root) : LevelDataFile(std::move(root)) {
    load();
}

void TeleportsData::load() {
    // Emptied first, so that a repeated load does not keep the refusals of the one before.
    mRefused.clear();
    if (!isLoaded()) return;
    const std::string prefix = "teleport_level_";
    for (auto it = mRoot->begin(); it != mRoot->end(); ++it) {
        if (it.key().rfind(prefix, 0) != 0) continue;
        // The level id is what follows the prefix: a fault in "teleport_level_12" is filed under
        // "12".
        if (auto fault = LevelFormat::checkTeleport(*it)) refuse(it.key().substr(prefix.size()), "teleport", *fault);
    }
}

std::optional<nlohmann::json> TeleportsData::getTeleport(const std::string& levelID) const {
    if (!isLoaded()) {
        engine::utils::Log::e("can't get teleports data for levelID = " + levelID);
        return std::nullopt;
    }
    const auto* t = entry(LevelFormat::teleportKey(levelID), levelID);
    if (!t) return std::nullopt;
    return *t;
}

std::optional<field::rules::TeleportPair> TeleportsData::getPair(const std::string& levelID) const {
    auto t = getTeleport(levelID);
    if (!t) return std::nullopt;
    return LevelFormat::toTeleport(*t);
}

}  // namespace game::data
