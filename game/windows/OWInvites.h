#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/windows/OWFriendsList.h"

namespace platform::display {
class Texture;
}

namespace game::windows {

// The signed-in player's friends without the game, each with an invite
// button. A tap checks the friend's invite cool-down, the friend's message
// block and the day's cap, confirms and invites that one friend; a completed
// invite opens the reward. Buttons of friends who cannot be invited are grey.
class OWInvites : public OWFriendsList {
    O_CLASS(game::windows, OWInvites)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    // Invites counted in one calendar day before the cap applies.
    static constexpr int DAY_LIMIT = 31;

    // Whether date1 (ms) lies on a later calendar day than date2 (ms).
    static bool checkNewDay(double date1, double date2);

    void setActive(bool value) override;
    void dispose() override;

    // Whether that id is on the stored list of refused invites.
    bool checkInviteBlockedList(const std::string& id);
    int clickedFriendIndex() const { return mClickedFriendIndex; }
    // Pictures drawn for the rows so far.
    std::size_t pictureCount() const { return mBitmapList.size(); }

protected:
    void loadStep() override;
    void chooseRows() override { initInviteList(); }
    bool withReload() const override { return false; }
    bool loadsInInit() const override { return false; }
    void firstFrameRefresh() override;
    std::string actionName() const override { return "inviteFriend"; }
    void login() override;

private:
    void initInviteList();
    void initInvites();
    void initImageLoader(std::size_t index);
    void onMyPictureLoaded(std::size_t index, std::shared_ptr<platform::display::Texture> picture, bool loaded);
    void handlelistItemInvite(int index);
    void onInviteConfirm(const std::string& answer);
    void onInviteCompleate();
    void blockInviteButton(bool withUserBlocked = false);
    void openAlert(const std::string& type, int param = 0, engine::utils::Callback callback = {});

    bool mListed = false;
    bool mBlockedRead = false;
    std::vector<std::string> mBlockedList;
    std::vector<std::shared_ptr<platform::display::Texture>> mBitmapList;
    std::shared_ptr<void> mIconLoader;
    std::weak_ptr<engine::display::OSprite> mClickedFriend;
};

}  // namespace game::windows
