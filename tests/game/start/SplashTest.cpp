// The start-up splash on the real game: the wipe, the fall of the letters on
// later runs, the first run's notification question, and the end that lets
// taps through.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Preloader.h"
#include "engine/OEngine.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "game/data/OGameInfo.h"
#include "../shell/GameFixture.h"
#include "SplashRun.h"
#include "support/LayoutAssert.h"

namespace {

using app::Preloader;
using game::Kestrune;
using game::SConfig;
using splash_test::SplashRun;

// Virtual milliseconds, so the results do not depend on how fast the machine runs the test.
double since(const SplashRun& run, double startMs) { return run.clock->nowMs() - startMs; }

TEST(Splash, TheFirstRunWipesToColourAsksOnceAndNeverFalls) {
    // Declared outside both blocks: the second run finds the save of the first, which is what
    // makes it a later run.
    TestHome home;
    {
        SplashRun run;
        const double start = run.clock->nowMs();
        ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_LOADING; }));
        EXPECT_FALSE(SConfig::isCompletePreloader);
        // Start-up is quicker than the wipe: the seam follows the 3-second clock.
        ASSERT_TRUE(run.until([&] { return since(run, start) >= 1500; }));
        // Halfway through the 3 seconds the seam stands at half of 450. The wait can overshoot by
        // up to one frame of 34 ms, which is 450 * 34 / 3000, about 5 units, and lies within the
        // tolerance of 12.
        EXPECT_NEAR(run.splash()->wipeOffset(), 225, 12);
        ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_END; }));
        // The end state may not come before the wipe's 3 seconds are over, however early loading
        // finished.
        EXPECT_GE(since(run, start), 3000);
        EXPECT_EQ(run.splash()->wipeOffset(), 450);
        EXPECT_TRUE(run.splash()->counters().empty()) << "no letter falls on the first run";
        EXPECT_TRUE(Kestrune::info->getIsIntroShowed());
        ASSERT_TRUE(run.question());
        EXPECT_EQ(run.alerts->shown()->labels,
                  (std::vector<std::string>{engine::localize::OLocalizer::getString("strNotifactionMessAllow")->str(),
                                            engine::localize::OLocalizer::getString("strNotifactionMessNotAllow")->str()}));
        // Nobody has answered yet, so the splash ends under the open question instead of waiting
        // for it.
        ASSERT_TRUE(run.until([] { return SConfig::isCompletePreloader; }));
        EXPECT_EQ(run.splash()->numChildren(), 0);
        // Index 1 is the second label, the refusal. The answer reaches the game through
        // pollEvents(), so the two settings can be read only after that call.
        ASSERT_TRUE(run.alerts->press(1));
        platform::native::Context::pollEvents();
        EXPECT_FALSE(Kestrune::info->prAllowNotification());
        EXPECT_FALSE(Kestrune::info->prCheckAllowNotification());
        run.frame();  // the save store writes from the loop
    }
    {
        // Later runs: no question; the letters fall.
        SplashRun run;
        // Stops in the state in which the letters fall; the first run went from the wipe to its
        // end with no counters filled.
        ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_REMOVE; }));
        EXPECT_FALSE(run.question());
        EXPECT_FALSE(Kestrune::info->prAllowNotification()) << "the answer is kept";
        ASSERT_TRUE(run.until([] { return SConfig::isCompletePreloader; }));
        EXPECT_FALSE(run.question());
    }
}

TEST(Splash, LaterRunsDropTheSecondGroupFirstOneLetterAFrameEachFasterEveryFrame) {
    TestHome home;
    {
        SplashRun first;
        // This run only leaves a save behind. Its block closes before the next run starts, since
        // both use the same static game state.
        ASSERT_TRUE(first.until([] { return SConfig::isCompletePreloader; }));
    }
    SplashRun run;
    auto* splash = run.splash();
    // The wait ends on the frame that enters the state, before any letter has moved, so the
    // positions read below are the resting ones.
    ASSERT_TRUE(run.until([&] { return splash->state() == Preloader::ST_REMOVE; }));
    EXPECT_EQ(splash->whiteLogo()->parent(), nullptr) << "the white logo is gone";
    EXPECT_FALSE(splash->colorLogo()->mask()) << "the whole colour logo shows";
    ASSERT_EQ(splash->groups().size(), 2u);
    const int n1 = splash->groups()[0]->numChildren(), n2 = splash->groups()[1]->numChildren();
    ASSERT_GT(n1, 0);
    ASSERT_GT(n2, 0);
    // The counters are a shuffle of 0 .. -(n2 - 1) for the second group, then of the first group after it.
    std::set<int> second(splash->counters()[1].begin(), splash->counters()[1].end());
    std::set<int> first(splash->counters()[0].begin(), splash->counters()[0].end());
    // Example with n2 = 3 and n1 = 2: the second group holds 0, -1, -2 and the first -3, -4, in
    // shuffled order. The sets make the check independent of that order.
    for (int k = 0; k < n2; ++k) EXPECT_TRUE(second.count(-k)) << k;
    for (int k = 0; k < n1; ++k) EXPECT_TRUE(first.count(-(n2 + k))) << k;

    // Each frame one more letter starts, by 2 units, then 3, 4 ...
    auto ys = [&](int g) {
        std::vector<double> out;
        for (int i = 0; i < splash->groups()[g]->numChildren(); ++i) out.push_back(splash->groups()[g]->getChildAt(i)->y());
        return out;
    };
    const auto start1 = ys(0), start2 = ys(1);
    // Counts the letters of a group whose y differs from the given start. An exact comparison will
    // do, because a letter that has not started keeps its very value.
    auto moved = [&](int g, const std::vector<double>& from) {
        int count = 0;
        auto now = ys(g);
        for (std::size_t i = 0; i < now.size(); ++i) count += now[i] != from[i];
        return count;
    };
    // Counters rise by one a frame and a letter moves once its counter reaches 2. This frame takes
    // the leading letter only from 0 to 1, so nothing moves yet.
    run.frame();  // counters reach 1 for the first letter
    EXPECT_EQ(moved(1, start2), 0);
    for (int f = 1; f <= n2; ++f) {
        run.frame();
        // After f of these frames the letter that began at -k stands at 1 + f - k, which is 2 or
        // more for k below f: exactly f letters have moved.
        EXPECT_EQ(moved(1, start2), f) << "frame " << f;
        EXPECT_EQ(moved(0, start1), 0);
    }
    // The leading letter of the first group began at -n2, so it reaches 2 one frame after the last
    // letter of the second group did.
    run.frame();
    EXPECT_EQ(moved(0, start1), 1) << "the first group follows";
    // The letter that started first has moved 2 + 3 + ... units.
    double most = 0;
    const auto now = ys(1);
    // The letter that started first has fallen the furthest, so the largest distance is its own.
    for (std::size_t i = 0; i < now.size(); ++i) most = std::max(most, now[i] - start2[i]);
    double expected = 0;
    // n2 + 2 frames have run, so that letter's counter went up to n2 + 2 and each value from 2 on
    // was added once. With n2 = 3 that is 2 + 3 + 4 + 5 = 14 units.
    for (int step = 2; step <= n2 + 2; ++step) expected += step;
    EXPECT_DOUBLE_EQ(most, expected);
    ASSERT_TRUE(run.until([] { return SConfig::isCompletePreloader; }));
}

TEST(Splash, HoldsUntilTheStartScreenIsReadyAndTapsWaitForIt) {
    TestHome home;
    SplashRun run;
    // The start screen not ready: the splash waits in its end state, with no time-out.
    ASSERT_TRUE(run.until([&] {
        // Lowered before every frame, not once, because the start-up raises the flag by itself
        // when the start screen is ready.
        SConfig::appCompleteInit = false;
        return run.splash()->state() == Preloader::ST_END;
    }));
    // 120 frames of 34 ms are about 4 seconds, longer than the whole wipe, in which the splash
    // must neither end nor give up.
    for (int i = 0; i < 120; ++i) {
        SConfig::appCompleteInit = false;
        run.frame();
    }
    // Loading is done, so the lowered flag is the only thing that still holds the splash.
    EXPECT_TRUE(run.splash()->loadingFinished());
    EXPECT_FALSE(SConfig::isCompletePreloader);
    SConfig::appCompleteInit = true;
    run.frame();
    EXPECT_TRUE(SConfig::isCompletePreloader) << "it ends on the first frame the start screen is ready";
}

TEST(Splash, TheOverlayIsDrawnAgainOnlyWhenAMaskMoves) {
    TestHome home;
    SplashRun run;
    ASSERT_TRUE(run.until([&] { return run.splash()->whiteLogo() && run.splash()->colorLogo(); }));
    auto* framework = run.entry->engine()->framework();
    ASSERT_NE(framework, nullptr);
    // The first render brings the overlay up to date, so that the count taken next is a steady
    // base. From here render() is called without stepping the game, so the splash cannot move a
    // mask by itself.
    framework->render();
    const int drawn = framework->nativeOverlay().rasterCount();
    auto* white = run.splash()->whiteLogo();
    auto* color = run.splash()->colorLogo();
    white->setMask(white->mask());
    color->setMask(color->mask());
    framework->render();
    EXPECT_EQ(framework->nativeOverlay().rasterCount(), drawn) << "a mask set where it was changes nothing";
    // Only one of the two masks is shifted, and a single render follows, so the count must rise by
    // exactly one.
    auto moved = white->mask();
    ASSERT_TRUE(moved);
    moved->x += 5;
    white->setMask(moved);
    framework->render();
    EXPECT_EQ(framework->nativeOverlay().rasterCount(), drawn + 1);
}

// The splash's steps as a player sees them: its logos inside the screen, no
// error line in the log, each step written as a PNG.
class SplashRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

// The shown logos and letter groups lie inside the stage.
void expectLogosInside(SplashRun& run, const std::string& where, bool shown = true) {
    const auto& stage = run.entry->engine()->framework()->stage();
    const double W = stage.stageWidth(), H = stage.stageHeight();
    int count = 0;
    // Either logo may be null and the groups may be empty, depending on the step; the loop passes
    // over what is missing or hidden.
    std::vector<platform::display::NativeObject*> logos = {run.splash()->whiteLogo(), run.splash()->colorLogo()};
    for (const auto& group : run.splash()->groups()) logos.push_back(group.get());
    for (auto* logo : logos) {
        if (!logo || !logo->visible()) continue;
        ++count;
        const auto b = logo->getBounds(nullptr);
        // Allows 2 units on each side for rounding: on a stage 640 wide a logo may reach from -2
        // to 642.
        EXPECT_TRUE(b.x >= -2 && b.y >= -2 && b.right() <= W + 2 && b.bottom() <= H + 2)
            << where << ": a logo at " << b.x << "," << b.y << " size " << b.width << "x" << b.height << " on a "
            << W << "x" << H << " stage";
    }
    // With shown false an empty splash is accepted, but a logo that is still visible has been
    // checked all the same.
    if (shown) {
        EXPECT_GT(count, 0) << where << ": no logo shows";
    }
}

TEST_P(SplashRender, Steps) {
    const auto& size = GetParam();
    const std::string tag = size.tag;
    TestHome home;
    {
        SplashRun run(size.w, size.h);
        const double start = run.clock->nowMs();
        ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_LOADING; }));
        // Needs the framework, so it is made only after the loading state has been reached; the
        // log checks of this run go through it.
        kestrune::test::LayoutChecks layout(*run.entry->engine()->framework());
        run.frame();
        EXPECT_TRUE(run.savePng("splash_1_white_" + tag + ".png"));
        expectLogosInside(run, "splash white " + tag);
        layout.checkLog("splash white " + tag);
        ASSERT_TRUE(run.until([&] { return since(run, start) >= 1500; }));
        EXPECT_TRUE(run.savePng("splash_2_wipe_" + tag + ".png"));
        expectLogosInside(run, "splash wipe " + tag);
        layout.checkLog("splash wipe " + tag);
        ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_END; }));
        // One frame more, so that the picture shows the finished colour logo or, if the splash has
        // already ended, the screen behind it.
        run.frame();
        EXPECT_TRUE(run.savePng("splash_3_colour_question_" + tag + ".png"));
        // The splash may have gone already, under the question.
        expectLogosInside(run, "splash in colour " + tag, false);
        layout.checkLog("splash in colour " + tag);
        ASSERT_TRUE(run.until([] { return SConfig::isCompletePreloader; }));
        // Takes the first label, which allows notifications, and delivers the answer before this
        // run is destroyed.
        run.alerts->press(0);
        platform::native::Context::pollEvents();
    }
    SplashRun run(size.w, size.h);
    ASSERT_TRUE(run.until([&] { return run.splash()->state() == Preloader::ST_REMOVE; }));
    kestrune::test::LayoutChecks layout(*run.entry->engine()->framework());
    // After 14 frames the leading letter has fallen 2 + 3 + ... + 14 = 104 units while others have
    // barely started, so the picture catches the middle of the fall.
    for (int i = 0; i < 14; ++i) run.frame();
    EXPECT_TRUE(run.savePng("splash_4_fall_" + tag + ".png"));
    layout.checkLog("splash falling " + tag);
    ASSERT_TRUE(run.until([] { return SConfig::isCompletePreloader; }));
}

// Each size becomes a test with its own name, and its tag in the file names keeps the pictures of
// the sizes apart.
INSTANTIATE_TEST_SUITE_P(Sizes, SplashRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);

}  // namespace
