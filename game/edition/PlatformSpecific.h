#pragma once
#include <any>
#include <string>

#include <pugixml.hpp>

#include "engine/utils/Callback.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace engine::gui {
class OWindow;
}
namespace platform::display {
class DisplayObject;
}

namespace game::edition {

// Everything of the platform that differs between editions: start-up
// constants, switches and the small operations that depend on the platform.
// This is the Android edition. All static.
class PlatformSpecific {
public:
    PlatformSpecific() = delete;
    using Point = platform::display::Point;
    using Callback = engine::utils::Callback;

    static inline Point maxAvalaiblePackKoords{0, 0};
    static inline Point maxAvalaibleBridgeKoords{0, 0};
    static inline Point startGemsPos{0, 0};
    static inline double cloudScale = 0;
    static inline Point cloudPosKorrect{0, 0};
    static inline bool checkMapDelta = false;
    static inline bool checkLevelLabelRefresh = false;
    static inline double bgScaleFactor = 0;
    static inline double bgKorrectFactor = 0;
    static inline double coinsMulty = 1;

    static void startUp();

    static int getFrameRate(bool deactivated) { return deactivated ? 4 : 60; }
    static bool checkLifeTake() { return true; }
    static bool checkTopAtOWLevel() { return true; }
    static bool checkSocialConnect() { return true; }
    static bool checkLifeTime() { return true; }
    static bool getMapShift() { return false; }
    static bool getStartAutoTween() { return true; }
    static bool getOpenPreLevelWND() { return true; }
    static bool isAddTitleOnScrollList() { return true; }
    static bool isMoreGamesMouseEnabled() { return true; }
    static bool isInitAd() { return false; }
    static bool getAPI(const std::string& state) {
        (void)state;
        return true;
    }
    static std::string requestText(const std::string& main, const std::string& added) {
        (void)added;
        return main;
    }
    static std::string getIconID() { return "catIcon"; }
    static std::string getVersion();
    // The device's language, as the language list names it.
    static std::string getLang();
    // The visible screen in the application's coordinates.
    static platform::display::Rectangle getScrollRect();

    // Hooks with nothing to do in this edition.
    static void setAPI(const std::string& state, const std::any& data = {}) {
        (void)state;
        (void)data;
    }
    static void InitAd(platform::display::DisplayObject* layer, const Callback& callback) {
        (void)layer;
        (void)callback;
    }
    static void disableSkipButton(platform::display::DisplayObject* button) { (void)button; }
    static void disableReplayMatch3Button(platform::display::DisplayObject* button) { (void)button; }
    static void navToURL(int target) { (void)target; }
    static void clearLastUserCoords() {}

    // The localisation resource of this edition's languages.
    static pugi::xml_document getLanguageResXML();
    static std::string getOLSFontsPostfix();
    static void checkStartMusic();
    static void initSocial();
    static void initAchivmentSystem();
    static void initNotification();
    static void callSupport();
    static bool checkLogin();
    static bool checkInitInternalOWLogin();
    // Play without signing in: the first play is reported once, then the map opens.
    static void playBtnHundler(const Callback& callback = {});
    static void initGuestLogin();
    static bool checkInitInternalOWAlerts();
    static void setTransformForTutorialArrow(platform::display::DisplayObject& arrow, const std::string& type);

    static inline const std::string SUPPORT_ADDRESS = "support@corvantis.example";
};

}  // namespace game::edition
