// The incoming gift pop-up on the real game with a signed-in social client.
#include "GiftsFixture.h"

#include "engine/social/OSocialGameMessage.h"
#include "game/social/GiftLedger.h"
#include "game/windows/OWReceiveGift.h"

using namespace gifts_test;
using engine::social::OSocialGameMessage;
using game::windows::OWAlerts;
using game::windows::OWReceiveGift;

namespace {

// Only the id, data and sender vary. The shown name stays "Friend 3" even for a sender such as
// "not-a-friend", so the tests can compare the pop-up's text with a constant.
std::shared_ptr<OSocialGameMessage> message(const std::string& id, const std::string& data,
                                            const std::string& sender = "f3") {
    return std::make_shared<OSocialGameMessage>(id, sender, "Friend 3", "", 0, "", data, 0);
}

// The result is null when the window did not open. Callers assert on it, or pass it to
// acceptThrough, which does so first.
OWReceiveGift* openPopUp(Signed& s, std::shared_ptr<OSocialGameMessage> m) {
    s.game.app()->openWindow<OWReceiveGift>(std::move(m));
    return s.open<OWReceiveGift>();
}

// Accept, the accept request answers, the success alert's accept.
void acceptThrough(Signed& s, OWReceiveGift* popUp) {
    // A fatal assertion in a helper returns from the helper alone, not from the test that called
    // it, so the caller's own expectations still run afterwards.
    ASSERT_TRUE(popUp);
    s.tap(popUp->acceptButton());
    s.game.frames(2);
    ASSERT_FALSE(s.social->accepted.empty());
    // An accepted entry pairs the message id with its two callbacks: first for success, second for
    // failure. back() picks the newest, since tests that accept several gifts in one session do
    // not clear this list.
    s.social->accepted.back().second.first();
    auto* alert = s.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), OWAlerts::SUCCESS_ACCEPT_MESSAGE);
    s.tap(alert->btnAccept.get());
    s.game.frames(3);
}

}  // namespace

TEST(ReceiveGift, AcceptedGiftsCreditTheItemAndWriteTheProgress) {
    // All cases run in one session, so the totals keep growing. That is why value reads the
    // current amount and the check is on the difference: coins come up twice, and each time 100
    // must be added.
    struct Case {
        std::string data;
        std::function<int(game::data::OGameInfo&)> value;
        // heart is the number the social client is expected to be given once per accepted gift: 1
        // for lives and 0 for the other items.
        int added, heart;
    };
    const std::vector<Case> cases = {
        {"send_lives_1", [](auto& i) { return i.prLife(); }, 1, 1},
        {"send_coins_100", [](auto& i) { return i.prCoin(); }, 100, 0},
        {"send_undoes_2", [](auto& i) { return i.prUndoes(); }, 2, 0},
        {"send_solution3_1", [](auto& i) { return i.prSolutions3(); }, 1, 0},
        {"send_star_1", [](auto& i) { return i.prGiftedStars(); }, 1, 0},
        // More than the game ever sends is held to what it sends.
        {"send_coins_100000", [](auto& i) { return i.prCoin(); }, 100, 0},
    };
    Signed s;
    ASSERT_TRUE(s.game.booted);
    s.info().setPrLife(5);  // at the cap: a gift goes above it
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case needs its own id, "m1" to "m6", because an id that was credited before adds
        // nothing the second time.
        const std::string id = "m" + std::to_string(++n);
        // The second message carries the same data under another id, so the check further down
        // shows that removal goes by id and not by content.
        s.social->userMessages = engine::social::OSocial::MessageList{message(id, c.data), message("other", c.data)};
        const int before = c.value(s.info());
        auto* popUp = openPopUp(s, message(id, c.data));
        ASSERT_TRUE(popUp);
        EXPECT_EQ(popUp->messageType(), "send");
        // The amount is what follows the last underscore: "send_solution3_1" gives "x1", as the 3
        // belongs to the item. The label is not capped, so "send_coins_100000" reads "x100000"
        // although only 100 coins are credited.
        EXPECT_EQ(popUp->numTxt->text(), "x" + c.data.substr(c.data.rfind('_') + 1));
        EXPECT_EQ(popUp->MessTxt->text(), "Friend 3 sent you a gift!");
        acceptThrough(s, popUp);
        EXPECT_EQ(s.social->accepted.back().first, id);
        EXPECT_EQ(c.value(s.info()), before + c.added);
        ASSERT_EQ(s.social->hearts.size(), 1u);
        EXPECT_EQ(s.social->hearts[0], c.heart);
        ASSERT_EQ(s.social->userMessages->size(), 1u) << "the accepted message leaves the list";
        EXPECT_EQ(*s.social->userMessages->front()->message_id, "other");
        ASSERT_TRUE(s.game.find<OWReceiveGift>()) << "open until the progress is written";
        // Answers the progress write with success. Until this callback runs the pop-up must stay,
        // which the line before has just checked.
        s.social->writes[0].first();
        s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
        EXPECT_FALSE(s.game.find<OWReceiveGift>());
        // Writes and hearts are emptied so that index 0 and the size of 1 refer to the next case
        // alone.
        s.social->writes.clear();
        s.social->hearts.clear();
    }
}

TEST(ReceiveGift, AGiftIsCreditedOnceAlsoFromASenderMissingFromTheFriends) {
    Signed s;
    ASSERT_TRUE(s.game.booted);
    // Taken once for the whole test; the later totals are all counted from here.
    const int coins = s.info().prCoin();
    acceptThrough(s, openPopUp(s, message("same", "send_coins_100")));
    ASSERT_EQ(s.social->writes.size(), 1u);
    s.social->writes[0].first();
    s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
    EXPECT_EQ(s.info().prCoin(), coins + 100);

    // The same id again: the accept and its success alert run as before, but nothing is credited
    // and no second write is made. The pop-up therefore closes without a write to wait for.
    acceptThrough(s, openPopUp(s, message("same", "send_coins_100")));
    EXPECT_EQ(s.info().prCoin(), coins + 100);
    EXPECT_EQ(s.social->writes.size(), 1u);
    s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
    EXPECT_FALSE(s.game.find<OWReceiveGift>());

    // A sender the friends list does not hold (yet): taken and credited, within the cap.
    acceptThrough(s, openPopUp(s, message("new", "send_coins_500", "not-a-friend")));
    // The 500 coins are held to 100. With the 100 from the first gift that makes 200 above the
    // start, the repeated gift having added nothing.
    EXPECT_EQ(s.info().prCoin(), coins + 200);
    EXPECT_EQ(s.social->writes.size(), 2u);
}

// Whatever the first word is, accepting sends the item and amount back to the sender with "send"
// in its place: "wish_undoes_2" is answered by "send_undoes_2". Nothing is credited to the player.
TEST(ReceiveGift, AsksAndUnknownKindsAreAnsweredWithTheAskedItem) {
    struct Case {
        std::string data, answer;
        int energy;
    };
    const std::vector<Case> cases = {{"ask_coins_100", "send_coins_100", 0},
                                     {"ask_lives_1", "send_lives_1", 1},
                                     {"wish_undoes_2", "send_undoes_2", 0}};
    Signed s;
    ASSERT_TRUE(s.game.booted);
    const int coins = s.info().prCoin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        auto* popUp = openPopUp(s, message("a-" + c.data, c.data));
        ASSERT_TRUE(popUp);
        EXPECT_EQ(popUp->MessTxt->text(), "Friend 3 asks you for help!");
        acceptThrough(s, popUp);
        ASSERT_EQ(s.social->sent.size(), 1u);
        const auto& m = s.social->sent[0];
        EXPECT_EQ(m.userID, "f3");
        EXPECT_EQ(m.data, c.answer);
        EXPECT_EQ(m.energy, c.energy);
        // The answer to a request leaves both optional fields unset, unlike a gift from the
        // chooser, which fills them.
        EXPECT_FALSE(m.actionType);
        EXPECT_FALSE(m.objectID);
        // Giving to a friend does not change the player's own progress, so there is nothing to
        // write; the coin total after the loop confirms it.
        EXPECT_TRUE(s.social->writes.empty());
        // Completing the send is what lets the pop-up close.
        m.complete();
        s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
        EXPECT_FALSE(s.game.find<OWReceiveGift>());
        s.social->sent.clear();
    }
    EXPECT_EQ(s.info().prCoin(), coins);
}

// Four endings share one session, so each part must leave no pop-up behind before the next one
// opens.
TEST(ReceiveGift, CancelCloseAFailedAcceptAndAnUnknownItem) {
    Signed s;
    ASSERT_TRUE(s.game.booted);
    auto* popUp = openPopUp(s, message("x", "send_coins_100"));
    ASSERT_TRUE(popUp);
    s.tap(popUp->cancelButton());
    s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
    EXPECT_FALSE(s.game.find<OWReceiveGift>());
    EXPECT_TRUE(s.social->accepted.empty());

    popUp = openPopUp(s, message("x", "send_coins_100"));
    ASSERT_TRUE(popUp);
    s.tap(popUp->acceptButton());
    s.game.frames(2);
    ASSERT_EQ(s.social->accepted.size(), 1u);
    // Calls the failure callback of the pair, which takes its reasons as a list of std::any.
    s.social->accepted[0].second.second({std::any(std::string("user cancel operation"))});
    auto* alert = s.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), OWAlerts::FAIL_ACCEPT_MESSAGE);
    s.tap(alert->btnAccept.get());
    s.game.until([&] { return !s.game.find<OWAlerts>(); }, 120);
    ASSERT_TRUE(s.game.find<OWReceiveGift>()) << "a failed accept leaves it shown";
    // The window is looked up again rather than reached through the earlier pointer, after the
    // alert has come and gone.
    s.tap(s.game.find<OWReceiveGift>()->closeButton());
    s.game.until([&] { return !s.game.find<OWReceiveGift>(); }, 120);
    EXPECT_FALSE(s.game.find<OWReceiveGift>());

    // Opened directly, not through openPopUp, because this window is expected to close by itself
    // and there is none to hand back.
    s.game.app()->openWindow<OWReceiveGift>(message("y", "send_dragons_5"));
    s.game.frames(60);
    EXPECT_FALSE(s.game.find<OWReceiveGift>()) << "an item without art closes the pop-up";
}

// The network takes the gift, but its answer reaches the game only after the
// queue gave up waiting: retrying or cancelling then credits it once.
TEST(ReceiveGift, AGiftTakenByALateAnswerIsCreditedOnce) {
    // Both answers to the time-out alert must end alike. Each pass has its own session and its own
    // id, so a credit recorded in the first cannot decide the second.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        Signed s;
        ASSERT_TRUE(s.game.booted);
        const int coins = s.info().prCoin();
        auto* popUp = openPopUp(s, message(retry ? "late1" : "late2", "send_coins_100"));
        ASSERT_TRUE(popUp);
        s.tap(popUp->acceptButton());
        // 22 steps of 1000 carry the game's clock past the time the queue waits for an answer,
        // which brings up the time-out alert.
        s.game.frames(22, 1000);
        auto* timeOut = s.alert();
        ASSERT_TRUE(timeOut);
        EXPECT_EQ(timeOut->type(), net::data::DataStackLoader::FINISHED_REQUEST_TIME);
        ASSERT_EQ(s.social->accepted.size(), 1u);
        s.social->accepted[0].second.first();  // the late answer
        // Either button leads on to the success alert, since the late answer has already marked
        // the gift as taken.
        s.tap(retry ? timeOut->btnAccept.get() : timeOut->btnCancel.get());
        s.game.frames(3);
        EXPECT_EQ(s.social->accepted.size(), 1u) << "a taken gift is not asked for again";
        auto* success = s.alert();
        ASSERT_TRUE(success);
        EXPECT_EQ(success->type(), OWAlerts::SUCCESS_ACCEPT_MESSAGE);
        s.tap(success->btnAccept.get());
        s.game.frames(3);
        EXPECT_EQ(s.info().prCoin(), coins + 100);
        ASSERT_EQ(s.social->writes.size(), 1u);
    }
}

// One record of credited gifts serves both windows that credit them.
TEST(ReceiveGift, AGiftCreditedInTheInboxIsNotCreditedAgainHere) {
    Signed s;
    ASSERT_TRUE(s.game.booted);
    const int coins = s.info().prCoin();
    // The test plays the inbox's part on the ledger itself: the gift is noted with its data,
    // marked as taken, then credited, in that order. credit returns the amount it added.
    auto ledger = game::social::GiftLedger::current();
    ASSERT_TRUE(ledger);
    ledger->sent("both", "send_coins_100");
    ledger->taken("both");
    EXPECT_EQ(ledger->credit("both"), 100);
    acceptThrough(s, openPopUp(s, message("both", "send_coins_100")));
    // These 100 coins come from the direct credit call above; the pop-up finds the id already
    // credited, adds nothing and starts no write.
    EXPECT_EQ(s.info().prCoin(), coins + 100);
    EXPECT_TRUE(s.social->writes.empty());
}
