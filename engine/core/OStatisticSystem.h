#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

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

    // Engine-internal codes.
    static inline const Code BUTTON_RATE_IN_RATE{12, "rate_in_rate"};
    static inline const Code BUTTON_SKIP_IN_RATE{13, "skip_in_rate"};
    static inline const Code BUTTON_CANCEL_IN_RATE{14, "cancel_in_rate"};
    static inline const Code WINDOW_MOREGAMES{0, "moregames"};
    static inline const Code WINDOW_RATE{4, "rate"};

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

    static void showedRateWindow();
    static void showedMoregamesWindow();
    static void clickRateInRateWindow();
    static void clickSkipInRateWindow();
    static void clickCancelInRateWindow();

    // Engine-internal: every back end opens or closes its session.
    static void pauseSession();
    static void resumeSession();

    // Engine-internal: the installed back ends in installation order.
    static std::vector<OStatisticSystem*> backends();
    // The store's type name of a platform id, "" for other platforms (filled by init).
    static std::string storeType(int platformId);
    // Engine-internal: removes every back end (tests, engine restart).
    static void reset();

    // Engine-internal back-end operations; the base does nothing.
    virtual void clickButton(const Code& button) { (void)button; }
    virtual void showedWindow(const Code& window) { (void)window; }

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
    static void buttonToAll(const Code& button);
    static void windowToAll(const Code& window);
    // The store object, made and saved when missing.
    platform::amf::Value config();
};

}  // namespace engine::core
