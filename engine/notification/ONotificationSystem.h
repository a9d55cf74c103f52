#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::notification {
class NotificationBanner;
}

namespace engine::notification {

// Local notifications: templates under string ids, scheduled for a moment
// and remembered in the player's data so that a later run can cancel them.
class ONotificationSystem {
public:
    static constexpr int RECURRENCE_NONE = 0;
    static constexpr int RECURRENCE_DAILY = 1;
    static constexpr int RECURRENCE_WEEK = 2;
    static constexpr int RECURRENCE_MONTH = 3;
    static constexpr int RECURRENCE_YEAR = 4;
    static inline const std::string STORE_KEY = "currentActiveNotificationID";
    // How long a banner of a notification due while the game runs stays.
    static constexpr double BANNER_MS = 5000;

    using Ids = std::vector<std::int64_t>;
    // Where the remembered ids live; by default the save store's custom
    // value STORE_KEY on the current player, written at once.
    struct IdStore {
        std::function<std::optional<Ids>()> load;
        std::function<void(const std::optional<Ids>&)> save;
    };

    ONotificationSystem();
    explicit ONotificationSystem(IdStore store);
    virtual ~ONotificationSystem();
    ONotificationSystem(const ONotificationSystem&) = delete;
    ONotificationSystem& operator=(const ONotificationSystem&) = delete;

    void setLogEnable(bool value) { mLog = value; }
    void registrLocalPushNotification(const std::string& id, const std::string& tittle, const std::string& messTxt,
                                      int recurrence);
    // Schedules template `id` at `time` seconds since 1970 UTC; a moment in
    // the quiet hours moves 12 hours later.
    virtual void sendLocalPushNotification(const std::string& id, std::int64_t time);
    // Cancels every remembered notification; the ids are kept.
    virtual void clearLocalNotification();
    virtual void storeActiveNotificationID();

    const std::optional<Ids>& activeIds() const { return mIds; }

    // The moment a notification for `time` is shown at, for a local time
    // zone `offsetMinutes` behind UTC (the wall clock's sign): from 21:00 to
    // 09:59 it moves 12 hours later.
    static std::int64_t outOfQuietHours(std::int64_t time, int offsetMinutes);

    // Engine-internal: shows the notifications due now as in-game banners.
    // Runs every second while the system lives.
    void showDue();
    // The banner on screen, if any.
    std::shared_ptr<platform::notification::NotificationBanner> banner() const { return mBanner; }

private:
    struct Template {
        std::string id, mess, tittle;
        int recurrence = 0;
    };
    void log(const std::string& text) const;
    void hideBanner();

    IdStore mStore;
    std::vector<Template> mTemplates;
    std::optional<Ids> mIds;
    bool mLog = true;
    std::uint64_t mPollTimer = 0;
    std::uint64_t mHideTimer = 0;
    std::shared_ptr<platform::notification::NotificationBanner> mBanner;
};

}  // namespace engine::notification
