#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace service::notifications {

// The local notifications the game may schedule.
class ONotificationSystem {
public:
    struct Notification {
        std::string id;
        std::string title;
        std::string text;
        int repeat = 0;
    };
    void registerNotification(Notification n) { mNotifications.push_back(std::move(n)); }
    const std::vector<Notification>& notifications() const { return mNotifications; }

    struct Scheduled {
        std::string id;
        std::int64_t time = 0;  // seconds since 1970 UTC
    };
    // Schedules the notification `id` at `time`.
    void sendLocalPushNotification(const std::string& id, std::int64_t time) { mScheduled.push_back({id, time}); }
    // Cancels every scheduled notification.
    void clearLocalNotification() {
        mScheduled.clear();
        ++mClears;
    }
    // Keeps the scheduled ids for a later run.
    void storeActiveNotificationID() { ++mStores; }
    const std::vector<Scheduled>& scheduled() const { return mScheduled; }
    int clears() const { return mClears; }
    int stores() const { return mStores; }

private:
    std::vector<Notification> mNotifications;
    std::vector<Scheduled> mScheduled;
    int mClears = 0;
    int mStores = 0;
};

}  // namespace service::notifications
