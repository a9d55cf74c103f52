#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

namespace service::statistics {

// The game's analytics events: one static operation per event. Each builds a
// fresh parameter object and hands it to the statistics facade.
class StatisticHelper {
public:
    StatisticHelper() = delete;

    // Item ids of the store's packs.
    static inline int LIVES1 = 101, LIVES2 = 102, LIVES3 = 103;
    static inline int COINS1 = 201, COINS2 = 202, COINS3 = 203, COINS4 = 204;
    static inline int SOLUTIONS1 = 401, SOLUTIONS2 = 402, SOLUTIONS3 = 403, SOLUTIONS4 = 404;
    static inline int UNDO1 = 501, UNDO2 = 502, UNDO3 = 503, UNDO4 = 504, UNDO5 = 505;

    // Tries of the current level since the map was last shown.
    static inline int tryLevelCount = 1;

    using Params = std::vector<std::pair<std::string, std::string>>;
    // Where events go instead of the statistics back ends (tests record them
    // here); numbers arrive as decimal text.
    static inline std::function<void(const std::string& event, const Params& params)> send;

    // The item id of a store pack name ("coinsPack2" gives 202), 0 when unknown.
    static int itemId(const std::string& packName);
    // The level number players see: slot 7 and above come after the chest.
    static int levelNumber(int pack, int slot) { return (pack - 1) * 10 + slot - (slot > 6 ? 1 : 0); }

    // int(24 x ln(value)) with the value cut to a whole number; 0 for 1 and below.
    static int adductionToLn(double value);
    // Whole days, rounded half up, between the install date and now.
    static int countDaysAfterInstall();
    static int countDaysAfterInstall(std::optional<double> installMs, double nowMs);
    static void splitChoosenEvent(const std::string& split);

    // First start, sign-in.
    static void firstRunLoadLayout(bool jailbroken);
    static void firstRunSplashScreen();
    static void firstRunPlay();
    static void facebookLoginTry(int levelID, int tryCount);
    static void facebookLogin(int levelID);
    static void tormikLogin(int levelID, int friendsCounts);
    static void firstTormikLogin(int levelID);
    static void tormikLoginTry(int levelID, int tryCount);
    static void firstTormikLoginTry(int levelID, int tryCount);

    // Puzzle levels; `levelID` is the shown level number.
    static void firstLevelStart(int levelID, int coinsLeft, int gemsLeft, int coinsSpend, int dimondsSpend,
                                int undoSpend, int undoLeft, int solutionsSpend, int solutionLeft);
    static void levelStart(int levelID, int coinsLeft, int gemsLeft, int coinsSpend, int dimondsSpend, int undoUsed,
                           int undoLeft, int solutionsUsed, int solutionLeft, int tryCount);
    static void restartFromPause(int levelID);
    static void firstLevelEnd(int levelID, double time, int stars);
    static void levelEnd(int levelID, double time, int stars, int tryCount);
    static void levelReached(int levelID, int coinsLeft, int gemsLeft, int coinsSpend, int dimondsSpend);
    static void firstLevelComplete(int levelID, double time, int hints, int tryCount);
    static void levelSkipEvent(int levelID, int tryCount, int gemsLeft, int hints, double time);
    static void solutionUsed(int levelID, int tryCount, int solutionID, const std::string& history, double time);
    static void undoUsed(int levelID, int tryCount, double time);
    static void noLivesEvent(int levelID);

    // Bonus game.
    static void firstRunMinigamePlay();
    static void MinigamePlay(int packID);
    static void firstRunMinigameEnd(int diamondsLeft, int bonusID);
    static void MinigameEnd(int diamondsLeft, int bonusID);
    static void firstRunMinigameReplay(int diamondsLeft);
    static void firstRunMinigameClose(int diamondsLeft);
    static void firstRunStoneSwipe();
    static void firstRunBombUse();

    // Store. `bankId`: 1 lives, 2 coins, 3 gems, 4 one solution grade, 5 undo.
    static void loadBank(int bankId, int levelID, int coinsLeft, int gemsLeft, int livesLeft);
    static void purchaseCoinsOK(const std::string& id, int levelID, int lastLevel, int lastLevelTry, int coinsSpend,
                                int gemsLeft, int gemsSpend);
    static void firstBuyItem(const std::string& type, int id, int lastLevel, int lastLevelTry);
    static void buyItem(const std::string& type, int id, int levelID, int lastLevel, int lastLevelTry, int coinsLeft,
                        int gemsLeft);

    // Sessions, days and play time.
    static void closeSession(int coinsLeft, int gemsLeft, int livesLeft, std::int64_t seconds);
    static void dayPlayEvent(int dayNum, int levelID, int dayPlayed);
    struct Spend {
        int coins = 0, gems = 0, undo = 0, solutions = 0;
    };
    static void gameTimeReached(std::int64_t seconds, int levelID, int coinsLeft, int gemsLeft, int undoLeft,
                                Spend spend);

    // Social.
    static void askForGift(int giftID, int giftNum);
    static void acceptGift(int giftID, int giftNum);
    static void socialBonusAccept(int bonusCount, int bonusNum);
    static void socialInviteSent(int levelID);
    static void socialInviteAccept(int levelID, int invitedCount);

private:
    using Entries = std::vector<std::pair<std::string, platform::amf::Value>>;
    // To every back end.
    static void emit(const std::string& event, const Entries& params);
    // The per-level event of level L: beyond level 30 only every tenth level
    // reaches every back end, the others only the packed protocol.
    static void emitLevel(const std::string& event, int level, const Entries& params);
    static void dispatch(const std::string& event, const Entries& params, bool packedOnly);
};

}  // namespace service::statistics
