#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/social/OSocialFriend.h"
#include "game/windows/OWPopUp.h"

namespace gui::touchlist {
class TouchList;
}

namespace game::windows {

// Asking friends for one kind of item: the friends with the game, each with
// the item and a request button, and one friend without it to invite. A
// friend may be asked once per cool-down, and for stars once a day.
class OWRequestGift : public OWPopUp {
    O_CLASS(game::windows, OWRequestGift)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static inline const std::string starRequestType = "stars request";
    static inline const std::string coinsRequestType = "coins request";
    static inline const std::string livesRequestType = "lives request";
    static inline const std::string undoesRequestType = "undoes request";
    static inline const std::string solutionRequestType = "solution request";
    static constexpr double LIST_X = 50;
    static constexpr double LIST_Y = 140;
    static constexpr double LIST_WIDTH = 620;
    static constexpr double LIST_HEIGHT = 795;

    // What a request type asks for; none for a type outside the five.
    struct Kind {
        std::string title, icon, itemName, data;
        int statType, volume;
        double iconScale;
    };
    static const Kind* kindOf(const std::string& type);

    explicit OWRequestGift(std::string type = {});
    static std::shared_ptr<OWRequestGift> make(const Args& args);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    void advanceTime(double time) override;
    void dispose() override;

    // Whether date1 lies on a later local calendar day than date2 (ms since 1970).
    static bool checkNewDay(double date1, double date2);

    void initLoad();
    // A tap on a friend's row (row index counted from 1).
    void handlelistItemGift(int rowIndex);
    void onGiftConfirm(const std::string& answer);

    // State, for tests.
    const std::string& requestType() const { return mRequestType; }
    gui::touchlist::TouchList* list() const { return mTouchList.get(); }
    engine::display::OButton* closeButton() const { return btnClose.get(); }
    engine::display::OButton* loginButton() const { return btnLoginFb.get(); }
    engine::display::OButton* reloadButton() const { return btnReload.get(); }
    const std::vector<std::shared_ptr<engine::social::OSocialFriend>>& friends() const { return mFriendsList; }
    const std::map<std::string, bool>& starsSendStatus() const { return mStarsSendStatus; }
    std::shared_ptr<engine::display::OSprite> row(int position) const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> tittleTxt{this, "tittleTxt"};
    Res<engine::display::OTextField> nameTxt{this, "nameTxt"};
    Res<engine::display::OTextField> numTxt{this, "numTxt"};
    Res<engine::display::OTextField> fbSuggestion{this, "fbSuggestion"};

private:
    using Friend = std::shared_ptr<engine::social::OSocialFriend>;
    std::shared_ptr<OWRequestGift> self();
    void generateFriendsList();
    void initFriendsList();
    void initInvitePanel();
    void completeLoadIcons();
    void checkBlockTime(double time);
    void onCompleateSendMess();
    void onFailSendMess(const std::string& errorType);
    void errorDetect(const std::string& errorType);
    void resetWindowForOffline();
    void failLoginCallback();
    void removeList();
    void setShown(platform::display::DisplayObject* object, bool shown);

    std::string mRequestType;
    std::shared_ptr<engine::display::OButton> btnClose, btnLoginFb, btnReload;
    std::shared_ptr<platform::display::DisplayObject> loaderIcon, mBg;
    std::shared_ptr<engine::display::OSprite> mLayerList, mInvitePanel;
    std::shared_ptr<gui::touchlist::TouchList> mTouchList;
    std::vector<Friend> mFriendsList, mInviteList;
    std::vector<std::string> mUserIcons, mCurrentUserList;
    std::vector<int> mIndexList;
    std::map<std::string, bool> mStarsSendStatus;
    int mInviteIndex = -1;
    int mClickedFriendIndex = -1;
    bool mInitInternal = false;
    bool mLoading = false;
    double mCurrentTime = 0;
    int mLastTime = 0;
};

}  // namespace game::windows
