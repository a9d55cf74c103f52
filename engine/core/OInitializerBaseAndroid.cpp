/*
 * Adds the Android services to the inherited set-up. execute installs the native alert and share
 * back ends and then hands over to the base, whose virtual steps lead back into the overrides
 * here. initMain and initStatistic extend the inherited step, while initRate and errorRate replace
 * it. Failures go into the same errors list that the base prints last.
 */
#include "engine/core/OInitializerBaseAndroid.h"

#include <SDL.h>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/ONativeAlert.h"
#include "engine/core/ONativeAlertAndroid.h"
#include "engine/core/ORateSystemANDROID.h"
#include "engine/core/OShare.h"
#include "engine/core/OShareAndroid.h"
#include "engine/core/OStatisticFlurryANDROID.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/SystemInfoANDROID.h"
#include "engine/utils/Log.h"

namespace engine::core {

void OInitializerBaseAndroid::initFileSystem() { OFileSystem::init<OFileSystemANDROID>(); }

void OInitializerBaseAndroid::initSystemInfo() { SystemInfo::init<SystemInfoANDROID>(); }

void OInitializerBaseAndroid::execute(pugi::xml_node config) {
    ONativeAlert::init<ONativeAlertAndroid>();
    // Without the share extension the facade falls back to its base on first use.
    try {
        OShare::init<OShareAndroid>();
    } catch (...) {
    }
    // Comes last because this call runs all the configured steps and prints the errors. The
    // runtime level has no execute of its own, so it lands in OInitializerBase::execute.
    OInitializerBaseRuntime::execute(config);
}

void OInitializerBaseAndroid::initMain() {
    // An empty game name is recorded in here but does not end this method, so the screen setting
    // below applies either way.
    OInitializerBaseRuntime::initMain();
    // Keep the screen awake while the game runs.
    if (SystemInfo::device() == SystemInfo::DEVICE_ANDROID) SDL_DisableScreenSaver();
}

// Hands over the prompt's class with the store id and name, rather than a finished prompt.
void OInitializerBaseAndroid::initRate() {
    const std::string storeId = OConfiguration::prGameStoreId();
    if (!storeId.empty())
        OSupportSystem::setRateConfiguration(OSupportSystem::rateClass<ORateSystemANDROID>(), storeId,
                                             OConfiguration::prGameName());
    else
        errors.push_back(ERROR_RATE);
}

void OInitializerBaseAndroid::initStatistic() {
    // The two analytics services are independent: a missing id for one does not hold back the
    // other. With both missing, the list gains 4 and then 5.
    OInitializerBaseRuntime::initStatistic();
    const std::string key = OConfiguration::prFlurryId();
    if (!key.empty())
        OStatisticSystem::init<OStatisticFlurryANDROID>(key);
    else
        errors.push_back(ERROR_STATISTIC_FLURRY);
}

// Here ERROR_RATE means a missing store id, not a missing feature, hence the different text.
void OInitializerBaseAndroid::errorRate() {
    utils::Log::w("Система рейтинга не подключена, так как не был указан game-store-id.");
}

}  // namespace engine::core
