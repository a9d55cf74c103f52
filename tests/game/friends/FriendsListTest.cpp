// The leaderboard and the invite list on the real game: signed in against the
// loopback social network with thirty friends, offline, and signed out.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialMe.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "game/data/OGameInfo.h"
#include "game/objects/OSpriteSilent.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWInvites.h"
#include "game/windows/OWLeaderboard.h"
#include "game/windows/OWSendGift.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWRequestGift.h"
#include "gui/touchlist/TouchList.h"
#include "platform/native/desktop/FacebookSide.h"
#include "support/FakeSocialNetwork.h"
#include "../shell/GameFixture.h"
#include "../shell/OnlineGame.h"

namespace {

using game::Kestrune;
using game::windows::OWAlerts;
using game::windows::OWFriendsList;
using game::windows::OWInvites;
using game::windows::OWLeaderboard;
using game::windows::OWSendGift;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWPause;
using game::windows::OWRequestGift;
using kestrune::test::FakeSocialNetwork;
using shell_test::Game;

// The input is a pack and a slot joined by an underscore, with ten levels to a pack. "4_3_9" gives
// 3 x 10 + 3 = 33, its third part being ignored. "2_12" lies past the pack's last slot and gives
// 21, the first level of pack 3, just as "3_0" does. A missing or unreadable part, a pack outside
// 1 to 10 or a slot above 12 falls back to level 1.
TEST(FriendsList, LevelNumberOfAFriendsProgress) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"},      {"1_0", "1"},     {"1_1", "1"},   {"1_5", "5"},     {"1_7", "7"},   {"1_11", "10"},
        {"2_12", "21"}, {"10_12", "101"}, {"0_0", "1"},   {"3_0", "21"},    {"7", "1"},     {"x_3", "1"},
        {"11_3", "1"},  {"2_13", "1"},    {"-1_3", "1"},  {"4_3_9", "33"},
    };
    for (const auto& [data, level] : cases) EXPECT_EQ(OWLeaderboard::getLevel(data), level) << data;
}

TEST(FriendsList, ClockTextIsHoursAndTwoDigitMinutes) {
    // Seconds are cut off, not rounded, so 3599 reads 0:59. Hours don't wrap into days, so 90000
    // reads 25:00, and a negative time reads as zero.
    const std::pair<int, const char*> cases[] = {{59, "0:00"},  {300, "0:05"}, {7200, "2:00"},
                                                 {90000, "25:00"}, {3599, "0:59"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(OWFriendsList::timeText(seconds), text) << seconds;
}

TEST(FriendsList, NewDayIsALaterCalendarDay) {
    // Builds a local time in milliseconds, the unit checkNewDay() takes.
    auto at = [](int year, int month, int day, int hour) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so both are shifted; the day of the
        // month is not.
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        // -1 leaves it to mktime to find out whether daylight saving time applies on that date.
        t.tm_isdst = -1;
        return static_cast<double>(std::mktime(&t)) * 1000;
    };
    // The calendar date decides, not the time between: 23 hours within one day are no new day,
    // while one hour across midnight is.
    EXPECT_FALSE(OWInvites::checkNewDay(at(2026, 5, 3, 23), at(2026, 5, 3, 0)));
    EXPECT_TRUE(OWInvites::checkNewDay(at(2026, 5, 4, 0), at(2026, 5, 3, 23)));
    EXPECT_TRUE(OWInvites::checkNewDay(at(2026, 6, 1, 1), at(2026, 5, 31, 1)));
    // Both the day and the month are smaller here than at the start, so the year has to be
    // compared first.
    EXPECT_TRUE(OWInvites::checkNewDay(at(2027, 1, 1, 1), at(2026, 12, 31, 1)));
    EXPECT_TRUE(OWInvites::checkNewDay(at(2026, 5, 3, 12), 0)) << "a start time never set";
}

// The tests call this before they build the game, so the sign-in already goes to the loopback
// network.
void useNetwork(const FakeSocialNetwork* fake) { shell_test::pointSocialAt(fake); }
using shell_test::tap;
using shell_test::waitFor;

// Thirty friends: twenty with the game (weekly scores falling), ten without.
void addFriends(FakeSocialNetwork& fake) {
    // The player has the id 100, below the friends' ids, which lets the tests pick out the
    // player's own row.
    fake.setMe("100", {"Ann Player", true, 5200, std::nullopt});
    const char* names[] = {"Bea", "Cid", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jade", "Kai",
                           "Lena", "Milo", "Nora", "Otto", "Pia", "Quin", "Rosa", "Sven", "Tess", "Ugo",
                           "Vera", "Wim", "Xena", "Yuri", "Zoe", "Abel", "Bina", "Carl", "Dina", "Eli"};
    // The ids run from 201 to 230. Those up to 220 have the game, with scores falling from 9000 to
    // 2350; 221 to 230 have neither the game nor a score.
    for (int i = 0; i < 30; ++i)
        fake.addFriend(std::to_string(201 + i), {std::string(names[i]) + " Friend", i < 20,
                                                 i < 20 ? std::optional<long long>(9000 - i * 350) : std::nullopt,
                                                 std::nullopt});
}

// Weekly scores and reached places for the records the sign-in brought.
void weeklyResults() {
    // Works only after a sign-in, as the friend list is null before it.
    auto& friends = *Kestrune::social->userFriends;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        // Each record scores 310 less than the one before it, so no two tie and the order is
        // definite.
        friends[i]->season_score = 9800 - 310.0 * i;
        // Packs go round 1 to 4 and slots 0 to 11: the record at index 7 gets pack 4 and slot 35 %
        // 12 = 11, so "4_11".
        friends[i]->public_data = std::to_string(1 + i % 4) + "_" + std::to_string(i * 5 % 12);
    }
}

std::string outDir() {
    // Creates the folder beside the game's output folder but returns it relative to that folder,
    // the form the tests hand to savePng().
    const std::string dir = Game::outputDir() + "/../friends";
    std::filesystem::create_directories(dir);
    return "../friends/";
}

// Boots a game and signs in through the login window. A constructor cannot use gtest's ASSERT
// macros, so a failure leaves ready false, and a test has to check ready before it uses anything
// else.
struct SignedIn {
    explicit SignedIn(int w = 640, int h = 960) : game(w, h) {
        if (!game.booted) return;
        auto* login = game.find<OWLogin>();
        if (!login) return;
        tap(game, login->loginButton());
        // The map alone is not enough: the friend list must be there too, as the tests read it
        // without a further check.
        ready = waitFor(game, [&] { return game.find<OWMap>() != nullptr; }) && Kestrune::social->userFriends;
        if (ready) game.frames(30);
    }
    template <class T>
    T* open() {
        game.app()->openWindow<T>();
        // Waits for the window to be inited and not merely present. The result of the wait is
        // dropped, so a window that never came is returned as null, for the caller to check.
        waitFor(game, [&] { return game.find<T>() && game.find<T>()->inited(); });
        game.frames(40);
        return game.find<T>();
    }
    Game game;
    bool ready = false;
};

TEST(FriendsList, LeaderboardListsFriendsWithTheGameThenOneInviteRow) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s;
    ASSERT_TRUE(s.ready);
    auto& friends = *Kestrune::social->userFriends;
    weeklyResults();
    // One friend blocks messages, one was sent a gift a moment ago.
    for (auto& f : friends) {
        // The flags are set before the leaderboard opens, because its rows are built from these
        // records.
        if (f->user_id == "203") f->message_blocked = true;
        // This time is in seconds, so 60 is one minute ago; the invite count's start time, by
        // contrast, is in milliseconds.
        if (f->user_id == "204") f->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 60;
    }
    ASSERT_TRUE(Kestrune::social->gameInfo);
    tap(s.game, s.game.find<OWMap>()->button("btnLeader"));
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWLeaderboard>() && s.game.find<OWLeaderboard>()->list(); }));
    auto* board = s.game.find<OWLeaderboard>();
    s.game.frames(40);

    const auto& shown = board->shownFriends();
    // The ten friends without the game are not among the rows counted here; the one invite row
    // stands for them.
    ASSERT_EQ(shown.size(), 21u) << "twenty friends and the player";
    EXPECT_EQ(board->inviteFriends().size(), 10u);
    ASSERT_GE(board->inviteIndex(), 0);
    ASSERT_TRUE(board->inviteRow());
    EXPECT_EQ(board->inviteRow()->name(), "inviteItem");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Rows are numbered from 1 and the list of friends from 0, hence the + 1 here and wherever
        // a friend's row is looked up.
        auto row = board->row(static_cast<int>(i) + 1);
        ASSERT_TRUE(row) << i;
        auto gift = row->getChildByName("gift");
        ASSERT_TRUE(gift);
        const auto id = shown[i]->user_id.value_or("");
        if (id == "100") {
            EXPECT_FALSE(gift->visible()) << "no gift to oneself";
        } else if (id == "203") {
            EXPECT_TRUE(gift->filter()) << "greyed";
            EXPECT_TRUE(gift->touchable()) << "and still tappable";
        } else if (id == "204") {
            EXPECT_FALSE(gift->visible());
            EXPECT_TRUE(row->getChildByName("userClock")->visible());
        } else {
            EXPECT_TRUE(gift->visible() && !gift->filter()) << id;
        }
    }
    // Only friend 204 was sent a gift, so only that row runs a clock.
    ASSERT_EQ(board->clockRows().size(), 1u);

    s.game.savePng(outDir() + "leaderboard_640x960.png");

    // A tap on the blocked friend's gift warns.
    const auto blocked = std::find_if(shown.begin(), shown.end(), [](auto& f) { return f->user_id == "203"; });
    const int row = static_cast<int>(blocked - shown.begin()) + 1;
    board->list()->getListItem(row);
    tap(s.game, board->row(row)->getChildByName("gift").get());
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWAlerts>() != nullptr; }, 100));
    // The window remembers the index in the friend list, which is one less than the row.
    EXPECT_EQ(board->clickedFriendIndex(), row - 1);
    EXPECT_EQ(s.game.find<OWAlerts>()->type(), OWAlerts::MESSAGE_BLOCKED_WARNING);
}

TEST(FriendsList, LeaderboardAtTheLargeScreen) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s(1080, 1920);
    ASSERT_TRUE(s.ready);
    weeklyResults();
    auto* board = s.open<OWLeaderboard>();
    ASSERT_TRUE(board && board->list());
    s.game.frames(30);
    s.game.savePng(outDir() + "leaderboard_1080x1920.png");
}

TEST(FriendsList, SignedOutLeaderboardShowsOneOwnRowUntilLogin) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    Game game;
    // A plain game without SignedIn, so the board opens with nobody signed in.
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<OWLeaderboard>();
    ASSERT_TRUE(waitFor(game, [&] { return game.find<OWLeaderboard>() && game.find<OWLeaderboard>()->inited(); }));
    game.frames(40);
    auto* board = game.find<OWLeaderboard>();
    ASSERT_TRUE(board->defaultUserScore());
    EXPECT_FALSE(board->list());
    EXPECT_TRUE(board->loginButton()->visible());
    EXPECT_FALSE(board->reloadButton()->visible());
    int own = 0;
    // Compares with the very object the board reports as the player's row; each match adds one.
    for (int i = 0; i < board->numChildren(); ++i) own += board->getChildAt(i) == board->defaultUserScore();
    EXPECT_EQ(own, 1);
    game.savePng(outDir() + "leaderboard_signed_out_640x960.png");

    // Covered by an alert and uncovered: still one own row.
    game.app()->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    ASSERT_TRUE(waitFor(game, [&] { return game.find<OWAlerts>() && game.find<OWAlerts>()->inited(); }));
    game.frames(30);
    game.find<OWAlerts>()->dispose();
    game.frames(30);
    // Counted by type this time: a row added a second time would be another object, which a
    // comparison with the known one would miss.
    int rows = 0;
    for (int i = 0; i < board->numChildren(); ++i)
        rows += dynamic_cast<game::objects::OSpriteSilent*>(board->getChildAt(i).get()) != nullptr;
    EXPECT_EQ(rows, 1);

    // The login removes it and the list follows the sign-in.
    tap(game, board->loginButton());
    // The row goes with the tap itself, whereas the list has to wait for the sign-in to finish.
    EXPECT_FALSE(board->defaultUserScore());
    ASSERT_TRUE(waitFor(game, [&] { return board->list() != nullptr; }));
    EXPECT_EQ(board->shownFriends().size(), 21u);
}

TEST(FriendsList, InvitesListFriendsWithoutTheGameAndRewardACompletedInvite) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s;
    ASSERT_TRUE(s.ready);
    auto& friends = *Kestrune::social->userFriends;
    // Friends 222 to 225 each get one reason not to be invited: messages blocked, a device not
    // supported, a message sent a minute ago and, through the stored list below, a refusal.
    for (auto& f : friends) {
        if (f->user_id == "222") f->message_blocked = true;
        if (f->user_id == "223") f->supported_device = false;
        if (f->user_id == "224") f->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 60;
    }
    Kestrune::info->setInviteBlockedList("225");
    auto* invites = s.open<OWInvites>();
    ASSERT_TRUE(invites && invites->list());
    const auto& shown = invites->shownFriends();
    ASSERT_EQ(shown.size(), 10u);
    auto button = [&](int row) { return invites->row(row)->getChildByName("inviteFriend"); };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto id = shown[i]->user_id.value_or("");
        auto b = button(static_cast<int>(i) + 1);
        ASSERT_TRUE(b) << id;
        const bool greyed = id == "222" || id == "223" || id == "224" || id == "225";
        // All four buttons are greyed, but 222 stays tappable, because a tap there has to bring up
        // the warning about blocked messages.
        EXPECT_EQ(static_cast<bool>(b->filter()), greyed) << id;
        EXPECT_EQ(b->touchable(), id != "223" && id != "224" && id != "225") << id;
    }
    auto rowOf = [&](const std::string& id) {
        const auto it = std::find_if(shown.begin(), shown.end(), [&](auto& f) { return f->user_id == id; });
        return static_cast<int>(it - shown.begin()) + 1;
    };
    EXPECT_TRUE(shown[rowOf("225") - 1]->invite_blocked) << "the stored refusal marks the record";
    // The first row in view of a friend who can be invited.
    int plain = 1;
    while (plain < 7 && std::string("222 223 224 225").find(*shown[plain - 1]->user_id) != std::string::npos) ++plain;
    s.game.savePng(outDir() + "invites_640x960.png");

    // A plain friend: confirmation, the dialog, the count and the reward.
    Kestrune::info->setInviteCountStartTime(0);
    // With the start time at zero the next tap counts as a new day, so these 7 are dropped to 0
    // before the confirmation is answered. The completed invite then makes 1, not 8.
    Kestrune::info->setInviteCount(7);
    tap(s.game, button(plain).get());
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWAlerts>() && s.game.find<OWAlerts>()->contentBuilt(); }, 200));
    EXPECT_EQ(s.game.find<OWAlerts>()->type(), OWAlerts::INVITE_CONFIRMATION);
    EXPECT_EQ(Kestrune::info->getInviteCount(), 0) << "a new day starts the count over";
    s.game.frames(30);
    tap(s.game, s.game.find<OWAlerts>()->btnAccept.get());
    // The reward for an invite is shown by the pause window, so its appearance marks the end of
    // the whole chain.
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWPause>() != nullptr; }));
    EXPECT_FALSE(fake.receivedAt("POST", "/me/apprequests").empty());
    EXPECT_EQ(Kestrune::info->getInviteCount(), 1);
    // The friend just invited now looks like 224, who was sent a message earlier: greyed and not
    // tappable.
    EXPECT_TRUE(button(plain)->filter());
    EXPECT_FALSE(button(plain)->touchable());
}

TEST(FriendsList, InvitesAtTheCapWarnButABlockedFriendWarnsFirst) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s(1080, 1920);
    ASSERT_TRUE(s.ready);
    for (auto& f : *Kestrune::social->userFriends)
        if (f->user_id == "222") f->message_blocked = true;
    auto* invites = s.open<OWInvites>();
    ASSERT_TRUE(invites && invites->list());
    s.game.savePng(outDir() + "invites_1080x1920.png");
    // The current time, in milliseconds, keeps the count in today; an older start would set the 32
    // back to 0 and the cap would not be met.
    Kestrune::info->setInviteCountStartTime(static_cast<double>(std::time(nullptr)) * 1000);
    Kestrune::info->setInviteCount(32);
    const auto& shown = invites->shownFriends();
    auto rowOf = [&](const std::string& id) {
        const auto it = std::find_if(shown.begin(), shown.end(), [&](auto& f) { return f->user_id == id; });
        return static_cast<int>(it - shown.begin()) + 1;
    };
    const int blocked = rowOf("222");
    // Both taps happen at the cap, so the first shows that the blocked friend is checked before
    // the limit. The second row is any other than the blocked one: row 1, or row 2 if the blocked
    // friend is in row 1.
    const std::pair<int, std::string> taps[] = {{blocked, OWAlerts::MESSAGE_BLOCKED_WARNING},
                                                {blocked == 1 ? 2 : 1, OWAlerts::INVITE_LIMIT_WARNING}};
    // A tap needs the row on the screen, and rows beyond the seventh may lie below the view.
    ASSERT_LE(blocked, 7) << "in view";
    for (const auto& [row, type] : taps) {
        tap(s.game, invites->row(row)->getChildByName("inviteFriend").get());
        ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWAlerts>() && s.game.find<OWAlerts>()->inited(); }, 200));
        EXPECT_EQ(s.game.find<OWAlerts>()->type(), type);
        s.game.find<OWAlerts>()->dispose();
        s.game.frames(20);
    }
    // Neither warning counts as an invite.
    EXPECT_EQ(Kestrune::info->getInviteCount(), 32);
}

}  // namespace

namespace {

// Reports no connection whatever the real state of the machine. It takes effect once installed
// through SystemInfo::init and stays until reset().
class Offline : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return false; }
};

TEST(FriendsList, LeaderboardClocksASentGiftAndDropsTheListWhenBackOffline) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s;
    ASSERT_TRUE(s.ready);
    weeklyResults();
    auto* board = s.open<OWLeaderboard>();
    ASSERT_TRUE(board && board->list());
    ASSERT_TRUE(board->clockRows().empty());
    // Looks for the first row that is not the player's own, since that one offers no gift.
    int row = 1;
    while (board->shownFriends()[row - 1]->user_id == "100") ++row;
    s.game.frames(30);
    tap(s.game, board->row(row)->getChildByName("gift").get());
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWSendGift>() && s.game.find<OWSendGift>()->inited(); }, 200));
    EXPECT_EQ(s.game.find<OWSendGift>()->userID(), board->shownFriends()[row - 1]->user_id.value_or(""));
    // The chooser reports a completed send as it closes.
    Kestrune::requestStatus = "compleate";
    // The status is set before the chooser closes, because the board reads it when it becomes
    // active again.
    s.game.find<OWSendGift>()->dispose();
    s.game.frames(30);
    // The board empties the status as it uses it; otherwise the next window to close over the
    // board would start another clock.
    EXPECT_EQ(Kestrune::requestStatus, "");
    // Clocks are kept by index in the friend list, so row 1 appears here as 0.
    ASSERT_EQ(board->clockRows(), std::vector<int>{row - 1});
    EXPECT_FALSE(board->row(row)->getChildByName("gift")->visible());
    EXPECT_TRUE(board->row(row)->getChildByName("userClock")->visible());

    // Another alert closing starts no second clock.
    s.game.app()->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWAlerts>() && s.game.find<OWAlerts>()->inited(); }, 200));
    s.game.find<OWAlerts>()->dispose();
    s.game.frames(30);
    EXPECT_EQ(board->clockRows().size(), 1u);

    // Back from an alert while offline: no list, the offline text and reload.
    engine::core::SystemInfo::init<Offline>();
    // The alert is only there to cover the board and uncover it again, as that return is when the
    // board looks at the connection.
    s.game.app()->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    ASSERT_TRUE(waitFor(s.game, [&] { return s.game.find<OWAlerts>() && s.game.find<OWAlerts>()->inited(); }, 200));
    s.game.find<OWAlerts>()->dispose();
    s.game.frames(30);
    EXPECT_FALSE(board->list());
    EXPECT_TRUE(board->reloadButton()->visible());
    // The player is still signed in, so only the reload is offered.
    EXPECT_FALSE(board->loginButton()->visible());
    EXPECT_FALSE(board->defaultUserScore());
    EXPECT_EQ(board->fbSuggestion->text(),
              engine::localize::OLocalizer::getString("strFailConnectToIntenet")->str());
    s.game.savePng(outDir() + "leaderboard_offline_640x960.png");
    // The replacement is shared by the whole process, so it has to be taken out again or the tests
    // that run later would be offline too.
    engine::core::SystemInfo::reset();
}

}  // namespace

TEST(FriendsList, InvitePicturesDownloadOneAtATimeAndAFailureEndsTheRest) {
    FakeSocialNetwork fake;
    addFriends(fake);
    useNetwork(&fake);
    SignedIn s;
    ASSERT_TRUE(s.ready);
    auto picturesAsked = [&] {
        std::vector<std::string> ids;
        for (const auto& r : fake.received())
            if (r.path.rfind("/pic/", 0) == 0) {
                // Takes off the five characters of "/pic/" and the four of ".png": "/pic/221.png"
                // has 12, so 3 are left, "221".
                const auto id = r.path.substr(5, r.path.size() - 9);
                // The pictures of the player and of the friends with the game are left out, as
                // other windows may ask for them in between and upset the count.
                if (std::stoi(id) >= 221) ids.push_back(id);  // friends without the game
            }
        return ids;
    };

    // The invite row of the ask-friends window takes its friend's picture in place of the placeholder.
    s.game.app()->openWindow<OWRequestGift>(OWRequestGift::coinsRequestType);
    ASSERT_TRUE(waitFor(s.game, [&] {
        auto* w = s.game.find<OWRequestGift>();
        return w && w->inviteProfileImage();
    }));
    auto* ask = s.game.find<OWRequestGift>();
    auto icon = ask->inviteRow()->getChildByName("userIco");
    EXPECT_EQ(icon.get(), ask->inviteProfileImage().get());
    EXPECT_NEAR(icon->width(), 85 * engine::core::OApplication::scale(), 1);
    EXPECT_NEAR(icon->x(), 6 * engine::core::OApplication::scale(), 1);
    ask->dispose();
    s.game.frames(3);

    // The invite list draws every row's picture, asking for them in row order.
    auto before = picturesAsked().size();
    auto* invites = s.open<OWInvites>();
    ASSERT_TRUE(invites && invites->list());
    const auto& shown = invites->shownFriends();
    ASSERT_TRUE(waitFor(s.game, [&] { return invites->pictureCount() == shown.size(); }));
    auto asked = picturesAsked();
    // One request for each row and none repeated; the requests made by the window before are
    // subtracted.
    ASSERT_EQ(asked.size() - before, shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(asked[before + i], shown[i]->user_id.value_or(""));
    invites->dispose();
    s.game.frames(3);

    // A picture that does not come ends the downloads for the rows after it.
    fake.servePictures(false);
    // Counted afresh, since the list opened before has already asked for the same pictures.
    before = picturesAsked().size();
    invites = s.open<OWInvites>();
    ASSERT_TRUE(invites && invites->list());
    ASSERT_TRUE(waitFor(s.game, [&] { return picturesAsked().size() > before; }));
    // Time for the refusal to come back and for a next download, were there one.
    for (int i = 0; i < 100; ++i) {
        // A hundred rounds of 5 ms leave at least half a second of real time, which the network's
        // own thread needs to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        s.game.frames(1);
    }
    // Ten rows want a picture, yet only the first is asked for: a download starts when the one
    // before it has succeeded.
    EXPECT_EQ(picturesAsked().size() - before, 1u);
    EXPECT_EQ(invites->pictureCount(), 0u);
}
