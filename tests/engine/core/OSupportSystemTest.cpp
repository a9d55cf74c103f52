/*
 * Tests OSupportSystem and what hangs on it: the game store, the rate dialog, the more-games
 * window and the properties kept for statistics. These parts live in static state, so the base
 * fixture resets it before and after each test. Derived fixtures then put in recorders, a virtual
 * clock or a scripted native side. Time moves when a test calls advance, and native answers arrive
 * when press polls the events, so each delay can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/OEngine.h"
#include "engine/ad/OAdController.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/ORateSystem.h"
#include "engine/core/ORateSystemANDROID.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/TestHome.h"
#include "engine/game/OGame.h"
#include "engine/gui/OWindow.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "platform/display/Sprite.h"
#include "platform/native/Context.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/NativeAlertSide.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using namespace engine::core;
using engine::game::OGame;
using platform::amf::Value;
using platform::runtime::DeviceInfo;

namespace {

// A statistics back end that writes down what it hears.
struct Recorder : OStatisticSystem {
    explicit Recorder(OGame* game) : OStatisticSystem(game) {}
    void clickButton(const Code& button, const Args&) override { events.push_back("button " + button.name); }
    void showedWindow(const Code& window) override { events.push_back("window " + window.name); }
    // Static, so that all Recorder instances write to one list and tests can read it without
    // holding a back end. It outlives them and has to be cleared between tests.
    static inline std::vector<std::string> events;
};

// A rate prompt whose answer the test gives.
struct ScriptedRate : ORateSystem {
    using ORateSystem::ORateSystem;
    // Keeps the callback instead of answering, so the test picks both the answer and its moment.
    // The members are static because the support system creates the prompt and the test has no
    // pointer to it.
    void showDialog(OnHide onHide) override {
        ++shown;
        pending = std::move(onHide);
    }
    static inline int shown = 0;
    static inline OnHide pending;
};

// Run from both SetUp and TearDown, so a test starts from a known state even if something before
// it left singletons behind. State added to a recorder or a new singleton used here needs its
// reset in this list.
void resetAll() {
    OSupportSystem::reset();
    OStatisticSystem::reset();
    engine::ad::OAdController::reset();
    OConfiguration::reset();
    OFileSystem::reset();
    SystemInfo::reset();
    DeviceInfo::resetOverrides();
    platform::native::Registry::restoreDefaults();
    extension::com::corvantis::extension::NativeAlert::dispose();
    engine::media::OSoundManager::reset();
    engine::localize::OLocalizer::dispose();
    Recorder::events.clear();
    ScriptedRate::shown = 0;
    // The stored callback can lead to lambdas that hold references to a test's local variables, so
    // it must not stay around after the test.
    ScriptedRate::pending = nullptr;
}

class SupportSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        // Comes after resetAll, which resets the DeviceInfo overrides. The opener notes the
        // address and reports success, so no browser starts during a test.
        DeviceInfo::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        OFileSystem::init<OFileSystemANDROID>();
    }
    void TearDown() override {
        // The timer queue is a member of this fixture, so OTimer must let go of its pointer before
        // the fixture is destroyed.
        OTimer::install(nullptr);
        game.reset();
        resetAll();
        // Delivers native events that are still queued, so that they do not turn up in the next
        // test.
        platform::native::Context::pollEvents();
    }

    // The name goes into the XML as it is, so it must not contain characters such as & or <. A
    // failed ASSERT in here leaves this helper but not the calling test.
    void configure(const std::string& gameName = "Brisvane") {
        doc.reset();
        ASSERT_TRUE(doc.load_string(
            ("<application><prop name=\"game-name\">" + gameName + "</prop></application>").c_str()));
        OConfiguration::init(doc);
    }

    // Moves the virtual clock and runs the timers that are due.
    void advance(double ms) {
        // The clock has to move first, because runDue compares the timers with the new time.
        clock->advance(ms);
        timers.runDue();
    }

    TestHome home;
    LogCapture log;
    pugi::xml_document doc;
    std::unique_ptr<OGame> game;
    std::vector<std::string> opened;
    // Must be declared before timers, which is built from it: members are initialised in the order
    // of declaration.
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(0);
    platform::runtime::TimerQueue timers{clock};
};

TEST_F(SupportSystemTest, EveryStoreRegistersLockedAndAGoneStoreIsForgotten) {
    configure();
    game = std::make_unique<OGame>();
    // Constructing the store is enough to register it; no call to OSupportSystem is needed.
    EXPECT_EQ(OSupportSystem::gameInstance(), game.get());
    EXPECT_TRUE(game->isLocked());
    // A locked store refuses to save.
    EXPECT_FALSE(game->SaveCache());
    // A null game leaves the registered one in place.
    OSupportSystem::initGame(nullptr);
    EXPECT_EQ(OSupportSystem::gameInstance(), game.get());
    // A store that exists keeps init from making another.
    OSupportSystem::init();
    EXPECT_EQ(OGame::instanse(), game.get());
    // The Russian text means "was created automatically" and would show that init had made a store
    // of its own.
    EXPECT_FALSE(log.contains("Был создан автоматически"));
    game.reset();
    EXPECT_EQ(OSupportSystem::gameInstance(), nullptr);
}

// The rate dialog on a bare application root and a virtual clock.
class RateDialogTest : public SupportSystemTest {
protected:
    void SetUp() override {
        app = std::make_shared<OApplication>();
        SupportSystemTest::SetUp();
        // The timers and the recorder go in after the base SetUp, whose resetAll would drop the
        // recorder again.
        OTimer::install(&timers);
        OStatisticSystem::init<Recorder>();
    }
    void TearDown() override {
        SupportSystemTest::TearDown();
        app.reset();
    }
    std::shared_ptr<OApplication> app;
};

TEST_F(RateDialogTest, AnswerIsReportedPassedOnAndInputComesBack200msLater) {
    // Answers 2, 0 and 1 stand for skip, cancel and rate. With -1 the window is reported but no
    // button.
    struct Case {
        int answer;
        std::vector<std::string> events;
    } cases[] = {
        {2, {"window rate", "button skip_in_rate"}},
        {0, {"window rate", "button cancel_in_rate"}},
        {1, {"window rate", "button rate_in_rate"}},
        {-1, {"window rate"}},
    };
    OSupportSystem::setRateConfiguration(OSupportSystem::rateClass<ScriptedRate>(), "id", "Brisvane");
    for (const Case& c : cases) {
        Recorder::events.clear();
        ScriptedRate::shown = 0;
        std::vector<int> answers;
        OSupportSystem::showRateDialog([&](int a) { answers.push_back(a); });
        // Input is locked at once, although the prompt itself appears 500 ms later.
        EXPECT_TRUE(OApplication::isLock());
        EXPECT_EQ(Recorder::events, std::vector<std::string>{"window rate"});
        advance(499);
        EXPECT_EQ(ScriptedRate::shown, 0);
        advance(1);
        ASSERT_EQ(ScriptedRate::shown, 1);
        // The lock ends 200 ms after the answer: still held at 199, gone at 200.
        ScriptedRate::pending(c.answer);
        ScriptedRate::pending(c.answer);  // a second answer changes nothing
        EXPECT_EQ(Recorder::events, c.events) << c.answer;
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        advance(199);
        EXPECT_TRUE(OApplication::isLock()) << c.answer;
        advance(1);
        EXPECT_FALSE(OApplication::isLock()) << c.answer;
    }
}

TEST_F(RateDialogTest, NoPromptDoesNothingAndTheBasePromptAnswersMinusOne) {
    bool called = false;
    OSupportSystem::showRateDialog([&](int) { called = true; });
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_TRUE(Recorder::events.empty());
    // Without a rate configuration the call returns early: no lock, no report and no timer left
    // behind.
    EXPECT_EQ(timers.size(), 0u);
    EXPECT_FALSE(called);

    // A null class still yields a rate system, the base one, which answers -1 on its own as soon
    // as it is shown.
    OSupportSystem::setRateConfiguration(nullptr, "id", "Brisvane");
    ASSERT_NE(OSupportSystem::rateSystem(), nullptr);
    // Optional, so that "not answered yet" differs from the answer -1.
    std::optional<int> answer;
    OSupportSystem::showRateDialog([&](int a) { answer = a; });
    advance(500);
    EXPECT_EQ(answer, -1);
    advance(200);
    EXPECT_FALSE(OApplication::isLock());
}

// The Android prompt over a scripted native alert side.
class AndroidRateTest : public SupportSystemTest {
protected:
    // The prompt with the activation wait in the test's hands.
    struct Prompt : ORateSystemANDROID {
        using ORateSystemANDROID::ORateSystemANDROID;
        // Holds back the continuation until the test calls activate, which plays the part of the
        // user coming back to the application.
        void waitForActivation(std::function<void()> then) override { activate = std::move(then); }
        std::function<void()> activate;
    };

    void SetUp() override {
        SupportSystemTest::SetUp();
        DeviceInfo::setOsText("Linux 6.1.0");
        side = std::make_shared<platform::native::FunctionSide>();
        // Records the arguments of each alert as text, with "?" for anything that is not a string,
        // and shows nothing.
        side->on("showAlertWithTitleAndMessage", [this](const platform::native::NativeSide::Args& args) {
            std::vector<std::string> texts;
            for (const auto& a : args) texts.push_back(a.isString() ? a.asString() : "?");
            calls.push_back(texts);
            return Value();
        });
        // The factory returns the same side on each request, so the object that the prompt talks
        // to is the one that press emits from.
        platform::native::Registry::install(ORateSystemANDROID::EXTENSION_ID,
                                            [this](const std::string&) { return side; });
    }

    // The native side reports the pressed button.
    void press(const std::string& level) {
        // emitStatus only queues the status; pollEvents delivers it to the prompt. The level is
        // the button index as text.
        side->emitStatus("ALERT_CLOSED", level);
        platform::native::Context::pollEvents();
    }

    std::shared_ptr<platform::native::FunctionSide> side;
    std::vector<std::vector<std::string>> calls;
    std::vector<int> answers;
};

TEST_F(AndroidRateTest, ShowsThreeButtonsAndAnswersEachOnce) {
    Prompt prompt("com.example.brisvane", "Brisvane");
    // The address is static and already set by the constructor, before any dialog is shown.
    EXPECT_EQ(ORateSystemANDROID::rateUrl(), "market://details?id=com.example.brisvane");
    auto onHide = [&](int a) { answers.push_back(a); };

    prompt.showDialog(onHide);
    ASSERT_EQ(calls.size(), 1u);
    // The arguments are title, message, cancel label and the other labels joined by a comma.
    // Button 0 is therefore "No thank you", 1 is rate and 2 is remind later.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"Rate Brisvane?",
                                                  "Are you enjoying Brisvane? Please take a moment to rate it.",
                                                  "No thank you", "Rate Brisvane,Remind me later"}));
    press("2");
    EXPECT_EQ(answers, std::vector<int>{2});

    prompt.showDialog(onHide);
    press("0");
    EXPECT_EQ(answers, (std::vector<int>{2, 0}));

    // Rate: the store page opens, the answer waits for the return to the application.
    prompt.showDialog(onHide);
    press("1");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.brisvane"});
    EXPECT_EQ(answers, (std::vector<int>{2, 0}));
    ASSERT_TRUE(prompt.activate);
    prompt.activate();
    EXPECT_EQ(answers, (std::vector<int>{2, 0, 1}));

    // A status after the answer reaches nobody.
    press("0");
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(AndroidRateTest, WindowsCountsFromOneUnsupportedAndMissingExtensionAnswerMinusOne) {
    // The third argument replaces the market address, and the app id is put in place of @app_id@.
    Prompt prompt("S", "Brisvane", "https://store.example.test/app?id=@app_id@&ref=rate");
    EXPECT_EQ(ORateSystemANDROID::rateUrl(), "https://store.example.test/app?id=S&ref=rate");
    auto onHide = [&](int a) { answers.push_back(a); };

    DeviceInfo::setOsText("Windows 10");
    prompt.showDialog(onHide);
    // Windows numbers its buttons from 1, so level 1 is the first button and becomes answer 0.
    press("1");
    EXPECT_EQ(answers, std::vector<int>{0});

    DeviceInfo::setOsText("Mac OS 10.9");
    prompt.showDialog(onHide);
    EXPECT_EQ(answers, (std::vector<int>{0, -1}));
    // Still the one alert from Windows: on the unsupported system the prompt answers -1 without
    // calling the native side.
    EXPECT_EQ(calls.size(), 1u);

    // Back to a supported system, so that the -1 below comes from the missing extension and not
    // from the platform.
    DeviceInfo::setOsText("Linux 6.1.0");
    platform::native::Registry::remove(ORateSystemANDROID::EXTENSION_ID);
    // Drops the alert object used so far, so the next prompt has to look for the extension again
    // and finds none.
    extension::com::corvantis::extension::NativeAlert::dispose();
    Prompt without("S", "Brisvane");
    without.showDialog(onHide);
    EXPECT_EQ(answers, (std::vector<int>{0, -1, -1}));
}

// The prompt of this edition over the desktop alert, through the support system.
class DesktopRateTest : public RateDialogTest {
protected:
    struct Prompt : ORateSystemANDROID {
        using ORateSystemANDROID::ORateSystemANDROID;
        // The desktop stays active while the browser shows the store page.
        void waitForActivation(std::function<void()> then) override { activate = std::move(then); }
        // Static because the support system creates this prompt, unlike in AndroidRateTest, where
        // the test owns it.
        static inline std::function<void()> activate;
    };
    void SetUp() override {
        // Has to run first: its resetAll restores the registry defaults and the device overrides,
        // which would undo the lines below.
        RateDialogTest::SetUp();
        DeviceInfo::setOsText("Linux 6.1.0");
        side = std::make_shared<platform::native::desktop::NativeAlertSide>();
        platform::native::Registry::install(ORateSystemANDROID::EXTENSION_ID, [this](const std::string&) { return side; });
        OSupportSystem::setRateConfiguration(OSupportSystem::rateClass<Prompt>(), "com.example.brisvane", "Brisvane");
    }
    void TearDown() override {
        Prompt::activate = nullptr;
        RateDialogTest::TearDown();
    }
    void press(int index) {
        ASSERT_TRUE(side->press(index));
        platform::native::Context::pollEvents();
    }
    std::shared_ptr<platform::native::desktop::NativeAlertSide> side;
};

TEST_F(DesktopRateTest, OpeningTheStorePageEndsTheLockButNotAnotherCallersLock) {
    std::vector<int> answers;
    // Locks are counted. With the prompt's own there are two, and opening the store page removes
    // just one, so this one still holds until the unlock below.
    OApplication::lock();  // another caller's
    OSupportSystem::showRateDialog([&](int a) { answers.push_back(a); });
    advance(500);
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->labels,
              (std::vector<std::string>{"No thank you", "Rate Brisvane", "Remind me later"}));
    press(1);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.brisvane"});
    EXPECT_TRUE(answers.empty()) << "the answer waits for the return to the application";
    EXPECT_TRUE(OApplication::isLock()) << "the other caller still holds its lock";
    OApplication::unlock();
    EXPECT_FALSE(OApplication::isLock()) << "the prompt's lock ended when the page opened";
    ASSERT_TRUE(Prompt::activate);
    Prompt::activate();
    EXPECT_EQ(answers, std::vector<int>{1});
    advance(200);
    EXPECT_FALSE(OApplication::isLock());
    OApplication::lock();
    // Passes both the 200 ms after the answer and the 30 second limit, so a timer left over from
    // the prompt would release this new lock.
    advance(30000);
    EXPECT_TRUE(OApplication::isLock()) << "no late unlock of someone else's lock";
    OApplication::unlock();
}

TEST_F(DesktopRateTest, APromptLeftUnansweredGivesTheInputBackAfter30Seconds) {
    std::vector<int> answers;
    OSupportSystem::showRateDialog([&](int a) { answers.push_back(a); });
    advance(500);
    ASSERT_TRUE(side->shown());
    // The 30 seconds run from the showRateDialog call, not from the alert's appearance: 500 +
    // 29499 = 29999, and the next millisecond reaches 30000.
    advance(29499);
    EXPECT_TRUE(OApplication::isLock());
    advance(1);
    EXPECT_FALSE(OApplication::isLock());
    press(2);  // a late answer still reaches the game, and unlocks nothing more
    EXPECT_EQ(answers, std::vector<int>{2});
    // A fresh lock, to show that the late answer does not start another unlock 200 ms later.
    OApplication::lock();
    advance(200);
    EXPECT_TRUE(OApplication::isLock());
    OApplication::unlock();
}

struct TestMoreGames : engine::gui::OWindow {
    explicit TestMoreGames(const std::string& arg) { args.push_back(arg); }
    void dispose() override {
        // Counts the call and then passes it on, so the window is still taken down by the base
        // class.
        ++disposed;
        engine::gui::OWindow::dispose();
    }
    static inline std::vector<std::string> args;
    static inline int disposed = 0;
};

struct App : OApplication {
    O_CLASS(tests, App)
};

TEST_F(SupportSystemTest, MoreGamesShowsOneWindowOverTheApplicationAndStopsTheEngine) {
    TestMoreGames::args.clear();
    TestMoreGames::disposed = 0;
    OStatisticSystem::init<Recorder>();
    configure();
    auto windowClass = [](const std::string& name) -> std::shared_ptr<engine::gui::OWindow> {
        return std::make_shared<TestMoreGames>(name);
    };

    // No window class, then no application: nothing.
    OSupportSystem::showMoreGames();
    OSupportSystem::setAdConfiguration(windowClass, 12, "Brisvane", 5, "http://127.0.0.1:9/mg");
    OSupportSystem::showMoreGames();
    EXPECT_FALSE(OSupportSystem::isMoreGamesShowed());
    EXPECT_TRUE(Recorder::events.empty());
    EXPECT_TRUE(TestMoreGames::args.empty());

    // An engine without a native stage, and an application root of its own.
    engine::OEngine engine({App::className(), nullptr}, nullptr, pugi::xml_node{});
    auto app = std::make_shared<App>();
    ASSERT_EQ(OApplication::instanse(), app.get());

    OSupportSystem::hideMoreGames();  // none open
    EXPECT_TRUE(engine::OEngine::isActive());

    OSupportSystem::showMoreGames();
    // The second call finds the window open and does nothing, hence one argument and one reported
    // event below.
    OSupportSystem::showMoreGames();
    EXPECT_TRUE(OSupportSystem::isMoreGamesShowed());
    EXPECT_EQ(TestMoreGames::args, std::vector<std::string>{"Brisvane"});
    EXPECT_EQ(Recorder::events, std::vector<std::string>{"window moregames"});
    // This pointer keeps the window alive after hideMoreGames, so that its cleared parent can be
    // checked.
    auto window = OSupportSystem::getMoreGamesInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), app.get());
    EXPECT_FALSE(engine::OEngine::isActive());
    auto outside = std::make_shared<platform::display::Sprite>();
    // While the engine is stopped, the window still counts as an active target and a sprite
    // outside it does not.
    EXPECT_TRUE(engine::OEngine::isTargetActive(window.get()));
    EXPECT_FALSE(engine::OEngine::isTargetActive(outside.get()));

    OSupportSystem::hideMoreGames();
    EXPECT_FALSE(OSupportSystem::isMoreGamesShowed());
    EXPECT_EQ(OSupportSystem::getMoreGamesInstance(), nullptr);
    EXPECT_EQ(TestMoreGames::disposed, 1);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(engine::OEngine::isActive());
    EXPECT_TRUE(engine::OEngine::isTargetActive(outside.get()));
}

TEST_F(SupportSystemTest, StatisticsShareOneStoreInTheSave) {
    configure();
    game = std::make_unique<OGame>();
    game->setPrPlayerName("P");
    // A locked store does not save, so it is unlocked before the flush below.
    game->unlock();
    auto* first = OStatisticSystem::init<Recorder>();
    auto* second = OStatisticSystem::init<Recorder>();
    EXPECT_EQ(first->game(), game.get());

    // Undefined means that the store exists but lacks the key; a back end without a game gives
    // null instead. The read alone is enough to create the object under CONFIG_KEY.
    EXPECT_TRUE(first->getProperty("name_entered").isUndefined());
    EXPECT_TRUE(game->GetCustomData(OStatisticSystem::CONFIG_KEY).isObject());
    EXPECT_TRUE(game->flush());
    // The file name is the configured game name followed by _save.dat.
    const auto saved = home.path() / "storage" / "Brisvane_save.dat";
    EXPECT_TRUE(std::filesystem::exists(saved));
    first->setProperty("name_entered", true);
    EXPECT_EQ(second->getProperty("name_entered"), Value(true));

    // Without a game object the store reads null and takes nothing.
    Recorder orphan(nullptr);
    EXPECT_TRUE(orphan.getProperty("name_entered").isNull());
    // Nothing to compare here: the call just has to return without a game to write to.
    orphan.setProperty("x", 1);
}

}  // namespace
