#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/windows/OWFriendsList.h"

namespace game::windows {

// Asking friends for one kind of item: the friends with the game, each with
// the item and a request button, and one friend without it to invite. A
// friend may be asked once per cool-down, and for stars once a day.
class OWRequestGift : public OWFriendsList {
    O_CLASS(game::windows, OWRequestGift)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static inline const std::string starRequestType = "stars request";
    static inline const std::string coinsRequestType = "coins request";
    static inline const std::string livesRequestType = "lives request";
    static inline const std::string undoesRequestType = "undoes request";
    static inline const std::string solutionRequestType = "solution request";

    // What a request type asks for; none for a type outside the five.
    struct Kind {
        std::string title, icon, itemName, data;
        int statType, volume;
        double iconScale;
    };
    static const Kind* kindOf(const std::string& type);

    explicit OWRequestGift(std::string type = {});
    static std::shared_ptr<OWRequestGift> make(const Args& args);

    void dispose() override;

    // Whether date1 lies on a later local calendar day than date2 (ms since 1970).
    static bool checkNewDay(double date1, double date2);

    void initLoad() { initLoadFriends(false); }
    // A tap on a friend's row (row index counted from 1).
    void handlelistItemGift(int rowIndex);
    void onGiftConfirm(const std::string& answer);

    // State, for tests.
    const std::string& requestType() const { return mRequestType; }
    const FriendList& friends() const { return mFriendsList; }
    const std::map<std::string, bool>& starsSendStatus() const { return mStarsSendStatus; }

protected:
    void initContent() override;
    void loadStep() override { initLoadFriends(false); }
    void chooseRows() override { generateFriendsList(); }
    // A failed invite changes nothing here.
    void onInviteFail(const std::string&) override {}

private:
    void initLoadFriends(bool forReload);
    void generateFriendsList();
    void initFriendsList();
    void onCompleateSendMess();
    void onFailSendMess(const std::string& errorType);

    std::string mRequestType;
    std::map<std::string, bool> mStarsSendStatus;
};

}  // namespace game::windows
