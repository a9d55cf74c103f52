// Share on the results screen, against the loopback social network: a player
// who never signed in is offered the sign-in; one whose session ended is told so.
#include "FlowFixture.h"
#include "../shell/OnlineGame.h"
#include "../social/SocialWindowsFixture.h"

#include "engine/localize/OLocalizer.h"
#include "game/data/ProgressService.h"
#include "game/edition/SocialSpecific.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWResults.h"
#include "net/data/DataStackLoader.h"

using game::windows::OWAlerts;
using game::windows::OWResults;
using social_test::alertOf;

namespace {

std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

// Whether the alert's message reads the text of `id`, its placeholder filled.
bool says(OWAlerts* alert, const std::string& id) {
    std::string wanted = text(id);
    const std::string social = "[Social]";
    if (auto at = wanted.find(social); at != std::string::npos) wanted.replace(at, social.size(), text("strFacebook"));
    return alert && alert->MessTxt && alert->MessTxt->text() == wanted;
}

// Level 3 of pack 1 won and its results opened.
void openWonResults(shell_test::OnlineGame& o) {
    flow_test::Flow::reach(1, 3);
    auto& info = *game::data::OGameInfo::current();
    info.setCurrentPack(1);
    info.setCurrentLevel(3);
    game::data::ProgressService::levelWon(1, 3, 8000, false, 40, false, 2, 70);
    o.app()->openWindow<OWResults>();
}

// The results of a won level 3 of pack 1, shown and ready for taps.
OWResults* wonResults(shell_test::OnlineGame& o) {
    openWonResults(o);
    if (!o.waitFor([&] {
            auto* r = o.game.find<OWResults>();
            return r && r->ready() && game::Kestrune::dataStack->getStackLength() == 0;
        }))
        return nullptr;
    o.game.frames(10);
    return o.game.find<OWResults>();
}

// A network with a few friends: the sign-in stays short.
shell_test::OnlineSetup fewFriends() {
    shell_test::OnlineSetup s;
    s.friends = 3;
    return s;
}

}  // namespace

TEST(Share, APlayerWhoNeverSignedInIsOfferedTheSignIn) {
    shell_test::OnlineGame o(fewFriends());
    ASSERT_TRUE(o.game.booted);
    auto* results = wonResults(o);
    ASSERT_TRUE(results);
    ASSERT_FALSE(results->loginButton()->visible());

    o.tap(results->shareButton());
    auto* offer = alertOf(o, OWAlerts::GUEST_LOGIN);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(says(offer, "strGuestLoginWarning")) << offer->MessTxt->text();
    EXPECT_EQ(game::Kestrune::dataStack->getStackLength(), 0) << "nothing is posted for a guest";
    EXPECT_TRUE(o.fake.receivedAt("POST", "/me/feed").empty());

    // The alert closes and the screen's own sign-in waits under it.
    o.tap(offer->btnAccept.get());
    ASSERT_TRUE(o.waitFor([&] { return o.game.find<OWAlerts>() == nullptr; }));
    ASSERT_TRUE(results->loginButton()->visible());
    o.tap(results->loginButton());
    EXPECT_TRUE(o.waitFor([] { return game::edition::SocialSpecific::checkSocialConnect(false); }))
        << "the sign-in runs from there";
    o.waitFor([] { return game::Kestrune::dataStack->getStackLength() == 0; });
}

// The session ends on the network after the sign-in: the first request of the
// results is refused and the alert says so, with its sign-in button.
TEST(Share, APlayerWhoseSessionEndedIsToldSoAndOfferedTheSignInAgain) {
    shell_test::OnlineGame o(fewFriends());
    ASSERT_TRUE(o.signIn());
    o.fake.expireSession();
    openWonResults(o);

    auto* ended = alertOf(o, net::data::DataStackLoader::NO_LOGIN);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(says(ended, "strFbSessionExpire")) << ended->MessTxt->text();
    ASSERT_TRUE(ended->btnFacebook);
    EXPECT_TRUE(ended->btnFacebook->visible());
    ended->btnCancelHandler();
    o.waitFor([&] { return o.game.find<OWAlerts>() == nullptr; });
    o.waitFor([] { return game::Kestrune::dataStack->getStackLength() == 0; });
}
