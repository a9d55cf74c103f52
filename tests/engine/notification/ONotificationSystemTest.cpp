/*
 * Checks when local notifications are scheduled, under which ids, and how those ids are stored so
 * that a later run can cancel them. Sending looks up a registered template, moves the moment out
 * of the quiet hours and hands it to the installed scheduler; storing writes the ids through an
 * IdStore. Most tests replace that store with a member of the fixture, which outlives the systems
 * built on it and so plays the part of the player's data between runs. The last test uses the
 * default store, the game's save.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/game/SaveStoreFixture.h"
#include "engine/notification/ONotificationSystem.h"
#include "platform/notification/LocalNotifications.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualWallClock.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

using engine::notification::ONotificationSystem;
using platform::notification::LocalNotifications;

namespace {

// 2026-12-29 00:00 local time in UTC+3.
constexpr std::int64_t kMidnight = 1798502400 - 3 * 3600;
// Minutes from local time to UTC, so zones ahead of UTC are negative: 3 hours ahead gives -180.
constexpr int kUtcPlus3 = -180;

// Seconds since the epoch for a local time, with day 0 being the day of kMidnight. at(1, 10, 30)
// is kMidnight + 86400 + 36000 + 1800. The wall clock wants milliseconds, hence the factor of 1000
// in SetUp().
std::int64_t at(int day, int hour, int minute) { return kMidnight + day * 86400 + hour * 3600 + minute * 60; }

class ONotificationSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::runtime::VirtualWallClock>(at(0, 12, 0) * 1000, kUtcPlus3);
        platform::runtime::Services::install({nullptr, clock, nullptr});
        service = std::make_shared<LocalNotifications>(dir.path());
        LocalNotifications::install(service);
    }
    void TearDown() override {
        LocalNotifications::install(nullptr);
        // One test overrides the device maker; without this the override would carry over into the
        // tests after it.
        platform::runtime::DeviceInfo::resetOverrides();
        platform::runtime::Services::reset();
    }

    // The player's data, kept across "runs" of the system.
    ONotificationSystem::IdStore store() {
        // Both functions capture the fixture, so a system must not outlive it. Counting the writes
        // lets a test prove that an operation stored nothing.
        return {[this] { return saved; }, [this](const std::optional<ONotificationSystem::Ids>& ids) {
                    saved = ids;
                    ++writes;
                }};
    }
    // Templates belong to one system and not to the stored data, so each simulated run registers
    // them again.
    std::unique_ptr<ONotificationSystem> start() {
        auto n = std::make_unique<ONotificationSystem>(store());
        n->registrLocalPushNotification("life_push_notification", "Kestrune", "Your lives are full!", 0);
        n->registrLocalPushNotification("chect_push_notification", "Kestrune", "The chest is ready!", 0);
        return n;
    }

    kestrune::test::TempDir dir;
    std::shared_ptr<platform::runtime::VirtualWallClock> clock;
    std::shared_ptr<LocalNotifications> service;
    std::optional<ONotificationSystem::Ids> saved;
    int writes = 0;
};

TEST_F(ONotificationSystemTest, QuietHoursMoveTheMomentTwelveHoursLater) {
    struct Case {
        std::int64_t time, shown;
    } cases[] = {
        {at(0, 22, 30), at(1, 10, 30)}, {at(0, 21, 0), at(1, 9, 0)},   {at(0, 8, 15), at(0, 20, 15)},
        {at(0, 9, 40), at(0, 21, 40)},  {at(0, 9, 59), at(0, 21, 59)}, {at(0, 0, 5), at(0, 12, 5)},
        {at(0, 20, 59), at(0, 20, 59)}, {at(0, 10, 0), at(0, 10, 0)},  {at(0, 14, 7) + 13, at(0, 14, 7) + 13},
    };
    // The cases mark the edges: 20:59 and 10:00 stay, while 21:00 and 9:59 move. The shift is
    // applied once and its result is not checked again, so 21:00 becomes 9:00 the next day and
    // 9:40 becomes 21:40. The 14:07 case carries 13 extra seconds to show that an unmoved time is
    // returned exactly.
    for (const Case& c : cases)
        EXPECT_EQ(ONotificationSystem::outOfQuietHours(c.time, kUtcPlus3), c.shown)
            << (c.time - kMidnight) / 60 << " min after midnight";
    // Local hours follow the zone: 19:30 UTC is 22:30 in UTC+3 but 19:30 in UTC.
    const std::int64_t utc1930 = 1798502400 + 19 * 3600 + 1800;
    EXPECT_EQ(ONotificationSystem::outOfQuietHours(utc1930, 0), utc1930);
    EXPECT_NE(ONotificationSystem::outOfQuietHours(utc1930, kUtcPlus3), utc1930);
}

TEST_F(ONotificationSystemTest, SchedulesAtTheMovedMomentUnderItsIdPlusOneAndRemembersIt) {
    auto n = start();
    n->sendLocalPushNotification("life_push_notification", at(0, 22, 30));
    n->storeActiveNotificationID();
    n->sendLocalPushNotification("chect_push_notification", at(0, 15, 0));
    n->storeActiveNotificationID();
    // The id comes from the moved moment, not the requested one: 22:30 turns into 10:30 the next
    // day, and one second is added to that.
    const std::int64_t lifeId = at(1, 10, 30) + 1, chestId = at(0, 15, 0) + 1;
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (ONotificationSystem::Ids{lifeId, chestId}));
    const auto list = service->list();
    ASSERT_EQ(list.size(), 2u);
    // The chest was sent second but is due first, so it leads the scheduler's list, while the
    // saved ids keep the order of sending.
    EXPECT_EQ(list[0], (platform::notification::ScheduledNotification{chestId, "Kestrune", "The chest is ready!",
                                                                        at(0, 15, 0), 0}));
    EXPECT_EQ(list[1].id, lifeId);
    EXPECT_EQ(list[1].time, at(1, 10, 30));
}

TEST_F(ONotificationSystemTest, ALaterRunCancelsTheStoredIdsAndKeepsThemForEveryLaterActivation) {
    {
        // The inner scope ends the first run before the second begins, so only the saved ids and
        // the scheduler's directory link the two.
        auto first = start();
        first->sendLocalPushNotification("life_push_notification", at(0, 13, 0));
        first->storeActiveNotificationID();
        first->sendLocalPushNotification("chect_push_notification", at(0, 14, 0));
        first->storeActiveNotificationID();
    }
    // The scheduler itself keeps them over a restart too.
    LocalNotifications::install(std::make_shared<LocalNotifications>(dir.path()));
    // The new scheduler was given the same directory, so both entries must have been read back
    // from it.
    EXPECT_EQ(LocalNotifications::current().list().size(), 2u);
    auto second = start();
    ASSERT_EQ(second->activeIds()->size(), 2u);
    const auto ids = *second->activeIds();
    const int before = writes;
    second->clearLocalNotification();
    EXPECT_TRUE(LocalNotifications::current().list().empty());
    EXPECT_EQ(*second->activeIds(), ids) << "cancelled ids stay in the list";
    EXPECT_EQ(writes, before) << "cancelling stores nothing";
    // Scheduled again under an old id (the platform may have kept it): the next activation withdraws it.
    LocalNotifications::current().schedule("m", at(0, 16, 0), "t", 0, ids.front());
    second->clearLocalNotification();
    EXPECT_TRUE(LocalNotifications::current().list().empty());
    EXPECT_EQ(*second->activeIds(), ids);
}

TEST_F(ONotificationSystemTest, TheSchedulersErrorsReachThePlayersLog) {
    auto n = start();
    dir.write("notifications.json", R"({"notifications":[{"id":1,"time":5,"title":7}]})");
    // The log capture has to exist before the scheduler is built, because the file is read and the
    // error reported during construction. The entry counts as bad because its title is a number.
    kestrune::test::LogLines log;
    LocalNotifications again(dir.path());
    EXPECT_TRUE(log.contains("[Error] [LocalNotifications] 1 bad entries")) << log.all();
}

TEST_F(ONotificationSystemTest, UnknownTemplatesDuplicatesAndUnsupportedDevicesScheduleNothing) {
    auto n = start();
    n->registrLocalPushNotification("life_push_notification", "Other", "Other", 1);
    n->sendLocalPushNotification("missing", at(0, 12, 0));
    // Nothing has been sent yet, so there is no list at all, as opposed to an empty one.
    EXPECT_FALSE(n->activeIds());
    EXPECT_TRUE(service->list().empty());
    n->sendLocalPushNotification("life_push_notification", at(0, 12, 0));
    ASSERT_EQ(service->list().size(), 1u);
    EXPECT_EQ(service->list()[0].message, "Your lives are full!") << "the first template stays";

    platform::runtime::DeviceInfo::setDeviceMaker("Windows");
    n->sendLocalPushNotification("chect_push_notification", at(0, 12, 0));
    n->clearLocalNotification();
    // On this maker neither call has an effect: the send adds no id and the clear withdraws
    // nothing. The one id is there although storeActiveNotificationID() was never called, so
    // sending alone records it in memory.
    EXPECT_EQ(n->activeIds()->size(), 1u);
    EXPECT_EQ(service->list().size(), 1u);
}

}  // namespace


namespace {

// The default place of the ids: the save store's custom value, exact for ids
// past 32 bits.
class NotificationIdsInTheSave : public SaveStoreFixture {};

TEST_F(NotificationIdsInTheSave, StoredIdsComeBackInTheNextRun) {
    // The save store is started first, since a system built without an IdStore reads and writes
    // its ids there.
    auto& store = start();
    kestrune::test::TempDir dir;
    LocalNotifications::install(std::make_shared<LocalNotifications>(dir.path()));
    platform::runtime::Services::install({nullptr, std::make_shared<platform::runtime::VirtualWallClock>(0, 0), nullptr});
    // The value is above 2147483647, so it would not survive a signed 32-bit integer. Noon at
    // offset 0 lies outside the quiet hours, which keeps the expected id at late + 1.
    const std::int64_t late = 4102444800 + 12 * 3600;  // 2100-01-01 12:00 UTC
    {
        // The first system is gone before the next one is built, so the ids can only come back
        // through the save.
        ONotificationSystem n;
        EXPECT_FALSE(n.activeIds());
        n.registrLocalPushNotification("life_push_notification", "t", "m", 0);
        n.sendLocalPushNotification("life_push_notification", late);
        n.storeActiveNotificationID();
    }
    EXPECT_FALSE(store.GetCustomData(ONotificationSystem::STORE_KEY).isNullish());
    ONotificationSystem next;
    ASSERT_TRUE(next.activeIds());
    EXPECT_EQ(*next.activeIds(), ONotificationSystem::Ids{late + 1});
    // The scheduler and services were installed in the test body, so they are removed here, while
    // the temporary directory still exists.
    LocalNotifications::install(nullptr);
    platform::runtime::Services::reset();
}

}  // namespace
