#pragma once
#include <cstdint>

#include "platform/amf/Value.h"

namespace game::data {

// The level results store: for every slot of every pack, whether it is open,
// the best result won there, and a small state record used when a level
// starts. It lives in the player data under "levelsData" and holds a
// reference to that map, so the state setters' changes are written with the
// next write of the save. Packs run 1 to 12 and slots 1 to 11 (6 the chest);
// other numbers make no record. Between clear() and load() every operation
// logs and answers its default.
class LevelsResults {
public:
    using Value = platform::amf::Value;

    static constexpr int MIN_PACK = 1;
    static constexpr int MAX_PACK = 12;
    static constexpr int MIN_SLOT = 1;
    static constexpr int MAX_SLOT = 11;
    // No timed win yet.
    static constexpr std::int32_t NO_TIME = 2147483647;
    // The stars of a won chest slot.
    static constexpr std::int32_t CHEST_STARS = 4;

    // Loads at once from the current player data.
    LevelsResults();
    virtual ~LevelsResults();
    LevelsResults(const LevelsResults&) = delete;
    LevelsResults& operator=(const LevelsResults&) = delete;

    // The store the player data's reset clears, the last one made.
    static LevelsResults* instance();

    // Takes the map from the player data (made and stored when missing).
    virtual void load();
    // Stores the map in the player data, which writes the save.
    virtual void save();
    // Drops the map and stores nothing under "levelsData".
    virtual void clear();
    bool isLoaded() const { return !mMap.isNullish(); }

    void levelDone(int pack, int slot, bool status, std::int32_t score, bool allGemsCrushed, std::int32_t time,
                   bool skipped, std::int32_t stars, std::int32_t coins, bool isFirstStart = true);
    // The results record, or null.
    Value loadLevelResult(int pack, int slot) const;
    // Opens pack 1 slot 1 on its first ask.
    bool isLevelDone(int pack, int slot);

    bool isFirstPlay(int pack, int slot) const;
    void setIsFirstPlay(int pack, int slot, bool value);
    bool getIsFirstStart(int pack, int slot) const;
    void setIsFirstStart(int pack, int slot, bool value);
    std::int32_t getReplayNum(int pack, int slot) const;
    void setReplayNum(int pack, int slot, std::int32_t value);

    std::int32_t getStarsNum() const;
    std::int32_t getScoreNum() const;

    static std::string resultKey(int pack, int slot);
    static std::string stateKey(int pack, int slot);
    static bool inRange(int pack, int slot);

private:
    // Whether the store can serve (pack, slot); logs why not.
    bool usable(int pack, int slot, const char* operation) const;
    Value stateField(int pack, int slot, const char* field) const;
    void setStateField(int pack, int slot, const char* field, Value value);

    Value mMap;
};

}  // namespace game::data
