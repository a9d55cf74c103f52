// Signing in from the start screen and through the shared chain, on the real
// game against the loopback social network, driven by taps.
#include <gtest/gtest.h>

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialMe.h"
#include "game/objects/OLife.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "net/data/DataStackLoader.h"
#include "../shell/OnlineGame.h"

namespace {

using game::Kestrune;
using game::windows::OWAlerts;
using game::windows::OWLogin;
using game::windows::OWMap;
using shell_test::Game;
using shell_test::OnlineGame;
using shell_test::tap;
using shell_test::waitFor;

// Null while no alert is open, so the waits below test the pointer before they ask for inited().
OWAlerts* alert(Game& game) { return game.find<OWAlerts>(); }

TEST(Login, TheLoginButtonSignsInStepByStepAndOpensTheMap) {
    OnlineGame o;
    auto& game = o.game;
    auto& fake = o.fake;
    ASSERT_TRUE(game.booted);
    auto* login = game.find<OWLogin>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(Kestrune::social->isInited());
    EXPECT_FALSE(Kestrune::social->checkLogin()) << "nobody signed in yet";
    std::vector<std::string> texts;
    tap(game, login->loginButton());
    EXPECT_TRUE(login->loginTapped());
    // The condition doubles as a recorder: on each poll it stores the loading text if it differs
    // from the last one stored, which gives the steps in order without repeats. The window is
    // looked up on each poll, since it may be gone when the map opens.
    ASSERT_TRUE(waitFor(game, [&] {
        if (auto* l = game.find<OWLogin>())
            if (auto t = l->loadingText(); t && (texts.empty() || texts.back() != *t)) texts.push_back(*t);
        return game.find<OWMap>() != nullptr;
    }));
    EXPECT_EQ(Kestrune::info->getItemTryCount(), 0);
    EXPECT_TRUE(Kestrune::social->checkLogin());
    ASSERT_TRUE(Kestrune::social->userFriends);
    EXPECT_GE(Kestrune::social->userFriends->size(), 2u);
    ASSERT_TRUE(Kestrune::profileImages);
    EXPECT_FALSE(Kestrune::loginToFB) << "no map was open when the sign-in ended";
    // The loading text followed the steps.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading your progress..."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Finding your friends..."), texts.end());
    // The request may arrive with or without the closing slash; the check fails only when neither
    // form was received.
    EXPECT_FALSE(fake.receivedAt("GET", "/me/friends/").empty() && fake.receivedAt("GET", "/me/friends").empty());
    // The friends' pictures go with the game, while the display still runs.
    ASSERT_TRUE(waitFor(game, [&] { return Kestrune::profileImages->getImage("201") != nullptr; }));
    // profileImages is a static pointer, so it would survive the entry object unless the teardown
    // clears it. Only the entry is dropped here; the rest of the fixture still stands.
    game.entry.reset();
    EXPECT_FALSE(Kestrune::profileImages);
}

TEST(Login, AFailingServerOffersRetryAndCancelKeepsTheButtonsAndTheProgress) {
    // The status is set before the boot, so the server fails from the game's first request on.
    OnlineGame o({.beforeBoot = [](auto& fake) { fake.failWithStatus(503); }});
    auto& game = o.game;
    auto& fake = o.fake;
    ASSERT_TRUE(game.booted);
    std::vector<std::pair<std::string, std::string>> tries;
    // For a try only the trycount parameter is kept, for a finished sign-in every parameter, each
    // as key=value. The comparison at the end therefore also fails on a second sign-in report or
    // an extra parameter of it.
    service::statistics::StatisticHelper::send = [&](const std::string& event, const auto& params) {
        if (event == "facebook_login_try" || event == "facebook_login")
            for (const auto& [k, v] : params)
                if (k == "trycount" || event == "facebook_login") tries.push_back({event, k + "=" + v});
    };
    // A marker amount, checked after the cancelled try and again after the successful sign-in.
    Kestrune::info->setPrCoin(777);
    auto* login = game.find<OWLogin>();
    tap(game, login->loginButton());
    ASSERT_TRUE(waitFor(game, [&] { return alert(game) && alert(game)->inited(); }));
    EXPECT_FALSE(alert(game)->isAlertMessage) << "retry and cancel";
    // Retry while the server still fails: the alert comes back.
    alert(game)->btnAcceptHandler();
    ASSERT_TRUE(waitFor(game, [&] { return alert(game) && alert(game)->inited(); }));
    alert(game)->btnCancelHandler();
    ASSERT_TRUE(game.until([&] { return !alert(game); }));
    game.frames(2);
    // The server failed twice but the count is 1: a retry from the alert belongs to the same try,
    // and the event list below likewise holds no report for it.
    EXPECT_EQ(Kestrune::info->getItemTryCount(), 1);
    EXPECT_TRUE(login->loginButton()->visible());
    EXPECT_TRUE(login->playButton()->visible());
    EXPECT_FALSE(login->loadingText());
    EXPECT_EQ(Kestrune::info->prCoin(), 777);
    EXPECT_EQ(game.find<OWMap>(), nullptr);

    // The server back: the next tap signs in.
    fake.failWithStatus(0);
    // The window was never replaced, so the pointer taken before the failure is still the open
    // start screen.
    tap(game, login->loginButton());
    ASSERT_TRUE(waitFor(game, [&] { return game.find<OWMap>() != nullptr; }));
    EXPECT_EQ(Kestrune::info->prCoin(), 777);
    // Each try reports the failed tries before it; the sign-in is reported once.
    EXPECT_EQ(tries, (std::vector<std::pair<std::string, std::string>>{{"facebook_login_try", "trycount=0"},
                                                                       {"facebook_login_try", "trycount=1"},
                                                                       {"facebook_login", "level=" + std::to_string(game::Synchronization::getLevelId())}}));
}

TEST(Login, WithoutANetworkTheTapGivesTheAlertAndCancelComesBack) {
    // No server address is given to the social side, and this must happen before the game is built
    // on the next line.
    shell_test::pointSocialAt(nullptr);
    Game game;
    ASSERT_TRUE(game.booted);
    auto* login = game.find<OWLogin>();
    tap(game, login->loginButton());
    // The second tap comes before anything has answered the first; it must not queue the steps
    // again.
    tap(game, login->loginButton());
    ASSERT_TRUE(waitFor(game, [&] { return alert(game) && alert(game)->inited(); }));
    // The alert holds the chain, so its steps are still on the stack and can be counted. A second
    // chain would make the number larger; the cancel below empties the stack to 0.
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 6) << "two taps queue one chain";
    alert(game)->btnCancelHandler();
    ASSERT_TRUE(game.until([&] { return !alert(game); }));
    game.frames(2);
    EXPECT_TRUE(login->loginButton()->visible());
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
}

TEST(Login, PlayOpensTheMapAndTapsBeforeTheSplashHasGoneDoNothing) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto* login = game.find<OWLogin>();
    // Puts back by hand the state in which the splash still covers the screen. Both buttons depend
    // on this static flag, so the taps must neither queue a step nor open the map.
    game::SConfig::isCompletePreloader = false;
    tap(game, login->loginButton());
    tap(game, login->playButton());
    game.frames(5);
    EXPECT_FALSE(login->loginTapped());
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
    EXPECT_EQ(game.find<OWMap>(), nullptr);
    // The same tap on play now works, which shows that the flag alone held it back.
    game::SConfig::isCompletePreloader = true;
    tap(game, login->playButton());
    ASSERT_TRUE(game.until([&] { return game.find<OWMap>() != nullptr; }));
    EXPECT_TRUE(Kestrune::info->getIsFirstItemStart(game::data::OGameInfo::PLAY_TYPE));
}

TEST(Login, StillSignedInTheStackStartsByItselfAndPlayComesBack) {
    OnlineGame o;
    auto& game = o.game;
    auto& fake = o.fake;
    ASSERT_TRUE(game.booted);
    tap(game, game.find<OWLogin>()->loginButton());
    ASSERT_TRUE(waitFor(game, [&] { return game.find<OWMap>() != nullptr; }));
    ASSERT_TRUE(Kestrune::social->checkLogin());
    // The start screen again, with the sign-in still valid.
    fake.beSilent();
    game.app()->openWindow<OWLogin>();
    OWLogin* login = nullptr;
    // The condition also assigns login, so the pointer is the new window once the wait succeeds.
    // setupDone() is part of it because the button states and the text are read right after.
    ASSERT_TRUE(game.until([&] { return (login = game.find<OWLogin>()) && login->setupDone(); }));
    // The chain was started by the window itself: the login button is hidden although
    // loginTapped() stays false.
    EXPECT_FALSE(login->loginButton()->visible());
    EXPECT_FALSE(login->loginTapped());
    EXPECT_EQ(login->loadingText(), "Signing in to Facebook...") << "with the network's name in place";
    {
        // Draws one frame first so that the picture shows the current state, then writes it as a
        // PNG. Only the success of the writing is checked, not the look of the picture.
        auto* fw = game.entry->engine()->framework();
        const std::string dir = kestrune::test::outputDir() + "/start";
        std::filesystem::create_directories(dir);
        game.frames(1);
        EXPECT_TRUE(fw->stage().savePng(dir + "/login_signing_in_640x960.png"));
    }
    // With the server silent the chain cannot finish, so its steps are still queued while the play
    // button returns.
    EXPECT_GT(Kestrune::dataStack->getStackLength(), 0);
    game.frames(2);
    EXPECT_TRUE(login->playButton()->visible()) << "play comes back: login was never tapped";
    // Ends the silence before the fixture is destroyed at the end of the scope.
    fake.release();
}

TEST(Login, ASharedChainFailingAtTheFriendsSignsOutAndReportsAfterTheLogout) {
    OnlineGame o;
    auto& game = o.game;
    auto& fake = o.fake;
    ASSERT_TRUE(game.booted);
    // Signed in first, then the friends request breaks.
    tap(game, game.find<OWLogin>()->loginButton());
    ASSERT_TRUE(waitFor(game, [&] { return game.find<OWMap>() != nullptr; }));
    // Clears the list from the first sign-in, so the chain has friends to fetch again and meets
    // the failing server there.
    Kestrune::social->userFriends.reset();
    Kestrune::info->setPrCoin(555);
    int completed = 0, failed = 0;
    fake.failWithStatus(500);
    // Two counters instead of flags, so that a callback arriving twice is noticed.
    game.app()->initLoginStack([&] { ++completed; }, [&] { ++failed; });
    ASSERT_TRUE(waitFor(game, [&] { return alert(game) && alert(game)->inited(); }));
    fake.failWithStatus(0);
    // The server works again before the cancel, so the logout that follows does not meet the error
    // status. The failure reported comes from the friends step alone.
    alert(game)->btnCancelHandler();
    ASSERT_TRUE(waitFor(game, [&] { return failed > 0; }));
    // A few more frames after the first report, so that a second one would still be counted by the
    // check for exactly 1.
    game.frames(3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Kestrune::social->checkLogin(false)) << "signed out";
    EXPECT_FALSE(Kestrune::social->user);
    EXPECT_FALSE(Kestrune::profileImages);
    EXPECT_EQ(Kestrune::info->prCoin(), 555) << "nothing the player owns is lost";
}

TEST(Login, TheMergeTakesOnlyTheLivesSettingsTheNetworkGaveAndTheFlagNeedsAMap) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto* app = game.app();
    // The limit is read from the running game, since the first merge must leave it at whatever it
    // was.
    const int cap = Kestrune::life->iLifeNum();
    Kestrune::info->setPrLife(3);
    // The settings and the user are built by hand with some fields unset, so the merge is tested
    // without any request. A field that was not given must leave the game's own value alone.
    auto settings = std::make_shared<engine::social::OSocialGameInfo>();
    settings->heart_regen_interval = 1200;  // rechargeable_heart not given
    Kestrune::social->gameInfo = settings;
    Kestrune::social->user = std::make_shared<engine::social::OSocialMe>();  // heart not given
    app->syncAllData();
    // The interval comes in as 1200 and is kept as 20, a division by 60. It is the only value
    // given in this round, so the limit and the 3 lives stay.
    EXPECT_EQ(Kestrune::life->updateTime(), 20);
    EXPECT_EQ(Kestrune::life->iLifeNum(), cap);
    EXPECT_EQ(Kestrune::info->prLife(), 3);
    // Now both missing values are given, and the same call takes them over: the lives go from 3 to
    // 5 and the limit becomes 7.
    Kestrune::social->user->heart = 5;
    settings->rechargeable_heart = 7;
    app->syncAllData();
    EXPECT_EQ(Kestrune::info->prLife(), 5);
    EXPECT_EQ(Kestrune::life->iLifeNum(), 7);

    // checkFBFlag() raises the flag only while a map is open. It is called first on the start
    // screen and then with the map, so the window is all that differs.
    Kestrune::loginToFB = false;
    app->checkFBFlag();
    EXPECT_FALSE(Kestrune::loginToFB) << "the start screen is no map";
    app->openWindow<OWMap>();
    ASSERT_TRUE(game.until([&] { return game.find<OWMap>() != nullptr; }));
    app->checkFBFlag();
    EXPECT_TRUE(Kestrune::loginToFB);
    // The flag is static; lowered again so that it does not reach a later test.
    Kestrune::loginToFB = false;
}

}  // namespace
