#pragma once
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

private:
    std::vector<Notification> mNotifications;
};

}  // namespace service::notifications
