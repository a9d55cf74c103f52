/*
 * Drives the window manager through screen changes, pop-ups, argument handling and the waiting
 * overlay, and compares the window layer from bottom to top after each stage. Opening is
 * asynchronous: openWindow sets the transition going, and the tests run frames until the window
 * can be found. Closing takes effect within the call, so the layer is checked straight after it.
 * The blocker is a single object with a use count, placed below the top pop-up.
 */
#include "GameFixture.h"
#include "TestWindows.h"

#include "engine/animation/Juggler.h"
#include "engine/errors/OError.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"

using namespace shell_test;
using game::windows::OWLoading;
using game::OWindowParams;

namespace {

// Builds strings, because comparing with the layer's names needs a vector of the same type.
std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(WindowManager, AnUntaggedScreenReplacesTheOldOneBehindTheCoinLoadingScreen) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<TestScreen>();
    // TestScreen names no preset, so the manager falls back to the singleton one with the coin
    // loading screen.
    EXPECT_EQ(game.app()->openWindowParams(), Kestrune::WINDOW_PARAMS_SINGLETON);
    // The loading screen covers from its first frame; the old screen goes then.
    ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() != nullptr; }));
    EXPECT_TRUE(game.app()->hasLoadingNow());
    // The login screen has already gone, while the new screen does not exist yet.
    EXPECT_EQ(game.layer(), names({"game::windows::OWLoading"}));
    EXPECT_EQ(game.find<OWLoading>()->mode(), OWLoading::MODE_DEFAULT);
    // 100 ms later the new screen is made; its init closes the loading screen.
    ASSERT_TRUE(game.until([&] { return game.find<TestScreen>() != nullptr; }));
    EXPECT_EQ(game.layer(), names({"tests::TestScreen"}));
    EXPECT_FALSE(game.app()->hasLoadingNow());
    EXPECT_EQ(game.app()->currentWindow(), game.find<TestScreen>());
    // The screen is initialised once, although the transition runs over several frames.
    EXPECT_EQ(game.find<TestScreen>()->inits, 1);
}

TEST(WindowManager, TheCloudsCloseBeforeTheOldScreenGoesAndTheNewOneLiesBelowThem) {
    Game game;
    ASSERT_TRUE(game.booted);
    // The preset goes in as the first argument and overrides the default for this one call.
    game.app()->openWindow<TestScreen>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() != nullptr; }));
    auto* loading = game.find<OWLoading>();
    EXPECT_EQ(loading->mode(), OWLoading::MODE_CLOUDS);
    ASSERT_TRUE(loading->clouds);
    EXPECT_TRUE(loading->clouds->visible());
    // While the clouds close the old screen stays below them.
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin", "game::windows::OWLoading"}));
    ASSERT_TRUE(game.until([&] { return game.find<TestScreen>() != nullptr; }));
    // The clouds were fully closed when the old screen was removed, so the player never sees the
    // layer without a screen.
    EXPECT_EQ(game.find<game::windows::OWLogin>(), nullptr);
    // The new screen went in below the clouds, which now open.
    EXPECT_EQ(game.layer(), names({"tests::TestScreen", "game::windows::OWLoading"}));
    // The transition counts as over once the new screen is in, even though the loading screen
    // stays on the layer until its clouds have opened.
    EXPECT_FALSE(game.app()->hasLoadingNow());
    ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() == nullptr; }));
    EXPECT_EQ(game.layer(), names({"tests::TestScreen"}));
    EXPECT_EQ(game.app()->currentWindow(), game.find<TestScreen>());
}

TEST(WindowManager, ANewTransitionWhileTheCloudsOpenTakesTheLoadingScreenBack) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<TestScreen>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    ASSERT_TRUE(game.until([&] { return game.find<TestScreen>() != nullptr; }));
    ASSERT_NE(game.find<OWLoading>(), nullptr);  // still opening
    // The second transition starts while the first one's loading screen is still on the layer; it
    // must be reused, not treated as an error.
    EXPECT_NO_THROW(game.app()->openWindow<TestScreenB>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS));
    ASSERT_TRUE(game.until([&] { return game.find<TestScreenB>() != nullptr; }));
    ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() == nullptr; }));
    // The first screen and the loading screen are both gone, so the interrupted opening leaves
    // nothing behind.
    EXPECT_EQ(game.layer(), names({"tests::TestScreenB"}));
}

TEST(WindowManager, APopUpOpensOverTheScreenWithItsTweenAndBlocker) {
    Game game;
    ASSERT_TRUE(game.booted);
    // The raw pointer stays valid because a pop-up covers the screen without removing it.
    auto* login = game.find<game::windows::OWLogin>();
    game.app()->openWindow<TestPopup>();
    EXPECT_EQ(game.app()->openWindowParams(), Kestrune::WINDOW_PARAMS_POPUP);
    // The animation counts as running from the call itself, before the pop-up has been made.
    EXPECT_TRUE(game.app()->isAnimateWindow<TestPopup>());
    // Input to the screen below stops at once, so a second tap cannot reach it while the pop-up is
    // being prepared.
    EXPECT_FALSE(login->active());
    EXPECT_FALSE(login->touchable());
    ASSERT_TRUE(game.until([&] { return game.find<TestPopup>() != nullptr; }, 200, 1));
    auto* popup = game.find<TestPopup>();
    // Blocker directly below the pop-up; the tween starts one frame later.
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin", "blocker", "tests::TestPopup"}));
    EXPECT_EQ(game.app()->blockerUsed(), 1);
    EXPECT_TRUE(popup->visible());
    // The tween's starting state: three quarters of full size, over a blocker that is still
    // transparent.
    EXPECT_DOUBLE_EQ(popup->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(game.app()->blocker()->alpha(), 0);
    ASSERT_TRUE(game.until([&] { return popup->scaleX() > 0.75; }));
    EXPECT_GT(popup->scaleY(), popup->scaleX()) << "the vertical tween is shorter";
    ASSERT_TRUE(game.until([&] { return !game.app()->isAnimateWindow<TestPopup>(); }));
    EXPECT_DOUBLE_EQ(popup->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popup->scaleY(), 1);
    // The blocker fades in alongside and ends at 0.7, not fully opaque, so the screen below still
    // shows through.
    EXPECT_NEAR(game.app()->blocker()->alpha(), 0.7, 1e-6);
}

TEST(WindowManager, ClosingTheTopPopUpReactivatesTheOneBelowWithTheBlockerUnderIt) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<TestPopup>();
    ASSERT_TRUE(game.until([&] { return game.find<TestPopup>() != nullptr; }));
    game.app()->openWindow<TestPopupB>();
    ASSERT_TRUE(game.until([&] { return game.find<TestPopupB>() != nullptr; }));
    // Enough frames for both opening tweens to finish before the order is checked.
    game.frames(40);
    // TestPopupB derives from TestPopup, so a search by type could return either. Before the close
    // the layer is login 0, first pop-up 1, blocker 2, second pop-up 3, so index 1 is the lower
    // one.
    auto* first = dynamic_cast<TestPopup*>(game.app()->layerWindow()->getChildAt(1).get());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->active());
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin", "tests::TestPopup", "blocker", "tests::TestPopupB"}));
    // Two pop-ups hold the blocker but only one blocker is on the layer, below the upper pop-up.
    EXPECT_EQ(game.app()->blockerUsed(), 2);

    game.app()->closeWindow<TestPopupB>();
    // The blocker moves down under the remaining pop-up instead of going away, since one use is
    // left.
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin", "blocker", "tests::TestPopup"}));
    EXPECT_EQ(game.app()->currentWindow(), first);
    EXPECT_TRUE(first->active());
    EXPECT_TRUE(first->touchable());
    EXPECT_EQ(game.app()->blockerUsed(), 1);

    game.app()->closeWindow<TestPopup>();
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin"}));
    EXPECT_EQ(game.app()->blockerUsed(), 0);
    // A class that is not open closes nothing; a blocker removal below 0 stays at 0.
    game.app()->closeWindow<TestPopup>();
    game.app()->showBlocker(false);
    EXPECT_EQ(game.app()->blockerUsed(), 0);
    auto* login = game.find<game::windows::OWLogin>();
    // With the last pop-up closed, the screen that was covered becomes active and current again.
    EXPECT_TRUE(login->active());
    EXPECT_EQ(game.app()->currentWindow(), login);
}

TEST(WindowManager, ThePopUpSingletonHidesTheOtherPopUpsUntilAWindowGoes) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<TestPopup>();
    ASSERT_TRUE(game.until([&] { return game.find<TestPopup>() != nullptr; }));
    game.app()->openWindow<TestHelp>();
    auto* popup = game.find<TestPopup>();
    // Hidden by the call itself, before the help window has been made.
    EXPECT_FALSE(popup->visible());
    EXPECT_TRUE(game.find<game::windows::OWLogin>()->visible()) << "only pop-ups hide";
    ASSERT_TRUE(game.until([&] { return game.find<TestHelp>() != nullptr; }));
    game.app()->closeWindow<TestHelp>();
    // Closing the help window both shows the pop-up again and gives it back its input.
    EXPECT_TRUE(popup->visible());
    EXPECT_TRUE(popup->active());
}

TEST(WindowManager, PresetsArgumentsAndErrors) {
    Game game;
    ASSERT_TRUE(game.booted);
    // A preset first is taken off; any other first argument, false included, stays.
    game.app()->openWindow<TestArgs>(Kestrune::WINDOW_PARAMS_FIRST, 1, std::string("a"));
    // Three arguments went in; the preset was removed and the two others arrived in their order.
    ASSERT_EQ(TestArgs::last.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(TestArgs::last[0]), 1);
    game.app()->openWindow<TestArgs>(Kestrune::WINDOW_PARAMS_FIRST, false);
    ASSERT_EQ(TestArgs::last.size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(TestArgs::last[0]));

    // Returns the text of the error, or an empty string if nothing was thrown, so a missing error
    // fails the comparison as well.
    auto message = [&](auto&& open) {
        try {
            open();
        } catch (const engine::OError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The preset is not the problem here: five further arguments are more than a window accepts.
    EXPECT_EQ(message([&] { game.app()->openWindow<TestArgs>(Kestrune::WINDOW_PARAMS_FIRST, 1, 2, 3, 4, 5); }),
              "Слишком много параметров!");
    EXPECT_EQ(message([&] { game.app()->openWindow<TestArgs>(OWindowParams{"type_other", "animate_none"}); }),
              "Не известный тип запуска окна. см. OWindowParams.TYPE_");
    // The type is a known one, so the check gets past it and the error names the animation.
    EXPECT_EQ(message([&] { game.app()->openWindow<TestArgs>(OWindowParams{"type_singleton", "animate_other"}); }),
              "Не известный тип анимаций окна. см. OWindowParams.ANIMATE_");
    EXPECT_TRUE(OWindowParams::isPopup("type_popup_active"));
    EXPECT_FALSE(OWindowParams::isPopup("type_singleton"));
}

TEST(WindowManager, TheWaitingOverlaySpinsOverEverything) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->showWaitingWindow(true);
    auto l = game.layer();
    // The login screen plus at least two entries for the overlay; the overlay's own blocker lies
    // directly below the topmost one.
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[l.size() - 2], "blokerWaiting");
    game.app()->showWaitingWindow(false);
    // Hiding takes all the overlay's entries off at once, without a frame in between.
    EXPECT_EQ(game.layer(), names({"game::windows::OWLogin"}));
}

TEST(WindowManager, AnAlertDuringATransitionLeavesTheLoadingScreenUpAndAnyOtherPopUpClosesIt) {
    Game game;
    ASSERT_TRUE(game.booted);
    game.app()->openWindow<TestScreen>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() != nullptr; }));
    // Opened while the clouds are still at work, so the alert and the screen change overlap.
    game.app()->openWindow<game::windows::OWAlerts>(std::string("SuccessSendGift"));
    ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() != nullptr; }, 200, 1));
    // The transition goes on behind the alert, and its loading screen is still there to finish it.
    EXPECT_TRUE(game.app()->hasLoadingNow());
    EXPECT_NE(game.find<OWLoading>(), nullptr);
    game.app()->openWindow<TestPopup>();
    ASSERT_TRUE(game.until([&] { return game.find<TestPopup>() != nullptr; }, 4, 1));
    // An ordinary pop-up ends the loading state, unlike the alert before it.
    EXPECT_FALSE(game.app()->hasLoadingNow());
}
