/*
 * Tests pop-up timeouts, the shared blocker's use count and the loading screen's two modes inside
 * a booted game. The timeout tests take the pop-up off the juggler and call advanceTime by hand,
 * so the result depends only on the steps given. The loading screen is created directly instead of
 * through openWindow, so no transition shows or hides it in the middle of the test.
 */
#include "GameFixture.h"
#include "TestWindows.h"

#include "engine/animation/Juggler.h"
#include "engine/errors/OError.h"
#include "game/windows/OWLoading.h"

using namespace shell_test;
using game::windows::OWLoading;

namespace {

// openWindow returns before the pop-up exists, so this runs the game until find sees it. The
// shared pointer keeps the pop-up alive for the caller; if it never appeared the result is null,
// which the timeout tests assert on.
std::shared_ptr<TestPopup> openPopup(Game& game) {
    game.app()->openWindow<TestPopup>();
    EXPECT_TRUE(game.until([&] { return game.find<TestPopup>() != nullptr; }));
    auto* p = game.find<TestPopup>();
    return p ? std::static_pointer_cast<TestPopup>(p->shared_from_this()) : nullptr;
}

}  // namespace

TEST(PopUpTimeouts, CountOnlyWhileThePopUpIsActive) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto popup = openPopup(game);
    ASSERT_TRUE(popup);
    // Off the juggler's clock: the steps below are the only time the pop-up sees.
    engine::core::OApplication::juggler()->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(popup));
    int fired = 0;
    // Delays are in milliseconds while advanceTime takes seconds. Ids start at 1 on a fresh
    // pop-up.
    EXPECT_EQ(popup->setTimeout([&] { ++fired; }, 1500), 1u);
    popup->advanceTime(0.5);
    popup->setActive(false);  // covered for 10 s
    for (int i = 0; i < 100; ++i) popup->advanceTime(0.1);
    popup->setActive(true);
    // 0.5 s before the cover and 0.9 s after it make 1.4 s of the 1.5 s; the 10 s spent inactive
    // must add nothing. The next 0.1 s completes the delay.
    popup->advanceTime(0.9);
    EXPECT_EQ(fired, 0);
    popup->advanceTime(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(popup->pendingTimeouts(), 0u);
}

TEST(PopUpTimeouts, ClearStopsExactlyThatOneAndZeroDelaysRunAtTheNextPass) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto popup = openPopup(game);
    ASSERT_TRUE(popup);
    engine::core::OApplication::juggler()->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(popup));
    std::vector<int> fired;
    // Two timeouts with the same delay, so only the id can decide which one is cleared.
    const auto a = popup->setTimeout([&] { fired.push_back(1); }, 100);
    const auto b = popup->setTimeout([&] { fired.push_back(2); }, 100);
    popup->setTimeout([&](int v) { fired.push_back(v); }, 0, {7});
    EXPECT_EQ(b, a + 1);
    popup->clearTimeout(a);
    // Neither 0 nor 99 was handed out here; clearing an unknown id must leave the others waiting.
    popup->clearTimeout(0);
    popup->clearTimeout(99);
    popup->advanceTime(0.016);
    EXPECT_EQ(fired, std::vector<int>{7});
    // A timeout set by a closure waits for the next pass.
    popup->setTimeout([&] { popup->setTimeout([&] { fired.push_back(9); }, 0); }, 0);
    // The total is now 0.116 s, past the 100 ms of the second timeout. The outer closure runs in
    // this pass too, but the 9 it schedules must not appear yet.
    popup->advanceTime(0.1);
    EXPECT_EQ(fired, (std::vector<int>{7, 2}));
    popup->advanceTime(0.016);
    EXPECT_EQ(fired, (std::vector<int>{7, 2, 9}));
}

TEST(PopUpBase, DisposingAnyPopUpTakesTheBlockerAwayAndTheManagerPutsItBack) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto first = openPopup(game);
    // A pop-up that never asked for the blocker still takes it away.
    game.app()->openWindow<TestHelp>();
    ASSERT_TRUE(game.until([&] { return game.find<TestHelp>() != nullptr; }));
    // Both pop-ups call showBlocker in init, so the count is two although the layer holds a single
    // blocker.
    EXPECT_EQ(game.app()->blockerUsed(), 2);
    game.app()->closeWindow<TestHelp>();
    EXPECT_EQ(game.app()->blockerUsed(), 1);
    auto l = game.layer();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], "blocker");
    EXPECT_TRUE(first->isBlocked);
}

TEST(LoadingScreen, CoinModeHidesAtOnceCloudsModeAfterTheirAnimation) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto loading = engine::gui::OWindow::create<OWLoading>();
    ASSERT_TRUE(game.until([&] { return loading->inited(); }));
    EXPECT_EQ(loading->mode(), OWLoading::MODE_DEFAULT);
    ASSERT_TRUE(loading->coin && loading->blick1 && loading->blick2 && loading->clouds);
    EXPECT_FALSE(loading->clouds->visible());
    ASSERT_TRUE(loading->background());
    EXPECT_EQ(loading->getChildIndex(loading->background().get()), 0);
    // The glows pulse by a fixed step each frame, whatever the time.
    loading->advanceTime(0);
    EXPECT_NEAR(loading->blickScale(0), 0.85, 1e-9);
    // Five seconds move the glow from 0.85 to 0.7, a step of 0.15, just as a single short frame
    // would.
    loading->advanceTime(5);
    EXPECT_NEAR(loading->blickScale(0), 0.7, 1e-9);

    int called = 0;
    loading->hide([&] { ++called; });
    // Without clouds there is nothing to wait for: the callback has run by the time hide returns.
    EXPECT_EQ(called, 1);

    EXPECT_THROW(loading->show(2), engine::OError);
    int covered = 0;
    loading->show(OWLoading::MODE_CLOUDS, [&] { ++covered; });
    EXPECT_TRUE(loading->clouds->visible());
    EXPECT_FALSE(loading->coin->visible());
    EXPECT_NEAR(loading->clouds->scaleX(), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(loading->clouds->prX(), -511);
    EXPECT_DOUBLE_EQ(loading->clouds->prY(), -176);
    // The loading screen alone advances the clouds.
    EXPECT_FALSE(loading->clouds->enabled());
    // At most 200 steps of 1/60 s, about 3.3 s, so a callback that never comes fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && !covered; ++i) loading->advanceTime(1.0 / 60);
    EXPECT_EQ(covered, 1);
    called = 0;
    loading->hide([&] { ++called; });
    // The clouds have to open first, so hide must return with the callback still pending.
    EXPECT_EQ(called, 0);
    for (int i = 0; i < 200 && !called; ++i) loading->advanceTime(1.0 / 60);
    EXPECT_EQ(called, 1);
    loading->dispose();
}
