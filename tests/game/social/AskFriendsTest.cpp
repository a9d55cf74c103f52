// Asking friends on a signed-in game: the request types, the rows' states,
// the send and its clock, the daily star rule, and the openers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "SocialWindowsFixture.h"
#include "engine/display/OTextField.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWRequestGift.h"
#include "gui/touchlist/TouchList.h"
#include "support/LayoutAssert.h"

using namespace social_test;
using game::windows::OWAlerts;
using game::windows::OWRequestGift;

namespace {

// Positions count from 0 as in friends(), while the rows in the window are one higher: position 0
// is row(1). Null comes back for a missing window or row, and most callers use the result at once,
// so the position must belong to an existing row.
platform::display::DisplayObject* child(OWRequestGift* w, int position, const std::string& name) {
    auto row = w ? w->row(position + 1) : nullptr;
    return row ? row->getChildByName(name).get() : nullptr;
}

// Returns -1 when the friend has no row, which the tests use to show that somebody was left out of
// the list.
int positionOf(OWRequestGift* w, const std::string& id) {
    for (std::size_t i = 0; i < w->friends().size(); ++i)
        if (w->friends()[i]->user_id == id) return static_cast<int>(i);
    return -1;
}

// Milliseconds of a local time.
double localMs(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. A
    // tm_isdst of -1 lets mktime work out summer time for that date itself; a fixed value could
    // shift the result by an hour.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) * 1000;
}

}  // namespace

TEST(AskFriends, TheDailyStarRuleComparesLocalCalendarDates) {
    struct Case {
        double now, last;
        bool allowed;
    };
    // The first two rows separate calendar days from elapsed time: 20 minutes across midnight
    // allow a new request, 13 hours within one day do not. The month and year rows go from day 31
    // to day 1, so comparing the day number alone would refuse them.
    const Case cases[] = {
        {localMs(2026, 3, 10, 0, 10), localMs(2026, 3, 9, 23, 50), true},   // the next day
        {localMs(2026, 3, 10, 22, 0), localMs(2026, 3, 10, 9, 0), false},   // the same day
        {localMs(2026, 2, 1, 9, 0), localMs(2026, 1, 31, 9, 0), true},      // a later month
        {localMs(2027, 1, 1, 9, 0), localMs(2026, 12, 31, 9, 0), true},     // a later year
        {localMs(2026, 3, 10, 9, 0), 0, true},                              // never asked
        {localMs(2026, 3, 10, 9, 0), localMs(2026, 3, 10, 11, 0), false},   // clock set back
    };
    for (const auto& c : cases) EXPECT_EQ(OWRequestGift::checkNewDay(c.now, c.last), c.allowed) << c.now;
}

TEST(AskFriends, ClockTextsAreHoursAndTwoDigitMinutes) {
    // Seconds are dropped, not rounded: 59 gives "0:00". Hours do not wrap at a day: 90000 seconds
    // are "25:00".
    const std::pair<int, const char*> cases[] = {{59, "0:00"}, {300, "0:05"}, {7200, "2:00"}, {90000, "25:00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(game::windows::gift::clockText(seconds), shown);
}

TEST(AskFriends, EveryTypeAsksForItsOwnItemAndAmount) {
    struct Case {
        std::string type, data, icon;
        int statType, volume;
    };
    // Each row ties a request type to the data string posted with it, the icon whose object id is
    // sent, and the type and volume reported to the statistics. The amount stands both at the end
    // of the data string and in volume, so the two must be changed together.
    const Case cases[] = {
        {OWRequestGift::starRequestType, "ask_star_1", "star", 5, 1},
        {OWRequestGift::coinsRequestType, "ask_coins_100", "coins", 2, 100},
        {OWRequestGift::livesRequestType, "ask_lives_1", "lives", 1, 1},
        {OWRequestGift::undoesRequestType, "ask_undoes_2", "undoes", 3, 2},
        {OWRequestGift::solutionRequestType, "ask_solution3_1", "solution3", 4, 1},
    };
    shell_test::OnlineSetup setup;
    // Every fifth friend, starting with index 0, does not have the game. The check for "205" below
    // relies on that friend being one of them.
    setup.friendAt = [](int i) {
        auto p = shell_test::OnlineSetup::defaultFriend(i);
        p.installed = i % 5 != 0;
        return p;
    };
    shell_test::OnlineGame o(setup);
    ASSERT_TRUE(o.signIn());
    std::map<std::string, std::string> asked;
    // The hook is static and holds `asked` by reference, so it is cleared at the end of the test,
    // before the map goes away. The map keeps its entries between rounds and each new event
    // overwrites them.
    service::statistics::StatisticHelper::send = [&](const std::string& event,
                                                     const service::statistics::StatisticHelper::Params& p) {
        if (event == "social_help_init")
            for (const auto& [k, v] : p) asked[k] = v;
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.type);
        o.app()->openWindow<OWRequestGift>(c.type);
        auto* w = o.opened<OWRequestGift>();
        ASSERT_TRUE(w && w->list());
        EXPECT_EQ(w->tittleTxt->text(),
                  engine::localize::OLocalizer::getString(OWRequestGift::kindOf(c.type)->title)->str());
        // The round number doubles as the row to tap, so there must be more friends than k. Each
        // round needs another friend because one who has just been asked shows a clock in place of
        // the button.
        ASSERT_GT(w->friends().size(), k);
        EXPECT_EQ(positionOf(w, "205"), -1) << "a friend without the game is no request row";
        // A friend not asked yet in this run.
        const int row = static_cast<int>(k);
        const std::string to = w->friends()[row]->user_id.value_or("");
        // The fake server keeps the posts of earlier rounds, so the test compares counts: exactly
        // one more than before, and the last one is the request just made.
        const auto before = postsTo(o.fake, "/me/apprequests").size();
        o.tap(child(w, row, "giftRequest"));
        auto* success = alertOf(o, OWAlerts::SUCCESS_SEND_REQUEST);
        ASSERT_TRUE(success);
        const auto sent = postsTo(o.fake, "/me/apprequests");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().at("to"), to);
        EXPECT_EQ(sent.back().at("data"), c.data);
        EXPECT_EQ(sent.back().at("action_type"), "askfor");
        EXPECT_EQ(sent.back().at("object_id"), game::windows::gift::objectId(c.icon));
        EXPECT_EQ(asked["type"], std::to_string(c.statType));
        EXPECT_EQ(asked["volume"], std::to_string(c.volume));
        // The row shows its clock at once.
        EXPECT_FALSE(child(w, row, "giftRequest")->visible());
        EXPECT_TRUE(child(w, row, "userClock")->visible());
        answer(o, success);
        // Closed and given a few frames, so that the next round finds its own window and not this
        // one.
        w->dispose();
        o.game.frames(3);
    }
    service::statistics::StatisticHelper::send = nullptr;
}

TEST(AskFriends, AFailingServerShowsTheFailureAndTheFriendStaysAskable) {
    shell_test::OnlineGame o;
    ASSERT_TRUE(o.signIn());
    int asks = 0;
    // The comparison adds 1 for a matching event and 0 for any other.
    service::statistics::StatisticHelper::send = [&](const std::string& event, const auto&) {
        asks += event == "social_help_init";
    };
    o.app()->openWindow<OWRequestGift>(OWRequestGift::starRequestType);
    auto* w = o.opened<OWRequestGift>();
    ASSERT_TRUE(w && w->list());
    const std::string id = w->friends()[0]->user_id.value_or("");
    // Set only now, so that signing in and opening the window still succeed and the request is the
    // first thing to fail.
    o.fake.failWithStatus(500);
    o.tap(child(w, 0, "giftRequest"));
    cancelServerError(o, OWAlerts::FAIL_SEND_REQUEST);
    // A failed request must leave no trace: the button stays and no clock appears, no star time is
    // stored that would block the friend for the day, and no request is counted in the statistics.
    EXPECT_TRUE(child(w, 0, "giftRequest")->visible());
    EXPECT_FALSE(child(w, 0, "userClock")->visible());
    EXPECT_EQ(Signed::info().getLastStarRequestTime(id), 0);
    EXPECT_EQ(asks, 0);
    service::statistics::StatisticHelper::send = nullptr;
}

TEST(AskFriends, RowsShowBlockCoolDownDailyStarAndUnsupportedStates) {
    Signed s;
    s.friendById("f1")->message_blocked = true;
    // One second short of 600 on purpose. With a wait of 7200 seconds, 6601 are left, which reads
    // 1:50. At 600 exactly 6600 would be left, and a single second passing while the window opens
    // would turn the text into 1:49.
    s.friendById("f2")->last_message_sent_at = nowSeconds() - 599;
    // The star time is kept in milliseconds, while last_message_sent_at is in seconds.
    s.info().setLastStarRequestTime("f3", static_cast<double>(nowSeconds()) * 1000);
    s.friendById("f4")->supported_device = false;
    s.friendById("f6")->last_message_sent_at = nowSeconds() + 3600;  // clock set back: no clock
    auto* w = s.open<OWRequestGift>(OWRequestGift::starRequestType);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(positionOf(w, "me"), -1) << "the player is never a row";
    const int blocked = positionOf(w, "f1"), cooling = positionOf(w, "f2"), daily = positionOf(w, "f3"),
              unsupported = positionOf(w, "f4"), future = positionOf(w, "f6");
    // A blocked friend is greyed but still takes taps, because a tap has to bring up the warning
    // checked further down. An unsupported device is greyed and takes none.
    EXPECT_NE(child(w, blocked, "giftRequest")->filter(), nullptr);
    EXPECT_TRUE(child(w, blocked, "giftRequest")->touchable());
    EXPECT_FALSE(child(w, cooling, "gift")->visible());
    EXPECT_FALSE(child(w, cooling, "giftRequest")->visible());
    EXPECT_EQ(dynamic_cast<engine::display::OTextField*>(child(w, cooling, "userClockTime"))->text(), "1:50");
    // The clock ends, and the row can be asked again.
    testClock->ms += 6600 * 1000;
    // 6600 of the 6601 seconds were skipped above; 70 frames of 17 ms add 1190 ms, enough to pass
    // the last second while the window is running.
    s.game.frames(70, 17);
    EXPECT_FALSE(child(w, cooling, "userClock")->visible());
    EXPECT_TRUE(child(w, cooling, "giftRequest")->visible());
    EXPECT_TRUE(child(w, cooling, "gift")->visible());
    // Put back before the daily row is judged: near midnight the skipped 110 minutes would reach
    // the next day, when f3 may be asked again.
    testClock->ms -= 6600 * 1000;
    EXPECT_NE(child(w, daily, "giftRequest")->filter(), nullptr);
    EXPECT_FALSE(w->starsSendStatus().at("f3"));
    EXPECT_NE(child(w, unsupported, "giftRequest")->filter(), nullptr);
    EXPECT_FALSE(child(w, unsupported, "giftRequest")->touchable());
    EXPECT_TRUE(child(w, future, "giftRequest")->visible());
    EXPECT_FALSE(child(w, future, "userClock")->visible());

    s.tap(child(w, blocked, "giftRequest"));
    ASSERT_TRUE(s.game.until([&] { return s.alert() != nullptr; }, 100));
    EXPECT_EQ(s.alert()->type(), OWAlerts::MESSAGE_BLOCKED_WARNING);
    // The alert is closed and cleared away first, so that the next wait finds the new warning and
    // not this one.
    s.alert()->dispose();
    s.game.frames(2);
    s.tap(child(w, daily, "giftRequest"));
    ASSERT_TRUE(s.game.until([&] { return s.alert() != nullptr; }, 100));
    EXPECT_EQ(s.alert()->type(), OWAlerts::STARREQUEST_BLOCKED_WARNING);
    s.alert()->dispose();
    s.game.frames(2);
    // Neither of the two warned taps may have sent anything.
    EXPECT_TRUE(s.social->sent.empty());

    // The daily rule holds only for stars.
    w->dispose();
    s.game.frames(2);
    w = s.open<OWRequestGift>(OWRequestGift::coinsRequestType);
    // The friend refused for stars above is not greyed on the coins page, although the stored star
    // time is unchanged.
    EXPECT_EQ(child(w, positionOf(w, "f3"), "giftRequest")->filter(), nullptr);
}

TEST(AskFriends, ClosingTheWindowDropsAWaitingAsk) {
    Signed s;
    auto* w = s.open<OWRequestGift>(OWRequestGift::starRequestType);
    ASSERT_NE(w, nullptr);
    // Makes the fake network hold its answer in pendingSend, so the test itself chooses when it
    // arrives.
    s.social->answerSends = false;
    // Position 1 is friend f2, whose star time is checked at the end.
    s.tap(child(w, 1, "giftRequest"));
    ASSERT_TRUE(s.social->pendingSend);
    w->dispose();
    s.game.frames(2);
    // The answer arrives after the window is gone. It must not reach the disposed window, and so
    // shows no alert, stores no star time and counts no event.
    s.social->pendingSend();
    s.game.frames(5);
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_EQ(s.info().getLastStarRequestTime("f2"), 0);
    EXPECT_EQ(s.sentEvents("social_help_init"), 0);
}

TEST(AskFriends, WithoutTheSettingsRecordNoRowIsGreyedOrCooling) {
    Signed s;
    // Removed before the window opens. The states set below would grey f1 and start a clock on f2
    // if the record were there; without it both rows stay plain.
    s.social->gameInfo.reset();
    s.friendById("f1")->message_blocked = true;
    s.friendById("f2")->last_message_sent_at = nowSeconds() - 600;
    auto* w = s.open<OWRequestGift>(OWRequestGift::starRequestType);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(child(w, 0, "giftRequest")->filter(), nullptr);
    EXPECT_TRUE(child(w, 1, "giftRequest")->visible());
}

namespace {

// Draws three pages in one game, closing each before the next opens, since find() looks a window
// up by its type alone and the layout check must get the right one.
void renderAsk(const kestrune::test::RenderSize& size) {
    const std::string tag = size.tag;
    Signed s(size.w, size.h);
    kestrune::test::LayoutChecks layout(*s.game.entry->engine()->framework());
    // Gives the stars page a row with a running clock and a greyed one, so that the layout check
    // covers those states beside the plain rows.
    s.friendById("f2")->last_message_sent_at = nowSeconds() - 1800;
    s.friendById("f3")->message_blocked = true;
    auto* w = s.open<OWRequestGift>(OWRequestGift::starRequestType);
    ASSERT_NE(w, nullptr);
    // The frames let the page settle before the picture is taken and its layout is measured.
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/ask_stars_" + tag + ".png"));
    layout.check(w, "ask for stars " + tag);
    w->dispose();
    s.game.frames(2);
    s.open<OWRequestGift>(OWRequestGift::coinsRequestType);
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/ask_coins_" + tag + ".png"));
    layout.check(s.game.find<OWRequestGift>(), "ask for coins " + tag);
    s.game.find<OWRequestGift>()->dispose();
    s.game.frames(2);
    // Switched off only after the stars and coins pages are done, as those need the friends; just
    // the lives page opens offline.
    Online::online = false;
    s.open<OWRequestGift>(OWRequestGift::livesRequestType);
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/ask_offline_" + tag + ".png"));
    layout.check(s.game.find<OWRequestGift>(), "ask for lives offline " + tag);
}

}  // namespace

// Thirty friends asked for stars and coins, and the lives page offline, pass
// the layout check and are written as PNGs.
class AskFriendsRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

TEST_P(AskFriendsRender, ThirtyFriendsAndOffline) { renderAsk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, AskFriendsRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
