#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/events/OTouchEvent.h"
#include "engine/social/OSocialFriend.h"
#include "engine/utils/Callback.h"
#include "game/windows/StripPlace.h"

namespace game::windows {

// One entry of the friends' strip; named by its 1-based position.
class OFriend : public engine::display::OSprite {
public:
    std::string id;
    bool appInstalled = true;
    int indexNum = 0;
    bool isBlockedMess = false;
    bool isTimePassed = true;
    bool isSendGiftAllowed = true;
    std::shared_ptr<platform::display::DisplayObject> picture, gift, clockIcon;
    std::shared_ptr<engine::display::OTextField> clockText;
};

// The signed-in strip: the friends with the game ranked by their season
// score, an invite entry, three entries a page, swiped by the host's
// touches, with a gift clock on each friend recently sent a gift.
class FriendsStrip : public engine::display::OSprite, public engine::animation::IAnimatable {
public:
    using Friend = std::shared_ptr<engine::social::OSocialFriend>;
    static constexpr double ENTRY_STEP = 190;
    static constexpr double PAGE_WIDTH = 570;
    static constexpr double PAGE_HEIGHT = 200;
    static constexpr double SWIPE = 50;
    static constexpr double SLIDE_TIME = 0.375;

    static constexpr double INVITE_PICTURE_SIDE = 85;
    // Invites a day may count before the invite dialog is refused.
    static constexpr int INVITE_DAY_CAP = 32;

    // Null without a friends list or with no friend who has the game. Without
    // the pictures library (and with `place.requestPictures`) the library is
    // asked for first and the entries come once it is made.
    static std::shared_ptr<FriendsStrip> build(const StripPlace& place);
    ~FriendsStrip() override;

    // The pictures library made when missing (a request on the foreground
    // queue); `ready` runs once it exists, `fail` with the error id.
    static void preparePictures(engine::utils::Callback ready, engine::utils::Callback fail);
    // A completed invite dialog: the day's count, the achievement and the reward.
    static void onInviteCompleate(const std::any& result);
    // Puts `picture` in place of the entry's picture, at its index, place and size.
    static void swapPicture(OFriend& entry, std::shared_ptr<platform::display::DisplayObject> picture);

    // The page slide, on the application's frame clock.
    void advanceTime(double time) override;
    // The gift clocks, on the host's own step (so they stand while it is covered).
    void step(double time);
    void dispose() override;

    void setPage(int no, bool animation);
    void showPageLeft() { setPage(std::max(mPage - 1, 0), true); }
    void showPageRight() { setPage(std::min(mPage + 1, mPages - 1), true); }
    int page() const { return mPage; }
    int pages() const { return mPages; }
    double offset() const { return mOffset; }
    OFriend* entry(int position) const;
    int entries() const { return static_cast<int>(mEntries.size()); }
    const std::vector<int>& clockList() const { return mClockList; }
    bool built() const { return mBuilt; }
    OFriend* inviteEntry() const;
    const Friend& inviteFriend() const { return mInviteFriend; }
    // Ids of the friends whose entry still shows the placeholder.
    const std::vector<std::string>& awaitingPictures() const { return mAwaiting; }

    // Follows the host's touches (swipes, and the tap flag of entry taps) or stops.
    void setSwipe(bool on);
    bool swipe() const { return mSwipe; }
    // The picture library's extra load finished: friends' pictures replace placeholders.
    void completeLoadIcons();
    // Loads the invite friend's own picture into the invite entry.
    void initImageLoader();
    // The host became active: a gift the chooser sent from this strip starts
    // the tapped friend's clock (the shared status "compleate" is consumed).
    void giftSent();

    // Hours, ":" and two-digit minutes.
    static std::string clockText(int seconds);

private:
    void initFriends();
    void startIconsLoading();
    void addEntry(const Friend& f, int i);
    void addInvite(const Friend& f, int friends);
    void onInviteFail(const std::string& errorType);
    void errorDetect(const std::string& errorType);
    void remove();
    void listenTap(const std::shared_ptr<OFriend>& e);
    void applyClip();
    void checkBlockTime(double time);
    void onTouchBegin(engine::events::OTouchEvent& event);
    void onTouchMove(engine::events::OTouchEvent& event);
    void onTouchEnd(engine::events::OTouchEvent& event);
    void onTouchInFriend(OFriend& entry);

    StripPlace mPlace;
    std::vector<Friend> mTop, mInvite;
    Friend mInviteFriend;
    std::shared_ptr<engine::display::OImage> mInvitePicture;
    std::shared_ptr<void> mInviteLoader;
    std::vector<std::string> mAwaiting;
    bool mBuilt = false;
    bool mSwipe = false;
    std::vector<std::shared_ptr<OFriend>> mEntries;
    std::vector<int> mClockList;
    std::weak_ptr<OFriend> mLastTapped;
    engine::display::OSprite* mHost = nullptr;
    std::weak_ptr<const void> mHostLife;
    bool mHostSet = false;
    double mBaseX = 0;
    double mOffset = 0;
    int mPage = 0, mPages = 1;
    bool mSliding = false;
    double mSlideFrom = 0, mSlideTo = 0, mSlideTime = 0;
    bool mFollowing = false;
    bool mTapFlag = false;
    double mStartX = 0, mStartY = 0, mLastX = 0;
    double mSwipeX = 0, mSwipeY = 0, mSwipeW = 0, mSwipeH = 0;
    double mClock = 0;
    long long mLastSecond = -1;
    bool mDisposed = false;
};

}  // namespace game::windows
