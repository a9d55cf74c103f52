/*
 * Drives the Facebook bridge against a scripted native side and checks the static helpers that
 * pack progress into one score number. The fixture installs a FunctionSide in the Registry, lets
 * the bridge build itself on it, and records the outgoing calls. Answers go the other way: a test
 * emits a status on the side, runs pollEvents, and looks at what the bridge's callbacks received.
 * The bridge instance and the Registry are shared by the whole process, so each test that changes
 * them has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/OSocialFacebookMobile.h"
#include "extension/Facebook/Facebook.h"
#include "platform/amf/Array.h"
#include "platform/native/Context.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"
#include "support/LogLines.h"

using engine::social::OSocialFacebookMobile;
using extension::Facebook::Facebook;
using platform::amf::Value;
using platform::native::FunctionSide;
using platform::native::Registry;

namespace {

// One call as it reached the native side, with its arguments in order.
struct Call {
    std::string name;
    std::vector<Value> args;
};

// Turns a list argument into plain strings for comparison. A value that is no array gives an empty
// list, and an element that is no string becomes "?", so a wrong type shows up as a mismatch.
std::vector<std::string> texts(const Value& v) {
    std::vector<std::string> out;
    if (v.isArray())
        for (const auto& e : v.asArray().dense) out.push_back(e.isString() ? e.asString() : "?");
    return out;
}

// The bridge over a scripted native side that records its calls.
class FacebookBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        side = std::make_shared<FunctionSide>();
        // These handlers only record the call and return an empty value; outcomes are sent later
        // by emitStatus. The lambda keeps a bare pointer to the name, which is fine for string
        // literals.
        for (auto name : {"openSessionWithPermissions", "reauthorizeSessionWithPermissions", "requestWithGraphPath",
                          "webDialog", "shareLinkDialog", "handleOpenURL"})
            side->on(name, [this, name](const FunctionSide::Args& a) {
                calls.push_back({name, a});
                return Value();
            });
        // Reads `open` at the time of the call, so a test can close the session midway. The query
        // is not added to `calls`.
        side->on("isSessionOpen", [this](const FunctionSide::Args&) { return Value(open); });
        side->on("canPresentShareDialog", [](const FunctionSide::Args&) { return Value(true); });
        auto s = side;
        // The factory holds its own reference to the side and hands out that same object, which is
        // how a test can emit statuses to the bridge it is looking at.
        Registry::install(Facebook::EXTENSION_ID, [s](const std::string&) { return s; });
        bridge = Facebook::getInstance();
        ASSERT_TRUE(bridge);
        bridge->setLogEnabled(true);
    }
    void TearDown() override {
        // Drops the shared instance, which is tied to this test's side. The next getInstance then
        // builds a new one from whatever is installed in the Registry.
        Facebook::reset();
        Registry::restoreDefaults();
    }
    // The callback name of the last call, its last argument.
    std::string lastName() const { return calls.back().args.back().asString(); }

    std::shared_ptr<FunctionSide> side;
    std::shared_ptr<Facebook> bridge;
    std::vector<Call> calls;
    bool open = true;
    kestrune::test::LogLines log;
};

TEST_F(FacebookBridgeTest, SessionEventsGoToTheirSlotAndClearBoth) {
    struct Seen {
        int calls = 0;
        // The start values are the opposite of what the cancelled sign-in should deliver, so the
        // checks below fail if the callback runs without passing its arguments on.
        bool success = true, cancelled = false;
        std::optional<std::string> error{"x"};
    } opened, reauthorized;
    auto into = [](Seen& s) {
        return [&s](bool ok, bool cancel, const std::optional<std::string>& e) {
            ++s.calls;
            s.success = ok;
            s.cancelled = cancel;
            s.error = e;
        };
    };
    bridge->openSessionWithReadPermissions({"user_games_activity"}, into(opened));
    EXPECT_EQ(texts(calls.back().args[0]), std::vector<std::string>{"user_games_activity"});
    // The kind of permission travels as the second argument: "read" here, "publish" for the
    // re-authorization.
    EXPECT_EQ(calls.back().args[1].asString(), "read");
    bridge->reauthorizeSessionWithPublishPermissions({"publish_actions"}, into(reauthorized));
    EXPECT_EQ(calls.back().args[1].asString(), "publish");

    // Both statuses are emitted before the events are polled. The cancel answers the open request
    // and empties both slots, so the success that follows finds no callback and
    // `reauthorized.calls` stays 0.
    side->emitStatus("SESSION_OPEN_CANCEL", "");
    side->emitStatus("SESSION_REAUTHORIZE_SUCCESS", "");  // its slot was cleared too
    platform::native::Context::pollEvents();
    EXPECT_EQ(opened.calls, 1);
    EXPECT_FALSE(opened.success);
    EXPECT_TRUE(opened.cancelled);
    EXPECT_FALSE(opened.error);
    EXPECT_EQ(reauthorized.calls, 0);

    // Without an open session a re-authorization fails at once and sends nothing.
    open = false;
    const auto before = calls.size();
    bridge->reauthorizeSessionWithPublishPermissions({"publish_actions"}, into(reauthorized));
    // No pollEvents comes in between: the refusal is delivered within the call itself.
    EXPECT_EQ(reauthorized.calls, 1);
    EXPECT_EQ(reauthorized.error, "No opened session");
    EXPECT_EQ(calls.size(), before);
}

TEST_F(FacebookBridgeTest, RequestsGetNamesFromACounterAndTheirResultsOnce) {
    std::vector<std::optional<nlohmann::json>> results;
    auto keep = [&](const std::optional<nlohmann::json>& r) { results.push_back(r); };
    // Parameters go out as two parallel lists, keys and values. The empty text and the 3 are left
    // out, while 703027150 is sent as text. The JSON object sorts its keys, which is why "fields"
    // comes before "score".
    nlohmann::json params{{"fields", "id"}, {"empty", ""}, {"count", 3}, {"score", 703027150}};
    bridge->requestWithGraphPath("me/", params, "GET", keep);
    // Must be read before the next request, since lastName looks at the latest recorded call only.
    const std::string first = lastName();
    EXPECT_EQ(texts(calls.back().args[1]), (std::vector<std::string>{"fields", "score"}));
    EXPECT_EQ(texts(calls.back().args[2]), (std::vector<std::string>{"id", "703027150"}));
    bridge->requestWithGraphPath("/me/scores/", nullptr, "GET", keep);
    const std::string second = lastName();
    EXPECT_NE(first, second);
    EXPECT_EQ(bridge->pendingRequests(), 2u);

    // Answered in reverse order, so `results` follows the answers and not the requests: the
    // unreadable text gives the empty first entry, and the JSON for the first request gives the
    // second.
    side->emitStatus(second, "not json");
    side->emitStatus(first, R"({"id":"1"})");
    side->emitStatus(first, R"({"id":"again"})");  // no longer waiting
    side->emitStatus("SOMETHING_ELSE", "{}");
    platform::native::Context::pollEvents();
    // Four statuses but two results: the repeated name has already been used up, and the unknown
    // one belongs to no request.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0]);
    ASSERT_TRUE(results[1]);
    EXPECT_EQ((*results[1])["id"], "1");
    EXPECT_EQ(bridge->pendingRequests(), 0u);
    EXPECT_TRUE(log.contains("[Facebook] ERROR - "));

    const auto before = calls.size();
    bridge->requestWithGraphPath("me/", nullptr, "PUT", keep);
    // The method is checked before anything is sent, so the native side sees no further call.
    EXPECT_EQ(calls.size(), before);
    EXPECT_TRUE(log.contains("ERROR - Invalid HTTP method: PUT (must be GET, POST or DELETE)"));
}

// The native side always says it can show the share dialog, so the choice rests on the arguments
// alone: a "to" field, another dialog type or the final false each lead to webDialog.
TEST_F(FacebookBridgeTest, OnlyAFeedWithoutRecipientOpensTheShareDialog) {
    bridge->dialog("feed", {{"link", "https://x"}, {"name", "N"}}, {});
    EXPECT_EQ(calls.back().name, "shareLinkDialog");
    EXPECT_EQ(calls.back().args[0].asString(), "https://x");
    bridge->dialog("feed", {{"link", "https://x"}, {"to", "5"}}, {});
    EXPECT_EQ(calls.back().name, "webDialog");
    bridge->dialog("apprequests", {{"message", "m"}}, {});
    EXPECT_EQ(calls.back().name, "webDialog");
    bridge->dialog("feed", {{"link", "https://x"}}, {}, false);
    EXPECT_EQ(calls.back().name, "webDialog");
}

TEST_F(FacebookBridgeTest, MissingPermissionsAndNativeLogLinesAreReported) {
    std::vector<std::string> needed;
    bridge->addEventListener(extension::Facebook::FacebookPermissionEvent::PERMISSION_NEEDED,
                             {this, "permissions", [&](engine::events::OEvent& e) {
                                  // The cast to a reference throws if the event is of another
                                  // class, so a wrong event type fails the test.
                                  needed = dynamic_cast<extension::Facebook::FacebookPermissionEvent&>(e).permissions;
                              }});
    side->emitStatus("ACTION_REQUIRE_PERMISSION", "publish_actions,user_photos");
    side->emitStatus("LOGGING", "native says hello");
    platform::native::Context::pollEvents();
    // The comma-separated text of the status arrives as separate permissions.
    EXPECT_EQ(needed, (std::vector<std::string>{"publish_actions", "user_photos"}));
    EXPECT_TRUE(log.contains("[Facebook] native says hello"));
}

TEST_F(FacebookBridgeTest, LaunchAddressIsNotPassedOnOnAndroid) {
    bridge->onInvoke({"fb4242://authorize"});
    // Only the one name is ruled out; the loop also passes when nothing was recorded.
    for (const auto& c : calls) EXPECT_NE(c.name, "handleOpenURL");
}

TEST(FacebookBridgeSupport, NoContextMeansNoInstanceAndTheNextCallTriesAgain) {
    // Runs without the fixture, so the test must itself restore the Registry and drop the instance
    // at the end.
    Registry::remove(Facebook::EXTENSION_ID);
    EXPECT_FALSE(Facebook::getInstance());
    Registry::restoreDefaults();
    // The failed attempt is not remembered: once a context can be made again, the next call
    // succeeds without a reset.
    EXPECT_TRUE(Facebook::getInstance());
    Facebook::reset();
}

// ---- the packed score and the dialog answers --------------------------------

TEST(FacebookProgressScore, PacksAndUnpacksItsFourFields) {
    // Field 0 is the pack (3), field 1 the level code (7) and field 3 the gems (150); the stars
    // are field 9 plus field 11, 20 + 7 = 27. The number is 7 x 100000000 + 3 x 1000000 + 27 x
    // 1000 + 150 = 703027150.
    EXPECT_EQ(OSocialFacebookMobile::packScore("3_7_0_150_0_0_0_0_0_20_0_7_0"), 703027150);
    const auto p = OSocialFacebookMobile::unpackScore(703027150);
    EXPECT_EQ(p.levelCode, 7);
    EXPECT_EQ(p.pack, 3);
    EXPECT_EQ(p.stars, 27);
    EXPECT_EQ(p.gems, 150);
    // Missing fields take their defaults; text that is no number counts 0,
    // an empty one too.
    EXPECT_EQ(OSocialFacebookMobile::packScore("4"), 104000000);
    // The empty first field counts as pack 0, while the missing level code falls back to 1. In the
    // next line the level code is present but is no number, so it counts 0 and only pack 2
    // remains.
    EXPECT_EQ(OSocialFacebookMobile::packScore(""), 100000000);
    EXPECT_EQ(OSocialFacebookMobile::packScore("2_x_0_y"), 2000000);
    const auto none = OSocialFacebookMobile::unpackScore(0);
    EXPECT_EQ(none.pack + none.levelCode + none.stars + none.gems, 0);
}

TEST(FacebookProgressScore, CountsPastAFieldAreClampedAndLogged) {
    kestrune::test::LogLines log;
    EXPECT_EQ(OSocialFacebookMobile::packScore("3_7_0_1234_0_0_0_0_0_20_0_0_0"), 703020999);
    EXPECT_EQ(OSocialFacebookMobile::packScore("3_7_0_5_0_0_0_0_0_990_0_20_0"), 703999005);
    EXPECT_TRUE(log.contains("gems 1234 packed as 999"));
    // A place past the map reads as its last pack and code.
    const auto p = OSocialFacebookMobile::unpackScore(2099000000);
    // The digits say level code 20 and pack 99; they are read as 11 and 10.
    EXPECT_EQ(p.levelCode, 11);
    EXPECT_EQ(p.pack, 10);
}

TEST(FacebookProgressScore, EstimateDealsStarsOnePerLevelPerPass) {
    struct Case {
        int code, pack, stars, expected;
    };
    // Both factors are needed: 5 stars at place 0, 0 give 0, and so does pack 1 with code 6
    // without any stars.
    for (const auto& c : {Case{7, 3, 27, 120000}, Case{5, 1, 20, 55000}, Case{0, 0, 5, 0}, Case{0, 0, 0, 0},
                          Case{6, 1, 0, 0}, Case{2, 1, 3, 12000}})
        EXPECT_EQ(OSocialFacebookMobile::countDefaultUsersScore(c.code, c.pack, c.stars), c.expected)
            << c.code << " " << c.pack << " " << c.stars;
}

TEST(FacebookDialogAnswer, RecipientsAreTheToPairs) {
    struct Case {
        const char* params;
        std::vector<std::string> ids;
    };
    // Only the "to" pairs count, with their brackets plain or percent-encoded, and "request" is
    // passed over. The last case shows that characters other than digits are dropped from an id:
    // 1'2.3 becomes 123.
    for (const auto& c : {Case{"request=5, to[0]=11, to[1]=22", {"11", "22"}},
                          Case{"request=5,to%5B0%5D=11", {"11"}},
                          Case{"request=5", {}},
                          Case{"to[0]=1'2.3", {"123"}}})
        EXPECT_EQ(OSocialFacebookMobile::recipientsOf(c.params), c.ids) << c.params;
}

}  // namespace
