#pragma once
#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <pugixml.hpp>

namespace game::data {
class OGameInfo;
}

namespace service::statistics {

// One achievement and its ids on each store.
struct OAchivment {
    std::string ID;
    std::string id_ios;
    std::string id_google;
    std::string id_amazon;
    std::string id_facebook;
};

// Counts the game's achievements and reports each one once. Counters and
// report states live in the current player record.
class OAchivmentSystem {
public:
    static constexpr int levelAchivmentType = 0;
    static constexpr int BonusGameAchivmentType = 1;
    static constexpr int completePackAchivmentType = 2;
    static constexpr int removeGemsAchivmentType = 3;
    static constexpr int levelsStarsAchivmmentType = 4;
    static constexpr int wonBonusGameAchivmmentType = 5;
    static constexpr int unlockIslandAchivmentType = 6;
    static constexpr int specStoneAchivmentType = 7;
    static constexpr int useSolutionAchivmentType = 8;
    static constexpr int collectStarsForCrystallAchivmentType = 9;
    static constexpr int socialAchivmentType = 10;

    using Param = std::variant<double, std::string>;
    using Params = std::vector<Param>;
    // A channel's answer: true when it took the report. Called at least once.
    using Answer = std::function<void(bool accepted)>;
    // Sends one report to the game service and the social network.
    using Sender = std::function<void(const std::string& idGoogle, const std::string& idFacebook, Answer answer)>;
    // The current player record; null when there is none.
    using Record = std::function<game::data::OGameInfo*()>;

    // From the application's resources, the game's player record and its
    // report channels.
    OAchivmentSystem();
    OAchivmentSystem(const pugi::xml_node& list, int needStars, Record record, Sender sender);

    void checkAchivments(int type, const Params& params = {});
    void reportAchivment(const std::string& id);
    // The maps are kept in the player record as they change; this stores
    // them once more and writes the save file.
    void saveAchivmentsStatus();
    void loadAchivmentStatus();

    const std::vector<OAchivment>& achivments() const { return mAchivmentsList; }
    int needStars() const { return mNeedStars; }
    // 1 once reported.
    int status(const std::string& id) const;
    // Absent counters read as -1.
    double counter(const std::string& name) const;

private:
    void load(const pugi::xml_node& list);
    // Adds (or with `replace` sets) a counter unless it is above `limit`;
    // gives the new value, or nothing when stopped.
    bool step(const std::string& name, double limit, double value, bool replace, double& out);
    void setStatus(const std::string& id);

    std::vector<OAchivment> mAchivmentsList;
    int mNeedStars = 0;
    Record mRecord;
    Sender mSender;
    // Reports sent and not yet answered.
    std::set<std::string> mPending;
};

}  // namespace service::statistics
