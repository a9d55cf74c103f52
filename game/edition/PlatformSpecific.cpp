/*
 * Supplies what differs by platform: map layout values, language and fonts, start music, and the
 * social, achievement and notification services. The init methods build a service and publish it
 * in a shared Kestrune pointer, which the check methods here and code elsewhere test before use.
 * The services therefore count as absent until their init method has run. Language codes tie
 * several methods together, since the language list and the font choice must use the same ones.
 */
#include "game/edition/PlatformSpecific.h"

#include <numbers>

#include "engine/core/OApplication.h"
#include "engine/core/OShare.h"
#include "engine/core/SystemInfo.h"
#include "engine/localize/OLocalizer.h"
#include "engine/notification/ONotificationSystem.h"
#include "engine/localize/OText.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/libraries/OLFonts.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"
#include "engine/social/OSocialFacebookMobile.h"
#include "game/data/LevelsData.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/objects/OLife.h"
#include "game/social/SocialPlayerData.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::edition {

using engine::core::OApplication;

// numAvalaiblePacks also reaches ProgressService::levelWon, which hands it to
// LevelProgress::applyWin, so it has to be set before a win is applied.
void PlatformSpecific::startUp() {
    Kestrune::numAvalaiblePacks = 10;
    maxAvalaiblePackKoords = {223.1, 328.55};
    maxAvalaibleBridgeKoords = {608.25, 1431.4};
    startGemsPos = {34, 132};
    cloudScale = 0;
    cloudPosKorrect = {0, 0};
    checkMapDelta = false;
    checkLevelLabelRefresh = false;
    bgScaleFactor = 3;
    bgKorrectFactor = 140;
}

std::string PlatformSpecific::getVersion() { return engine::core::SystemInfo::appVersion(); }

std::string PlatformSpecific::getLang() {
    std::string lang = platform::runtime::DeviceInfo::preferredLocale();
    // The language list and the font postfix both use "jp", so the system's "ja" would match
    // neither.
    if (lang == "ja") lang = "jp";
    return lang;
}

// The origin is the negated viewport offset, so the rectangle starts at the stage corner: an
// offset of 40 gives x = -40. Without a stage the size comes from the viewport's engine size times
// the scale.
platform::display::Rectangle PlatformSpecific::getScrollRect() {
    const auto& vp = OApplication::viewPort();
    auto* stage = OApplication::stage();
    const double w = stage ? stage->stageWidth() : vp.engineWidth() * OApplication::scale();
    const double h = stage ? stage->stageHeight() : vp.engineHeight() * OApplication::scale();
    return {static_cast<double>(-vp.globalX()), static_cast<double>(-vp.globalY()), w, h};
}

pugi::xml_document PlatformSpecific::getLanguageResXML() {
    pugi::xml_document doc;
    pugi::xml_node res = doc.append_child("res");
    res.append_attribute("type") = "language";
    res.append_attribute("id") = "localizer";
    res.append_attribute("fileName") = "text.xml";
    res.append_attribute("default") = "en";
    // These ids are the codes that getLang and getOLSFontsPostfix work with; a new language needs
    // its font group checked there too.
    for (auto [id, name] : {std::pair{"en", "English"}, {"de", "German"}, {"ru", "Russian"}, {"jp", "Japanese"}}) {
        pugi::xml_node lang = res.append_child("lang");
        lang.append_attribute("id") = id;
        lang.append_attribute("name") = name;
    }
    return doc;
}

std::string PlatformSpecific::getOLSFontsPostfix() {
    const std::string lang = engine::localize::OLocalizer::language();
    if (lang == "ru") return "RU";
    if (lang == "jp") return "JP";
    // English, German and any code not named above share this group.
    return "EU";
}

// Music stays off until the intro has been shown. Without player data the intro counts as shown
// and the music plays.
void PlatformSpecific::checkStartMusic() {
    if (Kestrune::info && !Kestrune::info->getIsIntroShowed())
        engine::media::OSoundManager::musicStop();
    else
        engine::media::OSoundManager::musicPlay({"music"});
}

void PlatformSpecific::initSocial() {
    auto social = std::make_shared<engine::social::OSocialFacebookMobile>();
    if (Kestrune::info) {
        // Both callbacks read the Kestrune pointers when they are called, not now, so the lives
        // object and the data provider may be created or replaced after this method.
        auto nextLife = [] { return Kestrune::life ? Kestrune::life->getNextTimeLife() : 0.0; };
        // Another account: the pack table and the level results load again.
        auto reload = [] {
            if (!Kestrune::dataProvider) return;
            // This also writes the pack counts into the player data again, through the table's
            // store callback.
            if (auto packs = Kestrune::dataProvider->get<data::PacksData>()) packs->load();
            if (auto levels = Kestrune::dataProvider->get<data::LevelsData>()) levels->load();
        };
        social->setPlayerData(std::make_shared<social::SocialPlayerData>(*Kestrune::info, nextLife, reload));
    }
    // Published last, so the shared pointer does not show a social object still lacking its player
    // data. Without player data the object is published with none set.
    Kestrune::social = std::move(social);
}

void PlatformSpecific::initAchivmentSystem() {
    Kestrune::achivmentsSystem = std::make_shared<service::statistics::OAchivmentSystem>();
}

void PlatformSpecific::initNotification() {
    using engine::notification::ONotificationSystem;
    auto service = std::make_shared<ONotificationSystem>();
    // Resolves a text at the moment of the call, so both notifications are registered in the
    // language current at that time.
    auto text = [](const char* id) { return engine::localize::OLocalizer::getString(id)->str(); };
    service->registrLocalPushNotification(Kestrune::chestPushNotification, text("strGameName"),
                                          text("strChestNotifications"), ONotificationSystem::RECURRENCE_NONE);
    service->registrLocalPushNotification(Kestrune::lifePushNotification, text("strGameName"),
                                          text("strHeartsNotifications"), ONotificationSystem::RECURRENCE_NONE);
    Kestrune::pushNotificationService = std::move(service);
}

void PlatformSpecific::callSupport() { engine::core::OShare::byMail("", "", SUPPORT_ADDRESS); }

bool PlatformSpecific::checkLogin() { return Kestrune::social && Kestrune::social->checkLogin(); }

// The login window needs the fonts as well as the social object, while the alerts below need only
// the latter.
bool PlatformSpecific::checkInitInternalOWLogin() {
    return Kestrune::social != nullptr && libraries::OLFonts::created;
}

bool PlatformSpecific::checkInitInternalOWAlerts() { return Kestrune::social != nullptr; }

// Only the "undoes" arrow is moved; other types keep their transform. Positions are in unscaled
// units, so a scale of 2 puts it at (100, 260), and the angle is a quarter turn in radians.
void PlatformSpecific::setTransformForTutorialArrow(platform::display::DisplayObject& arrow, const std::string& type) {
    if (type != "undoes") return;
    const double scale = OApplication::scale();
    arrow.setX(50 * scale);
    arrow.setY(130 * scale);
    arrow.setRotation(-std::numbers::pi / 2);
}

}  // namespace game::edition
