/*
 * Drives the Android sharing backend through the static OShare calls, with a scripted native
 * extension behind it. A request passes from OShare to the backend and on to the script, which
 * notes it as one line of text; the test then answers with report(), and the backend's handlers
 * run before that returns. Callbacks leave tagged entries in a log, so the order of outcomes can
 * be compared. Backend, alert, registry and network interfaces are shared by the whole process, so
 * the fixture sets them up before each test and puts them back afterwards.
 */
#include "engine/core/OShareAndroid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/ONativeAlert.h"
#include "engine/social/FacebookFriend.h"
#include "engine/social/FacebookRequest.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/native/Context.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"

namespace {

using engine::core::OApplication;
using engine::core::ONativeAlert;
using engine::core::OShare;
using engine::core::OShareAndroid;
using engine::social::FacebookFriend;
using engine::social::FacebookRequest;
using extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo;
using extension::com::corvantis::extension::Networkinfo::NativeNetworkInterface;
using nlohmann::json;
using platform::amf::Value;
using platform::native::FunctionSide;
using platform::native::Registry;
using Friends = std::vector<std::shared_ptr<FacebookFriend>>;

// The device's alert, recorded; the test closes it.
struct Alerts : ONativeAlert {
    // The callback is stored, not run, so a test can look at the state between the alert appearing
    // and its OK.
    struct Shown {
        std::string title, message;
        Callback ok;
    };
    // Static because init<Alerts>() gets only the type and no test holds the instance. It outlives
    // a test, hence the clear() in SetUp.
    static inline std::vector<Shown> shown;
    bool doIsSupported() override { return true; }
    void doShowAlertOK(const std::string& title, const std::string& message, const Callback& ok) override {
        shown.push_back({title, message, ok});
    }
};

// The social sharing extension as a script: it records the requests and the
// test answers them with the extension's events.
struct Sharing {
    // The answer to isSessionOpen and the base of accessExpires. report() only turns it on; a test
    // that needs a signed-out user clears it by hand before the call.
    bool signedIn = true;
    std::vector<std::string> calls;
    std::shared_ptr<FunctionSide> side = std::make_shared<FunctionSide>();

    // The handlers and the registry's factory capture this, so the object must not be copied or
    // moved once built.
    Sharing() {
        side->on("isSupported", [](const FunctionSide::Args&) { return Value(true); });
        side->on("create", [](const FunctionSide::Args&) { return Value("4.2"); });
        side->on("isSessionOpen", [this](const FunctionSide::Args&) { return Value(signedIn); });
        side->on("accessExpires", [this](const FunctionSide::Args&) { return Value(signedIn ? 3600.0 : 0.0); });
        // These handlers emit no event of their own, so an operation stays open until the test
        // reports its outcome. n is captured by value: it points to a literal, which outlives the
        // loop.
        for (const char* n : {"init", "login", "dialogFeed", "graphRequest", "getFriends", "dialogRequest", "postPhoto"})
            side->on(n, [this, n](const FunctionSide::Args& args) {
                // One space goes before each argument, even an empty one: init with "0" and an
                // empty string gives "init 0 " with a trailing space. Nullish values become "-",
                // and whatever is not string, boolean or nullish becomes "{}".
                std::string line = n;
                for (const auto& a : args)
                    line += " " + (a.isString() ? a.asString() : a.isBool() ? (a.asBool() ? "true" : "false")
                                                  : a.isNullish()   ? "-"
                                                                    : "{}");
                calls.push_back(line);
                return Value();
            });
        // Each creation gets the same side, so events emitted here still reach a backend that was
        // created anew.
        Registry::install(OShareAndroid::EXTENSION_ID, [this](const std::string&) { return side; });
    }
    // The session is opened before the event goes out, so a handler of LOGGED_IN that asks
    // isSessionOpen already gets true. Polling delivers the event now; the expectations after
    // report() rely on that.
    void report(const std::string& kind, const json& payload = json::object()) {
        if (kind == OShareAndroid::LOGGED_IN) signedIn = true;
        side->emitStatus(kind, payload.dump());
        platform::native::Context::pollEvents();
    }
    std::string last() const { return calls.empty() ? "" : calls.back(); }
};

// Picture and scores sit under properties, each wrapped in its own data object. Without the last
// argument the scores key is absent altogether, which is a different case from an empty list.
json friendRecord(const std::string& id, bool installed, const json& scores = nullptr) {
    json r = {{"id", id}, {"name", "N" + id}, {"installed", installed}, {"location", "Oslo"},
              {"properties", {{"picture", {{"data", {{"url", "pic" + id}}}}}}}};
    if (!scores.is_null()) r["properties"]["scores"] = {{"data", scores}};
    return r;
}
json scoreEntry(const std::string& app, int score) { return {{"application", {{"id", app}}}, {"score", score}}; }

class ShareAndroidTest : public ::testing::Test {
protected:
    // The member fb has registered the script by now, since members are built before SetUp runs;
    // init<OShareAndroid>() needs it in place.
    void SetUp() override {
        // init() does not replace an existing backend, so an earlier one has to go first.
        OShare::reset();
        // The facebook-id "0" is what the application ids in scores and requests are matched
        // against; game-name comes back as the title of request dialogs.
        ASSERT_TRUE(config.load_string(R"(<application><prop name="game-name">Brisvane</prop>)"
                                       R"(<prop name="facebook-id">0</prop></application>)"));
        engine::core::OConfiguration::init(config);
        ONativeAlert::init<Alerts>();
        Alerts::shown.clear();
        online(true);
        OShareAndroid::monitorUrl = "";
        OShare::init<OShareAndroid>();
        share = dynamic_cast<OShareAndroid*>(OShare::backend());
    }
    // The backend goes first, while the script, configuration and application it works with still
    // exist. The poll then drains events still queued, so they do not turn up in the next test.
    void TearDown() override {
        OShare::reset();
        ONativeAlert::reset();
        platform::native::Context::pollEvents();
        Registry::restoreDefaults();
        DeviceNetworkInfo::setPlatformInterfaces({});
        DeviceNetworkInfo::reset();
        OShareAndroid::monitorUrl = "https://www.facebook.com/";
        engine::core::OConfiguration::reset();
        app.reset();
    }
    // Offline means one interface that is down, not an empty list. The flag is captured by value
    // because the list is asked for after this function has returned.
    static void online(bool up) {
        DeviceNetworkInfo::setPlatformInterfaces([up] {
            return std::vector<NativeNetworkInterface>{NativeNetworkInterface("wifi", "wifi", 1500, up)};
        });
    }
    OShare::Callback done(const std::string& tag) {
        return [this, tag] { log.push_back(tag + ":done"); };
    }
    OShare::Callback failed(const std::string& tag) {
        return [this, tag] { log.push_back(tag + ":error"); };
    }

    pugi::xml_document config;
    std::shared_ptr<OApplication> app = std::make_shared<OApplication>();
    Sharing fb;
    // Not owned: OShare holds the backend, and the pointer is stale after OShare::reset().
    OShareAndroid* share = nullptr;
    std::vector<std::string> log;
};

TEST_F(ShareAndroidTest, CallsOfOtherOperationsWaitForTheOneRunning) {
    Friends got;
    OShare::getFriendsByFacebook([&](const Friends& list) { got = list; }, failed("friends"));
    EXPECT_EQ(fb.calls, (std::vector<std::string>{"init 0 ", "getFriends installed,picture,scores"}));
    EXPECT_TRUE(OApplication::isLock());
    OShare::readAppRequest(done("requests"), failed("requests"));
    // The running call counts until it is answered: one running and one waiting make 2, and
    // nothing new has reached the extension.
    EXPECT_EQ(share->pendingCalls(), 2u);
    EXPECT_EQ(fb.last(), "getFriends installed,picture,scores");

    // Friend 2 is dropped because it is not installed. For friend 1 the 7 belongs to application 9
    // and is passed over, and of 5 and 12 the result is 12. Friend 3 has no scores and gets "0".
    fb.report(OShareAndroid::GRAPH_RESPONSE,
              {{"path", "me/friends"},
               {"friends", {friendRecord("1", true, json::array({scoreEntry("0", 5), scoreEntry("9", 7),
                                                                  scoreEntry("0", 12)})),
                            friendRecord("2", false), friendRecord("3", true)}}});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->ID, "1");
    EXPECT_EQ(got[0]->IconUrl, "pic1");
    EXPECT_EQ(got[0]->Score, "12");
    EXPECT_EQ(got[0]->pageName, "Oslo");
    EXPECT_EQ(got[1]->Score, "0");
    // The lock is already off although the waiting call has started: reading requests does not
    // hold it.
    EXPECT_FALSE(OApplication::isLock());
    // The waiting call runs now.
    EXPECT_EQ(fb.last(), "graphRequest /me/apprequests/ GET - -");
    // An empty list of requests ends in the error callback, not in a delivery of nothing.
    fb.report(OShareAndroid::GRAPH_RESPONSE, {{"path", "/me/apprequests/"}, {"data", {{"data", json::array()}}}});
    EXPECT_EQ(log, std::vector<std::string>{"requests:error"});
    EXPECT_EQ(share->pendingCalls(), 0u);
}

TEST_F(ShareAndroidTest, RequestsOfThisApplicationAreDelivered) {
    std::vector<FacebookRequest> got;
    OShare::readAppRequest([&](const std::vector<FacebookRequest>& list) { got = list; }, failed("requests"));
    // r1 carries application "0", the configured id, and is kept; r2 carries "5" and is left out.
    const json entries = json::array(
        {{{"id", "r1"}, {"from", {{"name", "Ann"}, {"id", "7"}}}, {"data", "send_lives_1"}, {"application", {{"id", "0"}}}},
         {{"id", "r2"}, {"from", {{"name", "Bob"}, {"id", "8"}}}, {"application", {{"id", "5"}}}}});
    fb.report(OShareAndroid::GRAPH_RESPONSE, {{"path", "/me/apprequests/"}, {"data", {{"data", entries}}}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].requestID, "r1");
    EXPECT_EQ(got[0].userName, "Ann");
    EXPECT_EQ(got[0].userID, "7");
    EXPECT_EQ(got[0].data, "send_lives_1");
    EXPECT_TRUE(log.empty());
}

TEST_F(ShareAndroidTest, OfflineFriendsShowTheAlertAndFailOnlyTheCaller) {
    online(false);
    OShare::getFriendsByFacebook(done("friends"), failed("friends"));
    ASSERT_EQ(Alerts::shown.size(), 1u);
    EXPECT_EQ(Alerts::shown[0].title, "Failed to connect to the Internet.");
    EXPECT_EQ(Alerts::shown[0].message, "Please check Internet connection and try again later.");
    // The failure is held back until the alert is closed. Meanwhile the call is neither queued nor
    // locking the application.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(OApplication::isLock());
    EXPECT_EQ(share->pendingCalls(), 0u);
    Alerts::shown[0].ok();
    EXPECT_EQ(log, std::vector<std::string>{"friends:error"});
    EXPECT_FALSE(OShare::checkConnectByFacebook());
    // The monitor's word counts as well.
    online(true);
    // The interface is up again, yet a false from the monitor alone is enough to fail the check;
    // both must agree.
    share->onMonitorStatus(false);
    EXPECT_FALSE(OShare::checkConnectByFacebook());
    share->onMonitorStatus(true);
    EXPECT_TRUE(OShare::checkConnectByFacebook());
}

TEST_F(ShareAndroidTest, ASignInRunsFirstAndItsOutcomeDecidesTheWaitingCalls) {
    fb.signedIn = false;
    OShare::getFriendsByFacebook(done("friends"), failed("friends"));
    EXPECT_EQ(fb.last(), "login user_games_activity,friends_games_activity");
    // One call makes two entries, the sign-in in front and the friends request behind it.
    EXPECT_EQ(share->pendingCalls(), 2u);
    fb.report(OShareAndroid::LOGGED_IN);
    EXPECT_TRUE(log.empty());  // two entries: no completion for the sign-in
    EXPECT_EQ(fb.last(), "getFriends installed,picture,scores");
    EXPECT_EQ(share->pendingCalls(), 1u);

    // Signed out again: a cancelled sign-in fails every waiting call in order.
    fb.report(OShareAndroid::GRAPH_RESPONSE, {{"path", "me/friends"}, {"friends", json::array()}});
    log.clear();
    // The session is asked for on each call, so closing it here makes the next request sign in
    // again.
    fb.signedIn = false;
    OShare::getFriendsByFacebook(done("friends"), failed("friends"));
    OShare::inviteFriendsByFacebook("come", done("invite"), failed("invite"));
    OShare::getCurrentUserByFacebook(done("me"), failed("me"));
    // One sign-in serves all three requests: 1 + 3 = 4 entries.
    EXPECT_EQ(share->pendingCalls(), 4u);
    fb.report(OShareAndroid::LOGIN_CANCELLED);
    EXPECT_EQ(log, (std::vector<std::string>{"friends:error", "invite:error", "me:error"}));
    EXPECT_EQ(share->pendingCalls(), 0u);
    EXPECT_FALSE(OApplication::isLock());
}

TEST_F(ShareAndroidTest, ConnectCompletesOnSignInAndSilentCallsNeverSignIn) {
    fb.signedIn = false;
    // Here the sign-in is the only entry, so its outcome goes to the caller's own callbacks.
    OShare::connectByFacebook(done("connect"), failed("connect"));
    EXPECT_EQ(fb.last(), "login user_games_activity,friends_games_activity");
    fb.report(OShareAndroid::LOGGED_IN);
    EXPECT_EQ(log, std::vector<std::string>{"connect:done"});
    EXPECT_EQ(share->pendingCalls(), 0u);

    fb.signedIn = false;
    // Drops the login line above, so that any new call to the extension would show.
    fb.calls.clear();
    OShare::postScoreByFacebook(703027150);
    engine::social::FacebookPost post("s", "b", "l");
    OShare::shareByFacebook("id", post, true);
    EXPECT_TRUE(fb.calls.empty());
    EXPECT_FALSE(OApplication::isLock());
    online(false);
    OShare::shareByFacebook("id", post, true);
    EXPECT_TRUE(Alerts::shown.empty());
}

TEST_F(ShareAndroidTest, TheCurrentUserIsOneObjectUpdatedByEachAnswer) {
    std::vector<std::shared_ptr<FacebookFriend>> got;
    const OShare::Callback keep = [&](std::shared_ptr<FacebookFriend> me) { got.push_back(me); };
    // One lookup takes two answers: the profile reply makes the backend ask for the scores, and
    // only the scores reply finishes the call.
    auto answer = [&](const json& scores) {
        fb.report(OShareAndroid::GRAPH_RESPONSE,
                  {{"path", "me/"},
                   {"friends", json::array()},
                   {"data", {{"id", "42"}, {"name", "Ann"}, {"username", "ann"},
                             {"picture", {{"data", {{"url", "p"}}}}}}}});
        EXPECT_EQ(fb.last(), "graphRequest /me/scores/ GET - -");
        fb.report(OShareAndroid::GRAPH_RESPONSE,
                  {{"path", "/me/scores/"}, {"friends", json::array()}, {"data", {{"data", scores}}}});
    };
    OShare::getCurrentUserByFacebook(keep, failed("me"));
    EXPECT_EQ(fb.last(), "graphRequest me/ GET {} -");
    answer(json::array({scoreEntry("0", 120)}));
    OShare::getCurrentUserByFacebook(keep, failed("me"));
    // This list has no score for application "0", so the 120 from the first answer stays.
    answer(json::array({scoreEntry("3", 9)}));
    ASSERT_EQ(got.size(), 2u);
    // Compares the pointers, not the contents: both callbacks got the same object.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->ID, "42");
    EXPECT_EQ(got[0]->pageName, "ann");
    EXPECT_EQ(got[0]->Score, "120");
    EXPECT_EQ(share->pendingCalls(), 0u);
}

TEST_F(ShareAndroidTest, AppRequestDialogsNameTheRecipientOrTheExcludeList) {
    std::vector<std::string> results;
    OShare::sendAppRequest("", "m", "d", std::string("1,2"), [&](const std::vector<std::string>& r) { results = r; });
    EXPECT_EQ(fb.last(), "dialogRequest m Brisvane d - - 1,2");
    // Only the values under the to[...] keys are delivered; the request id 99 is not among them.
    // Their order is not part of the check, hence the sort.
    fb.report(OShareAndroid::DIALOG_FINISHED, {{"result", {{"request", "99"}, {"to[0]", "5"}, {"to[1]", "6"}}}});
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"5", "6"}));
    // With a recipient, "5" takes the place of the dash and the last argument is true instead of
    // the exclude list.
    OShare::sendAppRequest("5", "m", "d");
    EXPECT_EQ(fb.last(), "dialogRequest m Brisvane d - 5 - true");
    fb.report(OShareAndroid::DIALOG_CANCELLED);
    EXPECT_EQ(share->pendingCalls(), 0u);
}

TEST_F(ShareAndroidTest, WithoutTheExtensionCallsWithCallbacksFailAtOnce) {
    // The extension must be gone before init() builds the new backend; the one from SetUp had
    // already found it.
    Registry::remove(OShareAndroid::EXTENSION_ID);
    OShare::reset();
    OShare::init<OShareAndroid>();
    OShare::getFriendsByFacebook(done("friends"), failed("friends"));
    OShare::connectByFacebook(done("connect"), failed("connect"));
    OShare::postScoreByFacebook(1);
    EXPECT_EQ(log, (std::vector<std::string>{"friends:error", "connect:error"}));
    EXPECT_FALSE(OShare::checkConnectByFacebook());
    // Holds for the backend from SetUp too: init is sent with the first request, not on creation.
    EXPECT_TRUE(fb.calls.empty());
}

}  // namespace
