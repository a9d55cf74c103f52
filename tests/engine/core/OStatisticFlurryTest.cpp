#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/OStatisticFlurry.h"
#include "engine/core/OStatisticFlurryANDROID.h"
#include "engine/core/StatisticFixture.h"
#include "engine/game/OGame.h"
#include "platform/amf/Object.h"
#include "platform/native/ExtensionError.h"
#include "platform/native/NativeSide.h"
#include "platform/native/desktop/AnalyticsSide.h"

using engine::core::OStatisticFlurry;
using engine::core::OStatisticFlurryANDROID;
using platform::amf::Value;
using platform::native::desktop::AnalyticsSide;

namespace {

TEST(StatisticFlurryFormats, PaddedNumbersAndBucketLabels) {
    EXPECT_EQ(OStatisticFlurry::FORMAT_INT(7, 4), "0007");
    EXPECT_EQ(OStatisticFlurry::FORMAT_INT(12345, 4), "12345");
    EXPECT_EQ(OStatisticFlurry::FORMAT_INT(5, 2), "05");
    EXPECT_EQ(OStatisticFlurry::FORMAT_INT(7), "007");

    struct Case {
        double value;
        const char* label;
    } seconds[] = {{0, "1: 00-30 sec"},  {29.9, "1: 00-30 sec"}, {30, "2: 30-60 sec"},
                   {75, "3: 01-02 min"}, {3599, "7: 20-60 min"}, {3600, "8: 60-.. min"},
                   {-1, "null"},         {NAN, "null"}},
      minutes[] = {{4.99, "01: 00-05 min"}, {179, "04: 01-03 hour"},   {180, "05: 03-10 hour"},
                   {1440, "07: 01-02 day"}, {43200, "11: 30-.. day"}, {-0.5, "null"}, {NAN, "null"}};
    for (const auto& c : seconds) EXPECT_EQ(OStatisticFlurry::FIND_INTERVAL_1(c.value), c.label) << c.value;
    for (const auto& c : minutes) EXPECT_EQ(OStatisticFlurry::FIND_INTERVAL_2(c.value), c.label) << c.value;
}

// The analytics extension as a script that writes down every call.
class FlurryTest : public StatisticTest {
protected:
    struct Call {
        std::string function;
        std::vector<Value> args;
    };

    void SetUp() override {
        StatisticTest::SetUp();
        platform::native::Registry::install(OStatisticFlurryANDROID::EXTENSION_ID, [this](const std::string&) {
            auto side = std::make_shared<platform::native::FunctionSide>();
            for (const char* f : {"setAndroidAPIKey", "startSession", "stopSession", "logEvent", "startTimedEvent",
                                  "endTimedEvent", "logError", "setAppVersion", "setUserId"}) {
                side->on(f, [this, f](const std::vector<Value>& args) {
                    if (failing) throw platform::native::ExtensionError("extension failed");
                    calls.push_back({f, args});
                    return Value();
                });
            }
            return side;
        });
    }

    OStatisticFlurryANDROID* startFlurry() { return OStatisticSystem::init<OStatisticFlurryANDROID>("KEY"); }

    std::vector<Call> events() const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.function == "logEvent") out.push_back(c);
        return out;
    }
    static std::string param(const Call& c, const std::string& key) {
        const Value& v = c.args.at(1)[key];
        return AnalyticsSide::toText(v);
    }

    std::vector<Call> calls;
    bool failing = false;
};

TEST_F(FlurryTest, SessionsFollowTheApplication) {
    auto* flurry = startFlurry();
    ASSERT_TRUE(flurry->hasExtension());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "setAndroidAPIKey");
    EXPECT_EQ(calls[0].args.at(0), Value("KEY"));
    EXPECT_EQ(calls[1].function, "startSession");
    OStatisticSystem::pauseSession();
    OStatisticSystem::resumeSession();
    EXPECT_EQ(calls[2].function, "stopSession");
    EXPECT_EQ(calls[3].function, "startSession");
}

TEST_F(FlurryTest, ReportsBecomeEventsWithTextParameters) {
    timerMs = 500;
    startFlurry();
    OStatisticSystem::clickHelpButton();
    OStatisticSystem::clickPlayButton();
    OStatisticSystem::clickPlayButton();
    OStatisticSystem::clickBannerInMoregames(17, 3);
    OStatisticSystem::showedIngameBannerWindow();
    OStatisticSystem::gameLoaded("en");
    OStatisticSystem::languageChanged("en");
    OStatisticSystem::languageChanged("de");
    OStatisticSystem::languageChanged("de");
    OStatisticSystem::endLevel(true);
    OStatisticSystem::startLevel(12, 7, false);
    timerMs += 75000;
    OStatisticSystem::endLevel(true, true);
    OStatisticSystem::setSplitter("2");
    OStatisticSystem::customEvent("timed", Value::null(), 179 * 60000);

    const auto e = events();
    std::vector<std::string> names;
    for (const auto& c : e) names.push_back(c.args.at(0).asString());
    ASSERT_EQ(names, (std::vector<std::string>{"btn_click", "play_started", "click_moregames", "ad_showed",
                                               "game_loaded", "language_changed", "level_started", "level_complete",
                                               "split_choose", "timed"}));
    EXPECT_EQ(param(e[0], "type"), "help");
    EXPECT_EQ(param(e[2], "id"), "17");
    EXPECT_EQ(param(e[2], "position"), "3");
    EXPECT_EQ(param(e[3], "type"), "ingame_banner");
    EXPECT_EQ(param(e[4], "platform"), "05");
    EXPECT_EQ(param(e[4], "language"), "en");
    EXPECT_EQ(param(e[5], "from"), "en");
    EXPECT_EQ(param(e[5], "to"), "de");
    EXPECT_EQ(param(e[6], "level"), "0012");
    EXPECT_EQ(param(e[6], "opponent"), "0");
    // Real level 7 won in 75 s; the bonus does not count without an opponent.
    EXPECT_EQ(param(e[7], "level"), "0012");
    EXPECT_EQ(param(e[7], "time"), "3: 01-02 min");
    EXPECT_EQ(param(e[7], "status"), "1");
    EXPECT_EQ(param(e[7], "level_time"), "007 - 3: 01-02 min");
    EXPECT_EQ(param(e[7], "level_status"), "007 - 1");
    EXPECT_EQ(param(e[8], "split_id"), "2");
    EXPECT_EQ(param(e[9], "time"), "04: 01-03 hour");
}

TEST_F(FlurryTest, RateClicksMeasureMinutesSinceTheFirstLoad) {
    configureGame();
    startFlurry();
    OStatisticSystem::clickRateInRateWindow();  // before any load: no start minute
    EXPECT_EQ(param(events().back(), "time"), "null");
    EXPECT_EQ(param(events().back(), "level"), "0000");
    OStatisticSystem::gameLoaded("en");
    wall->advance(200 * 60000);
    OStatisticSystem::gameLoaded("en");  // the start minute stays the first one
    OStatisticSystem::clickRateInRateWindow();
    EXPECT_EQ(param(events().back(), "type"), "rate");
    EXPECT_EQ(param(events().back(), "time"), "05: 03-10 hour");
    OStatisticSystem::clickSkipInRateWindow();
    EXPECT_EQ(param(events().back(), "type"), "skip");
    OStatisticSystem::clickCancelInRateWindow();
    EXPECT_EQ(param(events().back(), "type"), "cancel");
}

TEST_F(FlurryTest, AFailingOrMissingExtensionNeverReachesTheGame) {
    failing = true;
    // Hooks log their failure (the key and the session start at construction);
    // the session's stop and restart stay silent.
    startFlurry();
    EXPECT_EQ(log.count("Error: extension failed"), 2);
    OStatisticSystem::clickHelpButton();
    EXPECT_EQ(log.count("Error: extension failed"), 3);
    OStatisticSystem::pauseSession();
    OStatisticSystem::resumeSession();
    EXPECT_EQ(log.count("Error: extension failed"), 3);

    OStatisticSystem::reset();
    installServices();
    platform::native::Registry::remove(OStatisticFlurryANDROID::EXTENSION_ID);
    auto* flurry = startFlurry();
    EXPECT_FALSE(flurry->hasExtension());
    OStatisticSystem::clickHelpButton();
    OStatisticSystem::resumeSession();
}

TEST_F(FlurryTest, TheDesktopSideQueuesEventsToItsFileWithoutTheKey) {
    platform::native::Registry::restoreDefaults();
    auto* flurry = startFlurry();
    ASSERT_TRUE(flurry->hasExtension());
    Value params = Value::object();
    params["n"] = Value(2.0);
    params["ok"] = Value(true);
    params["s"] = Value("x");
    OStatisticSystem::customEvent("custom", params);
    OStatisticSystem::pauseSession();

    std::ifstream in(home.path() / "storage" / AnalyticsSide::FILE_NAME);
    std::vector<nlohmann::json> lines;
    std::string all, line;
    while (std::getline(in, line)) {
        all += line;
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "setAndroidAPIKey");
    EXPECT_EQ(lines[1]["call"], "startSession");
    EXPECT_EQ(lines[2]["event"], "custom");
    EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"n", "2"}, {"ok", "true"}, {"s", "x"}}));
    EXPECT_EQ(lines[2]["session"], true);
    EXPECT_EQ(lines[3]["call"], "stopSession");
    EXPECT_EQ(all.find("KEY"), std::string::npos);
}

}  // namespace
