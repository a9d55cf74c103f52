#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/events/OTouchEvent.h"
#include "engine/social/OSocialFriend.h"

namespace game::windows {

struct StripPlace;

// One entry of the friends' strip; named by its 1-based position.
class OFriend : public engine::display::OSprite {
public:
    std::string id;
    bool appInstalled = true;
    int indexNum = 0;
    bool isBlockedMess = false;
    bool isTimePassed = true;
    bool isSendGiftAllowed = true;
    std::shared_ptr<platform::display::DisplayObject> gift, clockIcon;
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

    // Null without a friends list or with no friend who has the game.
    static std::shared_ptr<FriendsStrip> build(const StripPlace& place);
    ~FriendsStrip() override;

    void advanceTime(double time) override;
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

    // Hours, ":" and two-digit minutes.
    static std::string clockText(int seconds);

private:
    void addEntry(const Friend& f, int i, const StripPlace& place);
    void addInvite(const Friend& f, int friends, const StripPlace& place);
    void applyClip();
    void checkBlockTime(double time);
    void onTouchBegin(engine::events::OTouchEvent& event);
    void onTouchMove(engine::events::OTouchEvent& event);
    void onTouchEnd(engine::events::OTouchEvent& event);
    void onTouchInFriend(OFriend& entry);

    std::vector<Friend> mTop, mInvite;
    std::vector<std::shared_ptr<OFriend>> mEntries;
    std::vector<int> mClockList;
    engine::display::OSprite* mHost = nullptr;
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
