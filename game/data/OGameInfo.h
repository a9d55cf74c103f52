#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/game/OGame.h"
#include "platform/display/Point.h"

namespace game::data {

// The player data model: every value the player owns or that must survive a
// restart, kept as "custom_" + key on the current player's record of the
// save store. Defaults come from the game configuration and the chosen split.
//
// Getters apply one rule when their key is absent: "stores" the default
// (through the setter, which writes the save), "gives" it without storing,
// "falsy gives" it also for a stored 0, false or "", or "plain" (the type's zero).
class OGameInfo : public engine::game::OGame {
public:
    using Value = platform::amf::Value;
    using Point = platform::display::Point;

    static inline const std::string APP_TYPE = "app";
    static inline const std::string PLAY_TYPE = "play";
    static inline const std::string SOLUTIONS_TYPE = "solutions";
    static inline const std::string COINS_TYPE = "coins";
    static inline const std::string GEMS_TYPE = "gems";
    static inline const std::string UNDO_TYPE = "undo";
    static inline const std::string LIVES_TYPE = "lives";
    static inline const std::string SOLUTION_LEVEL = "level";
    static inline const std::string SOLUTION_VALUE = "value";
    static inline const std::string SOLUTION_NUM = "num";

    static inline const std::string DEFAULT_PLAYER = "DefaultPlayer";
    // The resource id of the game configuration.
    static inline const std::string CONFIG_RESOURCE_ID = "gameConfig.xml";

    OGameInfo();

    // The store as the player data model, or none.
    static OGameInfo* current();

    // Packs in play; the pack table provider writes it when it loads.
    int packsCount = 0;

    // On the current player's record; the setter does nothing without one
    // and writes the save file.
    void SetCustomData(const std::string& key, Value value) override;
    Value GetCustomData(const std::string& key) const override;

    // A name not yet filed while "DefaultPlayer" is current renames that
    // record (moved, with all its values); else as the base.
    void setPrPlayerName(const std::string& name) override;

    // The game configuration: the one given here, else the application's
    // resource "gameConfig.xml". Its root element, or an empty node.
    void setGameConfig(std::shared_ptr<const pugi::xml_document> document);
    pugi::xml_node gameConfig() const;

    // Defaults from the chosen split, else from the configuration; 0 without one.
    std::int32_t GetDefaultValue(const std::string& id) const;
    std::int32_t getSolutionsParams(int n, const std::string& type) const;
    struct GiftData {
        std::string id;
        std::string num;
    };
    std::vector<GiftData> getGiftsData() const;
    struct Match3ReplayParams {
        std::string moneyType;
        std::string cost;
    };
    Match3ReplayParams getMatch3ReplayParams() const;
    std::int32_t prScipPrice() const { return GetDefaultValue("skipPrice"); }

    // Progress.
    std::int32_t currentPack() const;
    void setCurrentPack(std::int32_t v);
    std::int32_t currentLevel() const;
    void setCurrentLevel(std::int32_t v);
    std::int32_t currentBonusLevel() const;
    void setCurrentBonusLevel(std::int32_t v);
    std::int32_t currentGameType() const;
    void setCurrentGameType(std::int32_t v);
    std::int32_t getAvailableLevel(int pack) const;
    void setNextLevel(int pack, std::int32_t slot);
    bool checkNextLevel(int pack) const;
    std::int32_t getMaxLevel(int pack) const;
    void setMaxLevel(int pack, std::int32_t count);
    std::int32_t totalLevelsCompleted() const;
    std::int32_t getGateStatus(int n);
    void setGateStatus(int n, std::int32_t v);
    double getChestOpenTime(int pack) const;
    void setChestOpenTime(int pack, double ms);
    std::int32_t getBonusGameReplay(int pack);
    void setBonusGameReplay(int pack, std::int32_t v);
    Value levelsData() const;
    void setLevelsData(Value map);

    // Balances.
    std::int32_t prCoin();
    void setPrCoin(std::int32_t v);
    std::int32_t prPrimeCoin();
    void setPrPrimeCoin(std::int32_t v);
    std::int32_t prLife();
    // Tells livesChanged of every change.
    void setPrLife(std::int32_t v);
    // The lives timer's watch on the lives count; none when no timer exists.
    static inline std::function<void(std::int32_t before, std::int32_t after)> livesChanged;
    double prTime();
    void setPrTime(double ms);
    std::int32_t prLastTime();
    void setPrLastTime(std::int32_t seconds);
    std::int32_t prUndoes();
    void setPrUndoes(std::int32_t v);
    // Grades 1 to 4.
    std::int32_t prSolutions(int n);
    void setPrSolutions(int n, std::int32_t v);
    std::int32_t prSolutions1() { return prSolutions(1); }
    std::int32_t prSolutions2() { return prSolutions(2); }
    std::int32_t prSolutions3() { return prSolutions(3); }
    std::int32_t prSolutions4() { return prSolutions(4); }
    void setPrSolutions1(std::int32_t v) { setPrSolutions(1, v); }
    void setPrSolutions2(std::int32_t v) { setPrSolutions(2, v); }
    void setPrSolutions3(std::int32_t v) { setPrSolutions(3, v); }
    void setPrSolutions4(std::int32_t v) { setPrSolutions(4, v); }
    bool getBoughtTimedUndo(const std::string& type);
    void setBoughtTimedUndo(const std::string& type, bool v);
    double getDateTimedUndo(const std::string& type);
    void setDateTimedUndo(const std::string& type, double ms);

    // Scores.
    void updateTopScore(int pack, int level, double score);
    double getTopScore() const;
    void clearWeeklyScore();

    // Map, tutorials and first runs.
    std::optional<Point> prLastUserKoords() const;
    void setPrLastUserKoords(Point p);
    std::int32_t getLastTutorialID();
    void setLastTutorialID(std::int32_t v);
    std::int32_t getBonesGameTutorialStatus();
    void setBonesGameTutorialStatus(std::int32_t v);
    std::int32_t getStarTutorialStatus();
    void setStarTutorialStatus(std::int32_t v);
    bool getLastMatch3TutorialStatus(const std::string& id);
    void setLastMatch3TutorialStatus(const std::string& id, bool v);
    bool getIsFirstRunMinigamePlay() const;
    void setIsFirstRunMinigamePlay(bool v);
    bool getIsFirstRunMinigameEnd() const;
    void setIsFirstRunMinigameEnd(bool v);
    bool getIsFirstRunMinigameButtonPressed() const;
    void setIsFirstRunMinigameButtonPressed(bool v);
    bool prAllowNotification();
    void setPrAllowNotification(bool v);
    bool prCheckAllowNotification();
    void setPrCheckAllowNotification(bool v);
    bool getIsIntroShowed() const;
    void setIsIntroShowed(bool v);

    // Days and sessions (dates in ms since 1970).
    std::optional<double> prInstallDate() const;
    void setPrInstallDate(double ms);
    std::optional<double> sessionStartDate() const;
    void setSessionStartDate(double ms);
    std::int32_t prLastDayCount() const;
    void setPrLastDayCount(std::int32_t v);
    std::int32_t prDaySessionsNum() const;
    void setPrDaySessionsNum(std::int32_t v);
    std::int32_t playDayCount() const;
    void setPlayDayCount(std::int32_t v);

    // First events, spending and replays.
    bool getIsFirstItemStart(const std::string& type) const;
    void setIsFirstItemStart(const std::string& type, bool v);
    // Level numbers as shown to players.
    double getFirstStartLevelTime(int level) const;
    void setFirstStartLevelTime(int level);
    std::int32_t getItemSpend(const std::string& type) const;
    void setItemSpend(const std::string& type, std::int32_t v);
    std::string getHistorySpendByType(const std::string& type) const;
    void setHistorySpendByType(const std::string& type, const std::string& id);
    std::int32_t getLevelReplayCount(int level) const;
    void setLevelReaplayCount(int level);

    // Social and rating.
    std::int32_t getItemTryCount() const;
    void setItemTryCount(std::int32_t v);
    std::int64_t getLastSyncDate() const;
    void setLastSyncDate(std::int64_t seconds);
    std::int32_t getLastRateLevel() const;
    void setLastRateLevel(std::int32_t v);
    bool getBlockShowRate() const;
    void setBlockShowRate(bool v);
    bool getIsFirstCheck() const;
    void setIsFirstCheck(bool v);
    std::optional<std::string> getSplitID() const;
    void setSplitID(const std::string& id);
    std::int32_t prGiftedStars() const;
    void setPrGiftedStars(std::int32_t v);
    double getLastStarRequestTime(const std::string& friendId) const;
    void setLastStarRequestTime(const std::string& friendId, double ms);
    double getInviteCountStartTime() const;
    void setInviteCountStartTime(double ms);
    std::int32_t getInviteCount() const;
    void setInviteCount(std::int32_t v);
    std::string getInviteBlockedList() const;
    void setInviteBlockedList(const std::string& id);
    Value getAchivmentsStatus() const;
    void setAchivmentsStatus(Value map);
    Value getAhcivmentsValue() const;
    void setAchivmentsValue(Value map);
    std::optional<std::vector<std::int64_t>> getActiveNotificationID() const;
    void setActiveNotificationID(const std::vector<std::int64_t>& ids);
    void setPrLang(const std::string& id);

    // Resets the player data; see the class notes of the level results store
    // for the reload that must follow.
    void clear(bool onlyGameProgress = false, bool clearTutorialProgress = false);

private:
    Value get(const std::string& key) const { return GetCustomData(key); }
    void put(const std::string& key, Value v) { SetCustomData(key, std::move(v)); }

    std::int32_t intStores(const std::string& key, std::int32_t d);
    std::int32_t intGives(const std::string& key, std::int32_t d) const;
    std::int32_t intFalsy(const std::string& key, std::int32_t d) const;
    bool boolStores(const std::string& key, bool d);
    bool boolGives(const std::string& key, bool d) const;
    bool boolFalsy(const std::string& key, bool d) const;
    double realFalsy(const std::string& key, double d) const;
    double dateStoresNow(const std::string& key);
    std::string textFalsy(const std::string& key) const;

    std::shared_ptr<const pugi::xml_document> mGameConfig;
};

}  // namespace game::data
