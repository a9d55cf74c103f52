// The edition's sign-in and play hooks.
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/windows/OWMap.h"
#include "net/data/ConnectionSettings.h"
#include "service/statistics/StatisticHelper.h"

namespace game::edition {

using service::statistics::StatisticHelper;

// Reports the current level with the stored count of tries; without player data the count is 0.
void SocialSpecific::tryLoginStats() {
    const int tries = Kestrune::info ? Kestrune::info->getItemTryCount() : 0;
    StatisticHelper::facebookLoginTry(Synchronization::getLevelId(), tries);
}

void SocialSpecific::completeLoginStats() { StatisticHelper::facebookLogin(Synchronization::getLevelId()); }

const net::data::ConnectionSettings& SocialSpecific::optMainLoginConnectionSettings() {
    return net::data::ConnectionSettings::mainConnectionWithoutBloker;
}

const net::data::ConnectionSettings& SocialSpecific::optOtherLoginConnectionSettings() {
    return net::data::ConnectionSettings::mainConnection;
}

// Sends the first-play event once per player record: the flag is stored before the event, so later
// presses skip both. Without player data no event is sent, and the map opens all the same.
void PlatformSpecific::playBtnHundler(const Callback&) {
    if (auto& info = Kestrune::info; info && !info->getIsFirstItemStart(data::OGameInfo::PLAY_TYPE)) {
        info->setIsFirstItemStart(data::OGameInfo::PLAY_TYPE, true);
        StatisticHelper::firstRunPlay();
    }
    initGuestLogin();
}

// A guest goes straight to the map window, with no request made here. Nothing happens while no
// application exists.
void PlatformSpecific::initGuestLogin() {
    if (auto* app = Kestrune::current()) app->openWindow<windows::OWMap>();
}

}  // namespace game::edition
