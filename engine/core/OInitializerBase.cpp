/*
 * Turns the configuration document into running services, one virtual step per service. The base
 * execute loads OConfiguration first, because initMain, initRate, initAd and initStatistic read
 * their ids and names from it. A step that lacks its value adds a code to the shared errors list
 * instead of stopping the run, and printErrors logs the list at the end. Installing the file
 * system and the system information is not part of execute: those are separate virtual calls.
 */
#include "engine/core/OInitializerBase.h"

#include <string>

#include "engine/ad/OAdPlatform.h"
#include "engine/ad/OMoreGames.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemSharedObject.h"
#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticHttpTransport.h"
#include "engine/core/OStatisticTransport.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/utils/Log.h"

namespace engine::core {

using utils::Log;

void OInitializerBase::initFileSystem() { OFileSystem::init<OFileSystemSharedObject>(); }

void OInitializerBase::initSystemInfo() { SystemInfo::init<SystemInfo>(); }

void OInitializerBase::execute(pugi::xml_node config) {
    // Loads a waiting save store too, before anything below asks for it.
    const bool configured = OConfiguration::init(config);
    // The steps run only with a configuration. Without one, just the support system starts and
    // ERROR_CONFIG_FILE is the one code added here, so the log does not also complain about each
    // missing id.
    if (configured) {
        initMain();
        initRate();
        initAd();
        initStatistic();
    } else {
        OSupportSystem::init();
        errors.push_back(ERROR_CONFIG_FILE);
    }
    printErrors();
}

void OInitializerBase::initMain() {
    if (!OConfiguration::prGameName().empty())
        OSupportSystem::init();
    else
        errors.push_back(ERROR_MAIN);
}

// Returns the factory function, not a window. Virtual, so that a derived level can hand another
// window class to initAd.
OSupportSystem::WindowClass OInitializerBase::moreGamesClass() const { return &ad::OMoreGames::make; }

// There is no rate prompt at this level, so the code is added in every configured run. A level
// that has a prompt must override this without calling it.
void OInitializerBase::initRate() { errors.push_back(ERROR_RATE); }

void OInitializerBase::initAd() {
    const std::int32_t gameId = OConfiguration::prGameId();
    if (gameId == 0) {
        errors.push_back(ERROR_AD);
        return;
    }
    // The store must be set before this step runs, as OInitializer::execute does ahead of the
    // inherited set-up. A store that matches none of the names keeps WEB_PLAYER.
    const std::string store = SystemInfo::store();
    std::int32_t platform = ad::OAdPlatform::WEB_PLAYER;
    if (store == SystemInfo::STORE_APPLE)
        platform = ad::OAdPlatform::AUTO;
    else if (store == SystemInfo::STORE_GOOGLE)
        platform = ad::OAdPlatform::ANDROID;
    else if (store == SystemInfo::STORE_AMAZON)
        platform = ad::OAdPlatform::AMAZON;
    else if (store == SystemInfo::STORE_BLACKBERRY)
        platform = ad::OAdPlatform::BLACKBERRY;
    else if (store == SystemInfo::STORE_SAMSUNG)
        platform = ad::OAdPlatform::SAMSUNG;
    else if (store == SystemInfo::STORE_NOOK)
        platform = ad::OAdPlatform::NOOK;
    const std::int32_t bannerId = OConfiguration::prBannerId();
    // A banner id of 0 means none is set, and the game id stands in: game 12 with banner 0 gives
    // 12, with banner 40 gives 40.
    OSupportSystem::setAdConfiguration(moreGamesClass(), bannerId != 0 ? bannerId : gameId,
                                       OConfiguration::prGameName(), platform, OConfiguration::prMoregamesUrl());
}

void OInitializerBase::initStatistic() {
    const std::string id = OConfiguration::prCvtStatsId();
    if (!id.empty()) {
        // A transport that is already installed is kept, so one chosen earlier is not overwritten
        // by the HTTP default.
        if (!OStatisticTransport::installed()) OStatisticTransport::install(OStatisticHttpTransport::create());
        OStatisticSystem::init<OStatisticCorvantis>(id, OConfiguration::prCvtStatsUrl());
    } else {
        errors.push_back(ERROR_STATISTIC_CVT);
    }
}

// Goes through the codes in the order they were added. The handlers are virtual, so a derived
// level can reword a message. The list is not emptied, which leaves errorCodes readable
// afterwards.
void OInitializerBase::printErrors() {
    for (const int code : errors) {
        switch (code) {
            case ERROR_CONFIG_FILE: errorConfigFile(); break;
            case ERROR_MAIN: errorMain(); break;
            case ERROR_RATE: errorRate(); break;
            case ERROR_AD: errorAd(); break;
            case ERROR_STATISTIC_CVT:
            case ERROR_STATISTIC_FLURRY: errorStatistic(code); break;
            default: break;
        }
    }
}

void OInitializerBase::errorConfigFile() {
    Log::w(std::string("Приложение не сконфигурировано, так как не был указан путь к файлу конфига:") + "\n" +
           "new OEngine([app], [stage], [resxml], <res url='config.xml'/>, [handler])");
}

void OInitializerBase::errorMain() {
    Log::w("Основная конфигурация не была подключена, так как не указано имя приложения.");
}

void OInitializerBase::errorAd() { Log::w("Система рекламы не была подключена, так как не указан id приложения."); }

void OInitializerBase::errorRate() { Log::w("Система рейтинга не поддерживается базовой библиотекой."); }

// Holds the wording for both analytics codes, although this level only adds ERROR_STATISTIC_CVT;
// the other one comes from the Android level's initStatistic.
void OInitializerBase::errorStatistic(int code) {
    if (code == ERROR_STATISTIC_CVT)
        Log::w("Система статистики Corvantis не подключена, так как не указан cvt-stats-id.");
    else if (code == ERROR_STATISTIC_FLURRY)
        Log::w("Система статистики Flurry не подключена, так как не указан flurry-id.");
}

}  // namespace engine::core
