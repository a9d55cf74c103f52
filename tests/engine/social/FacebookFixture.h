/*
 * Sets up the Facebook back end with its real bridge and desktop side, talking to a fake network,
 * in a temporary home directory. A test first prepares the fake and the local player data, then
 * calls start, usually signIn, and runs each operation through run, which turns the two callbacks
 * into one Outcome. Nothing is delivered by itself: pump polls the HTTP client and the native
 * events until an answer is there. Configuration, file system, bridge and desktop settings are
 * shared by the process, so TearDown clears them.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/SystemInfo.h"
#include "engine/social/OSocialFacebookMobile.h"
#include "extension/Facebook/Facebook.h"
#include "platform/native/Context.h"
#include "platform/native/desktop/FacebookSide.h"
#include "platform/net/HttpClient.h"
#include "support/FakeSocialNetwork.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace kestrune::test {

// The player's local data, set by the tests.
struct LocalData : engine::social::OSocialPlayerData {
    // These defaults turn up in the private data that the tests expect, such as 300 coins, 2
    // undoes and tutorial 3. Changing one here changes those expected strings.
    int prLife = 4, prCoin = 300, prPrimeCoin = 20, prUndoes = 2, giftedStarsValue = 0, top = 0, tutorial = 3;
    int solutionsBy[4] = {1, 2, 3, 4};
    double syncDate = 1700000000;
    // What the back end reported, in order: ids given to setPlayerName, and ids given to
    // changeAccount.
    std::vector<std::string> names, changes;

    int lives() const override { return prLife; }
    double nextLifeSeconds() const override { return 90; }
    int coins() const override { return prCoin; }
    int gems() const override { return prPrimeCoin; }
    int undoes() const override { return prUndoes; }
    // Grades count from 1 to 4, so grade 1 reads index 0.
    int solutions(int grade) const override { return solutionsBy[grade - 1]; }
    int giftedStars() const override { return giftedStarsValue; }
    int topScore() const override { return top; }
    int lastTutorialId() const override { return tutorial; }
    double lastSyncDate() const override { return syncDate; }
    void setPlayerName(const std::string& id) override { names.push_back(id); }
    void changeAccount(const std::string& id) override { changes.push_back(id); }
};

// How one operation ended.
struct Outcome {
    // Counted by both callbacks, so an operation that completes and also fails shows as 2.
    int calls = 0;
    bool completed = false;
    std::optional<std::string> error;
    std::vector<std::string> ids;
};

// The callback shares ownership of the Outcome, so an answer that comes after run has returned
// still writes to a living object.
inline engine::utils::Callback completeOf(const std::shared_ptr<Outcome>& o) {
    return [o](std::vector<std::string> list) {
        ++o->calls;
        o->completed = true;
        o->ids = std::move(list);
    };
}
// Takes a single error id where completion takes a list; this parameter type is what tells the two
// callbacks apart.
inline engine::utils::Callback failureOf(const std::shared_ptr<Outcome>& o) {
    return [o](std::string id) {
        ++o->calls;
        o->error = std::move(id);
    };
}

// Reports no connection whatever the machine's real state. SystemInfo::reset in TearDown removes
// it again.
class OfflineInfo : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return false; }
};

// The back end over the bridge and the desktop side, against the fake.
class FacebookFixture : public ::testing::Test {
protected:
    using Social = engine::social::OSocialFacebookMobile;

    void SetUp() override {
        ::setenv("KESTRUNE_HOME", home.path().c_str(), 1);
        platform::net::HttpClient::setLoopbackHttpAllowed(true);
        // Comes after KESTRUNE_HOME is set, so that the files of the test end up in the temporary
        // directory.
        engine::core::OFileSystem::init<engine::core::OFileSystemRuntime>();
        fake.setMe("100", {"Ann", true, std::nullopt, std::nullopt});
    }
    void TearDown() override {
        // The back end goes first, while the bridge, the configuration and the file system it
        // works with are still in place.
        social.reset();
        extension::Facebook::Facebook::reset();
        // Overwrites the address and token that the test's configuration brought in, so they do
        // not carry over to the next test.
        platform::native::desktop::FacebookSide::configure({});
        engine::core::OConfiguration::reset();
        engine::core::OFileSystem::reset();
        engine::core::SystemInfo::reset();
        ::unsetenv("KESTRUNE_HOME");
    }

    // The edition's configuration with the fake's address and token.
    void configure(const std::string& extra) {
        // The game name matters to the tests: it is the title of an invitation and the first part
        // of the cache file's name, Brisvane_social.dat.
        const std::string xml = "<application><prop name=\"game-name\">Brisvane</prop>" + extra + "</application>";
        ASSERT_TRUE(config.load_string(xml.c_str()));
        ASSERT_TRUE(engine::core::OConfiguration::init(config));
    }
    // A non-empty `extra` replaces the fake's address and token instead of adding to them. The
    // configuration has to be loaded before init, and the player data is handed over before it as
    // well.
    void start(const std::string& extra = "") {
        configure(extra.empty() ? "<prop name=\"facebook-graph-url\">" + fake.address() +
                                      "</prop><prop name=\"facebook-access-token\">" + FakeSocialNetwork::TOKEN +
                                      "</prop>"
                                : extra);
        social = std::make_unique<Social>();
        social->setPlayerData(local);
        social->init(fake.appId(), "", "", nullptr);
    }

    // Runs the loop until the condition holds; false after the time limit.
    static bool pump(const std::function<bool()>& done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            platform::net::HttpClient::shared().poll();
            platform::native::Context::pollEvents();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more after the time limit, so a condition met in the last round is not
        // reported as missed.
        return done();
    }
    // Starts an operation and waits for its one answer.
    Outcome run(const std::function<void(const engine::utils::Callback&, const engine::utils::Callback&)>& op) {
        auto o = std::make_shared<Outcome>();
        op(completeOf(o), failureOf(o));
        EXPECT_TRUE(pump([&] { return o->calls > 0; })) << "no answer";
        // The condition never holds, so this just keeps the loop running for 20 ms; the false it
        // returns is of no interest.
        pump([] { return false; }, 0.02);  // a second answer would show now
        EXPECT_EQ(o->calls, 1);
        return *o;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in a
    // test may be mere consequences of a failed sign-in.
    void signIn() {
        auto a = run([&](auto& c, auto& f) { social->login(c, f); });
        ASSERT_TRUE(a.completed) << a.error.value_or("");
        auto b = run([&](auto& c, auto& f) { social->getMyInfo(c, f); });
        ASSERT_TRUE(b.completed) << b.error.value_or("");
    }

    TempDir home{"kestrune-fb"};
    LogLines log;
    FakeSocialNetwork fake;
    pugi::xml_document config;
    std::shared_ptr<LocalData> local = std::make_shared<LocalData>();
    std::unique_ptr<Social> social;
};

}  // namespace kestrune::test
