/*
 * Drives the OGameService facade and its Google back end against a scripted native extension. A
 * test calls the facade, the script records the action it receives, and the test then reports an
 * extension event, which the event poll hands to the back end. What is checked is the order of the
 * recorded actions, the input lock held in OApplication and the number of screens waiting for a
 * sign-in. The facade, the extension registry and the network interfaces are process-wide, so the
 * fixture puts them back after each test.
 */
#include "engine/core/OGameService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OApplication.h"
#include "engine/core/OGameServiceGoogle.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/native/Context.h"
#include "platform/native/ExtensionError.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"

namespace {

using engine::core::OApplication;
using engine::core::OGameService;
using engine::core::OGameServiceGoogle;
using extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo;
using extension::com::corvantis::extension::Networkinfo::NativeNetworkInterface;
using platform::amf::Value;
using platform::native::FunctionSide;
using platform::native::Registry;

// The game-service extension as a script: a device where the service works,
// whose sign-in the test answers through the extension's events.
struct PlayGames {
    bool supported = true;
    bool failCreate = false;
    bool signedIn = false;
    std::vector<std::string> calls;
    std::shared_ptr<FunctionSide> side = std::make_shared<FunctionSide>();

    PlayGames() {
        // Builds a handler that writes its name and arguments as one line, with numbers cut to
        // integers: submitScore called with "board" and 12 is kept as "submitScore board 12". The
        // isSupported, isSignedIn, getPlayerName and getPlayerId queries are not recorded, so
        // calls holds actions only.
        auto record = [this](const std::string& name) {
            return [this, name](const FunctionSide::Args& args) -> Value {
                std::string line = name;
                for (const auto& a : args) line += " " + (a.isString() ? a.asString() : std::to_string(int(a.asNumber())));
                calls.push_back(line);
                return {};
            };
        };
        side->on("isSupported", [this](const FunctionSide::Args&) { return Value(supported); });
        side->on("create", [this](const FunctionSide::Args&) -> Value {
            if (failCreate) throw platform::native::ExtensionError("no play services");
            calls.push_back("create");
            return {};
        });
        side->on("isSignedIn", [this](const FunctionSide::Args&) { return Value(signedIn); });
        side->on("getPlayerName", [](const FunctionSide::Args&) { return Value("Ann"); });
        side->on("getPlayerId", [](const FunctionSide::Args&) { return Value("p1"); });
        for (const char* n : {"startSignIn", "submitScore", "unlockAchievement", "showLeaderboard", "showAchievements"})
            side->on(n, record(n));
        // The factory and the handlers hold this, so the object must stay at one address and the
        // registry entry must be removed before it is destroyed; TearDown does that with
        // restoreDefaults.
        Registry::install(OGameServiceGoogle::EXTENSION_ID, [this](const std::string&) { return side; });
    }
    // The extension reports an event; the loop delivers it.
    void report(const std::string& code, const std::string& reason = "") {
        // Set before the event goes out, because the back end may ask isSignedIn while it handles
        // the event.
        if (code == OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED) signedIn = true;
        side->emitStatus(code, reason);
        platform::native::Context::pollEvents();
    }
};

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        OGameService::reset();
        online(true);
    }
    void TearDown() override {
        OGameService::reset();
        // Delivers what is still queued while games is alive and the back end is already gone, so
        // no event reaches the next test.
        platform::native::Context::pollEvents();
        Registry::restoreDefaults();
        DeviceNetworkInfo::setPlatformInterfaces({});
        DeviceNetworkInfo::reset();
        app.reset();
    }
    static void online(bool up) {
        DeviceNetworkInfo::setPlatformInterfaces([up] {
            return std::vector<NativeNetworkInterface>{NativeNetworkInterface("wifi", "wifi", 1500, up)};
        });
    }
    // Signs in through the facade, answering with the given event.
    // The completion stays pending after a failed sign-in; answers lands in
    // the fixture, which outlives it.
    std::vector<std::string> signIn(const std::string& event = OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED) {
        answers.clear();
        OGameService::authenticateUser([this](const std::string& name) { answers.push_back("done " + name); },
                                       [this](const std::string& id) { answers.push_back("error " + id); });
        // An empty event leaves the sign-in unanswered, for cases where the facade calls back at
        // once; the returned list then holds only immediate answers.
        if (!event.empty()) games.report(event);
        return answers;
    }

    std::vector<std::string> answers;

    std::shared_ptr<OApplication> app = std::make_shared<OApplication>();
    PlayGames games;
};

TEST_F(GameServiceTest, SignInLocksInputUntilTheServiceAnswers) {
    OGameService::init<OGameServiceGoogle>();
    std::vector<std::string> answers;
    OGameService::authenticateUser([&](const std::string& name) { answers.push_back(name); }, {});
    EXPECT_TRUE(OApplication::isLock());
    // The extension is created by the first sign-in and not by init; the achievements test below
    // finds calls empty after init alone.
    EXPECT_EQ(games.calls, (std::vector<std::string>{"create", "startSignIn"}));
    games.report(OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED);
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_EQ(answers, std::vector<std::string>{"Ann"});
    EXPECT_TRUE(OGameService::checkAuthenticateUser());
    EXPECT_TRUE(OGameService::isSupported());
    // The completion is used once.
    games.report(OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(GameServiceTest, SignInFailsAtOnceOnlyOfflineAndARefusalOnlyUnlocks) {
    OGameService::init<OGameServiceGoogle>();
    online(false);
    // With no interface up the error comes without any event. After a refusal, by contrast,
    // neither callback runs, so a caller that waits for one of them gets no answer.
    EXPECT_EQ(signIn(""), std::vector<std::string>{"error no internet connection"});
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_FALSE(OGameService::checkAuthenticateUser());
    online(true);
    // A refused sign-in only unlocks.
    EXPECT_TRUE(signIn(OGameServiceGoogle::EVENT_SIGN_IN_FAILED).empty());
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_FALSE(OGameService::checkAuthenticateUser());
}

TEST_F(GameServiceTest, AchievementsAreReportedOnlyWhileSignedIn) {
    OGameService::init<OGameServiceGoogle>();
    // Nothing before the first sign-in, even on a working device.
    games.signedIn = true;
    OGameService::reportAchivment("ach_first");
    EXPECT_FALSE(OGameService::checkAuthenticateUser());
    EXPECT_TRUE(games.calls.empty());
    games.signedIn = false;

    signIn(OGameServiceGoogle::EVENT_SIGN_IN_FAILED);
    OGameService::reportAchivment("ach_first");
    OGameService::reportScore(12, "board");
    // startSignIn is still the last action, so neither the achievement nor the score reached the
    // extension after the refusal.
    EXPECT_EQ(games.calls.back(), "startSignIn");

    signIn();
    OGameService::reportAchivment("ach_first", true);
    OGameService::reportScore(12, "board");
    // The facade takes the score first and the board second; the extension gets them the other way
    // round.
    EXPECT_EQ(games.calls.back(), "submitScore board 12");
    EXPECT_EQ(games.calls[games.calls.size() - 2], "unlockAchievement ach_first");
    EXPECT_FALSE(OApplication::isLock());
}

TEST_F(GameServiceTest, ScreensAskedWhileSignedOutWaitOnePerSignIn) {
    OGameService::init<OGameServiceGoogle>();
    signIn(OGameServiceGoogle::EVENT_SIGN_IN_FAILED);
    games.calls.clear();

    OGameService::showAchivments(false);
    EXPECT_TRUE(games.calls.empty());
    OGameService::showAchivments(true);
    OGameService::showLeaderBoard("board", true);
    // Each request starts its own sign-in and adds its screen to the queue, two of each here.
    // Unlike authenticateUser, this does not lock input.
    EXPECT_EQ(games.calls, (std::vector<std::string>{"startSignIn", "startSignIn"}));
    EXPECT_FALSE(OApplication::isLock());
    auto* google = dynamic_cast<OGameServiceGoogle*>(OGameService::backend());
    EXPECT_EQ(google->pendingCalls(), 2u);

    // Any event unlocks; a failed sign-in keeps the waiting screens.
    games.report(OGameServiceGoogle::EVENT_SIGN_IN_FAILED, "cancelled");
    EXPECT_EQ(google->pendingCalls(), 2u);

    // One successful sign-in opens one waiting screen, the oldest first: the count goes 2, 1, 0
    // over two events. The opened screen locks input again, and the lock is held here until its
    // closed event.
    games.report(OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED);
    EXPECT_EQ(games.calls.back(), "showAchievements");
    EXPECT_TRUE(OApplication::isLock());
    EXPECT_EQ(google->pendingCalls(), 1u);
    games.report(OGameServiceGoogle::EVENT_ACHIEVEMENTS_CLOSED);
    EXPECT_FALSE(OApplication::isLock());

    games.report(OGameServiceGoogle::EVENT_SIGN_IN_SUCCEEDED);
    EXPECT_EQ(games.calls.back(), "showLeaderboard board");
    EXPECT_EQ(google->pendingCalls(), 0u);
    games.report(OGameServiceGoogle::EVENT_LEADERBOARD_CLOSED);
    EXPECT_FALSE(OApplication::isLock());

    // Signed in: the screen opens at once and locks input.
    OGameService::showAchivments();
    EXPECT_EQ(games.calls.back(), "showAchievements");
    EXPECT_TRUE(OApplication::isLock());
    // An unlock report that comes meanwhile releases the lock early.
    games.report(OGameServiceGoogle::EVENT_ACHIEVEMENT_UNLOCKED);
    EXPECT_FALSE(OApplication::isLock());
}

TEST_F(GameServiceTest, UnsupportedDevicesAndServicesDoNothing) {
    struct Case {
        const char* name;
        bool supported, failCreate, desktop;
    };
    // Three ways to have no service: the extension says no, create throws, or the registry has its
    // defaults instead of the script. The desktop row has to stay last, because restoreDefaults
    // removes the script for the rows after it.
    for (const Case c : {Case{"unsupported", false, false, false}, Case{"create fails", true, true, false},
                         Case{"desktop", true, false, true}}) {
        OGameService::reset();
        games.supported = c.supported;
        games.failCreate = c.failCreate;
        if (c.desktop) Registry::restoreDefaults();
        OGameService::init<OGameServiceGoogle>();
        EXPECT_EQ(signIn(""), std::vector<std::string>{"error "}) << c.name;
        EXPECT_FALSE(OApplication::isLock()) << c.name;
        EXPECT_FALSE(OGameService::isSupported()) << c.name;
        EXPECT_FALSE(OGameService::checkAuthenticateUser()) << c.name;
        OGameService::showAchivments(true);
        OGameService::reportAchivment("ach_first");
        EXPECT_FALSE(OApplication::isLock()) << c.name;
        EXPECT_EQ(dynamic_cast<OGameServiceGoogle*>(OGameService::backend())->pendingCalls(), 0u) << c.name;
    }
    EXPECT_TRUE(games.calls.empty());
}

// With no init the facade falls back to a base service that answers at once with the name Player,
// yet still reports itself as unsupported and not signed in.
TEST_F(GameServiceTest, WithoutABackEndTheBaseSignsInAsPlayer) {
    EXPECT_EQ(signIn(""), std::vector<std::string>{"done Player"});
    EXPECT_FALSE(OGameService::isSupported());
    EXPECT_FALSE(OGameService::checkAuthenticateUser());
    OGameService::showAchivments(true);
    EXPECT_TRUE(games.calls.empty());
}

}  // namespace
