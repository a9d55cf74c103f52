// The gift chooser on the real game with a signed-in social client.
#include "GiftsFixture.h"

#include "game/objects/OGift.h"
#include "game/windows/OWSendGift.h"

using namespace gifts_test;
using game::objects::OGift;
using game::windows::OWAlerts;
using game::windows::OWSendGift;

namespace {

// The default friend is "f7"; a test passes another id to try a user outside the friends list.
OWSendGift* openChooser(Signed& s, const std::string& user = "f7") {
    s.game.app()->openWindow<OWSendGift>(user, OWSendGift::SEND_TYPE);
    return s.open<OWSendGift>();
}

}  // namespace

TEST(SendGift, EachConfiguredGiftIsSentToTheFriendAndTheSuccessAlertClosesTheChooser) {
    // closeWithCross picks which button ends the success alert. The cases alternate, as the cross
    // and the accept button must both close the chooser and set the status.
    struct Case {
        std::string item, data;
        int energy;
        bool closeWithCross;
    };
    const std::vector<Case> cases = {{"lives", "send_lives_1", 1, false},
                                     {"coins", "send_coins_100", 0, true},
                                     {"solution3", "send_solution3_1", 0, false},
                                     {"undoes", "send_undoes_2", 0, true}};
    Signed s;
    ASSERT_TRUE(s.game.booted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Set beforehand so that the reset on opening can be seen; an already empty status would
        // prove nothing. The spelling matters, as the status is compared as text.
        Kestrune::requestStatus = "compleate";
        auto* chooser = openChooser(s);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(Kestrune::requestStatus, "") << "opening resets the completed-send status";
        // Checked before the tap because tap is handed this pointer.
        ASSERT_TRUE(chooser->entry(c.item));
        s.tap(chooser->entry(c.item));
        s.game.frames(3);
        ASSERT_EQ(s.social->sent.size(), 1u);
        const auto& m = s.social->sent[0];
        EXPECT_EQ(m.userID, "f7");
        EXPECT_EQ(m.data, c.data);
        EXPECT_EQ(m.energy, c.energy);
        EXPECT_EQ(m.actionType, "send");
        EXPECT_EQ(m.objectID, OWSendGift::objectID(c.item));
        EXPECT_FALSE(m.objectID->empty());
        EXPECT_FALSE(m.content.empty());

        // The order is the point here: completing the send shows the alert, the status is still
        // empty while it is up, and only closing it sets "compleate".
        m.complete();
        auto* alert = s.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->type(), OWAlerts::SUCCESS_SEND_GIFT);
        EXPECT_EQ(Kestrune::requestStatus, "") << "the clock starts only after the alert";
        s.tap(c.closeWithCross ? alert->btnClose.get() : alert->btnAccept.get());
        s.game.until([&] { return !s.game.find<OWSendGift>() && !s.game.find<OWAlerts>(); }, 120);
        EXPECT_FALSE(s.game.find<OWSendGift>());
        EXPECT_EQ(Kestrune::requestStatus, "compleate");
        // Emptied so that sent[0] is the next case's request.
        s.social->sent.clear();
    }
}

TEST(SendGift, TheStripStandsInOrderAndADragIsNoTapAndSlidesBack) {
    Signed s;
    ASSERT_TRUE(s.game.booted);
    auto* chooser = openChooser(s);
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->entries().size(), 4u);
    const std::vector<std::string> order = {"lives", "coins", "solution3", "undoes"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(chooser->entries()[i]->giftID, order[i]);
        // Entries stand 136 units apart from a margin of 20, so the four are at 20, 156, 292 and
        // 428.
        EXPECT_DOUBLE_EQ(chooser->entries()[i]->prX(), 136.0 * i + 20);
    }
    // Distances below are in layout units, while tap takes its offsets in screen pixels: at a
    // scale of 2, a drag of 60 units is 120 pixels.
    const double k = engine::core::OApplication::scale();
    // 60 units left, then 55 units down: neither is a tap.
    for (auto [dx, dy] : {std::pair{-60.0, 0.0}, std::pair{20.0, 55.0}}) {
        s.tap(chooser->entry("coins"), dx * k, dy * k);
        EXPECT_TRUE(s.social->sent.empty());
        // A drag must not use up the chooser's single choice, or the tap at the end of this test
        // would send nothing.
        EXPECT_FALSE(chooser->giftChosen());
        // The strip glides back over several frames, so its position is read only once it rests.
        s.game.until([&] { return !chooser->sliding(); }, 60);
        EXPECT_DOUBLE_EQ(chooser->scrollX(), 0) << "one page: every drag slides back";
    }
    // A small wobble is still a tap.
    s.tap(chooser->entry("coins"), 10 * k, 0);
    s.game.frames(2);
    ASSERT_EQ(s.social->sent.size(), 1u);
    EXPECT_EQ(s.social->sent[0].data, "send_coins_100");
}

// The chooser is spent by its first tap, whatever becomes of the request. A cancelled request
// leaves it open but idle, while a lost session closes it once the alert is dismissed.
TEST(SendGift, OneGiftPerOpeningACancelledDialogKeepsTheChooserAndALostSessionClosesIt) {
    Signed s;
    ASSERT_TRUE(s.game.booted);
    auto* chooser = openChooser(s, "stranger");
    ASSERT_TRUE(chooser);
    s.tap(chooser->entry("lives"));
    s.tap(chooser->entry("coins"));
    s.game.frames(2);
    ASSERT_EQ(s.social->sent.size(), 1u) << "a second entry while the first is on its way does nothing";
    EXPECT_EQ(s.social->sent[0].userID, "stranger") << "a friend not in the list still gets it";

    // A cancel is the player's own doing, so it brings no alert, unlike the lost session further
    // down.
    s.social->sent[0].failure({std::any(std::string(net::data::DataStackLoader::USER_CANCEL_OPERATION))});
    s.game.frames(3);
    ASSERT_EQ(s.game.find<OWSendGift>(), chooser) << "a closed dialog leaves the chooser open";
    EXPECT_FALSE(s.game.find<OWAlerts>());
    s.tap(chooser->entry("undoes"));
    s.game.frames(2);
    EXPECT_EQ(s.social->sent.size(), 1u) << "the spent chooser ignores its entries";
    s.tap(chooser->closeButton());
    s.game.until([&] { return !s.game.find<OWSendGift>(); }, 120);
    EXPECT_FALSE(s.game.find<OWSendGift>());
    // Opening cleared the status and no send was completed, so it is still empty.
    EXPECT_EQ(Kestrune::requestStatus, "");

    // Opened again: another attempt, this time the session is gone.
    chooser = openChooser(s);
    ASSERT_TRUE(chooser);
    // Drops the cancelled request, so that the size of 1 and index 0 below mean the new attempt.
    s.social->sent.clear();
    s.tap(chooser->entry("undoes"));
    s.game.frames(2);
    ASSERT_EQ(s.social->sent.size(), 1u);
    s.social->sent[0].failure({std::any(std::string(net::data::DataStackLoader::NO_LOGIN))});
    // The queue reports the lost session first; its answer fails the request.
    auto* alert = s.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), "no login");
    ASSERT_TRUE(s.game.find<OWSendGift>());
    s.tap(alert->btnClose.get());
    s.game.until([&] { return !s.game.find<OWSendGift>(); }, 120);
    EXPECT_FALSE(s.game.find<OWSendGift>());
    // The failed request must leave the queue too, not wait there to be tried again.
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
}
