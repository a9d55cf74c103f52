/*
 * Boots the whole game in each test and checks what happens when the player leaves it, returns or
 * presses the back key. Focus events go through SDL's queue to the application, which then changes
 * frame rate, sound, saves, notifications and statistics. Two recorders stand in for the outside:
 * RecordingNotifications takes the place of the push service, and record() collects statistics in
 * the global list sent. Wall replaces the calendar clock, so time-based results can be compared
 * exactly. Where a test uses them, the Wall comes before the Game and notes() is called once the
 * game has booted.
 */
#include <SDL.h>

#include "GameFixture.h"
#include "TestWindows.h"
#include "engine/media/OSoundManager.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/objects/OLife.h"
#include "game/windows/IPausable.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "platform/native/Context.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/NativeAlertSide.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualWallClock.h"
#include "engine/notification/ONotificationSystem.h"
#include "net/data/DataStackLoader.h"

using namespace shell_test;
using platform::runtime::VirtualWallClock;
using service::statistics::StatisticHelper;

namespace {

// 2026-06-15 12:00:00 UTC.
constexpr std::int64_t NOON = 1781524800000;
// In milliseconds like NOON, whereas notification times are in seconds; hence the divisions by
// 1000 in the expectations.
constexpr std::int64_t HOUR = 3'600'000;

// Puts a calendar clock of the test's in place of the device's.
struct Wall {
    // offsetMinutes is UTC minus local time, so -180 stands for UTC+3. Build the Wall before the
    // Game: booting then already reads this clock, and as locals die in reverse order the old
    // clock returns only after the game is gone.
    explicit Wall(std::int64_t utcMs, int offsetMinutes = 0)
        : clock(std::make_shared<VirtualWallClock>(utcMs, offsetMinutes)),
          saved(platform::runtime::Services::current().wallClock) {
        // Must follow the initialisation of saved, which has to pick up the earlier clock before
        // it is replaced here.
        platform::runtime::Services::current().wallClock = clock;
    }
    ~Wall() { platform::runtime::Services::current().wallClock = saved; }
    std::shared_ptr<VirtualWallClock> clock;
    std::shared_ptr<const platform::runtime::WallClock> saved;
};

struct Sent {
    std::string event;
    StatisticHelper::Params params;
    // With a repeated key the first pair wins.
    std::string param(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return "";
    }
};
// Shared by the tests of this file, so those that read it clear it first; otherwise events of an
// earlier game would be counted too.
std::vector<Sent> sent;
void record(const std::string& event, const StatisticHelper::Params& params) { sent.push_back({event, params}); }
// Returns copies in sending order, so a result stays valid after sent is cleared or grows.
std::vector<Sent> only(const std::string& event) {
    std::vector<Sent> out;
    for (const auto& s : sent)
        if (s.event == event) out.push_back(s);
    return out;
}

// Goes through SDL's event queue instead of calling the application, so the runtime's own event
// handling is tested as well. The event carries the id of the game's window, and one frame is run
// so that it gets processed. A failed ASSERT leaves just this helper, not the calling test.
void lifecycle(Game& game, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(game.runtime->window());
    e.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    game.frames(1);
}
void deactivate(Game& game) { lifecycle(game, SDL_WINDOWEVENT_FOCUS_LOST); }
void activate(Game& game) { lifecycle(game, SDL_WINDOWEVENT_FOCUS_GAINED); }

// Records what the game asks of the notifications.
class RecordingNotifications : public engine::notification::ONotificationSystem {
public:
    // The id store given to the base class keeps nothing: one function returns no ids, the other
    // drops what it receives. No ids from an earlier run can therefore affect a test.
    RecordingNotifications() : ONotificationSystem(IdStore{[] { return std::optional<Ids>(); }, [](const auto&) {}}) {}
    struct Scheduled {
        std::string id;
        std::int64_t time;
    };
    void sendLocalPushNotification(const std::string& id, std::int64_t time) override { mScheduled.push_back({id, time}); }
    // Empties the list but counts the call, so a cancellation can be seen even when nothing was
    // scheduled. scheduled() thus shows what has been added since the last clear.
    void clearLocalNotification() override {
        mScheduled.clear();
        ++mClears;
    }
    void storeActiveNotificationID() override { ++mStores; }
    const std::vector<Scheduled>& scheduled() const { return mScheduled; }
    int stores() const { return mStores; }
    int clears() const { return mClears; }

private:
    std::vector<Scheduled> mScheduled;
    int mStores = 0;
    int mClears = 0;
};

// Installs the recorder on first use and returns the same one afterwards. The cast gives null for
// a missing service as well as for one of another class, and both lead to a replacement. Tests
// call it right after booting, so whatever the boot asked of the notifications is not in the
// counts.
RecordingNotifications& notes() {
    auto* recording = dynamic_cast<RecordingNotifications*>(Kestrune::pushNotificationService.get());
    if (!recording) {
        Kestrune::pushNotificationService = std::make_shared<RecordingNotifications>();
        recording = static_cast<RecordingNotifications*>(Kestrune::pushNotificationService.get());
    }
    return *recording;
}

// A game screen with a pause of its own.
class TestGameScreen : public engine::gui::OWindow, public game::windows::IPausable {
    O_CLASS(tests, TestGameScreen)
public:
    // Counts the request and shows nothing, so the screen stays the current window and can be
    // asked again.
    void openPause() override { ++pauses; }
    // Counted across instances: a screen may be gone when it is read.
    static inline int pauses = 0;
};

// Sets what the lives notification is worked out from. minutesPerLife is in minutes, but
// secondsLeft, the rest of the life now growing, is in seconds.
void setLives(int lives, int cap, int minutesPerLife, double secondsLeft) {
    Kestrune::info->setPrLife(lives);
    Kestrune::life->setILifeNum(cap);
    Kestrune::life->setUpdateTime(minutesPerLife);
    Kestrune::life->setNextTimeLife(secondsLeft);
}

}  // namespace

TEST(Activation, GoingOutSlowsSavesAndSchedulesThenComingBackReversesIt) {
    Wall wall(NOON);
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    auto* login = game.find<game::windows::OWLogin>();
    ASSERT_TRUE(login && game.app()->currentWindow() == login);
    Kestrune::info->setPrAllowNotification(true);
    // One life is missing and it arrives in 600 seconds, so the lives are full at NOON / 1000 +
    // 600 = 1781525400.
    setLives(4, 5, 20, 600);

    deactivate(game);
    EXPECT_FALSE(game.app()->activateCalled());
    EXPECT_EQ(game.runtime->frameRate(), 4);
    EXPECT_TRUE(engine::media::OSoundManager::mute());
    EXPECT_FALSE(Kestrune::info->isDirty());
    EXPECT_FALSE(login->active());
    ASSERT_EQ(notes().scheduled().size(), 1u);
    EXPECT_EQ(notes().scheduled()[0].id, "life_push_notification");
    EXPECT_EQ(notes().scheduled()[0].time, NOON / 1000 + 600);
    EXPECT_EQ(notes().stores(), 1);

    // A second deactivation without an activation does nothing.
    Kestrune::info->setPrLife(0);
    engine::events::OEvent again("deactivate");
    // Calls the handler directly, so the application's own guard is tested whatever the runtime
    // does with a repeated focus event.
    game.app()->onDeactivate(again);
    EXPECT_EQ(notes().scheduled().size(), 1u);
    EXPECT_EQ(notes().stores(), 1);

    activate(game);
    EXPECT_TRUE(game.app()->activateCalled());
    EXPECT_EQ(game.runtime->frameRate(), 60);
    EXPECT_FALSE(engine::media::OSoundManager::mute());
    EXPECT_TRUE(login->active());
    EXPECT_TRUE(notes().scheduled().empty());
    // One clear in all, so the deactivation before it did not cancel anything itself.
    EXPECT_EQ(notes().clears(), 1);
}

TEST(Activation, TheLivesNotificationNeedsMoreThanTenSecondsAndThePlayersLeave) {
    struct Case {
        bool allowed;
        int lives, cap, minutes;
        double left;
        // Seconds from now until the notification is due; nullopt when none may be scheduled.
        std::optional<std::int64_t> after;
    };
    // The due time is the rest of the current life plus a full period for each further missing
    // one. At 2 of 5 lives three are missing: 30 seconds for the first and 2 * 20 * 60 = 2400 for
    // the others, 2430 together. The remaining cases schedule nothing: 8 seconds is too short, 5
    // of 5 is already full, and the last has no permission.
    const Case cases[] = {
        {true, 4, 5, 20, 600, 600},
        {true, 2, 5, 20, 30, 2 * 20 * 60 + 30},
        {true, 4, 5, 20, 8, std::nullopt},
        {true, 5, 5, 20, 600, std::nullopt},
        {false, 1, 5, 20, 600, std::nullopt},
    };
    Wall wall(NOON);
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << "/" << c.cap << " left " << c.left);
        Kestrune::info->setPrAllowNotification(c.allowed);
        setLives(c.lives, c.cap, c.minutes, c.left);
        const int clears = notes().clears();
        deactivate(game);
        if (c.after) {
            ASSERT_EQ(notes().scheduled().size(), 1u);
            EXPECT_EQ(notes().scheduled()[0].time, NOON / 1000 + *c.after);
        } else {
            EXPECT_TRUE(notes().scheduled().empty());
        }
        activate(game);
        // Without the player's leave nothing is cancelled either.
        EXPECT_EQ(notes().clears(), clears + (c.allowed ? 1 : 0));
        // Gives the next case an empty list whatever this one left. It also raises the clear
        // count, which is why that count is read anew in each round.
        notes().clearLocalNotification();
    }
}

TEST(Activation, OnlyTheFirstPlayedChestDecidesTheChestNotification) {
    Wall wall(NOON);
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    Kestrune::info->setPrAllowNotification(true);
    // Full lives rule out the lives notification, so an entry in the list can only be about a
    // chest.
    setLives(5, 5, 20, 0);
    game::data::LevelsResults results;
    // Makes the chest of a pack eligible: entry 6 is done and no longer a first play, and the
    // chest gets its opening moment in milliseconds.
    const auto playChest = [&](int pack, double readyMs) {
        results.levelDone(pack, 6, true, 100, false, 30, false, 3, 10);
        results.setIsFirstPlay(pack, 6, false);
        Kestrune::info->setChestOpenTime(pack, readyMs);
    };
    // Pack 2's chest is pending, pack 5's too: pack 2 alone is looked at.
    playChest(2, NOON + 2 * HOUR + 999);
    playChest(5, NOON + 5 * HOUR);
    deactivate(game);
    ASSERT_EQ(notes().scheduled().size(), 1u);
    EXPECT_EQ(notes().scheduled()[0].id, "chect_push_notification");
    // The extra 999 ms set above are cut off, not rounded up: the expected second is 1781524800 +
    // 7200 = 1781532000.
    EXPECT_EQ(notes().scheduled()[0].time, (NOON + 2 * HOUR) / 1000);
    // Coming back also clears the list, so the second half sees nothing of the first.
    activate(game);

    // Pack 2's chest is ready already: nothing, though pack 5's is pending.
    Kestrune::info->setChestOpenTime(2, NOON - HOUR);
    deactivate(game);
    EXPECT_TRUE(notes().scheduled().empty());
    activate(game);
}

TEST(Activation, AGameScreenPausesWhenGoingOutUnlessALoadingScreenIsUp) {
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    // The counter is static and keeps its value between tests, so it starts from zero here.
    TestGameScreen::pauses = 0;
    game.app()->openWindow<TestGameScreen>();
    // Waits for the loading screen to go as well; while it is up, leaving the game does not pause.
    ASSERT_TRUE(game.until([&] { return game.app()->currentWindow() == game.find<TestGameScreen>() &&
                                        !game.app()->hasLoadingNow(); }));
    deactivate(game);
    EXPECT_EQ(TestGameScreen::pauses, 1);
    activate(game);

    // A transition to another screen puts the loading screen up.
    game.app()->openWindow<TestScreen>();
    ASSERT_TRUE(game.until([&] { return game.app()->hasLoadingNow(); }, 600, 1));
    deactivate(game);
    EXPECT_EQ(TestGameScreen::pauses, 1);
    activate(game);
}

TEST(Activation, TheBackKeyOnEachKindOfScreen) {
    using extension::com::corvantis::extension::NativeAlert;
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    auto* app = game.app();

    // On the start screen it asks whether to quit; the key never leaves the app.
    EXPECT_EQ(NativeAlert::waiting(), 0u);
    // True means the key was dealt with here; false, as for SDLK_a below, leaves it to others.
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
    EXPECT_EQ(NativeAlert::waiting(), 1u);
    // Drops the open question, so the later checks for zero waiting alerts show that no new one
    // was asked.
    NativeAlert::dispose();
    EXPECT_FALSE(game.runtime->quitRequested());

    // Keys other than back and menu are left alone; menu on a plain screen is swallowed.
    EXPECT_FALSE(app->onKeyDown(SDLK_a));
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_MENU));

    // While a request runs the key does nothing.
    bool running = false;
    // This request calls neither of its two callbacks, so it never finishes and the queue stays
    // busy while the key is pressed.
    Kestrune::dataStack->addToStack([&](const auto&, const auto&) { running = true; }, "hold", nullptr, {}, {});
    Kestrune::dataStack->execute();
    ASSERT_TRUE(running && Kestrune::dataStack->checkExecute());
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
    EXPECT_EQ(NativeAlert::waiting(), 0u);
    // Needed before going on: the held request would otherwise keep swallowing the back key in the
    // steps below.
    Kestrune::dataStack->resetStack();

    // A pop-up goes.
    app->openWindow<TestPopup>();
    // Presses the key after the opening animation, when the pop-up is fully there.
    ASSERT_TRUE(game.until([&] { return game.find<TestPopup>() && !app->isAnimateWindow<TestPopup>(); }));
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
    game.frames(2);
    EXPECT_EQ(game.find<TestPopup>(), nullptr);
    EXPECT_EQ(NativeAlert::waiting(), 0u);

    // A game screen pauses, on back and on menu.
    app->openWindow<TestGameScreen>();
    ASSERT_TRUE(game.until([&] { return app->currentWindow() == game.find<TestGameScreen>() && !app->hasLoadingNow(); }));
    TestGameScreen::pauses = 0;
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_MENU));
    EXPECT_EQ(TestGameScreen::pauses, 2);

    // Any other screen (such as the results) does nothing.
    app->openWindow<TestScreen>();
    ASSERT_TRUE(game.until([&] { return app->currentWindow() == game.find<TestScreen>() && !app->hasLoadingNow(); }));
    EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
    EXPECT_EQ(NativeAlert::waiting(), 0u);
    EXPECT_EQ(app->currentWindow(), game.find<TestScreen>());
}

TEST(Activation, TheQuitQuestionLeavesOnlyOnItsFirstButton) {
    using extension::com::corvantis::extension::NativeAlert;
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    NativeAlert::dispose();
    // A desktop alert side owned by the test, so it can read what is shown and press its buttons.
    // It has to be installed before the back key opens the question. The factory holds a shared
    // pointer too and returns this same object each time.
    auto side = std::make_shared<platform::native::desktop::NativeAlertSide>();
    platform::native::Registry::install(NativeAlert::EXTENSION_ID, [side](const std::string&) { return side; });
    // Pressing a button does not reach the game by itself; polling the native events delivers the
    // answer. Index 0 is OK and 1 is Cancel, in the order of the labels.
    const auto press = [&](int index) {
        ASSERT_TRUE(side->press(index)) << index;
        platform::native::Context::pollEvents();
    };

    ASSERT_TRUE(game.app()->onKeyDown(Kestrune::KEY_BACK));
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->title, engine::localize::OLocalizer::getString("strGameName")->str());
    EXPECT_EQ(side->shown()->message, engine::localize::OLocalizer::getString("strExitPorpose")->str());
    EXPECT_EQ(side->shown()->labels, (std::vector<std::string>{engine::localize::OLocalizer::getString("strOk")->str(),
                                                               engine::localize::OLocalizer::getString("strCancel")->str()}));
    press(1);
    EXPECT_FALSE(game.runtime->quitRequested());
    // Cancelling closed the first question, so the key has to bring up a new one for the other
    // button.
    ASSERT_TRUE(game.app()->onKeyDown(Kestrune::KEY_BACK));
    press(0);
    EXPECT_TRUE(game.runtime->quitRequested());
    NativeAlert::dispose();
    // The registry is shared by the process; without this, later tests would be given this test's
    // alert side.
    platform::native::Registry::restoreDefaults();
}

TEST(Activation, TheBackKeyAnswersAnAlertByItsKind) {
    // A plain message is accepted, an alert with a cancel button is cancelled.
    struct Case {
        const char* type;
        bool message;
        const char* answer;
    };
    const Case cases[] = {{"finished request time", true, "retray"}, {"logout confirmation", false, "cancel"}};
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    auto* app = game.app();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Shared with the callback, so the list stays valid however long the alert keeps its copy.
        auto answers = std::make_shared<std::vector<std::string>>();
        engine::utils::Callback callback([answers](std::string answer) { answers->push_back(answer); });
        app->openWindow<game::windows::OWAlerts>(std::string(c.type), callback);
        ASSERT_TRUE(game.until([&] {
            auto* alert = game.find<game::windows::OWAlerts>();
            return alert && alert->contentBuilt() && app->currentWindow() == alert &&
                   !app->isAnimateWindow<game::windows::OWAlerts>();
        }));
        EXPECT_EQ(game.find<game::windows::OWAlerts>()->isAlertMessage, c.message);
        EXPECT_TRUE(app->onKeyDown(Kestrune::KEY_BACK));
        ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() == nullptr; }));
        // Compares the whole list, so a second answer from the same key press would fail as well.
        EXPECT_EQ(*answers, std::vector<std::string>{c.answer});
    }
}

TEST(Activation, DaysTurnTwelveHoursAfterTheInstallTimeAndAClockSetBackIsNoNewDay) {
    // Installed at 23:30 local time (UTC+3); days are counted from that moment.
    Wall wall(NOON + 8 * HOUR + HOUR / 2, -180);
    sent.clear();
    // Hooks the recorder in during the "init" step of booting, early enough to catch the day_begin
    // that the boot sends.
    Game game(640, 960, "en", [](const std::string& s) {
        if (s == "init") StatisticHelper::send = record;
    });
    ASSERT_TRUE(game.booted);
    notes();
    auto& info = *Kestrune::info;
    // The first day of a fresh install.
    auto days = only("day_begin");
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].param("day_from_inst"), "0");
    EXPECT_EQ(days[0].param("day_played"), "0");
    EXPECT_EQ(info.playDayCount(), 1);
    EXPECT_EQ(info.prLastDayCount(), 0);
    EXPECT_TRUE(only("close_session").empty());
    game::data::LevelsResults results;  // the level data is there from here on

    // Past midnight, eleven hours on: still day 0, one more session.
    wall.clock->advance(11 * HOUR);
    // The day is looked at on coming back, so each clock change is followed by leaving and
    // returning.
    deactivate(game);
    activate(game);
    EXPECT_EQ(info.prDaySessionsNum(), 1);
    EXPECT_EQ(only("day_begin").size(), 1u);

    // Twelve hours after the install: day 1.
    wall.clock->advance(HOUR);
    deactivate(game);
    activate(game);
    days = only("day_begin");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[1].param("day_from_inst"), "1");
    EXPECT_EQ(days[1].param("day_played"), "2");
    EXPECT_EQ(info.prLastDayCount(), 1);
    EXPECT_EQ(info.prDaySessionsNum(), 0);

    // The clock set back two hours: no new day, one more session.
    wall.clock->advance(-2 * HOUR);
    deactivate(game);
    activate(game);
    EXPECT_EQ(only("day_begin").size(), 2u);
    EXPECT_EQ(info.prLastDayCount(), 1);
    EXPECT_EQ(info.playDayCount(), 2);
    EXPECT_EQ(info.prDaySessionsNum(), 1);
}

TEST(Activation, ASessionRunsFromOneStartToTheNext) {
    Wall wall(NOON);
    // Lives longer than both games, so the second start finds the session data stored by the
    // first.
    TestHome home;
    { Game game(640, 960, "en", nullptr, false); ASSERT_TRUE(game.booted); }
    // Ninety seconds pass between the two starts, and that becomes the length of the first
    // session, reported when the second game boots.
    wall.clock->advance(90'000);
    sent.clear();
    Game game(640, 960, "en", [](const std::string& s) {
        if (s == "init") StatisticHelper::send = record;
    }, false);
    ASSERT_TRUE(game.booted);
    notes();
    const auto closes = only("close_session");
    ASSERT_EQ(closes.size(), 1u);
    // The length is sent as a logarithmic step, not in seconds, so the expectation uses the same
    // conversion.
    EXPECT_EQ(closes[0].param("t_log_ses"), std::to_string(StatisticHelper::adductionToLn(90)));
    EXPECT_EQ(closes[0].param("hearts_left"), std::to_string(Kestrune::info->prLife()));
    // The new session starts at the second boot. The exact comparison works because the test's
    // clock stands still during booting.
    EXPECT_EQ(*Kestrune::info->sessionStartDate(), static_cast<double>(NOON + 90'000));
    // The same day: no day_begin.
    EXPECT_TRUE(only("day_begin").empty());
}

TEST(Activation, PlayTimeMilestonesFallEveryTenSteps) {
    Game game;
    ASSERT_TRUE(game.booted);
    notes();
    sent.clear();
    // Hooked in after booting, so events sent by the boot are not in the list.
    StatisticHelper::send = record;
    auto* app = game.app();
    // Takes a total play time, not a step: it advances by the difference, whatever time booting
    // has already used.
    const auto playTo = [&](double seconds) { app->advanceTime(seconds - app->playTime()); };
    playTo(64.9);
    EXPECT_TRUE(sent.empty());
    std::vector<std::string> reached;
    // The times lie closely around the thresholds. 65.1, 98.2, 149.5 and 226.5 each pass one,
    // while 97.5 and 148.0 stop just short. Each gap is about one and a half times the last, as
    // expected of a logarithmic scale.
    for (const double t : {65.1, 97.5, 98.2, 148.0, 149.5, 226.5}) {
        playTo(t);
        // Other events may fall in the same time, so just the milestone names are kept. Clearing
        // after each step keeps one event from being counted twice.
        for (const auto& s : sent)
            if (s.event.rfind("t_log_play_", 0) == 0) reached.push_back(s.event);
        sent.clear();
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"t_log_play_100_reached", "t_log_play_110_reached",
                                                 "t_log_play_120_reached", "t_log_play_130_reached"}));
}
