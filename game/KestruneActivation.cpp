// Going to the background and back, the Android keys, days and play time.
#include <cmath>
#include <cstdint>

#include "engine/core/OSupportSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/display/OSprite.h"
#include "engine/localize/OLocalizer.h"
#include "engine/utils/Log.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/objects/OLife.h"
#include "game/windows/IPausable.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWPopUp.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "engine/notification/ONotificationSystem.h"
#include "net/data/DataStackLoader.h"
#include "engine/social/OSocial.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game {

using edition::PlatformSpecific;
using engine::gui::OWindow;
using service::statistics::StatisticHelper;

namespace {

// Handles the application's moves to and from the background, the Android Back and Menu keys, and
// the counts of days, sessions and play time. onDeactivate saves and pauses, and onActivate
// resumes. They are tied by mActivateCalled and by mCurrentWindowActiveState, which carries the
// current window's active state across the pause. Notifications are scheduled as the last step of
// leaving and cleared on return. Keys arrive through the listener made in attachKeys, and
// onKeyDown turns them into a closed pop-up, a pause or the quit question.
constexpr int CHEST_SLOT = 6;

std::int64_t utcMs() { return platform::runtime::Services::current().wallClock->utcMs(); }

bool isClass(const OWindow& w, const char* name) { return w.qualifiedClassName() == name; }

// The player's progress level, for the statistics.
int playerLevelId() { return Synchronization::getLevelId(); }

// Falls back to the string id itself when the localizer has no entry, so an alert still shows
// something.
std::string text(const char* id) {
    auto t = engine::localize::OLocalizer::getString(id);
    return t ? t->str() : std::string(id);
}

// Keeps the quit alert alive after askToQuit returns; asking again replaces the one held here.
std::shared_ptr<extension::com::corvantis::extension::NativeAlert>& quitAlert() {
    static std::shared_ptr<extension::com::corvantis::extension::NativeAlert> alert;
    return alert;
}

}  // namespace

int Kestrune::countDaysAfterInstall() { return StatisticHelper::countDaysAfterInstall(); }

void Kestrune::onDeactivate(engine::events::OEvent&) {
    // A repeated deactivation is dropped until onActivate runs. Without this the second call would
    // save the false that the first one had just set, and the window would stay inactive after the
    // return.
    if (!mActivateCalled) return;
    mActivateCalled = false;
    if (auto* s = stage()) s->setFrameRate(PlatformSpecific::getFrameRate(true));
    if (life) life->pauseTaimer();
    if (info) info->SaveCache();
    if (social && inited()) social->SaveCache();
    if (achivmentsSystem) achivmentsSystem->saveAchivmentsStatus();
    net::data::DataStackLoader::pauseUrlMonitor();

    if (auto* window = currentWindow()) {
        const bool loadingUp = mHasLoadingNow;
        if (auto* game = dynamic_cast<windows::IPausable*>(window); game && !loadingUp) {
            game->openPause();
            // Opening the pause can change the current window, so it is read again; the active
            // state saved below must belong to the window that onActivate will find.
            window = currentWindow();
        }
        if (window) {
            mCurrentWindowActiveState = window->active();
            window->setActive(false);
        }
    }

    // This check also covers scheduleNotifications, which uses info and pushNotificationService
    // without testing them.
    if (!info || !info->prAllowNotification()) return;
    if (pushNotificationService) scheduleNotifications();
}

void Kestrune::scheduleNotifications() {
    // Notification times are in whole seconds, while the wall clock and the chest times are in
    // milliseconds.
    const std::int64_t now = utcMs() / 1000;
    if (const auto seconds = life ? life->refillNotificationDelay() : std::nullopt) {
        {
            const auto time = now + static_cast<std::int64_t>(*seconds);
            pushNotificationService->sendLocalPushNotification(lifePushNotification, time);
            pushNotificationService->storeActiveNotificationID();
            engine::utils::Log::i("Try to send local notification for life in time = ", time);
        }
    }
    auto* levels = data::LevelsResults::instance();
    if (!levels) return;
    for (int pack = 1; pack <= numAvalaiblePacks; ++pack) {
        // Passes over packs whose chest slot is not done or still counts as a first play.
        if (!levels->isLevelDone(pack, CHEST_SLOT) || levels->isFirstPlay(pack, CHEST_SLOT)) continue;
        const auto time = static_cast<std::int64_t>(std::floor(info->getChestOpenTime(pack) / 1000));
        if (now < time) {
            pushNotificationService->sendLocalPushNotification(chestPushNotification, time);
            pushNotificationService->storeActiveNotificationID();
            engine::utils::Log::i("Try to send local notification for bonus game in time = ", time);
        }
        // The first pack that gets this far ends the search even if its chest time has passed, so
        // at most one chest notification is scheduled. If packs 1 and 2 are skipped and pack 3
        // qualifies, pack 4 is not looked at.
        break;
    }
}

void Kestrune::onActivate(engine::events::OEvent&) {
    mActivateCalled = true;
    if (auto* s = stage()) s->setFrameRate(PlatformSpecific::getFrameRate(false));
    if (info && info->prAllowNotification() && pushNotificationService)
        pushNotificationService->clearLocalNotification();
    net::data::DataStackLoader::pauseUrlMonitor(false);
    if (auto* window = currentWindow()) window->setActive(mCurrentWindowActiveState);
    countDays(false);
    if (life) life->resumeTimer();
}

void Kestrune::countDays(bool atInit) {
    if (!info) return;
    const int today = countDaysAfterInstall();
    // Read before the update below, because the install-day test at the end needs the old value.
    const int lastDay = info->prLastDayCount();
    // A clock set back gives an earlier day: that is no new day.
    if (today > lastDay) {
        info->setPrLastDayCount(today);
        info->setPrDaySessionsNum(0);
        // Counts days played, not days elapsed: going from last day 3 to today 5 adds one, not
        // two.
        info->setPlayDayCount(info->playDayCount() + 1);
        if (data::LevelsResults::instance())
            StatisticHelper::dayPlayEvent(today, playerLevelId(), info->playDayCount());
    } else if (!atInit) {
        // Coming back on the same day is one more session; a start-up on the same day does not
        // raise the number.
        info->setPrDaySessionsNum(info->prDaySessionsNum() + 1);
    }
    // On the install day both day numbers are 0, so the new-day branch cannot run. This one
    // records the first play day instead, and once playDayCount is 1 it does not run again.
    if (atInit && lastDay == 0 && today == 0 && info->playDayCount() == 0) {
        info->setPrDaySessionsNum(0);
        info->setPlayDayCount(1);
        StatisticHelper::dayPlayEvent(today, playerLevelId(), 0);
    }
}

// A session is reported only when the next one begins, from the stored start to now: a start at
// 1000 ms and a call at 61500 ms give 60 seconds. With no stored start only the new start is
// written.
void Kestrune::sessionStatistics() {
    if (!info) return;
    const auto now = static_cast<double>(utcMs());
    if (const auto start = info->sessionStartDate()) {
        const auto seconds = static_cast<std::int64_t>((now - *start) / 1000);
        StatisticHelper::closeSession(info->prCoin(), info->prPrimeCoin(), info->prLife(), seconds);
    }
    info->setSessionStartDate(now);
}

void Kestrune::attachKeys() {
    if (engine::core::SystemInfo::os() != engine::core::SystemInfo::OS_ANDROID) return;
    auto* runtime = engine::core::SystemInfo::runtime();
    // A non-zero mKeyListener means the keys are already attached, so a second call adds no second
    // listener.
    if (!runtime || mKeyListener) return;
    // The application must already be owned by a shared pointer here; otherwise this weak pointer
    // is empty and the listener ignores every key. It also keeps the listener from using the raw
    // this after the application is gone.
    std::weak_ptr<engine::events::OEventDispatcher> weak = weak_from_this();
    mKeyListener = runtime->addKeyDownListener([this, weak](int keyCode) {
        if (!weak.expired()) onKeyDown(keyCode);
    });
}

bool Kestrune::onKeyDown(int keyCode) {
    if (keyCode == KEY_MENU) {
        if (auto* game = dynamic_cast<windows::IPausable*>(currentWindow())) game->openPause();
        return true;
    }
    if (keyCode != KEY_BACK) return false;
    // While checkExecute() holds, Back is swallowed before any window can react to it.
    if (dataStack && dataStack->checkExecute()) return true;

    auto* window = currentWindow();
    if (auto* popup = dynamic_cast<windows::OWPopUp*>(window)) {
        if (isClass(*popup, "game::windows::OWResultsMatch3Fail") ||
            isClass(*popup, "game::windows::OWResultsMatch3Win")) {
            popup->dispose();
            if (mapWindowClass) openWindow(mapWindowClass);
        } else if (isClass(*popup, "game::windows::OWTutorialMatch3")) {
            // Back leaves this pop-up open but is still swallowed.
            engine::utils::Log::i("nothing to do");
        } else if (auto* alert = dynamic_cast<windows::OWAlerts*>(popup)) {
            // Back answers a plain message as accepted and any other alert as cancelled, through
            // the alert's own button handlers.
            if (alert->isAlertMessage)
                alert->btnAcceptHandler();
            else
                alert->btnCancelHandler();
        } else {
            popup->dispose();
        }
        return true;
    }
    if (engine::core::OSupportSystem::isMoreGamesShowed()) {
        engine::core::OSupportSystem::hideMoreGames();
        return true;
    }
    // Quitting is offered only from the two named windows; elsewhere Back does nothing more, yet
    // is still reported as handled.
    if (auto* game = dynamic_cast<windows::IPausable*>(window))
        game->openPause();
    else if (window && (isClass(*window, "game::windows::OWMap") || isClass(*window, "game::windows::OWLogin")))
        askToQuit();
    return true;
}

void Kestrune::askToQuit() {
    using extension::com::corvantis::extension::NativeAlert;
    using extension::com::corvantis::extension::NativeAlertEvent;
    quitAlert() = NativeAlert::show(text("strExitPorpose"), text("strGameName"), text("strOk"), text("strCancel"),
                                    engine::events::Listener(this, "quit", [](engine::events::OEvent& e) {
                                        auto* closed = dynamic_cast<const NativeAlertEvent*>(&e);
                                        // Only index "0" quits; any other answer leaves the game
                                        // running.
                                        if (!closed || closed->index() != "0") return;
                                        if (auto* runtime = engine::core::SystemInfo::runtime())
                                            runtime->requestQuit();
                                    }));
}

void Kestrune::tickPlayTime(double time) {
    // Touch on the window layer is turned on here once the session state is reported; after that
    // the block is skipped while the layer stays touchable.
    if (mLayerWindow && !mLayerWindow->touchable() && PlatformSpecific::getAPI("StateSessionStart")) {
        PlatformSpecific::checkStartMusic();
        mLayerWindow->setTouchable(true);
    }
    mTime += time;
    const int n = StatisticHelper::adductionToLn(mTime);
    // mTimeLast holds the last reported n, not a time. Reports start at 100 and need a step of at
    // least 10: after 100, 105 is held back and 110 is sent. Without info nothing is recorded, so
    // the report waits for it.
    if (n < 100 || n - mTimeLast < 10 || !info) return;
    mTimeLast = n;
    StatisticHelper::gameTimeReached(static_cast<std::int64_t>(mTime), playerLevelId(), info->prCoin(),
                                     info->prPrimeCoin(), info->prUndoes(),
                                     {info->getItemSpend("coins"), info->getItemSpend("gems"),
                                      info->getItemSpend("undo"), info->getItemSpend("solutions")});
}

}  // namespace game
