#pragma once
#include <string>

#include "engine/core/OStatisticSystem.h"

namespace engine::core {

// The analytics-service back end: every report becomes an event name with
// text-valued parameters. It reaches the service only through the protected
// hooks, which do nothing here; a platform's class fills them.
class OStatisticFlurry : public OStatisticSystem {
public:
    // The platform's class starts the session with the key.
    OStatisticFlurry(game::OGame* game, std::string apiKey);

    const std::string& apiKey() const { return mApiKey; }

    // The value's decimal text, "0" put in front up to `count` characters.
    static std::string FORMAT_INT(int value, int count = 3);
    // The bucket label of a level's length in seconds, "null" for none.
    static std::string FIND_INTERVAL_1(double seconds);
    // The bucket label of a span in minutes, "null" for none.
    static std::string FIND_INTERVAL_2(double minutes);

    void clickButton(const Code& button, const Args& values) override;
    void showedWindow(const Code& window) override;
    void doGameLoaded(int platform, const std::string& language) override;
    void doNameEntered() override;
    void doLanguageChanged(const std::string& language) override;
    void doStartLevel(int gameLevel, int realLevel, bool hasOpponent) override;
    void doEndLevel(bool isWin, bool isHasBonus) override;
    void doCustomEvent(const std::string& name, const Value& parameters, int interval) override;
    void doSetSplitter(const std::string& name) override;

protected:
    // Service hooks.
    virtual void dispose() {}
    virtual void endTimedEvent(const std::string& eventName, const Value& parameters = Value::null()) {
        (void)eventName;
        (void)parameters;
    }
    virtual void logError(const std::string& errorId, const std::string& message) {
        (void)errorId;
        (void)message;
    }
    virtual void logEvent(const std::string& eventName, const Value& parameters = Value::null()) {
        (void)eventName;
        (void)parameters;
    }
    virtual void setAppVersion(const std::string& version) { (void)version; }
    virtual void setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) {
        (void)latitude;
        (void)longitude;
        (void)horizontalAccuracy;
        (void)verticalAccuracy;
    }
    virtual void setUserAge(int age) { (void)age; }
    virtual void setUserGender(const std::string& gender) { (void)gender; }
    virtual void setUserId(const std::string& id) { (void)id; }
    virtual void startSession(const std::string& id) { (void)id; }
    virtual void startTimedEvent(const std::string& eventName, const Value& parameters = Value::null()) {
        (void)eventName;
        (void)parameters;
    }

    std::string mApiKey;

private:
    // Minutes since 1970 UTC, rounded.
    static double nowMinutes();

    bool _isPlayClicked = false;
    std::string _currentLanguage;
    int _gameLevel = -1;
    int _realLevel = 0;
    double _levelTime = -1;
    bool _hasOpponent = false;
};

}  // namespace engine::core
