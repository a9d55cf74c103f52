#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/data/LevelDataFile.h"

namespace game::data {

// The pack table ("packsData.json"): "pack_" + p holds "lvl_1".."lvl_11".
class PacksData : public LevelDataFile {
public:
    static inline const std::string BONUS_LEVEL = "bonus";
    // Stores a count in the player data ("packsCount", "pack_" + p + "_maxlevel").
    using StoreCount = std::function<void(const std::string& key, int value)>;

    PacksData(std::shared_ptr<const nlohmann::json> root, int packsInPlay = 10, StoreCount store = {});

    // Stores the pack count and every pack's slot count in the player data.
    void load() override;

    int getPacksCount() const { return mPacksInPlay; }
    int getNumLevelsInPack(int pack) const;
    // A level id or "bonus"; "undefined" for a slot the pack lacks; nothing
    // for a pack the file lacks.
    std::optional<std::string> getLevelID(int pack, int slot) const;

private:
    int mPacksInPlay;
    StoreCount mStore;
};

}  // namespace game::data
