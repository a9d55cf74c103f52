#include "engine/core/OInitializer.h"

#include "engine/core/OGameService.h"
#include "engine/core/OGameServiceGoogle.h"
#include "engine/core/SystemInfo.h"

namespace engine::core {

OInitializer& OInitializer::instanse() {
    static OInitializer s;
    return s;
}

void OInitializer::execute(pugi::xml_node config) {
    // Without the game-service extension the facade falls back to its base on first use.
    try {
        OGameService::init<OGameServiceGoogle>();
    } catch (...) {
    }
    SystemInfo::setStore(SystemInfo::STORE_GOOGLE);
    OInitializerBaseAndroid::execute(config);
}

}  // namespace engine::core
