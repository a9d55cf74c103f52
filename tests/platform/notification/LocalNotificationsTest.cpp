#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    kestrune::test::TempDir dir;
    dir.write("notifications.json", R"({"notifications":[{"id":"x"}]})");
    LocalNotifications n(dir.path());
    EXPECT_TRUE(n.list().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.bad"));
    n.schedule("m", 1, "t", 0, 2);
    EXPECT_EQ(LocalNotifications(dir.path()).list().size(), 1u);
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
