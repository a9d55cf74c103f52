// Developer mode on a device without the social network: the sign-in takes
// the test data and the sign-out resets the player.
#include <gtest/gtest.h>

#include <set>

#include "engine/develop/Developer.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialMe.h"
#include "game/data/OGameInfo.h"
#include "game/map/MapData.h"
#include "game/map/OFriendIcon.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWSettings.h"
#include "net/data/DataStackLoader.h"
#include "../shell/OnlineGame.h"

namespace {

using engine::develop::Developer;
using game::Kestrune;
using game::windows::OWAlerts;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWSettings;
using shell_test::Game;
using shell_test::tap;
using shell_test::waitFor;

// The game on a device without the social network's extension, developer
// mode as given once it has booted.
struct NoNetwork {
    // A plain Game member would boot before this body runs, with the extension still registered.
    // The optional puts the boot off until emplace(), after the extension has gone. The developer
    // flag is set only after that, so the boot itself does not run under the value passed in.
    explicit NoNetwork(bool developer) {
        platform::native::Registry::remove(platform::native::desktop::FacebookSide::EXTENSION_ID);
        game.emplace();
        Developer::enabled = developer;
    }
    // The flag is static and outlives the fixture, so a later test would inherit developer mode
    // without this line. The body runs before the members are destroyed, so the game already sees
    // the flag off while it is torn down.
    ~NoNetwork() { Developer::enabled = false; }

    // Waits for an alert that exists, is initialised and is no longer animating. The result of the
    // wait is dropped, so after a time-out this may return null or an unready alert; callers check
    // for null.
    OWAlerts* alert() {
        waitFor(*game, [&] {
            auto* a = game->find<OWAlerts>();
            return a && a->inited() && !game->app()->isAnimateWindow<OWAlerts>();
        });
        return game->find<OWAlerts>();
    }
    // Taps login and cancels the alert the sign-in gives.
    void signInAndCancel() {
        // The ASSERT inside this helper returns only from the helper, not from the test that
        // called it. A test therefore goes on after such a failure and stops at its own next
        // assertion.
        tap(*game, game->find<OWLogin>()->loginButton());
        auto* a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->type(), OWAlerts::NOT_SUPPORTED_SERVICE);
        // The handler is called directly instead of tapping the button, then five frames let the
        // game act on the answer.
        a->btnCancelHandler();
        game->frames(5);
    }
    std::optional<Game> game;
};

TEST(DeveloperLogin, WithDeveloperModeASignInWithoutTheNetworkReachesTheMapWithTheTestFriends) {
    NoNetwork n(true);
    ASSERT_TRUE(n.game->booted);
    EXPECT_FALSE(Kestrune::social->isInited());
    n.signInAndCancel();
    // An open map is not enough: the levels and message count read below come from the map, so the
    // wait also asks for its friends to be loaded.
    ASSERT_TRUE(waitFor(*n.game, [&] {
        auto* map = n.game->find<OWMap>();
        return map && map->friendsLoaded();
    }));
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
    ASSERT_TRUE(Kestrune::social->user);
    const std::string me = Kestrune::social->user->user_id.value_or("");
    EXPECT_FALSE(me.empty());
    ASSERT_TRUE(Kestrune::social->userFriends);
    const auto& friends = *Kestrune::social->userFriends;
    std::set<std::string> ids;
    for (const auto& f : friends) ids.insert(f->user_id.value_or(""));
    // The set drops repeated ids, so equal sizes prove them distinct. Two friends without an id
    // would both count as an empty text and fail here too.
    EXPECT_EQ(ids.size(), friends.size()) << "no id twice";
    // 1 + 6 + 20 = 27, the player being part of the list; the check on the player's own id below
    // relies on that.
    EXPECT_EQ(friends.size(), 27u) << "the player, six fixed and twenty random friends";
    EXPECT_TRUE(ids.count(me));
    ASSERT_TRUE(Kestrune::social->userMessages);
    EXPECT_EQ(Kestrune::social->userMessages->size(), 5u);
    for (const auto& m : *Kestrune::social->userMessages) EXPECT_TRUE(ids.count(m->sender_id.value_or(""))) << "from a friend";

    // The fixed friends stand at their levels.
    const auto& levels = n.game->find<OWMap>()->friendsLevels();
    for (const char* place : {"1_3", "1_7", "2_1", "2_5", "3_2"}) {
        // Each text is read into a pack and a slot and the key is built from those two, so the
        // lookup uses the key format of FriendPlace itself.
        const auto at = game::map::FriendPlace::read(std::string(place), 10);
        ASSERT_TRUE(at);
        EXPECT_TRUE(levels.count(game::map::FriendPlace::key(at->pack, at->slot))) << place;
    }
    EXPECT_EQ(n.game->find<OWMap>()->messageCount(), 5);
    // The network refused, yet the try is not counted as failed. The same steps without developer
    // mode leave a count of 1.
    EXPECT_EQ(Kestrune::info->getItemTryCount(), 0);
}

TEST(DeveloperLogin, WithoutDeveloperModeTheSameFailureLeavesTheStartScreenAsItWas) {
    NoNetwork n(false);
    ASSERT_TRUE(n.game->booted);
    n.signInAndCancel();
    // An absence cannot be waited for, so 30 frames give a wrongly opened map time to show up.
    n.game->frames(30);
    EXPECT_EQ(n.game->find<OWMap>(), nullptr);
    auto* login = n.game->find<OWLogin>();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->loginButton()->visible());
    EXPECT_FALSE(Kestrune::social->user);
    // Passes both for no message list and for an empty one.
    EXPECT_FALSE(Kestrune::social->userMessages && !Kestrune::social->userMessages->empty());
    EXPECT_EQ(Kestrune::info->getItemTryCount(), 1);
}

TEST(DeveloperLogin, TheSharedChainTakesTheTestDataAndCompletes) {
    NoNetwork n(true);
    ASSERT_TRUE(n.game->booted);
    int completed = 0, failed = 0;
    // Enters through the application's chain instead of the login button, so the outcome arrives
    // through the two callbacks.
    n.game->app()->initLoginStack([&] { ++completed; }, [&] { ++failed; });
    auto* a = n.alert();
    ASSERT_TRUE(a);
    a->btnCancelHandler();
    ASSERT_TRUE(waitFor(*n.game, [&] { return completed > 0; }));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
    ASSERT_TRUE(Kestrune::social->userFriends);
    EXPECT_EQ(Kestrune::social->userFriends->size(), 27u);
}

TEST(DeveloperLogin, ALogoutWithoutTheNetworkResetsThePlayerAndOpensTheStartScreen) {
    NoNetwork n(true);
    ASSERT_TRUE(n.game->booted);
    n.signInAndCancel();
    ASSERT_TRUE(waitFor(*n.game, [&] { return n.game->find<OWMap>() && n.game->find<OWMap>()->friendsLoaded(); }));
    auto& info = *Kestrune::info;
    // Recognisable values, so that the checks after the logout can tell a reset from an untouched
    // player. The coins are compared with NE because only the loss of 4321 matters, not the amount
    // a new player gets.
    info.setPrCoin(4321);
    info.setLastTutorialID(7);
    game::map::levelsResults()->levelDone(1, 1, true, 5000, false, 40, false, 3, 0);
    // Proves the result is really stored; otherwise the nullish check after the logout would pass
    // without anything having been removed.
    ASSERT_FALSE(game::map::levelsResults()->loadLevelResult(1, 1).isNullish());

    n.game->app()->openWindow<OWSettings>();
    auto* settings = shell_test::opened<OWSettings>(*n.game);
    ASSERT_TRUE(settings);
    settings->logout();
    // The logout runs into the missing network as well and gives an alert; its cancel is what lets
    // the reset go ahead.
    auto* a = n.alert();
    ASSERT_TRUE(a);
    a->btnCancelHandler();
    ASSERT_TRUE(waitFor(*n.game, [&] { return n.game->find<OWLogin>() && !n.game->find<OWSettings>(); }));
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
    EXPECT_FALSE(Kestrune::social->user);
    EXPECT_FALSE(Kestrune::social->userFriends);
    EXPECT_FALSE(Kestrune::social->userMessages);
    EXPECT_FALSE(Kestrune::social->gameInfo);
    EXPECT_NE(info.prCoin(), 4321);
    EXPECT_TRUE(game::map::levelsResults()->loadLevelResult(1, 1).isNullish()) << "the results went and the store reloaded";
    EXPECT_EQ(info.getLastTutorialID(), 7) << "a logout keeps the tutorial progress";
}

TEST(DeveloperLogin, ASignOutResetsTheTutorialProgressOnlyAfterAnUnregister) {
    NoNetwork n(true);
    ASSERT_TRUE(n.game->booted);
    auto& info = *Kestrune::info;
    for (const bool unregister : {false, true}) {
        // Set again in each round, so that both rounds start from the same progress whatever the
        // one before did to it.
        info.setLastTutorialID(7);
        EXPECT_FALSE(Kestrune::developerSignOut(net::data::DataStackLoader::NO_LOGIN, unregister)) << "another error";
        EXPECT_TRUE(Kestrune::developerSignOut(net::data::DataStackLoader::SERVICE_NOT_SUPPORTED, unregister));
        // Compares two truths: with unregister false the 7 must still be there, with true it must
        // be gone.
        EXPECT_EQ(info.getLastTutorialID() == 7, !unregister) << unregister;
    }
    // With the flag off, even the error code accepted above is refused, for signing out and for
    // signing in.
    Developer::enabled = false;
    EXPECT_FALSE(Kestrune::developerSignOut(net::data::DataStackLoader::SERVICE_NOT_SUPPORTED, false));
    EXPECT_FALSE(Kestrune::developerSignIn(net::data::DataStackLoader::SERVICE_NOT_SUPPORTED));
}

}  // namespace
