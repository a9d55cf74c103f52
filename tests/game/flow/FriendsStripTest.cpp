/*
 * Opens the friends strip on the level pop-up with a made-up signed-in player and checks its
 * paging, gift clocks, pictures, invites and removal. SignedIn fills a HeldSocial and swaps it in,
 * and openStrip then opens the window that hosts the strip, so friend records are normally changed
 * between those two steps. HeldSocial keeps the callbacks of an invite until the test calls them,
 * which lets a test choose between success and failure. The last test draws a full strip at
 * several screen sizes for the layout check.
 */
#include "FlowFixture.h"
#include "support/LayoutAssert.h"
#include "support/PictureHost.h"

#include <ctime>
#include <set>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "game/Synchronization.h"
#include "game/windows/FriendsStrip.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWSendGift.h"
#include "game/windows/StripPlace.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Image.h"

using namespace flow_test;
using engine::social::OSocialFriend;
using game::windows::FriendsStrip;
using game::windows::OWLevel;
using game::windows::OWPause;
using game::windows::StripPlace;

namespace {

// Signed in, but an invite gets no answer: its callbacks wait in invites, the first of a pair for
// success and the second for failure, until a test calls one.
class HeldSocial : public engine::social::OSocial {
public:
    HeldSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    void invite(const engine::social::Text&, const std::string&, const engine::utils::Callback& complete,
                const engine::utils::Callback& failure) override {
        invites.push_back({complete, failure});
    }
    std::vector<std::pair<engine::utils::Callback, engine::utils::Callback>> invites;
};

// A signed-in player with a friend list for the life of the object. Friends who have the game come
// first, with ids f0, me, f2 and so on, and scores falling by 1000; then come the guests i0, i1
// and so on, who do not have it. Tests rely on this order: entry(1) is the player, and the invite
// follows the last friend.
struct SignedIn {
    explicit SignedIn(int friends, int invites = 0) {
        social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
        social->user->message_count = 0;
        social->gameInfo = std::make_shared<engine::social::OSocialGameInfo>();
        social->gameInfo->message_limit = 50;
        social->gameInfo->game_message_interval = 7200;
        social->userFriends.emplace();
        for (int i = 0; i < friends; ++i) {
            const std::string id = i == 1 ? "me" : "f" + std::to_string(i);
            auto f = std::make_shared<OSocialFriend>(id, i == 0 ? std::string("Alexandra") : "Pal " + std::to_string(i),
                                                     std::nullopt, true);
            f->season_score = 90000 - i * 1000;
            social->userFriends->push_back(f);
        }
        for (int i = 0; i < invites; ++i)
            social->userFriends->push_back(
                std::make_shared<OSocialFriend>("i" + std::to_string(i), std::string("Guest"), std::nullopt, false));
        // Swapped in last, when user, game info and friends are complete.
        swap.emplace(social);
    }
    std::shared_ptr<HeldSocial> social = std::make_shared<HeldSocial>();
    // Declared after social, so it is destroyed first, while this object still holds the service.
    std::optional<SocialSwap> swap;
};

// Returns a plain pointer into the open window, or null when the window does not come or its strip
// is not a FriendsStrip. The pointer is good only as long as that window keeps the strip.
FriendsStrip* openStrip(Flow& f) {
    f.game.app()->openWindow<OWLevel>(3, engine::utils::Callback([] {}));
    auto* w = f.waitFor<OWLevel>();
    return w ? dynamic_cast<FriendsStrip*>(w->strip()) : nullptr;
}

}  // namespace

// Three entries fill a page and a started page counts: 7 entries give 3 pages. The last entry is
// an invite exactly when there are guests, which shows as appInstalled being false.
TEST(FriendsStrip, EntriesMakePagesOfThreeWithTheInviteAfterTheFriends) {
    struct Case {
        int friends, invites, entries, pages;
    } cases[] = {{3, 0, 3, 1}, {5, 1, 6, 2}, {6, 1, 7, 3}};
    for (const auto& c : cases) {
        // A new Flow for each case, so no window or friend list is carried over.
        Flow f;
        ASSERT_TRUE(f.game.booted);
        SignedIn in(c.friends, c.invites);
        auto* strip = openStrip(f);
        ASSERT_TRUE(strip) << c.friends;
        EXPECT_EQ(strip->entries(), c.entries) << c.friends;
        EXPECT_EQ(strip->pages(), c.pages) << c.friends;
        EXPECT_EQ(strip->entry(c.entries - 1)->appInstalled, c.invites == 0) << c.friends;
    }
}

// Covers the states of the gift button: hidden on the player's own entry, replaced by a clock
// after a recent gift, and still offered to a friend whose messages are blocked.
TEST(FriendsStrip, OwnEntryHasNoGiftAndARecentGiftShowsItsClock) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(4);
    (*in.social->userFriends)[2]->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 30;
    (*in.social->userFriends)[3]->message_blocked = true;
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->entry(1)->isSendGiftAllowed) << "the player's own entry";
    EXPECT_FALSE(strip->entry(1)->gift->visible());
    EXPECT_FALSE(strip->entry(2)->isSendGiftAllowed);
    EXPECT_TRUE(strip->entry(2)->clockText->visible());
    // The interval is 7200 seconds and 30 have passed, so 7170 are left: 1 hour and 59 whole
    // minutes.
    EXPECT_EQ(strip->entry(2)->clockText->text(), "1:59");
    EXPECT_EQ(strip->clockList(), std::vector<int>{2});
    EXPECT_TRUE(strip->entry(3)->isSendGiftAllowed && strip->entry(3)->gift->visible()) << "blocked image";
    EXPECT_TRUE(strip->entry(0)->isSendGiftAllowed);

    // The clock runs out: the gift comes back, but only on the host's step,
    // which stands while a pop-up covers it.
    (*in.social->userFriends)[2]->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 8000;
    // The new send time is 8000 seconds back, past the 7200 of the interval, so the next clock
    // step has to end the clock. The alert on top holds that step back.
    f.game.app()->openWindow<game::windows::OWAlerts>(game::windows::OWAlerts::NOT_SUPPORTED_SERVICE,
                                                      engine::utils::Callback(), 0);
    ASSERT_TRUE(f.alert());
    f.game.frames(70);
    EXPECT_TRUE(strip->entry(2)->clockText->visible()) << "covered: the clocks stand";
    f.game.app()->closeWindow<game::windows::OWAlerts>();
    ASSERT_TRUE(f.game.until([&] { return f.top<OWLevel>() && f.top<OWLevel>()->active(); }, 200));
    // The same 70 frames as under the alert; the only difference is that the level pop-up is
    // active now.
    f.game.frames(70);
    EXPECT_TRUE(strip->entry(2)->isSendGiftAllowed);
    EXPECT_TRUE(strip->entry(2)->gift->visible());
    EXPECT_FALSE(strip->entry(2)->clockText->visible());
    EXPECT_TRUE(strip->clockList().empty());
}

// The strip learns of a sent gift through the shared requestStatus, which it reads when its host
// becomes active again. The test sets the status by hand in place of a real send.
TEST(FriendsStrip, AGiftSentFromTheStripStartsThatFriendsClockWhenTheHostIsActiveAgain) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(4);
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    auto* level = f.top<OWLevel>();
    f.tap(strip->entry(0)->gift.get());
    ASSERT_TRUE(f.waitFor<game::windows::OWSendGift>());
    // The chooser sent the gift and its success alert was confirmed.
    game::Kestrune::requestStatus = "compleate";
    // Closing the chooser reactivates the level pop-up, so the status has to be set before this.
    f.game.app()->closeWindow<game::windows::OWSendGift>();
    ASSERT_TRUE(f.game.until([&] { return f.top<OWLevel>() == level && level->active(); }, 200));
    f.game.frames(2);
    EXPECT_EQ(game::Kestrune::requestStatus, "") << "the status is consumed";
    EXPECT_FALSE(strip->entry(0)->isSendGiftAllowed);
    EXPECT_FALSE(strip->entry(0)->gift->visible());
    EXPECT_TRUE(strip->entry(0)->clockText->visible());
    // The send time is kept in whole seconds, so the clock starts a moment below two hours.
    const auto text = strip->entry(0)->clockText->text();
    EXPECT_TRUE(text == "2:00" || text == "1:59") << text;
    EXPECT_EQ(strip->clockList(), std::vector<int>{0});
    EXPECT_GT((*in.social->userFriends)[0]->last_message_sent_at, 0) << "the shared record keeps the send time";

    // Without a send, becoming active again changes nothing.
    f.tap(strip->entry(2)->gift.get());
    ASSERT_TRUE(f.waitFor<game::windows::OWSendGift>());
    f.game.app()->closeWindow<game::windows::OWSendGift>();
    ASSERT_TRUE(f.game.until([&] { return f.top<OWLevel>() == level && level->active(); }, 200));
    f.game.frames(2);
    // The status was cleared after the first gift. Were it left standing, this friend would get a
    // clock without any gift.
    EXPECT_TRUE(strip->entry(2)->isSendGiftAllowed);
    EXPECT_EQ(strip->clockList(), std::vector<int>{0});
}

// Clocks drop the seconds and pad only the minutes: 420 seconds read 0:07, and 45000 read 12:30.
// Names longer than the limit keep seven characters and get three dots, while a name of exactly
// seven stays whole.
TEST(FriendsStrip, NamesAreShortenedAndClocksReadHoursAndMinutes) {
    for (auto [seconds, text] : std::vector<std::pair<int, std::string>>{
             {7199, "1:59"}, {7200, "2:00"}, {3600, "1:00"}, {59, "0:00"}, {420, "0:07"}, {45000, "12:30"}})
        EXPECT_EQ(FriendsStrip::clockText(seconds), text) << seconds;
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(3);
    (*in.social->userFriends)[2]->nickname = "Seven77";
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    // Reads the first text field among an entry's children, or gives an empty string when there is
    // none.
    auto nameOf = [&](int i) {
        for (int k = 0; k < strip->entry(i)->numChildren(); ++k)
            if (auto* t = dynamic_cast<engine::display::OTextField*>(strip->entry(i)->getChildAt(k).get()))
                return t->text();
        return std::string();
    };
    EXPECT_EQ(nameOf(0), "Alexand...");
    EXPECT_EQ(nameOf(2), "Seven77");
}

// Feeds raw touches to the strip. The pages are linked, as each swipe starts from the page the one
// before it left: 0, 0, 1, 1, 2.
TEST(FriendsStrip, SwipesPageAndShortDragsSpringBack) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(30, 5);
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    // The five guests share a single invite entry: 30 + 1 = 31 entries, and 31 / 3 rounded up is
    // 11 pages.
    ASSERT_EQ(strip->pages(), 11);
    auto& touch = f.game.entry->engine()->framework()->touchProcessor();
    const double s = engine::core::OApplication::scale();
    const auto b = strip->getBounds(nullptr);
    // Starts in the middle of the 570 wide page, moves in four equal steps with a frame after
    // each, then lets go and waits 40 frames for the strip to settle. Distances are in design
    // units and are scaled to the screen here.
    auto swipe = [&](double dx, double dy) {
        const double x = b.x + 285 * s, y = b.y + 100 * s;
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Began, x, y);
        f.game.frames(1);
        for (int i = 1; i <= 4; ++i) {
            touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Moved, x + dx * s * i / 4,
                              y + dy * s * i / 4);
            f.game.frames(1);
        }
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Ended, x + dx * s, y + dy * s);
        f.game.frames(40);
    };
    swipe(60, 0);
    EXPECT_EQ(strip->page(), 0) << "right on page 0 springs back";
    EXPECT_DOUBLE_EQ(strip->offset(), 0);
    swipe(-60, 0);
    EXPECT_EQ(strip->page(), 1);
    // Although it moves both ways, the drag is only about 57 units long (the root of 40² + 40²),
    // less than the 60 of the swipes that turn the page.
    swipe(40, 40);
    EXPECT_EQ(strip->page(), 1) << "a short drag is a tap";
    swipe(0, 60);
    EXPECT_EQ(strip->page(), 2) << "straight down goes on";
    // The page width is rounded to whole pixels before it is multiplied, so the expected value
    // must round in the same order.
    EXPECT_NEAR(strip->offset(), 2 * std::round(570 * s), 1e-6);
    // Page 2 holds entries 6 to 8; entries of pages out of view are hidden.
    EXPECT_TRUE(strip->entry(6)->visible());
    EXPECT_FALSE(strip->entry(0)->visible());
}

// Runs in two rounds. The first opens the strip with no picture library loaded and waits until the
// strip is built; the second opens it again with the library present and picture addresses set, to
// watch the placeholders being replaced.
TEST(FriendsStrip, WithoutThePictureLibraryItIsAskedForAndPicturesReplaceThePlaceholdersAsTheyArrive) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    kestrune::test::PictureHost pictures;
    SignedIn in(4, 1);
    // The precondition of the first round: with the library already there, the waiting would not
    // be tested.
    ASSERT_FALSE(game::Kestrune::profileImages);
    f.game.app()->openWindow<OWLevel>(3, engine::utils::Callback([] {}));
    // Not openStrip, which reads the strip as soon as the window is found; here the strip itself
    // is waited for as well.
    ASSERT_TRUE(f.game.until([&] { return f.top<OWLevel>() && f.top<OWLevel>()->strip(); }, 300));
    auto* strip = dynamic_cast<FriendsStrip*>(f.top<OWLevel>()->strip());
    ASSERT_TRUE(strip);
    EXPECT_TRUE(f.game.until([&] { return strip->built(); }, 300)) << "the entries wait for the library";
    EXPECT_TRUE(game::Kestrune::profileImages);
    EXPECT_EQ(strip->entries(), 5);
    f.top<OWLevel>()->dispose();
    f.game.frames(3);

    // The library holds nobody's picture; addresses are known now.
    auto& friends = *in.social->userFriends;
    friends[0]->profileImageURL = pictures.url("f0");
    friends[2]->profileImageURL = pictures.url("f2");
    friends[3]->profileImageURL = pictures.missing("f3");
    strip = openStrip(f);
    ASSERT_TRUE(strip && strip->built());
    // Of the four friends, f0 and f2 get their pictures, so two ids remain. The invite entry is
    // not in this list.
    EXPECT_TRUE(f.game.until([&] { return strip->awaitingPictures().size() == 2; }, 900));
    EXPECT_EQ(strip->awaitingPictures(), (std::vector<std::string>{"me", "f3"}))
        << "the player has no address and f3's picture is missing";
    // The player's entry keeps the placeholder; f0's picture took its place and size.
    auto* first = strip->entry(0);
    const auto& placeholder = strip->entry(1)->picture;
    // Entries are compared by texture, since each has its own display object; null means the
    // object is not an image.
    auto texture = [](const std::shared_ptr<platform::display::DisplayObject>& d) {
        auto* image = dynamic_cast<platform::display::Image*>(d.get());
        return image ? image->texture() : nullptr;
    };
    ASSERT_TRUE(texture(first->picture) && texture(placeholder));
    EXPECT_NE(texture(first->picture), texture(placeholder));
    EXPECT_EQ(texture(strip->entry(3)->picture), texture(placeholder));
    // The picture must sit at the placeholder's place in the child order, or it could cover or
    // vanish behind other parts of the entry.
    EXPECT_EQ(first->getChildIndex(first->picture.get()), strip->entry(1)->getChildIndex(placeholder.get()));
    EXPECT_DOUBLE_EQ(first->picture->width(), placeholder->width());
    EXPECT_DOUBLE_EQ(first->picture->height(), placeholder->height());
    EXPECT_DOUBLE_EQ(first->picture->x(), placeholder->x());
    // Equal counts show that the placeholder was taken out and not just covered.
    EXPECT_EQ(first->numChildren(), strip->entry(3)->numChildren());
}

// Only a weak pointer is kept, as a strong one would itself hold the strip alive and hide a leak.
// After the window is disposed and a few frames have run, nothing may own the strip.
TEST(FriendsStrip, GoesWithAHostThatClosesWithoutReleasingIt) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(4, 1);
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    std::weak_ptr<FriendsStrip> weak = std::dynamic_pointer_cast<FriendsStrip>(strip->shared_from_this());
    f.top<OWLevel>()->dispose();
    f.game.frames(5);
    EXPECT_TRUE(weak.expired());
}

// Builds strips without a window, straight from a StripPlace. By default the invite goes to the
// first guest in the list; with randomInvite it is drawn for each strip.
TEST(FriendsStrip, TheInviteFriendIsTheFirstOrOneDrawnAtRandom) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(2, 6);
    StripPlace place;
    place.requestPictures = false;
    auto first = FriendsStrip::build(place);
    ASSERT_TRUE(first && first->inviteFriend());
    EXPECT_EQ(*first->inviteFriend()->user_id, "i0");
    first->dispose();
    place.randomInvite = true;
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        auto strip = FriendsStrip::build(place);
        drawn.insert(*strip->inviteFriend()->user_id);
        // The entry shown and the friend to be invited must be the same person.
        EXPECT_EQ(strip->inviteEntry()->id, *strip->inviteFriend()->user_id);
        strip->dispose();
    }
    // With six guests drawn evenly, 40 draws giving two names or fewer has a chance of about 1 in
    // 10 to the 18th, so this does not fail by bad luck.
    EXPECT_GT(drawn.size(), 2u);
    for (const auto& id : drawn) EXPECT_EQ(id.substr(0, 1), "i");
}

// Each invited friend adds one to the count and pays 50 coins: three friends give 150. An answer
// without a list leaves the count at 4 but still pays once. With 30 counted before, five more make
// 35, yet only two are paid (100 coins), as the reward stops at 32.
TEST(FriendsStrip, InvitesCountTheInvitedFriendsAndNoRewardPassesTheDaysCap) {
    struct Case {
        int before;
        std::vector<std::string> invited;
        bool list;
        int count, coins;
    } cases[] = {
        {0, {"i0", "i1", "i2"}, true, 3, 150},
        {4, {}, false, 4, 50},
        {30, {"a", "b", "c", "d", "e"}, true, 35, 100},
    };
    for (const auto& c : cases) {
        Flow f;
        ASSERT_TRUE(f.game.booted);
        SignedIn in(2, 1);
        // The start time is kept in milliseconds, hence the factor 1000. Starting now makes the
        // preset count belong to the running day.
        f.info().setInviteCountStartTime(static_cast<double>(std::time(nullptr)) * 1000);
        f.info().setInviteCount(c.before);
        // From zero, the balance afterwards is the reward itself.
        f.info().setPrCoin(0);
        auto* strip = openStrip(f);
        ASSERT_TRUE(strip);
        f.tap(strip->inviteEntry());
        ASSERT_TRUE(f.game.until([&] { return !in.social->invites.empty(); }, 200)) << c.before;
        // Plays the service's success answer, with the invited ids as the one argument or with no
        // argument at all.
        if (c.list) in.social->invites[0].first({std::any(c.invited)});
        else in.social->invites[0].first();
        auto* pause = f.waitFor<OWPause>();
        ASSERT_TRUE(pause) << c.before;
        EXPECT_EQ(pause->type(), OWPause::TYPE_CONGRATULATION);
        EXPECT_EQ(f.info().getInviteCount(), c.count) << c.before;
        EXPECT_EQ(f.info().prCoin(), c.coins) << c.before;
    }
}

// A failure for want of a login ends the strip: it leaves its parent, drops its entries, and the
// level pop-up shows its login offer instead. No reward pop-up may follow.
TEST(FriendsStrip, AnInviteThatFindsNoLoginRemovesTheStripAndOffersTheLogin) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    SignedIn in(2, 1);
    auto* strip = openStrip(f);
    ASSERT_TRUE(strip);
    auto* level = f.top<OWLevel>();
    f.tap(strip->inviteEntry());
    ASSERT_TRUE(f.game.until([&] { return !in.social->invites.empty(); }, 200));
    in.social->invites[0].second({std::any(net::data::DataStackLoader::NO_LOGIN)});
    // The queue's alert first; its cancel hands the error to the strip.
    auto* alert = f.alert();
    ASSERT_TRUE(alert);
    // Takes the cancel button when the alert shows one and the close button otherwise, so the
    // alert is declined either way.
    auto* cancel = alert->btnCancel && alert->btnCancel->visible() ? alert->btnCancel.get() : alert->btnClose.get();
    f.tap(cancel);
    f.game.until([&] { return !f.top<game::windows::OWAlerts>(); }, 200);
    f.game.frames(3);
    EXPECT_EQ(strip->parent(), nullptr);
    EXPECT_EQ(strip->entries(), 0);
    EXPECT_TRUE(level->fbSuggestion->visible());
    EXPECT_TRUE(level->loginButton()->visible());
    EXPECT_FALSE(f.top<OWPause>());
}

// One run for each screen size.
class FriendsStripRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

// Thirty friends on the level pop-up, one of them on a gift clock, pass the
// layout check and are written as a PNG.
TEST_P(FriendsStripRender, ThirtyFriendsOnTheLevelPopUp) {
    const auto& size = GetParam();
    Flow f(size.w, size.h);
    ASSERT_TRUE(f.game.booted);
    kestrune::test::LayoutChecks layout(*f.game.entry->engine()->framework());
    SignedIn in(30, 5);
    (*in.social->userFriends)[2]->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 600;
    ASSERT_TRUE(openStrip(f));
    // Gives the pop-up and the strip time to come to rest before the picture.
    f.game.frames(60);
    EXPECT_TRUE(f.save(std::string("friends_strip_level_") + size.tag));
    layout.check(f.top<OWLevel>(), std::string("level with friends ") + size.tag);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FriendsStripRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
