/*
 * Answers how many slots a pack has and which level sits in each, straight from the JSON table. On
 * construction, and whenever load runs again, the counts are also pushed through the store
 * callback into the player data. The number of packs is the constructor's value, not a count taken
 * from the file.
 */
#include "game/data/PacksData.h"

#include <cstdint>

#include "engine/utils/Log.h"

namespace game::data {

PacksData::PacksData(std::shared_ptr<const nlohmann::json> root, int packsInPlay, StoreCount store)
    : LevelDataFile(std::move(root)), mPacksInPlay(packsInPlay), mStore(std::move(store)) {
    load();
}

void PacksData::load() {
    // Without a callback the table only answers queries and writes nothing.
    if (!mStore) return;
    const int count = getPacksCount();
    mStore("packsCount", count);
    for (int p = 1; p <= count; ++p) mStore("pack_" + std::to_string(p) + "_maxlevel", getNumLevelsInPack(p));
}

int PacksData::getNumLevelsInPack(int pack) const {
    if (!isLoaded()) {
        engine::utils::Log::e("can't get num packs");
        return 0;
    }
    auto it = mRoot->find("pack_" + std::to_string(pack));
    // Each key of the pack object counts as a slot, so "lvl_1" to "lvl_11" give 11.
    return it == mRoot->end() || !it->is_object() ? 0 : static_cast<int>(it->size());
}

std::optional<std::string> PacksData::getLevelID(int pack, int slot) const {
    auto fail = [&]() -> std::optional<std::string> {
        engine::utils::Log::e("can't get levelId for packId = " + std::to_string(pack) +
                              " level = " + std::to_string(slot));
        return std::nullopt;
    };
    if (!isLoaded()) return fail();
    auto p = mRoot->find("pack_" + std::to_string(pack));
    if (p == mRoot->end() || !p->is_object()) return fail();
    auto s = p->find("lvl_" + std::to_string(slot));
    if (s == p->end()) return std::string("undefined");
    if (s->is_string()) return s->get<std::string>();
    // The id as written: a number past 32 bits names no level, it is not truncated into one.
    if (s->is_number_unsigned()) return std::to_string(s->get<std::uint64_t>());
    if (s->is_number_integer()) return std::to_string(s->get<std::int64_t>());
    // A value that is neither text nor a whole number is treated like an absent slot.
    return std::string("undefined");
}

}  // namespace game::data
