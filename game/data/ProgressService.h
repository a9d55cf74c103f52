#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LevelProgress.h"

namespace game::data {

// Applies progress the moment it is earned, each step in one write of the
// save before any request: a won level's result with its coins, the bonus
// life, the next slots and the bridge; a won chest's played mark and prize;
// an opened bridge with the first slot behind it. The screens only show what
// was applied and sync it afterwards, so a request that fails or is
// cancelled, or a run that ends meanwhile, costs the player nothing.
class ProgressService {
public:
    struct LevelWin {
        int pack = 0;
        int slot = 0;
        // The level's merged record, as the results show it.
        LevelProgress::Result result;
        LevelProgress::WinOutcome outcome;
    };

    struct Prize {
        std::string name;
        int chance = 0;
        int amount = 0;
        std::string amountText;
    };
    struct PrizePack {
        int id = 0;
        std::vector<Prize> prizes;
    };
    struct ChestWin {
        int pack = 0;
        int slot = 0;
        PrizePack prizes;
        // The drawn prize; -1 when the chest has no prize pack.
        int index = -1;
        int statisticsId = 0;
    };

    // What a win put into the balances that the stored progress carries.
    struct Credit {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::int32_t undoes = 0;
        std::int32_t solutions[4] = {0, 0, 0, 0};
    };

    // Stores the board's result of (pack, slot) and applies the win.
    static LevelWin levelWon(int pack, int slot, std::int32_t score, bool allGemsCrushed, std::int32_t seconds,
                             bool skipped, std::int32_t stars, std::int32_t coins);
    // The win applied last, once, for the results screen of (pack, slot).
    static std::optional<LevelWin> takeLevelWin(int pack, int slot);

    // Marks the chest of (pack, slot) played and draws and credits the prize
    // of the chest's row (chestSlot) of the bonus configuration.
    static ChestWin chestWon(int pack, int slot, int chestSlot);
    static std::optional<ChestWin> takeChestWin(int pack, int slot);

    // Opens bridge n and slot 1 of pack n + 1 (marked for the avatar's walk)
    // and writes the save at once.
    static void bridgeOpened(int bridge);

    // Merges the stored progress read back after a win. A merge that replaced
    // the balances with an older device's copy gets the win's credit again.
    static void readBack(const Credit& credit);
    static Credit creditOf(const LevelWin& win);
    static Credit creditOf(const ChestWin& win);

    // The prize pack of a chest row; id 0 when none.
    static PrizePack packOf(int chestSlot);
    // The drawn index for r in [0, sum of chances): the first prize at which
    // r falls below 0; the first prize when no chance is above 0.
    static int drawIndex(const std::vector<Prize>& prizes, int r);
    // Adds the prize to the player's balance of its name.
    static void credit(const Prize& prize);

    // Forgets wins not yet shown (a new game).
    static void reset();
};

}  // namespace game::data
