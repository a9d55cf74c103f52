/*
 * Checks the login button of the settings pop-up for a signed-in player, with and without a
 * network. A fake social client replaces the game's own and counts logouts, so a test can tell a
 * logout that was asked for from one that was carried out. Alerts are answered by calling their
 * handlers directly, and the pop-up is then checked for its mode and texts.
 */
#include "PopupsFixture.h"

#include "engine/social/OSocial.h"
#include "engine/social/OSocialMe.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWSettings.h"
#include "net/data/DataStackLoader.h"

using namespace popups_test;
using extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo;
using game::windows::OWAlerts;
using game::windows::OWSettings;

namespace {

// A client signed in to a network that answers every logout at once.
class SignedInSocial : public engine::social::OSocial {
public:
    SignedInSocial() { user = std::make_shared<engine::social::OSocialMe>(std::string("42"), std::string("Ada")); }
    bool isInited() const override { return true; }
    bool checkLogin(bool) override { return signedIn; }
    void logout(const Callback& complete, const Callback&) override {
        ++logouts;
        // Cleared before complete() runs, so that code in the callback that asks checkLogin
        // already gets false.
        signedIn = false;
        complete();
    }
    bool signedIn = true;
    int logouts = 0;
};

struct LoginPopups : Popups {
    // The base has built the game by now, so this client replaces whatever was set during
    // start-up. The member shares ownership, which lets tests read the logout count.
    LoginPopups() {
        social = std::make_shared<SignedInSocial>();
        Kestrune::social = social;
    }
    // The network override is static and would outlast this fixture, leaving later tests in the
    // same process offline.
    ~LoginPopups() { DeviceNetworkInfo::setPlatformInterfaces({}); }
    // The device reports no network from now on.
    void offline() {
        DeviceNetworkInfo::setPlatformInterfaces(
            [] { return std::vector<extension::com::corvantis::extension::Networkinfo::NativeNetworkInterface>{}; });
        game.frames(1);
    }
    OWAlerts* alert() const {
        // Searches from the last child to the first, so with several alerts open the topmost is
        // returned; null if there is none.
        auto* l = game.app()->layerWindow();
        for (int i = l->numChildren() - 1; i >= 0; --i)
            if (auto* a = dynamic_cast<OWAlerts*>(l->getChildAt(i).get())) return a;
        return nullptr;
    }
    std::shared_ptr<SignedInSocial> social;
};

}  // namespace

TEST(SettingsLogin, ASignedInPlayerConfirmsTheLogoutAndTheButtonOffersSignInAgain) {
    LoginPopups p;
    ASSERT_TRUE(p.game.booted);
    // Set by hand so that the check after the logout can see it cleared.
    Kestrune::loginToFB = true;
    auto* w = p.open<OWSettings>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->loginMode());
    EXPECT_EQ(w->loginButton()->text(), text("strLogout"));
    EXPECT_EQ(w->nameText->text(), "Ada");

    p.tap(w->loginButton());
    ASSERT_TRUE(p.game.until([&] { return p.alert() && p.alert()->contentBuilt(); }));
    EXPECT_EQ(p.alert()->type(), OWAlerts::LOGOUT_CONFIRMATION);
    EXPECT_EQ(p.social->logouts, 0) << "nothing before the answer";
    p.alert()->btnAcceptHandler();
    // Waits for both the logout and the alert's removal, since the button's new text is read right
    // after.
    p.game.until([&] { return p.social->logouts == 1 && !p.alert(); });
    EXPECT_EQ(p.social->logouts, 1);
    EXPECT_TRUE(w->loginMode());
    EXPECT_EQ(w->loginButton()->text(), text("strLoginFb"));
    EXPECT_FALSE(Kestrune::loginToFB);
    EXPECT_EQ(w->nameText->text(), "Ada") << "the name stays until the pop-up opens again";
}

TEST(SettingsLogin, OfflineTheLogoutIsQueuedWithoutTheQuestion) {
    LoginPopups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.open<OWSettings>();
    ASSERT_TRUE(w);
    // The network goes away only after the pop-up is open, so it is the tap that meets the missing
    // connection.
    p.offline();
    p.tap(w->loginButton());
    p.game.frames(10);
    auto* a = p.alert();
    ASSERT_TRUE(a) << "the queue reports the missing connection";
    EXPECT_EQ(a->type(), OWAlerts::NOINTERNET_ERROR);
    EXPECT_EQ(p.social->logouts, 0);
    // Still not in login mode: the logout has not run, so the player counts as signed in.
    EXPECT_FALSE(w->loginMode());

    a->btnCancelHandler();
    p.game.until([&] { return !p.alert(); });
    EXPECT_FALSE(w->loginMode()) << "cancel leaves the pop-up as it was";

    // The achievements button only tells that there is no connection.
    p.tap(w->btnGameService.get().get());
    ASSERT_TRUE(p.game.until([&] { return p.alert() && p.alert()->contentBuilt(); }));
    EXPECT_EQ(p.alert()->type(), OWAlerts::NOINTERNET_ERROR);
    EXPECT_TRUE(p.alert()->isAlertMessage);
    p.alert()->btnAcceptHandler();
    p.game.until([&] { return !p.alert(); });

    // Closing the pop-up empties the queue: a late answer finds nothing.
    p.tap(w->closeButton());
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
}
