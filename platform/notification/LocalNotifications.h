#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::notification {

// One scheduled notification. Times are whole seconds since 1970 UTC.
struct ScheduledNotification {
    std::int64_t id = 0;
    std::string title;
    std::string message;
    std::int64_t time = 0;
    int recurrence = 0;

    bool operator==(const ScheduledNotification&) const = default;
};

// The device's local notifications on the desktop: a scheduler of ours. What
// is scheduled is kept in a file of the storage folder, written whole and
// atomically at every change, so it survives a restart. Notifications that
// come due while the game runs are taken with takeDue and shown in the game.
class LocalNotifications {
public:
    static constexpr int RECURRENCE_NONE = 0;
    static constexpr int RECURRENCE_DAILY = 1;
    static constexpr int RECURRENCE_WEEK = 2;
    static constexpr int RECURRENCE_MONTH = 3;
    static constexpr int RECURRENCE_YEAR = 4;
    static inline const std::string FILE_NAME = "notifications.json";

    // Keeps its file in `folder`; the per-user storage folder by default.
    explicit LocalNotifications(std::filesystem::path folder = {});

    // The process-wide service; made on first use.
    static LocalNotifications& current();
    static void install(std::shared_ptr<LocalNotifications> service);

    // The device maker's text names iOS or Android.
    static bool isSupported();
    // Where the service's errors go; standard error when none is set.
    static void setReporter(std::function<void(const std::string&)> report);

    // Schedules (or replaces) the notification `id`; id 0 is the default one.
    void schedule(const std::string& message, std::int64_t time, const std::string& title, int recurrence,
                  std::int64_t id = 0);
    // Withdraws the notification `id`; 0 withdraws all.
    void cancel(std::int64_t id);
    // What is scheduled, earliest first.
    std::vector<ScheduledNotification> list() const;
    // The notifications due at `now`, earliest first. One-off ones are
    // forgotten; repeating ones move to their next time after `now`.
    std::vector<ScheduledNotification> takeDue(std::int64_t now);

    const std::filesystem::path& file() const { return mFile; }

private:
    void load();
    void store() const;

    std::filesystem::path mFile;
    std::vector<ScheduledNotification> mItems;
};

}  // namespace platform::notification
