#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "engine/social/OSocialFriend.h"
#include "game/windows/OWPopUp.h"

namespace engine::events {
class OEvent;
}
namespace gui::touchlist {
class TouchList;
}
namespace net::data {
class ConnectionSettings;
}
namespace engine::social {
class OSocial;
}

namespace game::windows {

// The frame of the pop-ups that list friends or messages: close, login and
// reload buttons, the loading icon, the three states (list, offline, not
// signed in), the clipped scrolling list of rows with avatars, the cool-down
// clocks, the avatar swap when the picture library has a picture, the
// reaction to a lost session and the invite row at the end of the list.
class OWFriendsList : public OWPopUp {
    O_CLASS(game::windows, OWFriendsList)
public:
    using Friend = std::shared_ptr<engine::social::OSocialFriend>;
    using FriendList = std::vector<Friend>;

    static constexpr double LIST_X = 50, LIST_Y = 140, LIST_WIDTH = 620, LIST_HEIGHT = 795;
    // Design units of the downloaded square pictures.
    static constexpr double PICTURE_SIDE = 85;

    explicit OWFriendsList(std::string window = {});

    // Hours and two-digit minutes of a count of seconds ("2:00", "0:05", "25:00").
    static std::string timeText(int seconds);
    // Writes the clock text only when it changes.
    static void setTimeTxt(engine::display::OTextField* field, int seconds);

    void init() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void setActive(bool value) override;
    void advanceTime(double time) override;
    void dispose() override;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OTextField> tittleTxt{this, "tittleTxt"};
    Res<engine::display::OTextField> nameTxt{this, "nameTxt"};
    Res<engine::display::OTextField> numTxt{this, "numTxt"};
    Res<engine::display::OTextField> fbSuggestion{this, "fbSuggestion"};

    // For the windows' owners and tests.
    gui::touchlist::TouchList* list() const { return mTouchList.get(); }
    engine::display::OButton* closeButton() const { return mBtnClose.get(); }
    engine::display::OButton* loginButton() const { return mBtnLoginFb.get(); }
    engine::display::OButton* reloadButton() const { return mBtnReload.get(); }
    const std::vector<int>& clockRows() const { return mIndexList; }
    bool loading() const { return mLoading; }
    // Row content counted from 1, or null.
    std::shared_ptr<engine::display::OSprite> row(int index) const;
    std::shared_ptr<engine::display::OSprite> inviteRow() const { return mInvitePanel; }
    const std::shared_ptr<engine::display::OImage>& inviteProfileImage() const { return mInviteProfileImage; }
    const FriendList& shownFriends() const { return mFriendsList; }
    const FriendList& inviteFriends() const { return mInviteList; }
    int inviteIndex() const { return mInviteIndex; }

protected:
    // Small display helpers the list windows share; places are in design units.
    static std::string text(const std::string& id);
    static double scale();
    static void place(platform::display::DisplayObject* d, double x, double y);
    // Shows and enables, or hides and disables.
    static void setShown(platform::display::DisplayObject* d, bool on);

    // The window's load step: decides the state and builds.
    virtual void loadStep() = 0;
    // Runs once the screen's fields are bound, before the first load.
    virtual void initContent() {}
    // The rows of the list, built by the window.
    virtual void chooseRows() = 0;
    virtual bool withReload() const { return true; }
    // The load runs in init (else on the first frame after the open tween).
    virtual bool loadsInInit() const { return true; }
    // The background refresh queued on the first frame after the open tween.
    virtual void firstFrameRefresh();
    // The name of the row's action control that a clock replaces.
    virtual std::string actionName() const { return "gift"; }
    // Not signed in: the window's own extras.
    virtual void showSignedOutExtras() {}

    std::weak_ptr<OWFriendsList> weakSelf();
    engine::utils::Callback guarded(std::function<void(OWFriendsList&, const engine::utils::Args&)> f);
    // A callback that runs on the window as W while it is open, with the error id (or "") of its call.
    template <class W>
    engine::utils::Callback guardedAs(std::function<void(W&, const std::string&)> f) {
        return guarded([f = std::move(f)](OWFriendsList& w, const engine::utils::Args& args) {
            f(static_cast<W&>(w), errorOf(args));
        });
    }
    static std::string errorOf(const engine::utils::Args& args);
    // Queues a request on the foreground queue and starts it when idle.
    static void runForeground(std::function<void(const engine::utils::Callback&, const engine::utils::Callback&)> f,
                              const std::string& name, const net::data::ConnectionSettings* preset,
                              engine::utils::Callback done, engine::utils::Callback fail);

    // The shared state decision; `build` runs when signed in and online.
    void frameLoad(const std::function<void()>& build);
    void showOffline();
    void showSignedOut();
    void showLoading(bool on);
    void queueProfileImages(const std::function<void()>& build);
    // Queues the missing pictures of the friends list into the library.
    virtual void initIconsLoading();
    void completeLoadIcons();
    // The user whose picture a row shows, from the row's key; "" when it has none now.
    virtual std::string pictureOf(const std::string& rowKey) const;
    // Drops the list, its rows and their clocks.
    void removeList();
    void resetWindowForOffline();
    void failLoginCallback();
    void errorDetect(const std::string& errorType);
    virtual void login();
    virtual void reload();

    // The list and its clipped layer; false when it exists already.
    bool createList();
    // Runs `handler` with the row's index on each such event of the list.
    void onRowEvent(const std::string& event, std::function<void(int index)> handler);
    // A row's content: panel, avatar of that user (or the placeholder), avatar frame. A row
    // left with the placeholder is remembered by its key (the user id unless given).
    std::shared_ptr<engine::display::OSprite> makeRowContent(const std::string& userId, std::string rowKey = {});
    // Adds the row panel, the avatar named "userIco" at its place (85 units square when
    // sized) and the avatar frame.
    static void fillRow(engine::display::OSprite& content, const std::shared_ptr<platform::display::DisplayObject>& avatar,
                        bool sized = true);
    // Puts `picture` in place of the content's "userIco" child, at its index, place and size.
    static void swapAvatar(engine::display::OSprite& content, const std::shared_ptr<platform::display::DisplayObject>& picture);
    // The hidden clock icon and clock text; a fitted icon is scaled to 42 units wide.
    void addClock(engine::display::OSprite& content, double clockX = 455, double textX = 503, bool fitted = true);
    // Shows the row's clock with that many seconds left.
    static void showClock(engine::display::OSprite& content, int seconds);
    void addRow(const std::shared_ptr<engine::display::OSprite>& content, int index, const std::string& rowKey);
    // The row content of a key, or null.
    std::shared_ptr<engine::display::OSprite> rowOfKey(const std::string& rowKey) const;
    // Greys, clocks or blocks the action control; kind "gift" or "invite".
    void coolDown(engine::display::OSprite& content, const engine::social::OSocialFriend& f,
                  platform::display::DisplayObject* control, int position, const std::string& kind);
    void checkBlockTime(double time);
    // Seconds left on the clock of the row at that position; none drops the clock.
    virtual std::optional<int> secondsLeft(int position) const;
    void startClockAfterSend(int position);
    void finishList();
    static void grey(platform::display::DisplayObject* d, bool reacts);
    static std::shared_ptr<engine::display::OTextField> cloneAt(engine::display::OTextField* t, double x, double y);

    // The invite row. Splitting can leave the player's own record out.
    void splitFriends(bool withoutPlayer = false);
    void initInvitePanel();
    void handlelistItemInvite();
    void onInviteCompleate(const engine::utils::Args& args);
    virtual void onInviteFail(const std::string& error);
    void initImageLoader();
    void onProfileImageLoaded(std::shared_ptr<engine::display::OImage> image);

    std::shared_ptr<engine::display::OButton> mBtnClose, mBtnLoginFb, mBtnReload;
    std::shared_ptr<platform::display::DisplayObject> loaderIcon;
    bool mLoaderRemoved = false;
    std::shared_ptr<engine::display::OSprite> mBg;
    std::shared_ptr<engine::display::OSprite> mLayerList;
    std::shared_ptr<gui::touchlist::TouchList> mTouchList;
    std::vector<std::string> mUserIcons;
    std::vector<std::string> mCurrentUserList;
    std::vector<int> mIndexList;
    double mCurrentTime = 0;
    int mLastTime = 0;
    bool mInitInternal = false;
    bool mLoading = false;

    FriendList mFriendsList;
    FriendList mInviteList;
    int mInviteIndex = -1;
    std::shared_ptr<engine::display::OSprite> mInvitePanel;
    std::shared_ptr<engine::display::OImage> mInviteProfileImage;
    std::shared_ptr<void> mInviteLoader;
    int mClickedFriendIndex = -1;
    std::string mInviteButtonLabel;
    double mInviteButtonX = 405;
};

}  // namespace game::windows
