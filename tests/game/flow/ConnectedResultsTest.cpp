/*
 * Checks how the results window behaves for a signed-in player whose requests take time. A
 * scripted social client stores the callbacks of every read, write and invite, and the test
 * answers them when it chooses, so each waiting state can be examined. Opening the results leads
 * to a read, its answer to a write, and the answer to that to the reveal. The second test goes on
 * to the friends strip, its pictures, the swipe and an invite. The social client must be swapped
 * in before the results open.
 */
#include "FlowFixture.h"
#include "support/PictureHost.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "game/Synchronization.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/FriendsStrip.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWResults.h"
#include "net/data/DataStackLoader.h"

using namespace flow_test;
using engine::utils::Callback;
using game::windows::FriendsStrip;
using game::windows::OWPause;
using game::windows::OWResults;

namespace {

// A signed-in social client whose answers the test gives.
class ScriptedSocial : public engine::social::OSocial {
public:
    ScriptedSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    // Nothing is answered here: the request stays pending until the test calls the pair's first
    // member for success or its second for failure.
    void getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo) override {
        reads.push_back({complete, failure});
        lastFullInfo = fullInfo;
    }
    void updateMe(int addEnergy, const std::string&, const std::string&, const Callback& complete,
                  const Callback& failure) override {
        writes.push_back({complete, failure});
        hearts = addEnergy;
    }
    void invite(const engine::social::Text&, const std::string&, const Callback& complete,
                const Callback& failure) override {
        invites.push_back({complete, failure});
    }
    std::vector<std::pair<Callback, Callback>> reads, writes, invites;
    // Starts as true, so finding false later proves that a read asked for the short form.
    bool lastFullInfo = true;
    // -1 means that no write has come yet.
    int hearts = -1;
};

}  // namespace

TEST(ConnectedResults, NothingShowsUntilTheProgressIsReadAndWritten) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    auto social = std::make_shared<ScriptedSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    SocialSwap swap(social);

    f.reach(1, 3);
    // The starting values make later changes readable: 1 life must arrive in the write as 1, 0
    // coins plus the win's 70 give 70, and a sync date of 0 must become positive.
    f.info().setPrLife(1);
    f.info().setPrCoin(0);
    f.info().setLastSyncDate(0);
    f.win(1, 3, 2, 8000, 70);
    f.game.app()->openWindow<OWResults>();
    f.game.until([&] { return !social->reads.empty(); }, 200);
    // The result of until() is not checked, so this carries the failure, and it also rules out a
    // second read.
    ASSERT_EQ(social->reads.size(), 1u);
    EXPECT_FALSE(social->lastFullInfo);
    f.game.until([&] { return f.top<OWResults>() && f.top<OWResults>()->inited(); }, 300);
    auto* r = f.top<OWResults>();
    ASSERT_TRUE(r);
    // With the read unanswered, 30 frames give the window time to show itself too early if it were
    // going to.
    f.game.frames(30);
    EXPECT_FALSE(r->visible()) << "the loading screen stays in view";
    EXPECT_FALSE(r->revealed());
    EXPECT_EQ(f.info().prCoin(), 70) << "the win is applied before any request";

    social->reads[0].first();
    f.game.until([&] { return !social->writes.empty(); }, 200);
    ASSERT_EQ(social->writes.size(), 1u);
    EXPECT_EQ(social->hearts, 1);
    // Still 70 after the read: the win is neither added a second time nor overwritten.
    EXPECT_EQ(f.info().prCoin(), 70);
    EXPECT_GT(f.info().getLastSyncDate(), 0);
    f.game.frames(30);
    EXPECT_FALSE(r->revealed());

    // The last answer the window waits for. It is revealed first and accepts input some frames
    // later, so the two are awaited separately.
    social->writes[0].first();
    EXPECT_TRUE(f.game.until([&] { return r->revealed(); }, 200));
    EXPECT_TRUE(f.game.until([&] { return r->interactive(); }, 300));

    r->dispose();
    f.game.frames(2);
}

TEST(ConnectedResults, TheStripWaitsForThePicturesAndItsSwipeForTheButtons) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    kestrune::test::PictureHost pictures;
    auto social = std::make_shared<ScriptedSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    social->userFriends.emplace();
    // Scores fall by 1000 per friend, so the player, at index 4, has 46000 and stands fifth.
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<engine::social::OSocialFriend>(i == 4 ? std::string("me") : "f" + std::to_string(i),
                                                                 "Pal " + std::to_string(i), std::nullopt, true);
        p->season_score = 50000 - 1000 * i;
        social->userFriends->push_back(p);
    }
    // These five differ in their last argument, false, and have pictures to load from the test's
    // host. The strip draws its invite friend from them.
    for (int i = 0; i < 5; ++i)
        social->userFriends->push_back(std::make_shared<engine::social::OSocialFriend>(
            "i" + std::to_string(i), std::string("Guest"), pictures.url("i" + std::to_string(i)), false));
    SocialSwap swap(social);

    f.reach(1, 3);
    f.win(1, 3, 3, 9000, 70);
    f.game.app()->openWindow<OWResults>();
    ASSERT_TRUE(f.game.until([&] { return !social->reads.empty(); }, 200));
    social->reads[0].first();
    ASSERT_TRUE(f.game.until([&] { return !social->writes.empty(); }, 200));
    f.game.until([&] { return f.top<OWResults>() && f.top<OWResults>()->inited(); }, 300);
    auto* r = f.top<OWResults>();
    ASSERT_TRUE(r);
    social->writes[0].first();
    f.game.frames(20);
    EXPECT_TRUE(f.game.until([&] { return r->revealed(); }, 300));
    // SocialSwap cleared this pointer, so a library found here was made since then.
    EXPECT_TRUE(game::Kestrune::profileImages) << "the pictures library came before the reveal";
    auto* strip = dynamic_cast<FriendsStrip*>(r->strip());
    ASSERT_TRUE(strip && strip->built());
    // 30 friends, the player among them, and a single invite entry; the five guests do not get one
    // each.
    EXPECT_EQ(strip->entries(), 31);
    ASSERT_TRUE(strip->inviteFriend());
    EXPECT_EQ(strip->inviteEntry()->id, *strip->inviteFriend()->user_id);
    EXPECT_FALSE(r->interactive());
    EXPECT_FALSE(strip->swipe()) << "no swipe before the buttons";
    // Kept to compare with later, when the loaded picture replaces it.
    const auto placeholder = strip->inviteEntry()->picture;

    auto& touch = f.game.entry->engine()->framework()->touchProcessor();
    const double s = engine::core::OApplication::scale();
    // Drags 100 design units to the left, multiplied by the scale because touches are given in
    // stage pixels. The 40 frames afterwards let a page turn finish.
    auto swipeLeft = [&] {
        const auto b = strip->getBounds(nullptr);
        const double x = b.x + 400 * s, y = b.y + 100 * s;
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Began, x, y);
        f.game.frames(1);
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Moved, x - 100 * s, y);
        f.game.frames(1);
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Ended, x - 100 * s, y);
        f.game.frames(40);
    };
    // The same gesture is made before and after the buttons are ready, so the page number shows
    // that readiness makes the difference.
    swipeLeft();
    EXPECT_EQ(strip->page(), 0);

    ASSERT_TRUE(f.game.until([&] { return r->ready(); }, 600));
    EXPECT_TRUE(strip->swipe());
    swipeLeft();
    EXPECT_EQ(strip->page(), 1);
    EXPECT_TRUE(f.game.until([&] {
        // The picture arrives over real time, while test frames can run much faster than that. The
        // sleep stretches the 600 tries to more than a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return strip->inviteEntry()->picture != placeholder;
    }, 600))
        << "the invite friend's own picture";
    // The loaded picture takes exactly the width of the placeholder, so the entry's layout does
    // not shift.
    EXPECT_DOUBLE_EQ(strip->inviteEntry()->picture->width(), placeholder->width());

    // The results' own invite counts every invited friend.
    f.info().setInviteCountStartTime(static_cast<double>(std::time(nullptr)) * 1000);
    f.info().setInviteCount(1);
    const int coins = f.info().prCoin();
    f.tap(r->inviteButton());
    ASSERT_TRUE(f.game.until([&] { return !social->invites.empty(); }, 200));
    // The answer carries the invited ids as a vector inside a std::any. Three ids raise the count
    // from 1 to 4 and bring 150 coins.
    social->invites[0].first({std::any(std::vector<std::string>{"i0", "i1", "i2"})});
    ASSERT_TRUE(f.waitFor<OWPause>());
    EXPECT_EQ(f.info().getInviteCount(), 4);
    EXPECT_EQ(f.info().prCoin(), coins + 150);
    // The pop-up goes first, so that it does not lie over the results when the next button is
    // tapped.
    f.top<OWPause>()->dispose();
    f.game.frames(5);

    f.tap(r->nextButton());
    EXPECT_FALSE(strip->swipe()) << "a leaving button ends the swipe";

    f.game.frames(5);
}
