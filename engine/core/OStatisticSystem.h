#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

namespace platform::runtime {
class Runtime;
class WallClock;
}

namespace engine::game {
class OGame;
}

namespace engine::core {

// The statistics facade and the base of every statistics back end. The
// facade hands each report to every installed back end in the order they were
// installed; with none installed a report goes nowhere.
class OStatisticSystem {
public:
    // A button or window: its code and its name.
    struct Code {
        int code;
        std::string name;
        friend bool operator==(const Code& a, const Code& b) { return a.code == b.code && a.name == b.name; }
    };
    using Value = platform::amf::Value;
    // Further values of a report, such as a banner's game id and position.
    using Args = std::vector<Value>;
    // Picks the back ends a custom event goes to; empty: all of them.
    using Filter = std::function<bool(const OStatisticSystem&)>;

    // Engine-internal codes.
    static inline const Code BUTTON_HELP{0, "help"};
    static inline const Code BUTTON_OPTIONS{1, "options"};
    static inline const Code BUTTON_HIGHTSCORES{2, "hightscores"};
    static inline const Code BUTTON_MOREGAMES{3, "moregames"};
    static inline const Code BUTTON_SHARE{4, "share"};
    static inline const Code BUTTON_LOGO{5, "logo"};
    static inline const Code BUTTON_RATE_IN_MAINMENU{7, "rate_in_mainmenu"};
    static inline const Code BUTTON_RATE_IN_RESULTS{8, "rate_in_results"};
    static inline const Code BUTTON_PLAY{9, "play"};
    static inline const Code BUTTON_BANNER_IN_MOREGAMES{10, "banner_in_moregames"};
    static inline const Code BUTTON_BANNER_IN_GAME{11, "banner_in_game"};
    static inline const Code BUTTON_RATE_IN_RATE{12, "rate_in_rate"};
    static inline const Code BUTTON_SKIP_IN_RATE{13, "skip_in_rate"};
    static inline const Code BUTTON_CANCEL_IN_RATE{14, "cancel_in_rate"};
    static inline const Code WINDOW_MOREGAMES{0, "moregames"};
    static inline const Code WINDOW_INGAME_BANNER{3, "ingame_banner"};
    static inline const Code WINDOW_RATE{4, "rate"};

    // Buttons every back end reports alike, as "btn_click" with their type.
    static bool isPlainButton(const Code& button) {
        return button == BUTTON_HELP || button == BUTTON_OPTIONS || button == BUTTON_HIGHTSCORES ||
               button == BUTTON_MOREGAMES || button == BUTTON_SHARE || button == BUTTON_LOGO ||
               button == BUTTON_RATE_IN_MAINMENU || button == BUTTON_RATE_IN_RESULTS;
    }
    // Windows the back ends report as "ad_showed".
    static bool isAdWindow(const Code& window) {
        return window == WINDOW_MOREGAMES || window == WINDOW_INGAME_BANNER || window == WINDOW_RATE;
    }

    // Where the back ends keep their values in the save store.
    static inline const std::string CONFIG_KEY = "statistic_config";

    explicit OStatisticSystem(game::OGame* game);
    virtual ~OStatisticSystem();
    OStatisticSystem(const OStatisticSystem&) = delete;
    OStatisticSystem& operator=(const OStatisticSystem&) = delete;

    // Engine-internal: makes a back end with the support system's game object
    // and the further arguments, and appends it. An error from the back end's
    // constructor reaches the caller and nothing is appended.
    template <class Backend, class... Args>
    static Backend* init(Args&&... rest) {
        auto backend = std::make_unique<Backend>(supportGame(), std::forward<Args>(rest)...);
        Backend* raw = backend.get();
        append(std::move(backend));
        return raw;
    }

    static void clickHelpButton();
    static void clickOptionsButton();
    static void clickHightScoresButton();
    static void clickMoregamesButton();
    static void clickShareButton();
    static void clickLogoButton();
    static void clickRateInMainMenu();
    static void clickRateInResults();
    static void clickPlayButton();
    static void clickBannerInMoregames(int gameId, int position);
    static void clickBannerInGame(int gameId);
    static void clickRateInRateWindow();
    static void clickSkipInRateWindow();
    static void clickCancelInRateWindow();

    static void showedMoregamesWindow();
    static void showedIngameBannerWindow();
    static void showedRateWindow();

    // With the configured platform id.
    static void gameLoaded(const std::string& language);
    static void nameEntered();
    static void languageChanged(const std::string& language);
    static void startLevel(int gameLevel, int realLevel, bool hasOpponent);
    static void endLevel(bool isWin, bool isHasBonus = false);
    // `parameters`: an object of text keys, or null. The same object goes to
    // every back end in turn, so keys one back end sets are seen by the next.
    // `interval` in milliseconds, 0 for none. `system` keeps the back ends it
    // accepts (see only<>()).
    static void customEvent(const std::string& name, const Value& parameters = Value::null(), int interval = 0,
                            const Filter& system = {});
    static void setSplitter(const std::string& name);

    // A filter keeping the back ends of class S and of classes derived from it.
    template <class S>
    static Filter only() {
        return [](const OStatisticSystem& b) { return dynamic_cast<const S*>(&b) != nullptr; };
    }

    // Engine-internal: every back end opens or closes its session.
    static void pauseSession();
    static void resumeSession();
    // Engine-internal: quitting that loop closes the sessions as going to
    // the background does. Null detaches.
    static void attachRuntime(platform::runtime::Runtime* runtime);

    // Engine-internal: the installed back ends in installation order.
    static std::vector<OStatisticSystem*> backends();
    // The store's type name of a platform id, "" for other platforms (filled by init).
    static std::string storeType(int platformId);
    // Engine-internal: removes every back end (tests, engine restart).
    static void reset();

    // Engine-internal services of the back ends; tests replace them (none
    // restores the device's own).
    // Calendar time and time zone.
    static void setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock);
    static const platform::runtime::WallClock& wallClock();
    // Milliseconds since the program started.
    static void setTimer(std::function<double()> timer);
    static double getTimer();
    // Unguessable bytes (the system's random source).
    static void setRandomBytes(std::function<void(std::uint8_t*, std::size_t)> source);
    static void randomBytes(std::uint8_t* out, std::size_t n);

    // Engine-internal back-end operations; the base does nothing.
    virtual void clickButton(const Code& button, const Args& values) {
        (void)button;
        (void)values;
    }
    virtual void showedWindow(const Code& window) { (void)window; }
    virtual void doGameLoaded(int platform, const std::string& language) {
        (void)platform;
        (void)language;
    }
    virtual void doNameEntered() {}
    virtual void doLanguageChanged(const std::string& language) { (void)language; }
    virtual void doStartLevel(int gameLevel, int realLevel, bool hasOpponent) {
        (void)gameLevel;
        (void)realLevel;
        (void)hasOpponent;
    }
    virtual void doEndLevel(bool isWin, bool isHasBonus) {
        (void)isWin;
        (void)isHasBonus;
    }
    virtual void doCustomEvent(const std::string& name, const Value& parameters, int interval) {
        (void)name;
        (void)parameters;
        (void)interval;
    }
    virtual void doSetSplitter(const std::string& name) { (void)name; }

    // Engine-internal: one value of the back ends' shared store in the save
    // ("statistic_config"); null without a game object, undefined for a missing key.
    virtual platform::amf::Value getProperty(const std::string& name);
    virtual void setProperty(const std::string& name, platform::amf::Value value);

    game::OGame* game() const { return mGame; }

protected:
    virtual void doPauseSession() {}
    virtual void doResumeSession() {}

    game::OGame* mGame;

private:
    static game::OGame* supportGame();
    static void append(std::unique_ptr<OStatisticSystem> backend);
    static void buttonToAll(const Code& button, const Args& values = {});
    static void windowToAll(const Code& window);
    // The store object, made and saved when missing.
    platform::amf::Value config();
};

}  // namespace engine::core
