#pragma once
#include <cstdint>

namespace game::data {

class OGameInfo;
class LevelsResults;

// What a won or skipped level turns into: coins, a life, the next slots (the
// chest with the level behind it) and a finished pack's bridge. Works on the
// player data and the level results store given.
class LevelProgress {
public:
    // A slot's best result as the results store holds it; a missing or
    // damaged record reads as nothing won.
    struct Result {
        std::int32_t stars = 0;
        std::int32_t score = 0;
        std::int32_t coins = 0;
        std::int32_t time = 0;
    };
    struct WinOutcome {
        int heartsAdded = 0;
        bool firstLevelEnd = false;
        bool levelEnd = false;
        bool bridgeReached = false;
    };
    struct SkipOutcome {
        // The next slot was opened (else the pack was finished).
        bool opened = false;
        bool bridgeReached = false;
    };

    static constexpr int CHEST_SLOT = 6;

    // The number players see: (pack - 1) x 10 + slot, one less after the chest.
    static int shownNumber(int pack, int slot);
    // Score less the star bonuses of 1000, 2000 and 3000.
    static std::int32_t levelPoints(std::int32_t score, std::int32_t stars);
    static Result result(const LevelsResults& levels, int pack, int slot);
    // Whether the slot holds the pack's bonus chest.
    static bool isChest(int pack, int slot);
    // False when the level of a slot failed to load (an unknown id or a
    // refused layout): such a slot never opens. Chests are always playable.
    static bool isPlayable(int pack, int slot);

    // Applies the win of (pack, slot): coins, top score, a life for two or
    // more stars below the cap (unless one was granted already), the next
    // slots and the bridge. livesCap < 0 means no cap is known.
    static WinOutcome applyWin(OGameInfo& info, LevelsResults& levels, int pack, int slot, int livesCap,
                               bool lifeGranted, int numPacks);
    // Applies a paid skip of (pack, slot).
    static SkipOutcome applySkip(OGameInfo& info, LevelsResults& levels, int pack, int slot, int numPacks);

private:
    static void openSlot(LevelsResults& levels, int pack, int slot);
};

}  // namespace game::data
