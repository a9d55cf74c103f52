// The messages inbox on a signed-in game: taking gifts, answering asks, the
// caps and the once-only rule of credits, the clocks, and the two states
// without a list.
#include <gtest/gtest.h>

#include "SocialWindowsFixture.h"
#include "game/data/LevelsResults.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWMessage.h"
#include "gui/touchlist/TouchList.h"
#include "support/LayoutAssert.h"

using namespace social_test;
using game::windows::OWAlerts;
using game::windows::OWMessage;

namespace {

// Gives null for a missing window or row, so a row that was never built shows up as a null button.
// The pointer owns nothing: look the child up again after frames that may have removed its row.
platform::display::DisplayObject* child(OWMessage* w, const std::string& messageId, const std::string& name) {
    auto row = w ? w->rowOf(messageId) : nullptr;
    return row ? row->getChildByName(name).get() : nullptr;
}

// Dismisses the alert on top by its accept button.
void acceptAlert(Signed& s) {
    // The content has to be built before btnAccept can be read, and the open animation has to end
    // before the button is tapped. A failed ASSERT here leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(s.game.until([&] { return s.alert() && s.alert()->contentBuilt(); }, 200));
    s.game.until([&] { return !s.game.app()->isAnimateWindow<OWAlerts>(); }, 100);
    s.game.frames(2);
    s.tap(s.alert()->btnAccept.get());
    s.game.until([&] { return s.alert() == nullptr; }, 100);
}

}  // namespace

TEST(Inbox, TakingAGiftRemovesItOnTheNetworkAndCreditsItOnceWhenTheSuccessAlertIsDismissed) {
    shell_test::OnlineGame o(withRequests({{{"501", "205", "send_lives_2"}}, {{"502", "206", "send_coins_100"}}}));
    ASSERT_TRUE(o.signIn());
    // Starting from one life makes the result exact: 1 + 2 from send_lives_2 is 3, and a second
    // credit would show as 5.
    Signed::info().setPrLife(1);
    auto* w = openInbox(o);
    ASSERT_TRUE(w && w->list());
    ASSERT_EQ(w->rowIds().size(), 2u);
    // The first row has to be request 501, because that id is added again below and the checks
    // count lives. Request 502 stays untouched and is the one row left after the take.
    const std::string gift = w->rowIds()[0];

    o.tap(child(w, gift, "take prize"));
    auto* success = alertOf(o, OWAlerts::SUCCESS_ACCEPT_MESSAGE);
    ASSERT_TRUE(success);
    EXPECT_EQ(o.fake.requestCount(), 1u) << "the gift's request is deleted on the network";
    EXPECT_EQ(Signed::info().prLife(), 1) << "nothing is credited before the alert is dismissed";
    // The count is read before the alert is dismissed, so that only a score posted after the
    // credit can satisfy the wait below.
    const auto scoresBefore = postsTo(o.fake, "/me/scores/").size();
    answer(o, success);
    EXPECT_EQ(Signed::info().prLife(), 3);
    EXPECT_TRUE(o.waitFor([&] { return postsTo(o.fake, "/me/scores/").size() > scoresBefore; }))
        << "the progress goes to the network";
    ASSERT_TRUE(o.waitFor([&] { return w->rowIds().size() == 1; }));
    EXPECT_NE(w->rowIds()[0], gift);
    EXPECT_EQ(Kestrune::social->userMessages->size(), 1u) << "the taken message leaves the service's list";

    // The same gift coming back with a later load of the messages is not credited again.
    o.fake.addRequest({"501", "205", "Friend 205", "send_lives_2", shell_test::OnlineSetup{}.appId});
    // The window is opened twice. The first opening brings the repeated request into the service's
    // list; the second is made once that list holds two messages, so its rows can include the
    // returned gift.
    w->dispose();
    o.game.frames(2);
    o.app()->openWindow<OWMessage>();
    ASSERT_TRUE(o.opened<OWMessage>());
    ASSERT_TRUE(o.waitFor([&] { return Kestrune::social->userMessages->size() == 2; }))
        << "the first frame reloads the messages in the background";
    o.game.find<OWMessage>()->dispose();
    o.game.frames(2);
    o.app()->openWindow<OWMessage>();
    w = o.opened<OWMessage>();
    ASSERT_TRUE(w && w->rowOf(gift));
    o.tap(child(w, gift, "take prize"));
    answer(o, alertOf(o, OWAlerts::SUCCESS_ACCEPT_MESSAGE));
    // The second take still ends in the success alert and still removes the row; only the credit
    // is skipped.
    EXPECT_EQ(Signed::info().prLife(), 3);
    EXPECT_TRUE(o.waitFor([&] { return !w->rowOf(gift); }));
}

TEST(Inbox, CreditsKeepToKnownItemsAndTheCaps) {
    struct Case {
        const char* from;
        const char* data;
        int lives, coins, undoes, solutions, stars;
    };
    // The amount in the message is not trusted: 100000 coins credit 100 and nine of solution3
    // credit 1. A negative amount or solution1 credits nothing, and a sender outside the friends
    // list is credited like a friend.
    const Case cases[] = {
        {"f1", "send_coins_100", 0, 100, 0, 0, 0},      {"f1", "send_coins_100000", 0, 100, 0, 0, 0},
        {"f1", "send_lives_-3", 0, 0, 0, 0, 0},         {"f1", "send_undoes_2", 0, 0, 2, 0, 0},
        {"f1", "send_solution3_9", 0, 0, 0, 1, 0},      {"f1", "send_star_1", 0, 0, 0, 0, 1},
        {"f1", "send_solution1_1", 0, 0, 0, 0, 0},      {"stranger", "send_coins_100", 0, 100, 0, 0, 0},
    };
    Signed s;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.data);
        // The ids run from c1 to c8, so the once-only rule cannot hold back a credit because of an
        // earlier case, even where the data is the same.
        const std::string id = "c" + std::to_string(++n);
        // Replacing the whole list leaves this case's message as the only one, which is what lets
        // the empty row list below prove that it left.
        s.social->userMessages = engine::social::OSocial::MessageList{makeMessage(id, c.from, "X", c.data)};
        auto& i = s.info();
        // All cases run in one game and the balances carry over, so the checks compare differences
        // with these values, not totals.
        const int lives = i.prLife(), coins = i.prCoin(), undoes = i.prUndoes(), sol = i.prSolutions3(),
                  stars = i.prGiftedStars();
        auto* w = s.open<OWMessage>();
        ASSERT_NE(w, nullptr);
        auto* take = child(w, id, "take prize");
        ASSERT_NE(take, nullptr);
        s.tap(take);
        acceptAlert(s);
        EXPECT_EQ(i.prLife() - lives, c.lives);
        EXPECT_EQ(i.prCoin() - coins, c.coins);
        EXPECT_EQ(i.prUndoes() - undoes, c.undoes);
        EXPECT_EQ(i.prSolutions3() - sol, c.solutions);
        EXPECT_EQ(i.prGiftedStars() - stars, c.stars);
        EXPECT_TRUE(w->rowIds().empty()) << "the message is accepted and leaves in every case";
        // The window has to be gone before the next case: open() finds a window by its type and
        // could otherwise return this one, with the old rows.
        w->dispose();
        s.game.frames(2);
    }
}

TEST(Inbox, AnsweringAnAskAcceptsThenSendsTheItemBack) {
    shell_test::OnlineGame o(withRequests({{{"601", "203", "ask_coins_100"}},
                                           {{"602", "204", "ask_lives_1"}},
                                           {{"603", "206", "wish_undoes_2"}}}));
    ASSERT_TRUE(o.signIn());
    auto* w = openInbox(o);
    ASSERT_TRUE(w && w->list());
    ASSERT_EQ(w->rowIds().size(), 3u) << "an unknown kind is listed as an ask";
    // A copy is kept because rowIds() shrinks as asks are answered. The checks below rely on the
    // order of the requests: ids[0] is the coins ask from 203 and ids[1] the lives ask from 204.
    const auto ids = w->rowIds();

    o.tap(child(w, ids[0], "send prize"));
    auto* confirm = alertOf(o, OWAlerts::GIFT_CONFIRMATION);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(o.fake.requestCount(), 3u) << "nothing happens before the confirmation";
    answer(o, confirm);
    auto* success = alertOf(o, OWAlerts::SUCCESS_ACCEPT_MESSAGE);
    ASSERT_TRUE(success);
    EXPECT_EQ(o.fake.requestCount(), 2u);
    EXPECT_TRUE(postsTo(o.fake, "/me/apprequests").empty()) << "the item goes back only after the success alert";
    answer(o, success);
    // Accepting the ask and sending the item are two separate network calls, so the post has to be
    // waited for. The ask is turned round: ask_coins_100 from 203 becomes send_coins_100 to 203.
    ASSERT_TRUE(o.waitFor([&] { return postsTo(o.fake, "/me/apprequests").size() == 1; }));
    const auto sent = postsTo(o.fake, "/me/apprequests")[0];
    EXPECT_EQ(sent.at("to"), "203");
    EXPECT_EQ(sent.at("data"), "send_coins_100");
    EXPECT_EQ(sent.at("action_type"), "send");
    EXPECT_EQ(sent.at("object_id"), game::windows::gift::objectId("coins"));
    EXPECT_TRUE(o.waitFor([&] { return w->rowIds() == std::vector<std::string>{ids[1], ids[2]}; }));

    o.tap(child(w, ids[1], "send prize"));
    answer(o, alertOf(o, OWAlerts::GIFT_CONFIRMATION));
    answer(o, alertOf(o, OWAlerts::SUCCESS_ACCEPT_MESSAGE));
    ASSERT_TRUE(o.waitFor([&] { return postsTo(o.fake, "/me/apprequests").size() == 2; }));
    EXPECT_EQ(postsTo(o.fake, "/me/apprequests")[1].at("data"), "send_lives_1");
}

TEST(Inbox, ABlockedAskerIsOfferedRemovalOnlyAndACooledFriendShowsAClock) {
    Signed s;
    s.friendById("f7")->message_blocked = true;
    // The last message was sent 7197 seconds ago and the interval is 7200, so 3 seconds remain.
    // That is enough to hide the button, though the clock already reads 0:00.
    s.friendById("f8")->last_message_sent_at = nowSeconds() - 7200 + 3;
    s.social->userMessages->push_back(makeMessage("b1", "f7", "Greta 7", "ask_star_1"));
    s.social->userMessages->push_back(makeMessage("b2", "f8", "Hugo 8", "ask_undoes_2"));
    s.social->userMessages->push_back(makeMessage("b3", "nobody", "Zed", "ask_coins_100"));
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(child(w, "b1", "send prize")->filter(), nullptr) << "greyed but tappable";
    EXPECT_TRUE(child(w, "b1", "send prize")->touchable());
    EXPECT_FALSE(child(w, "b2", "send prize")->visible());
    EXPECT_TRUE(child(w, "b2", "userClock")->visible());
    EXPECT_EQ(dynamic_cast<engine::display::OTextField*>(child(w, "b2", "userClockTime"))->text(), "0:00");
    EXPECT_TRUE(child(w, "b3", "send prize")->visible()) << "a sender outside the friends list is answerable";
    EXPECT_EQ(child(w, "b3", "send prize")->filter(), nullptr);

    // The clock runs out at the next whole second after its end.
    testClock->ms += 4000;
    s.game.frames(70, 17);
    EXPECT_FALSE(child(w, "b2", "userClock")->visible());
    EXPECT_TRUE(child(w, "b2", "send prize")->visible());

    s.tap(child(w, "b1", "send prize"));
    ASSERT_TRUE(s.game.until([&] { return s.alert() != nullptr; }, 100));
    EXPECT_EQ(s.alert()->type(), OWAlerts::MESSAGE_BLOCKED_WARNING_WITH_REMOVE);
    s.game.frames(30);
    // This alert's accept button does not take a centred touch here; its handler stands in.
    s.game.frames(30);
    s.alert()->btnAcceptHandler();
    s.game.frames(5);
    acceptAlert(s);
    // Removal uses the same accept call as taking a gift, so b1 is recorded here while the list of
    // sent items stays empty.
    EXPECT_EQ(s.social->accepted, (std::vector<std::string>{"b1"}));
    EXPECT_TRUE(s.social->sent.empty()) << "removal sends nothing";
    EXPECT_EQ(w->rowIds(), (std::vector<std::string>{"b2", "b3"}));
}

TEST(Inbox, UnreadableMessagesGetNoRowAndAnEmptyInboxSaysSo) {
    Signed s;
    // The first message has a kind but no item and the second names an unknown item. An unknown
    // kind with a known item, such as wish_undoes_2, does get a row.
    s.social->userMessages->push_back(makeMessage("x1", "f1", "Ann 1", "send"));
    s.social->userMessages->push_back(makeMessage("x2", "f1", "Ann 1", "send_rocket_1"));
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->rowIds().empty());
    EXPECT_TRUE(w->noMessages->visible());
}

TEST(Inbox, AFailingServerCreditsNothingAndKeepsTheRow) {
    shell_test::OnlineGame o(withRequests({{{"701", "205", "send_coins_100"}}}));
    ASSERT_TRUE(o.signIn());
    const int coins = Signed::info().prCoin();
    auto* w = openInbox(o);
    ASSERT_TRUE(w && w->list());
    const auto ids = w->rowIds();
    ASSERT_EQ(ids.size(), 1u);
    // The failure is switched on only after the sign-in and the opening of the inbox, so that the
    // take is the call that meets it.
    o.fake.failWithStatus(500);
    o.tap(child(w, ids[0], "take prize"));
    cancelServerError(o, OWAlerts::FAIL_ACCEPT_MESSAGE);
    EXPECT_EQ(Signed::info().prCoin(), coins);
    EXPECT_EQ(w->rowIds(), ids);
    EXPECT_EQ(o.fake.requestCount(), 1u);
}

TEST(Inbox, WithoutASessionTheInboxOffersSignInAndRefreshesNothing) {
    Signed s;
    // This has to be set before the window opens, since the window picks its signed-out state and
    // decides on the background refresh from then on.
    s.social->signedIn = false;
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->list(), nullptr);
    EXPECT_TRUE(w->loginButton()->visible());
    EXPECT_EQ(s.social->messageLoads, 0) << "no background refresh without a session";
}

TEST(Inbox, OfflineShowsTheReloadButtonAgainWhileStillOffline) {
    Signed s;
    // The flag is static and shared by the tests; each Signed sets it back to true when it is
    // built.
    Online::online = false;
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->list(), nullptr);
    ASSERT_TRUE(w->reloadButton()->visible());
    EXPECT_EQ(w->fbSuggestion->text(), engine::localize::OLocalizer::getString("strFailConnectToIntenet")->str());
    s.tap(w->reloadButton());
    EXPECT_TRUE(w->reloadButton()->visible());
    Online::online = true;
    s.tap(w->reloadButton());
    // No wait is needed after the tap, because the scripted client answers its loads at once.
    EXPECT_NE(w->list(), nullptr);
}

// A sign-in started offline and cancelled at the queue's alert ends the
// window's loading: it shows its login again instead of waiting for ever.
TEST(Inbox, ASignInCancelledOfflineEndsTheLoadingAndShowsTheLoginAgain) {
    Signed s;
    s.social->signedIn = false;
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->loginButton()->visible());
    // The network is cut only after the login button is showing; a window opened offline offers
    // the reload button instead.
    Online::online = false;
    s.tap(w->loginButton());
    EXPECT_TRUE(w->loading());
    ASSERT_TRUE(s.game.until([&] { return s.alert() && s.alert()->contentBuilt(); }, 200));
    s.game.until([&] { return !s.game.app()->isAnimateWindow<OWAlerts>(); }, 100);
    s.game.frames(2);
    auto* alert = s.alert();
    // The button may be null, so it is tested before its visibility is read and before it is
    // tapped.
    ASSERT_TRUE(alert->btnCancel && alert->btnCancel->visible());
    s.tap(alert->btnCancel.get());
    ASSERT_TRUE(s.game.until([&] { return s.alert() == nullptr; }, 100));
    s.game.frames(3);
    EXPECT_FALSE(w->loading());
    EXPECT_TRUE(w->loginButton()->visible());
    EXPECT_EQ(w->list(), nullptr);
}

namespace {

void renderInbox(const kestrune::test::RenderSize& size) {
    const std::string tag = size.tag;
    Signed s(size.w, size.h);
    kestrune::test::LayoutChecks layout(*s.game.entry->engine()->framework());
    const char* kinds[] = {"send_lives_1", "ask_coins_100", "send_undoes_2", "ask_star_1", "send_solution3_1",
                           "send_coins_100"};
    // Entry 0 of the friends list is the player, so index i is friend "f" + i. The kinds repeat
    // every six rows: message r7 comes from f7 and is again send_lives_1.
    for (int i = 1; i <= 30; ++i)
        s.social->userMessages->push_back(makeMessage("r" + std::to_string(i), "f" + std::to_string(i),
                                                      (*s.social->userFriends)[i]->nickname.value_or(""),
                                                      kinds[(i - 1) % 6]));
    // Friend f2 sends ask_coins_100, so this row has a send button to replace by a clock: 7200 -
    // 1800 leaves 5400 seconds.
    s.friendById("f2")->last_message_sent_at = nowSeconds() - 1800;
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/inbox_" + tag + ".png"));
    layout.check(w, "inbox " + tag);
    w->dispose();
    s.game.frames(2);
    s.social->userMessages->clear();
    s.open<OWMessage>();
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/inbox_empty_" + tag + ".png"));
    layout.check(s.game.find<OWMessage>(), "inbox, empty " + tag);
    s.game.find<OWMessage>()->dispose();
    s.game.frames(2);
    // Signing out comes last, because the two pictures before it need the session to show a list
    // or the empty text.
    s.social->signedIn = false;
    s.open<OWMessage>();
    s.game.frames(30);
    EXPECT_TRUE(s.game.savePng("../social/inbox_signin_" + tag + ".png"));
    layout.check(s.game.find<OWMessage>(), "inbox, signed out " + tag);
}

}  // namespace

// Thirty messages, none, and the sign-in offer pass the layout check and are
// written as PNGs.
class InboxRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

TEST_P(InboxRender, ThirtyMessagesEmptyAndSignIn) { renderInbox(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, InboxRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);

// What each taken gift writes back to the network: the request is deleted and
// the progress score carries the gift where the score has a place for it.
TEST(Inbox, EachTakenGiftWritesItsOwnChangeBackToTheNetwork) {
    struct Case {
        const char* id;
        const char* data;
        int stars;  // change of the score's stars
    };
    const Case cases[] = {
        {"701", "send_lives_1", 0},     {"702", "send_coins_100", 0}, {"703", "send_undoes_2", 0},
        {"704", "send_solution3_1", 0}, {"705", "send_star_1", 1},
    };
    std::vector<std::array<std::string, 3>> requests;
    for (const Case& c : cases) requests.push_back({c.id, "205", c.data});
    shell_test::OnlineGame o(withRequests(requests));
    ASSERT_TRUE(o.signIn());
    auto* w = openInbox(o);
    ASSERT_TRUE(w && w->list());
    // The stars are the three digits above the lowest three of the score. For a score of 4012007,
    // dividing by 1000 gives 4012, and the remainder by 1000 is 12.
    const auto starsOf = [](const std::string& score) { return std::stoll(score) / 1000 % 1000; };
    // Adds the stars won in levels to the gifted ones, counting none for levels when there are no
    // results yet. This is the total the posted score is compared with.
    const auto localStars = [] {
        auto* levels = game::data::LevelsResults::instance();
        return (levels ? levels->getStarsNum() : 0) + Signed::info().prGiftedStars();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::size_t before = postsTo(o.fake, "/me/scores/").size();
        // Read before the tap, so that a gifted star shows as a difference of 1 and the other
        // gifts as 0.
        const long long starsBefore = localStars();
        const std::size_t waiting = o.fake.requestCount();
        ASSERT_TRUE(o.waitFor([&] { return w->rowOf(c.id) != nullptr; }));
        o.tap(child(w, c.id, "take prize"));
        answer(o, alertOf(o, OWAlerts::SUCCESS_ACCEPT_MESSAGE));
        ASSERT_TRUE(o.waitFor([&] { return postsTo(o.fake, "/me/scores/").size() > before; }));
        EXPECT_EQ(o.fake.requestCount(), waiting - 1) << "the request is deleted";
        EXPECT_EQ(starsOf(postsTo(o.fake, "/me/scores/").back().at("score")) - starsBefore, c.stars);
        // Waiting for the row to leave keeps the next case from tapping while this one is still
        // being removed.
        ASSERT_TRUE(o.waitFor([&] { return !w->rowOf(c.id); }));
    }
}

// The network took the gift but its answer was lost on the way: the take
// fails here, and the gift is credited once the network no longer lists it.
TEST(Inbox, AGiftWhoseAnswerWasLostIsCreditedOnceTheNetworkNoLongerListsIt) {
    Signed s;
    s.social->userMessages = engine::social::OSocial::MessageList{makeMessage("lost", "f1", "Ann", "send_coins_100")};
    auto& i = s.info();
    const int coins = i.prCoin();
    // The scripted client records the accept and then reports this error. It stays set to the end,
    // so the later credit cannot come from an accept that succeeded.
    s.social->acceptError = net::data::DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE;
    auto* w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    s.tap(child(w, "lost", "take prize"));
    ASSERT_TRUE(s.game.until([&] { return s.alert() && s.alert()->contentBuilt(); }, 200));
    s.game.until([&] { return !s.game.app()->isAnimateWindow<OWAlerts>(); }, 100);
    s.game.frames(2);
    // Cancelling the queue's alert passes the failure on to the window, which then raises the
    // alert dismissed next.
    s.tap(s.alert()->btnCancel.get());
    acceptAlert(s);  // the window's own failure alert
    EXPECT_EQ(i.prCoin(), coins);
    w->dispose();
    s.game.frames(2);

    // A later load of the messages no longer has it.
    s.social->userMessages = engine::social::OSocial::MessageList{};
    w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    // The credit comes from opening the inbox, with no tap: a gift whose take failed and that is
    // missing from the list counts as taken.
    EXPECT_EQ(i.prCoin(), coins + 100);
    w->dispose();
    s.game.frames(2);
    w = s.open<OWMessage>();
    ASSERT_NE(w, nullptr);
    // Opening once more adds nothing, so the remembered gift is used up by its one credit.
    EXPECT_EQ(i.prCoin(), coins + 100);
}
