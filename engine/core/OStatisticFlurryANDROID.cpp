/*
 * Forwards the service hooks to a native extension context, created once in the constructor and
 * disposed of in the destructor. Calls pass through guarded, which skips them when there is no
 * context and catches standard exceptions, so event reporting goes on without the caller checking
 * anything.
 */
#include "engine/core/OStatisticFlurryANDROID.h"

#include <exception>

#include "engine/utils/Log.h"
#include "platform/native/Context.h"
#include "platform/native/desktop/AnalyticsSide.h"

namespace engine::core {

const std::string& OStatisticFlurryANDROID::EXTENSION_ID = platform::native::desktop::AnalyticsSide::EXTENSION_ID;

OStatisticFlurryANDROID::OStatisticFlurryANDROID(game::OGame* game, std::string apiKey)
    : OStatisticFlurry(game, std::move(apiKey)) {
    // A failed creation leaves mContext empty, which turns every later call into a no-op.
    try {
        mContext = platform::native::Context::create(EXTENSION_ID, "");
    } catch (const std::exception& e) {
        utils::Log::e(std::string("Error: ") + e.what());
    }
    // Uses the member because the parameter has already been moved from. During construction the
    // call resolves to this class's startSession, not to an override further down.
    startSession(mApiKey);
}

OStatisticFlurryANDROID::~OStatisticFlurryANDROID() {
    if (mContext) mContext->dispose();
}

void OStatisticFlurryANDROID::guarded(const std::string& function, const std::vector<Value>& args, bool logged) {
    if (!mContext) return;
    try {
        mContext->call(function, args);
    } catch (const std::exception& e) {
        if (logged) utils::Log::e(std::string("Error: ") + e.what());
    }
}

// The parameters are dropped; only the name reaches the extension.
void OStatisticFlurryANDROID::endTimedEvent(const std::string& eventName, const Value&) {
    guarded("endTimedEvent", {Value(eventName)});
}
void OStatisticFlurryANDROID::logError(const std::string& errorId, const std::string& message) {
    guarded("logError", {Value(errorId), Value(message)});
}
void OStatisticFlurryANDROID::logEvent(const std::string& eventName, const Value& parameters) {
    guarded("logEvent", {Value(eventName), parameters});
}
void OStatisticFlurryANDROID::setAppVersion(const std::string& version) { guarded("setAppVersion", {Value(version)}); }
void OStatisticFlurryANDROID::setUserId(const std::string& id) { guarded("setUserId", {Value(id)}); }
void OStatisticFlurryANDROID::startSession(const std::string& id) {
    // The key is handed over before the session starts; resuming later repeats only the start.
    guarded("setAndroidAPIKey", {Value(id)});
    guarded("startSession", {});
}
void OStatisticFlurryANDROID::startTimedEvent(const std::string& eventName, const Value&) {
    guarded("startTimedEvent", {Value(eventName)});
}

// Errors on resume and pause are swallowed without a log line.
void OStatisticFlurryANDROID::doResumeSession() { guarded("startSession", {}, false); }
void OStatisticFlurryANDROID::doPauseSession() { guarded("stopSession", {}, false); }

}  // namespace engine::core
