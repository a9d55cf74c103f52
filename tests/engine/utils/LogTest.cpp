/*
 * Checks the log from call to output: the channel functions of Log build one line, the static
 * switches of Developer decide whether it is written, and the line goes to stderr, to the screen
 * hook and, for errors and warnings, to a file. LogTest sets the switches and installs a hook that
 * collects screen lines, and its tests compare captured stderr with exact text. The number cases
 * need no fixture, and the file test sets up its own storage folder.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/TestHome.h"
#include "engine/develop/Developer.h"
#include "engine/utils/Circle.h"
#include "engine/utils/Log.h"
#include "engine/utils/ToText.h"

using engine::develop::Developer;
using engine::utils::Log;

namespace {

struct ScreenLine {
    std::string msg;
    std::optional<std::string> title;
};

// Developer mode on with the default switches; lines on the screen hook are kept.
class LogTest : public testing::Test {
protected:
    void SetUp() override {
        // TearDown reads these back by index, so a switch added here must keep the same position
        // there.
        saved = {Developer::enabled, Developer::logEnabled, Developer::logInfoEnabled, Developer::logDeveloperEnabled,
                 Developer::logAdEnabled, Developer::logStatisticEnabled};
        Developer::enabled = true;
        Developer::logEnabled = Developer::logInfoEnabled = Developer::logDeveloperEnabled = true;
        Developer::logAdEnabled = Developer::logStatisticEnabled = false;
        // The hook captures this fixture, so TearDown has to remove it before the object is
        // destroyed; a later log line would otherwise write into a dead vector.
        Developer::setScreenLog([this](const std::string& msg, const std::optional<std::string>& title) {
            screen.push_back({msg, title});
        });
    }
    void TearDown() override {
        Developer::setScreenLog(nullptr);
        Developer::enabled = saved[0];
        Developer::logEnabled = saved[1];
        Developer::logInfoEnabled = saved[2];
        Developer::logDeveloperEnabled = saved[3];
        Developer::logAdEnabled = saved[4];
        Developer::logStatisticEnabled = saved[5];
    }
    // Calls every channel once with its own name; returns the stderr text.
    static std::string allChannels() {
        // A capture must be closed by GetCapturedStderr before another can start, so callers must
        // not have one open when they use this helper.
        testing::internal::CaptureStderr();
        Log::i("i");
        Log::e("e");
        Log::w("w");
        Log::s("s");
        Log::ad("ad");
        Log::c("c");
        Log::st("st");
        Log::d("d");
        return testing::internal::GetCapturedStderr();
    }

    std::vector<bool> saved;
    std::vector<ScreenLine> screen;
};

}  // namespace

TEST_F(LogTest, LineFormatOnStderrAndScreen) {
    testing::internal::CaptureStderr();
    Log::d("a", 1, nullptr);
    Log::i("[OSmartCrop] ", "ok");
    // Arguments are joined by a bare comma and nullptr becomes empty text, which leaves the
    // trailing comma in "a,1,". A tag passed as its own argument keeps its space and is then
    // followed by a comma as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Developer] a,1,\n[Info] [OSmartCrop] ,ok\n");
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[0].msg, "[Developer] a,1,");
    EXPECT_EQ(screen[0].title, "Developer");
    EXPECT_EQ(screen[1].msg, "[Info] [OSmartCrop] ,ok");
    EXPECT_EQ(screen[1].title, std::nullopt);  // info lines carry no header to the screen
}

TEST_F(LogTest, SwitchesChooseTheChannels) {
    // The ad and statistic lines are missing because SetUp turns those two switches off.
    EXPECT_EQ(allChannels(), "[Info] i\n[Error] e\n[Warning] w\n[System] s\n[Critical] c\n[Developer] d\n");

    Developer::logInfoEnabled = false;
    Developer::logDeveloperEnabled = false;
    Developer::logAdEnabled = true;
    Developer::logStatisticEnabled = true;
    EXPECT_EQ(allChannels(), "[Error] e\n[Warning] w\n[System] s\n[AD] ad\n[Critical] c\n[Statistic] st\n");

    // Errors, warnings and critical lines reach the player's log whatever the switches say.
    Developer::logEnabled = false;
    EXPECT_EQ(allChannels(), "[Error] e\n[Warning] w\n[Critical] c\n");

    Developer::logEnabled = true;
    Developer::enabled = false;  // developer mode off: only the player's log
    Developer::logInfoEnabled = Developer::logDeveloperEnabled = true;
    EXPECT_EQ(allChannels(), "[Error] e\n[Warning] w\n[Critical] c\n");
    // Each of the first two rounds puts 6 lines on the screen, 12 in all. The last two rounds add
    // none, so the lines that ignore the switches reach stderr but not the screen hook.
    EXPECT_EQ(screen.size(), 12u);
}

TEST_F(LogTest, ValuesAsText) {
    testing::internal::CaptureStderr();
    // An empty optional and an empty any both print as nothing, hence the run of commas after
    // "true". The vector is joined with the same comma as the arguments, so its 1,2 looks like two
    // separate arguments.
    Log::d(true, std::optional<int>{}, std::any{}, std::any(3.5), std::string("s"), std::optional<int>(4),
           engine::utils::Circle(0.5, 1, 2), std::vector<int>{1, 2});
    // A call without arguments still writes the channel tag and the space after it.
    Log::d();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Developer] true,,,3.5,s,4,(x=1, y=2, r=0.5),1,2\n[Developer] \n");
}

TEST(NumberText, PrintsAsTheRuntime) {
    struct Case {
        double value;
        const char* text;
    };
    // The pairs around each threshold fix where the notation changes: 1e20 is written in full but
    // 1e21 with an exponent, and 0.000001 in full but 1e-7 with an exponent. Negative zero loses
    // its sign.
    const Case cases[] = {
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {123456789012.0, "123456789012"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.2345e25, "1.2345e+25"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-1.5e-7, "-1.5e-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utils::numberText(c.value), c.text);
    // The float is printed with its own precision; widened to double first, it would show the
    // digits of 0.10000000149011612.
    EXPECT_EQ(engine::utils::toText(0.1f), "0.1");
    EXPECT_EQ(engine::utils::toText(7), "7");
}

namespace {

// Errors and warnings of a player's run, developer mode off, land in the log
// file of the storage folder, which moves aside when it grows past its limit.
TEST(PlayerLog, ErrorsAndWarningsReachTheFileOutsideDeveloperMode) {
    TestHome home;
    engine::core::OFileSystem::reset();
    engine::core::OFileSystem::init<engine::core::OFileSystemRuntime>();
    const bool wasEnabled = Developer::enabled;
    Developer::enabled = false;
    const auto file = home.path() / "storage" / Log::PLAYER_LOG_FILE;

    testing::internal::CaptureStderr();
    Log::e("[OGame] saved aside");
    Log::w("a warning");
    Log::i("info stays developer-only");
    Log::d("so does the game's log");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error] [OGame] saved aside\n[Warning] a warning\n");
    const std::string text = TestHome::read(file);
    // In the file a prefix ending in "Z " stands before the tag, which the stderr text above does
    // not have, so the search starts at that Z.
    EXPECT_NE(text.find("Z [Error] [OGame] saved aside\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z [Warning] a warning\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("info"), std::string::npos);
    EXPECT_EQ(text.find("game's log"), std::string::npos);

    // The two earlier lines (28 and 20 bytes) and the ten below (16 bytes each) come to 208 bytes
    // even without their prefixes, so the limit of 200 must be crossed at least once.
    Log::setPlayerLogLimit(200);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 10; ++i) Log::e("line ", i);
    testing::internal::GetCapturedStderr();
    auto previous = file;
    previous += ".1";
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    // The older file must fit the limit too, so the move has to happen before the write that would
    // exceed it, not after.
    EXPECT_LE(std::filesystem::file_size(previous), 200u);
    EXPECT_NE(TestHome::read(file).find("[Error] line ,9\n"), std::string::npos);

    Log::setPlayerLogLimit(0);
    Developer::enabled = wasEnabled;
    engine::core::OFileSystem::reset();
}

}  // namespace
