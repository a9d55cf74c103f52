#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialUser.h"
#include "game/windows/OWFriendsList.h"

namespace game::windows {

// The messages inbox: friends' gifts to take and asks to answer. A taken
// gift is accepted on the social service and credited when the player
// dismisses the success alert; an answered ask sends the item back. Rows are
// keyed by message id.
class OWMessage : public OWFriendsList {
    O_CLASS(game::windows, OWMessage)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    void dispose() override;

    // Load: list, offline or not signed in.
    void initLoadMessage(bool forReload = false);
    // A tap on a row's take or send button (row index counted from 1).
    void takePrize(int rowIndex);
    void sendPrize(int rowIndex);

    // Gifts the network took without the player seeing their success alert
    // (a late answer, a restart) are credited; `listed` is the network's list.
    static void settleGifts(const std::vector<std::shared_ptr<engine::social::OSocialGameMessage>>& listed);

    // State, for tests.
    const std::vector<std::string>& rowIds() const { return mCurrentUserList; }
    // The row content of a message id; null when it has no row.
    std::shared_ptr<engine::display::OSprite> rowOf(const std::string& messageId) const { return rowOfKey(messageId); }

    Res<engine::display::OTextField> noMessages{this, "noMessages"};
    Res<engine::display::OTextField> sendBackTxt{this, "sendBackTxt"};
    Res<engine::display::OTextField> sentTxt{this, "sentTxt"};

protected:
    void initContent() override;
    void loadStep() override { initLoadMessage(false); }
    void chooseRows() override { onCompleateLoad(true); }
    void firstFrameRefresh() override;
    std::string actionName() const override { return "send prize"; }
    void initIconsLoading() override;
    std::string pictureOf(const std::string& messageId) const override;
    std::optional<int> secondsLeft(int position) const override;

private:
    using Message = std::shared_ptr<engine::social::OSocialGameMessage>;
    void onCompleateLoad(bool fromLoad);
    void initMessageList();
    void onIconsLoaded() { completeLoadIcons(); }
    void onCompleateAcceptMess();
    void onAcceptCallback();
    void syncData(int hearts);
    void sendGift();
    void reInitMessage();
    void acceptMessage();
    void acceptAllMessage();
    void onFailAcceptMess(const std::string& errorType);
    const Message* clicked() const;
    const Message* messageOf(const std::string& messageId) const;

    std::vector<Message> mMessageList;
    std::vector<std::shared_ptr<engine::social::OSocialUser>> mTempList;
    int mClickedMessageIndex = -1;
    std::string mMessageData;
    std::string mObjectID;
    bool mOnlyMessageAccept = false;
    bool mAcceptAllMessageMode = false;
    int mCountAcceptedMessage = 0;
    bool mIsAcceptAllInited = false;
};

}  // namespace game::windows
