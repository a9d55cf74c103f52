#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialUser.h"
#include "game/windows/OWPopUp.h"

namespace gui::touchlist {
class TouchList;
}

namespace game::windows {

// The messages inbox: friends' gifts to take and asks to answer. A taken
// gift is accepted on the social service and credited when the player
// dismisses the success alert; an answered ask sends the item back.
class OWMessage : public OWPopUp {
    O_CLASS(game::windows, OWMessage)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static constexpr double LIST_X = 50;
    static constexpr double LIST_Y = 140;
    static constexpr double LIST_WIDTH = 620;
    static constexpr double LIST_HEIGHT = 795;

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    void advanceTime(double time) override;
    void dispose() override;

    // Load: list, offline or not signed in.
    void initLoadMessage(bool forReload = false);
    // A tap on a row's take or send button (row index counted from 1).
    void takePrize(int rowIndex);
    void sendPrize(int rowIndex);

    // Gift ids already credited in this run; a gift is never credited twice.
    static inline std::set<std::string> creditedIds;

    // State, for tests.
    gui::touchlist::TouchList* list() const { return mTouchList.get(); }
    engine::display::OButton* closeButton() const { return btnClose.get(); }
    engine::display::OButton* loginButton() const { return btnLoginFb.get(); }
    engine::display::OButton* reloadButton() const { return btnReload.get(); }
    bool loading() const { return mLoading; }
    const std::vector<std::string>& rowIds() const { return mCurrentMessList; }
    // The row content of a message id; null when it has no row.
    std::shared_ptr<engine::display::OSprite> rowOf(const std::string& messageId) const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> tittleTxt{this, "tittleTxt"};
    Res<engine::display::OTextField> noMessages{this, "noMessages"};
    Res<engine::display::OTextField> sendBackTxt{this, "sendBackTxt"};
    Res<engine::display::OTextField> numTxt{this, "numTxt"};
    Res<engine::display::OTextField> nameTxt{this, "nameTxt"};
    Res<engine::display::OTextField> sentTxt{this, "sentTxt"};
    Res<engine::display::OTextField> fbSuggestion{this, "fbSuggestion"};

private:
    using Message = std::shared_ptr<engine::social::OSocialGameMessage>;
    std::shared_ptr<OWMessage> self();
    void onCompleateLoad(bool fromLoad);
    void initMessageList();
    void onIconsLoaded();
    void checkBlockTime(double time);
    void onCompleateAcceptMess();
    void onAcceptCallback();
    void syncData(int hearts);
    void sendGift();
    void reInitMessage();
    void acceptMessage();
    void acceptAllMessage();
    void errorDetect(const std::string& errorType);
    void onFailAcceptMess(const std::string& errorType);
    void resetWindowForOffline();
    void failLoginCallback();
    void removeList();
    void setShown(platform::display::DisplayObject* object, bool shown);
    const Message* clicked() const;

    std::shared_ptr<engine::display::OButton> btnClose, btnLoginFb, btnReload;
    std::shared_ptr<platform::display::DisplayObject> loaderIcon, mBg;
    std::shared_ptr<engine::display::OSprite> mLayerList;
    std::shared_ptr<gui::touchlist::TouchList> mTouchList;

    std::vector<Message> mMessageList;
    std::vector<std::shared_ptr<engine::social::OSocialUser>> mTempList;
    std::vector<std::string> mCurrentMessList;
    std::vector<std::string> mMessageIcons;
    std::vector<std::pair<int, int>> mIndexList;
    int mClickedMessageIndex = -1;
    std::string mMessageData;
    std::string mObjectID;
    bool mOnlyMessageAccept = false;
    bool mAcceptAllMessageMode = false;
    int mCountAcceptedMessage = 0;
    bool mIsAcceptAllInited = false;
    bool mInitInternal = false;
    bool mLoading = false;
    double mCurrentTime = 0;
    int mLastTime = 0;
};

}  // namespace game::windows
