/*
 * Schedules local notifications from registered templates, remembers their ids, and shows those
 * that come due while the game runs as in-game banners. Sending looks up a template, moves the
 * moment out of the quiet hours, schedules it and adds the id to a list in memory. That list is
 * loaded on construction and written back only by storeActiveNotificationID, so a caller must
 * store after sending for a later run to cancel. A one-second poll feeds the banner, and one hide
 * timer at a time takes it down.
 */
#include "engine/notification/ONotificationSystem.h"

#include <cmath>

#include "engine/core/OTimer.h"
#include "engine/display/DisplayHost.h"
#include "engine/game/OGame.h"
#include "engine/utils/Log.h"
#include "platform/amf/Array.h"
#include "platform/amf/Value.h"
#include "platform/amf/Vector.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/Stage.h"
#include "platform/notification/LocalNotifications.h"
#include "platform/notification/NotificationBanner.h"
#include "platform/runtime/Services.h"

namespace engine::notification {

namespace {

using platform::amf::Value;
using platform::notification::LocalNotifications;

// Reads the id list from whichever numeric container the stored value turns out to be. A value of
// any other kind gives nullopt, while an empty container gives an empty list, and the two stay
// distinct in mIds.
std::optional<ONotificationSystem::Ids> idsOf(const Value& v) {
    ONotificationSystem::Ids ids;
    auto add = [&](double d) {
        // NaN and the infinities are dropped, because converting them to an integer is undefined.
        // A fraction is cut off, so 12.9 becomes 12.
        if (std::isfinite(d)) ids.push_back(static_cast<std::int64_t>(d));
    };
    if (v.isVectorInt())
        for (auto i : v.asVectorInt().items) ids.push_back(i);
    else if (v.isVectorUInt())
        for (auto i : v.asVectorUInt().items) ids.push_back(i);
    else if (v.isVectorDouble())
        for (double d : v.asVectorDouble().items) add(d);
    else if (v.isArray())
        for (const Value& e : v.asArray().dense) {
            // A plain array may hold mixed elements; those that are not numbers are skipped and
            // the rest still count.
            if (e.isNumber()) add(e.asNumber());
        }
    else
        return std::nullopt;
    return ids;
}

// Ids are seconds since 1970 plus one: well inside a double's exact range.
ONotificationSystem::IdStore saveStore() {
    // Both functions look the game up on each call instead of keeping a pointer. Without a game,
    // loading gives no list and saving does nothing.
    return {[]() -> std::optional<ONotificationSystem::Ids> {
                auto* game = game::OGame::instanse();
                if (!game) return std::nullopt;
                return idsOf(game->GetCustomData(ONotificationSystem::STORE_KEY));
            },
            [](const std::optional<ONotificationSystem::Ids>& ids) {
                auto* game = game::OGame::instanse();
                if (!game) return;
                if (!ids) {
                    // An absent list is written as null, whereas an empty one is written as an
                    // empty vector.
                    game->SetCustomData(ONotificationSystem::STORE_KEY, Value::null());
                    return;
                }
                std::vector<double> items(ids->begin(), ids->end());
                game->SetCustomData(ONotificationSystem::STORE_KEY, Value::vectorDouble(std::move(items)));
            }};
}

// Division rounding towards minus infinity for a positive b, where plain division rounds towards
// zero. floorDiv(-1, 86400) is 0 - 1 = -1, which keeps the hour of day in 0 to 23 for moments
// before 1970.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

ONotificationSystem::ONotificationSystem() : ONotificationSystem(saveStore()) {}

// Either function of the store may be empty: without a loader the list starts absent. The timer
// keeps a bare pointer to this object, so it must be cleared before the object goes.
ONotificationSystem::ONotificationSystem(IdStore store) : mStore(std::move(store)) {
    LocalNotifications::setReporter([](const std::string& text) { utils::Log::e(text); });
    if (mStore.load) mIds = mStore.load();
    mPollTimer = core::OTimer::setInterval(1000, [this] { showDue(); });
}

// The poll timer goes first, so no new banner can follow. hideBanner then clears the hide timer,
// which also points at this object.
ONotificationSystem::~ONotificationSystem() {
    if (mPollTimer) core::OTimer::clear(mPollTimer);
    hideBanner();
}

void ONotificationSystem::log(const std::string& text) const {
    if (mLog) utils::Log::d("[PushNotificationService]: " + text);
}

void ONotificationSystem::registrLocalPushNotification(const std::string& id, const std::string& tittle,
                                                       const std::string& messTxt, int recurrence) {
    // Ids are unique: the first registration wins, and a repeated one changes neither its texts
    // nor its recurrence.
    for (const Template& t : mTemplates)
        if (t.id == id) {
            log("such notification with  id= " + id + " exists");
            return;
        }
    // The fields are filled in the order of Template, message before title, which is the reverse
    // of the parameters.
    mTemplates.push_back({id, messTxt, tittle, recurrence});
}

std::int64_t ONotificationSystem::outOfQuietHours(std::int64_t time, int offsetMinutes) {
    // The offset is subtracted because it counts minutes behind UTC. For 72000 (20:00 UTC) and
    // -180 the local time is 82800, hour 23, so the result is 72000 + 43200 = 115200.
    const std::int64_t local = time - std::int64_t(offsetMinutes) * 60;
    const std::int64_t hour = (local - floorDiv(local, 86400) * 86400) / 3600;
    if (hour >= 10 && hour < 21) return time;
    return time + 12 * 3600;
}

void ONotificationSystem::sendLocalPushNotification(const std::string& id, std::int64_t time) {
    if (!LocalNotifications::isSupported()) {
        log("service is not supported");
        return;
    }
    // Points into mTemplates, so nothing may be registered between here and its last use below.
    const Template* found = nullptr;
    for (const Template& t : mTemplates)
        if (t.id == id) found = &t;
    if (!found) {
        log("Notification with  id= " + id + " not found");
        return;
    }
    const auto& clock = platform::runtime::Services::current().wallClock;
    // Without a wall clock the quiet hours are judged in UTC.
    const int offset = clock ? clock->timezoneOffsetMinutes() : 0;
    const std::int64_t moment = outOfQuietHours(time, offset);
    // The id comes from the shifted moment, not from the requested time, and the same number must
    // go into mIds or clearLocalNotification could not cancel it.
    LocalNotifications::current().schedule(found->mess, moment, found->tittle, found->recurrence, moment + 1);
    // The list may still be absent if nothing was loaded, so it is created by the first send.
    if (!mIds) mIds.emplace();
    mIds->push_back(moment + 1);
}

void ONotificationSystem::clearLocalNotification() {
    if (!LocalNotifications::isSupported() || !mIds) return;
    for (std::int64_t id : *mIds) LocalNotifications::current().cancel(id);
    // The list stays: its ids are cancelled again at every later activation.
    log("Complete clear local notification");
}

// Writes the list as it stands, including an absent one, and so replaces whatever was stored
// before.
void ONotificationSystem::storeActiveNotificationID() {
    if (mStore.save) mStore.save(mIds);
}

void ONotificationSystem::showDue() {
    const auto& clock = platform::runtime::Services::current().wallClock;
    if (!clock) return;
    // The clock gives milliseconds, while notifications are scheduled in seconds.
    const std::int64_t now = floorDiv(clock->utcMs(), 1000);
    const auto due = LocalNotifications::current().takeDue(now);
    if (due.empty()) return;
    auto* fw = platform::display::Framework::current();
    if (!fw) return;
    // The latest one is shown; a banner on screen gives way to it.
    hideBanner();
    const auto& n = due.back();
    mBanner = std::make_shared<platform::notification::NotificationBanner>(n.title, n.message);
    mBanner->layout(fw->stage().stageWidth(), display::DisplayHost::scale());
    fw->nativeOverlay().addChild(mBanner);
    // A tap puts it away, after the overlay has finished with the press.
    mBanner->addEventListener(platform::display::NativeLayer::CLICK, events::Listener(this, "hide", [this] {
                                  // The tap replaces the running timeout with one of zero delay,
                                  // so mHideTimer still names the only pending hide.
                                  if (mHideTimer) core::OTimer::clear(mHideTimer);
                                  mHideTimer = core::OTimer::setTimeout(0, [this] {
                                      mHideTimer = 0;
                                      hideBanner();
                                  });
                              }));
    mHideTimer = core::OTimer::setTimeout(BANNER_MS, [this] {
        // The timer has fired, so its id is forgotten before hideBanner, which would otherwise
        // clear a spent one.
        mHideTimer = 0;
        hideBanner();
    });
}

// May be called at any time, with or without a banner or timer. Zero in mHideTimer means that no
// hide is pending.
void ONotificationSystem::hideBanner() {
    if (mHideTimer) core::OTimer::clear(mHideTimer);
    mHideTimer = 0;
    if (!mBanner) return;
    if (auto* parent = mBanner->parent()) parent->removeChild(mBanner.get());
    mBanner.reset();
}

}  // namespace engine::notification
