#pragma once
#include <memory>
#include <string>

#include "engine/core/OStatisticFlurry.h"

namespace platform::native {
class Context;
}

namespace engine::core {

// The analytics-service back end on Android, over the service's native
// extension. A missing or failing extension never reaches the game: calls
// are skipped or their errors logged.
class OStatisticFlurryANDROID : public OStatisticFlurry {
public:
    static const std::string& EXTENSION_ID;

    OStatisticFlurryANDROID(game::OGame* game, std::string apiKey);
    ~OStatisticFlurryANDROID() override;

    bool hasExtension() const { return mContext != nullptr; }

protected:
    void endTimedEvent(const std::string& eventName, const Value& parameters) override;
    void logError(const std::string& errorId, const std::string& message) override;
    void logEvent(const std::string& eventName, const Value& parameters) override;
    void setAppVersion(const std::string& version) override;
    void setUserId(const std::string& id) override;
    void startSession(const std::string& id) override;
    void startTimedEvent(const std::string& eventName, const Value& parameters) override;

    void doResumeSession() override;
    void doPauseSession() override;

private:
    // The call, its error caught and, when `logged`, written to the log.
    void guarded(const std::string& function, const std::vector<Value>& args, bool logged = true);

    std::shared_ptr<platform::native::Context> mContext;
};

}  // namespace engine::core
