/*
 * Shared base for level files parsed from JSON: subclasses call refuse() while checking at load,
 * and entry() then answers nullptr for those ids, though their JSON stays in the root.
 */
#include "game/data/LevelDataFile.h"

#include "engine/utils/Log.h"

namespace game::data {

LevelDataFile::LevelDataFile(std::shared_ptr<const nlohmann::json> root) : mRoot(std::move(root)) {}

const nlohmann::json* LevelDataFile::entry(const std::string& key, const std::string& id) const {
    if (!isLoaded() || isRefused(id)) return nullptr;
    auto it = mRoot->find(key);
    return it == mRoot->end() ? nullptr : &*it;
}

void LevelDataFile::refuse(const std::string& id, const std::string& what, const std::string& fault) {
    mRefused.insert(id);
    engine::utils::Log::e("refused " + what + " of levelID = " + id + ": " + fault);
}

}  // namespace game::data
