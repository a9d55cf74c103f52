/*
 * Selects the font screen of the current language and builds it like any other library window.
 */
#include "game/libraries/OLFonts.h"

#include "engine/utils/Utils.h"
#include "game/edition/PlatformSpecific.h"

namespace game::libraries {

std::string OLFonts::screenName() {
    return engine::utils::Utils::parseClassName(className()) + edition::PlatformSpecific::getOLSFontsPostfix();
}

OLFonts::OLFonts(std::string window, Args params)
    : OLibrary(window.empty() ? screenName() : std::move(window), std::move(params)) {}

void OLFonts::init() {
    OLibrary::init();
    // Set last, so it turns true after the base build has returned.
    created = true;
}

}  // namespace game::libraries
