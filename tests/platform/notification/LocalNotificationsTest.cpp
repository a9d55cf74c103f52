#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/notification/LocalNotifications.h"
#include "platform/runtime/DeviceInfo.h"
#include "support/TempDir.h"

using platform::notification::LocalNotifications;
using platform::notification::ScheduledNotification;

namespace {

TEST(LocalNotifications, SchedulesCancelsListsAndSurvivesARestart) {
    kestrune::test::TempDir dir;
    {
        LocalNotifications n(dir.path());
        n.schedule("Lives are full", 2000, "Kestrune", 0, 2001);
        n.schedule("Chest is ready", 1000, "Kestrune", 0, 1001);
        n.schedule("again", 3000, "Kestrune", 0, 3001);
        n.schedule("Chest, later", 1500, "Kestrune", 0, 1001);  // same id: replaced
        n.cancel(3001);
        n.cancel(42);  // unknown: nothing
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "notifications.json.~tmp"));
    LocalNotifications again(dir.path());
    const std::vector<ScheduledNotification> expected{{1001, "Kestrune", "Chest, later", 1500, 0},
                                                      {2001, "Kestrune", "Lives are full", 2000, 0}};
    EXPECT_EQ(again.list(), expected);
    again.cancel(0);
    EXPECT_TRUE(again.list().empty());
    EXPECT_TRUE(LocalNotifications(dir.path()).list().empty());
}

TEST(LocalNotifications, DueOnesAreTakenOnceAndRepeatingOnesMoveOn) {
    kestrune::test::TempDir dir;
    LocalNotifications n(dir.path());
    n.schedule("once", 100, "t", LocalNotifications::RECURRENCE_NONE, 1);
    n.schedule("daily", 50, "t", LocalNotifications::RECURRENCE_DAILY, 2);
    // 2027-01-31 12:00 UTC, monthly: the next is the last day of February.
    n.schedule("monthly", 1801396800, "t", LocalNotifications::RECURRENCE_MONTH, 3);
    EXPECT_TRUE(n.takeDue(49).empty());
    auto due = n.takeDue(100);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 2);
    EXPECT_EQ(due[1].id, 1);
    EXPECT_TRUE(n.takeDue(100).empty()) << "shown once";
    auto left = LocalNotifications(dir.path()).list();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].time, 50 + 86400);
    due = n.takeDue(1801396800);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(n.list().back().time, 1801396800 + 28 * 86400) << "2027-02-28 12:00";
}

TEST(LocalNotifications, AnUnreadableFileIsMovedAsideAndTheSchedulerStartsEmpty) {
    for (const char* text : {"{\"notifications\":", "[1,2]", "{\"notifications\":{}}"}) {
        kestrune::test::TempDir dir;
        dir.write("notifications.json", text);
        std::vector<std::string> reported;
        LocalNotifications::setReporter([&](const std::string& line) { reported.push_back(line); });
        LocalNotifications n(dir.path());
        LocalNotifications::setReporter(nullptr);
        EXPECT_TRUE(n.list().empty()) << text;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.bad")) << text;
        EXPECT_EQ(reported.size(), 1u) << text;
        n.schedule("m", 1, "t", 0, 2);
        EXPECT_EQ(LocalNotifications(dir.path()).list().size(), 1u);
    }
}

TEST(LocalNotifications, EachBadEntryIsDroppedAndReportedAndTheSoundOnesStay) {
    kestrune::test::TempDir dir;
    dir.write("notifications.json", R"({"notifications":[
        {"id":1,"time":100,"title":"t","message":"kept","recurrence":0},
        {"id":"x","time":100},
        {"id":2,"time":100,"title":7,"message":"m"},
        {"id":3,"time":100,"title":"t","message":"m","recurrence":"daily"},
        {"id":4,"time":100,"title":"t","message":["m"]},
        {"id":5,"time":-9000000000000000000,"recurrence":1},
        {"id":6,"time":100,"recurrence":9},
        {"id":18446744073709551615,"time":100},
        {"id":8,"time":1.5},
        7]})");
    std::vector<std::string> reported;
    LocalNotifications::setReporter([&](const std::string& line) { reported.push_back(line); });
    LocalNotifications n(dir.path());
    LocalNotifications::setReporter(nullptr);
    const std::vector<ScheduledNotification> kept{{1, "t", "kept", 100, 0}};
    EXPECT_EQ(n.list(), kept);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("9 bad entries"), std::string::npos) << reported[0];
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.bad")) << "the file as it was is kept";
    EXPECT_EQ(LocalNotifications(dir.path()).list(), kept) << "the sound entries were written back";
}

TEST(LocalNotifications, ASeriesFarInThePastCatchesUpInOneStep) {
    kestrune::test::TempDir dir;
    LocalNotifications n(dir.path());
    const std::int64_t now = 1801396800;  // 2027-01-31 12:00 UTC
    n.schedule("daily", 0, "t", LocalNotifications::RECURRENCE_DAILY, 1);
    n.schedule("weekly", 3600, "t", LocalNotifications::RECURRENCE_WEEK, 2);
    n.schedule("monthly", 12 * 3600, "t", LocalNotifications::RECURRENCE_MONTH, 3);  // 1970-01-01 12:00
    n.schedule("yearly", 12 * 3600, "t", LocalNotifications::RECURRENCE_YEAR, 4);
    EXPECT_EQ(n.takeDue(now).size(), 4u);
    std::map<std::int64_t, std::int64_t> next;
    for (const auto& e : n.list()) next[e.id] = e.time;
    EXPECT_EQ(next[1], now + 12 * 3600) << "2027-02-01 00:00";
    EXPECT_EQ(next[2], 1801702800) << "Thursday 2027-02-04 01:00, as 1970-01-01";
    EXPECT_EQ(next[3], now + 86400) << "2027-02-01 12:00";
    EXPECT_EQ(next[4], 1830340800) << "2028-01-01 12:00";
}

TEST(LocalNotifications, SupportedWhereTheDeviceMakerNamesIOSOrAndroid) {
    for (auto [maker, supported] : {std::pair{"Android Linux", true}, {"iOS", true}, {"Windows", false}}) {
        platform::runtime::DeviceInfo::setDeviceMaker(maker);
        EXPECT_EQ(LocalNotifications::isSupported(), supported) << maker;
    }
    platform::runtime::DeviceInfo::setDeviceMaker(std::nullopt);
    EXPECT_TRUE(LocalNotifications::isSupported()) << "the desktop presents itself as Android";
}

}  // namespace
