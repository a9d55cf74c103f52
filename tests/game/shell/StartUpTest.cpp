/*
 * Boots the game under different languages and stored states, and checks what the start leaves
 * behind: the order of its steps, the shared services and data, the statistics events and the
 * split. The Game fixture takes a hook that is called with the name of each start step. The tests
 * use it both to record the order and to install their own listeners just before the step they
 * want to observe. Much of the state checked is static and outlives a Game, so tests clear or
 * restore what they touch.
 */
#include "GameFixture.h"

#include "engine/core/OStatisticSystem.h"
#include "engine/description/OResourseManager.h"
#include "engine/develop/Developer.h"
#include "engine/media/OSoundManager.h"
#include "game/data/LevelSkipData.h"
#include "game/data/LevelsData.h"
#include "game/data/LevelsTimeData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/data/TeleportsData.h"
#include "game/data/TutorialData.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWPause.h"
#include "game/objects/OLife.h"
#include "game/objects/OTimedUndo.h"
#include "engine/notification/ONotificationSystem.h"
#include "engine/social/OSocialFacebookMobile.h"
#include "net/data/DataStackLoader.h"

using namespace shell_test;

#ifndef KESTRUNE_DEVELOPER
// A build that does not define the flag counts as a player's build, and the test below then
// expects developer mode to be off.
#define KESTRUNE_DEVELOPER 0
#endif

namespace {

// Shared by the tests that install record, so each of them clears it before it starts listening.
std::vector<std::string> sent;
// Takes the place of the statistics sender and keeps only event names; the parameters are dropped.
void record(const std::string& event, const service::statistics::StatisticHelper::Params&) { sent.push_back(event); }

}  // namespace

TEST(StartUp, RunsTheEntryTheConstructorAndInitInTheirOrder) {
    std::vector<std::string> order;
    Game game(640, 960, "en", [&](const std::string& s) { order.push_back(s); });
    ASSERT_TRUE(game.booted);
    // The whole list is compared, so a step that is added, dropped or moved fails the test. Other
    // tests here rely on this order when they pick the step at which to install a listener.
    const std::vector<std::string> expected = {
        "SocialSpecific.startUp", "PlatformSpecific.startUp", "version", "shaders", "invoke", "info", "monitor",
        "multitouch", "engine", "constructor", "player", "warm-up game::windows::OWLoading",
        "warm-up game::windows::OWPause", "warm-up game::windows::OWAlerts", "layers", "OLCommon", "OWLogin", "init",
        "sizes", "data", "achievements", "shop", "language", "OLFonts", "life", "split", "undo boosts", "sound", "host",
        "notifications", "social", "queues", "install date", "keys", "blockers", "first run", "days", "juggler", "ad"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(engine::description::OResourseManager::version, engine::description::OResourseManager::VERSION_2);
    EXPECT_TRUE(engine::OEngine::multitouchEnabled);
}

// Developer mode comes on through the entry's hook, and only a developer build's start calls it.
TEST(StartUp, TheDebugHookTurnsDeveloperModeOnAndOnlyADeveloperBuildCallsIt) {
    using engine::develop::Developer;
    // These flags are static and survive the game, so without this a developer build would pass
    // its mode on to later tests in the process.
    const auto restore = [] {
        Developer::enabled = false;
        Developer::toolsEnabled = false;
        Developer::logStatisticEnabled = false;
        Developer::subscribeToUnhandledErrors(nullptr);
    };
    restore();
    {
        Game game;
        ASSERT_TRUE(game.booted);
        // The expected value follows the build: on with the flag set, off without it.
        EXPECT_EQ(Developer::enabled, bool(KESTRUNE_DEVELOPER));
        EXPECT_EQ(Developer::toolsEnabled, bool(KESTRUNE_DEVELOPER));
        restore();
    }
    // The hook is called here on a bare headless runtime, after the game above has been destroyed,
    // so the result is the same for both kinds of build.
    platform::runtime::RuntimeOptions o;
    o.headless = true;
    platform::runtime::Runtime runtime(o);
    // Switched on first, so that finding it off afterwards proves the hook cleared it.
    Developer::logStatisticEnabled = true;
    app::KestruneMobile::debug(runtime);
    EXPECT_TRUE(Developer::enabled);
    EXPECT_TRUE(Developer::toolsEnabled);
    EXPECT_FALSE(Developer::logStatisticEnabled);
    restore();
}

TEST(StartUp, BuildsTheSharedStateAndLeavesOnlyTheStartScreen) {
    Game game;
    ASSERT_TRUE(game.booted);
    // The warm-up windows were built and let go, never shown.
    game.frames(5);
    EXPECT_EQ(game.layer(), std::vector<std::string>{"game::windows::OWLogin"});
    // Instances are looked up by names with dots, while the layer lists its windows with "::".
    for (const char* screen : {"game.windows.OWLoading", "game.windows.OWPause", "game.windows.OWAlerts"})
        EXPECT_FALSE(engine::gui::OWindow::isThereAnInstance(screen)) << screen;
    EXPECT_TRUE(game.app()->layerWindow()->touchable());
    EXPECT_NE(game::libraries::OLCommon::instance(), nullptr);
    EXPECT_TRUE(game::libraries::OLFonts::created);
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::social::OSocialFacebookMobile>(Kestrune::social));
    // The start screen initialises it from its cache.
    EXPECT_TRUE(Kestrune::social->isInited());
    ASSERT_TRUE(Kestrune::dataStack && Kestrune::bgDataStack);
    // The two loaders differ in this flag; swapping them would send foreground requests through
    // the background one.
    EXPECT_FALSE(Kestrune::dataStack->isBackground());
    EXPECT_TRUE(Kestrune::bgDataStack->isBackground());
    ASSERT_TRUE(Kestrune::life && Kestrune::undoBoost1 && Kestrune::undoBoost2 && Kestrune::achivmentsSystem);
    EXPECT_EQ(Kestrune::life->iLifeNum(), 10);
    EXPECT_EQ(Kestrune::undoBoost1->type(), "2h_undo");
    EXPECT_EQ(Kestrune::undoBoost2->type(), "24h_undo");
    EXPECT_TRUE(Kestrune::pushNotificationService);
    // The level data, read from the application's JSON resources.
    ASSERT_TRUE(Kestrune::dataProvider);
    EXPECT_TRUE(Kestrune::dataProvider->get<game::data::LevelsData>());
    EXPECT_TRUE(Kestrune::dataProvider->get<game::data::TeleportsData>());
    EXPECT_TRUE(Kestrune::dataProvider->get<game::data::LevelsTimeData>());
    EXPECT_TRUE(Kestrune::dataProvider->get<game::data::LevelSkipData>());
    EXPECT_TRUE(Kestrune::dataProvider->get<game::data::TutorialData>());
    ASSERT_TRUE(Kestrune::dataProvider->get<game::data::PacksData>());
    EXPECT_EQ(Kestrune::info->packsCount, 10);
    // The level limit has to agree with the pack data it comes from. The check after it rules out
    // the case where both are zero because nothing was loaded.
    EXPECT_EQ(Kestrune::info->getMaxLevel(1), Kestrune::dataProvider->get<game::data::PacksData>()->getNumLevelsInPack(1));
    EXPECT_GT(Kestrune::info->getMaxLevel(1), 0);
    // The button sounds and the music of the application's description.
    EXPECT_NE(engine::media::OSoundManager::getSound("btn1"), nullptr);
    EXPECT_NE(engine::media::OSoundManager::getSound("btn2"), nullptr);
    EXPECT_NE(engine::media::OSoundManager::getMusic("music"), nullptr);
    EXPECT_EQ(Kestrune::numAvalaiblePacks, 10);
    EXPECT_EQ(engine::localize::OLocalizer::language(), "en");
    // Pop-up sizes for the open tween, in device pixels.
    EXPECT_EQ(Kestrune::sWindowSizeMap.at("game::windows::OWAlerts").x, 642);
    EXPECT_EQ(Kestrune::sWindowSizeMap.at("game::windows::OWShop").y, 768);
    EXPECT_EQ(Kestrune::sWindowSizeMap.at("game::windows::OWSettings").y, 737);
}

TEST(StartUp, FirstStartMakesThePlayerAndSendsTheFirstRunEventsOnce) {
    // Outlives both games below, so the second one starts on what the first one saved.
    TestHome home;
    sent.clear();
    {
        Game game(640, 960, "en", nullptr, false);
        service::statistics::StatisticHelper::send = record;
        ASSERT_TRUE(game.booted);
        // The events went out before the fixture could listen; the flag is what stays.
        ASSERT_TRUE(Kestrune::info);
        EXPECT_EQ(Kestrune::info->prPlayerName(), "DefaultPlayer");
        EXPECT_TRUE(Kestrune::info->prInstallDate().has_value());
        EXPECT_TRUE(Kestrune::info->getIsFirstItemStart("app"));
    }
    // Drops whatever the first game sent, including during its shutdown, so that only the second
    // start is judged.
    sent.clear();
    double installed = 0;
    {
        service::statistics::StatisticHelper::send = record;
        Game game(640, 960, "en", [](const std::string& s) {
            // The first step in the start order, so the recorder is in place before any later step
            // can send an event.
            if (s == "SocialSpecific.startUp") service::statistics::StatisticHelper::send = record;
        }, false);
        ASSERT_TRUE(game.booted);
        // Only the closing of the first session goes out.
        EXPECT_EQ(sent, std::vector<std::string>{"close_session"});
        installed = *Kestrune::info->prInstallDate();
        EXPECT_GT(installed, 0);
    }
}

TEST(StartUp, TheFirstRunEventsGoOutOnAFreshInstall) {
    sent.clear();
    Game game(640, 960, "en", [](const std::string& s) {
        // The "first run" and "days" steps come after "init", so a recorder installed here is in
        // time for their events.
        if (s == "init") service::statistics::StatisticHelper::send = record;
    });
    ASSERT_TRUE(game.booted);
    // On a fresh install the two first-run events go out before the event that opens the day, and
    // the order is part of the check.
    EXPECT_EQ(sent, (std::vector<std::string>{"1st_run_loadlayout", "1st_run_splashscreen", "day_begin"}));
}

TEST(StartUp, TheDeviceLanguagePicksTheFontGroup) {
    // German has no group of its own and shares the European fonts with English; Russian and
    // Japanese each load another.
    struct Case {
        const char* language;
        const char* screen;
    } cases[] = {{"en", "game.libraries.OLFontsEU"}, {"de", "game.libraries.OLFontsEU"},
                 {"ru", "game.libraries.OLFontsRU"}, {"ja", "game.libraries.OLFontsJP"}};
    for (const Case& c : cases) {
        // Each round destroys its game before the next language boots, so one round's font library
        // is not mistaken for another's.
        Game game(640, 960, c.language);
        ASSERT_TRUE(game.booted) << c.language;
        EXPECT_TRUE(engine::gui::OWindow::isThereAnInstance(c.screen)) << c.language;
    }
}

namespace {
// Writes down the splits the statistics hear of.
struct SplitHeard : engine::core::OStatisticSystem {
    using OStatisticSystem::OStatisticSystem;
    // Called when the start reports a split; only the name is kept.
    void doSetSplitter(const std::string& name) override { splits.push_back(name); }
    // Static because the statistics system owns the instance and reset drops it, while the test
    // compares the list after both games have gone.
    static inline std::vector<std::string> splits;
};
}  // namespace

TEST(StartUp, TheSplitDrawnOnceReachesTheStatistics) {
    TestHome home;
    SplitHeard::splits.clear();
    const auto listen = [](const std::string& s) {
        // "life" is the step right before "split", so the listener exists when the split is drawn.
        if (s == "life") engine::core::OStatisticSystem::init<SplitHeard>();
    };
    std::string drawn;
    {
        Game game(640, 960, "en", listen, false);
        ASSERT_TRUE(game.booted);
        ASSERT_TRUE(Kestrune::info->getSplitID());
        // The split is drawn at random, so the test reads the stored value instead of expecting a
        // fixed one.
        drawn = *Kestrune::info->getSplitID();
        // Removes the listener so that the second game installs a new one, which still writes to
        // the same list.
        engine::core::OStatisticSystem::reset();
    }
    EXPECT_EQ(SplitHeard::splits, std::vector<std::string>{drawn});
    {
        // The stored split is kept and not reported again.
        Game game(640, 960, "en", listen, false);
        ASSERT_TRUE(game.booted);
        engine::core::OStatisticSystem::reset();
    }
    // Still one entry: a second report, even of the same split, would make the list two long.
    EXPECT_EQ(SplitHeard::splits, std::vector<std::string>{drawn});
}
