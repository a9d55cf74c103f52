/*
 * Drives the game-service extension through a native context and its status events.
 * doAuthenticateUser runs initialize(), which creates the context and registers onEvent; the other
 * requests return early while mSupported is false. Requests go out through call() and text(),
 * which turn exceptions into false or an empty string. Sign-in and screens lock the application,
 * and the next status event unlocks it, hands over the player name and runs one waiting screen if
 * a sign-in succeeded.
 */
#include "engine/core/OGameServiceGoogle.h"

#include <exception>

#include "engine/core/OApplication.h"
#include "engine/utils/Log.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/native/Context.h"

namespace engine::core {

using platform::amf::Value;
using utils::Log;

namespace {

const std::string PREFIX = "[GooglePlayService]: ";

void debug(const std::string& text) {
    if (OGameService::logGameService) Log::d(PREFIX + text);
}
// With logGameService off, a failure caught in call() or text() leaves no trace but the return
// value.
void error(const std::string& text) {
    if (OGameService::logGameService) Log::e(PREFIX + text);
}

bool connected() {
    return ::extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo::networkInfo().isConnected();
}

}  // namespace

OGameServiceGoogle::OGameServiceGoogle() = default;

OGameServiceGoogle::~OGameServiceGoogle() {
    // After this body mLife is destroyed first, being declared last, so the listener's check fails
    // before the callbacks and the queue are gone.
    if (mContext) mContext->dispose();
}

bool OGameServiceGoogle::initialize() {
    if (mIsInited) return true;
    // Setup is attempted once per instance; after a failure later calls get false without touching
    // the extension again.
    if (mInitTried) return false;
    mInitTried = true;
    mContext = platform::native::Context::create(EXTENSION_ID, CONTEXT_TYPE);
    mSupported = mContext && call("isSupported");
    if (!mSupported) {
        debug("not supported on this device");
        return false;
    }
    try {
        // Bypasses call(), which would swallow the exception, because a failure here has to clear
        // mSupported.
        mContext->call("create");
    } catch (const std::exception& e) {
        if (logGameService) Log::c(PREFIX + "the service could not be created: " + e.what());
        mSupported = false;
        return false;
    }
    // A weak pointer, so the listener can notice the end of this instance without prolonging
    // mLife.
    std::weak_ptr<int> life = mLife;
    mContext->addStatusListener([this, life](const platform::native::StatusEvent& event) {
        if (!life.expired()) onEvent(event);
    });
    mIsInited = true;
    return true;
}

// True only for a boolean true. No context, another type of answer and an exception all give
// false, so the result cannot tell a refusal from an error.
bool OGameServiceGoogle::call(const std::string& name, const std::vector<Value>& args) {
    if (!mContext) return false;
    try {
        const Value v = mContext->call(name, args);
        return v.isBool() && v.asBool();
    } catch (const std::exception& e) {
        error(name + " failed: " + e.what());
        return false;
    }
}

std::string OGameServiceGoogle::text(const std::string& name) {
    if (!mContext) return "";
    try {
        const Value v = mContext->call(name);
        return v.isString() ? v.asString() : "";
    } catch (const std::exception& e) {
        error(name + " failed: " + e.what());
        return "";
    }
}

bool OGameServiceGoogle::signedIn() { return call("isSignedIn"); }

void OGameServiceGoogle::startSignIn() { call("startSignIn"); }

void OGameServiceGoogle::doAuthenticateUser(const Complete& complete, const Error& error) {
    mCompleteCallback = complete;
    mErrorCallback = error;
    // The result can be ignored, since a failed setup leaves mSupported false for the next test.
    initialize();
    if (!mSupported) {
        if (error) error("");
        return;
    }
    if (!connected()) {
        if (error) error(ERROR_TYPE_NO_INTERNET);
        return;
    }
    startSignIn();
    // Released by onEvent on the next status event, whichever it is.
    OApplication::lock();
}

bool OGameServiceGoogle::doCheckAuthenticateUser() {
    // The flag is tested first, so while it is false this query does not create the context.
    if (!mSupported || !initialize()) return false;
    if (!connected()) return false;
    return signedIn();
}

void OGameServiceGoogle::doReportScore(int score, const std::string& leaderboardId, bool forceLogin) {
    (void)forceLogin;
    if (!mSupported || !initialize()) return;
    // A score reported while signed out is dropped, not queued, whatever forceLogin says.
    if (!signedIn()) {
        debug("Not signed in!");
        return;
    }
    call("submitScore", {Value(leaderboardId), Value(score)});
}

void OGameServiceGoogle::doReportAchivment(const std::string& id, bool forceLogin) {
    (void)forceLogin;
    if (!mSupported || !initialize()) return;
    if (!signedIn()) {
        debug("Not signed in!");
        return;
    }
    call("unlockAchievement", {Value(id)});
}

void OGameServiceGoogle::showScreen(const std::string& name, const std::vector<Value>& args, bool forceLogin) {
    if (!mSupported || !initialize()) return;
    if (signedIn()) {
        // Locked before the call, so an event raised during it finds the lock in place to release.
        OApplication::lock();
        call(name, args);
        return;
    }
    if (!forceLogin) return;
    std::weak_ptr<int> life = mLife;
    // Name and arguments are captured by copy because the call runs after this method has
    // returned.
    mFunctionStack.push_back([this, life, name, args] {
        if (life.expired()) return;
        OApplication::lock();
        call(name, args);
    });
    startSignIn();
}

void OGameServiceGoogle::doShowLeaderBoard(const std::string& leaderboardId, bool forceLogin) {
    showScreen("showLeaderboard", {Value(leaderboardId)}, forceLogin);
}

void OGameServiceGoogle::doShowAchivments(bool forceLogin) { showScreen("showAchievements", {}, forceLogin); }

void OGameServiceGoogle::onEvent(const platform::native::StatusEvent& event) {
    // Comes before the code is examined, so failures and closed screens release the application
    // too.
    OApplication::unlock();
    if (event.code == EVENT_SIGN_IN_SUCCEEDED) {
        const std::string name = text("getPlayerName");
        debug("signed in: " + text("getPlayerId") + ", " + name);
        if (mCompleteCallback) {
            // Taken out before it runs: the callback may start another sign-in, and clearing the
            // member afterwards would erase the new callback.
            const Complete complete = std::move(mCompleteCallback);
            mCompleteCallback = nullptr;
            complete(name);
        }
        if (!mFunctionStack.empty()) {
            const auto next = std::move(mFunctionStack.front());
            // Removed before it runs, so a nested event cannot run it twice. With two screens
            // waiting, this sign-in opens the first and the second stays queued.
            mFunctionStack.erase(mFunctionStack.begin());
            next();
        }
        return;
    }
    if (event.code == EVENT_SCORE_SUBMITTED || event.code == EVENT_ACHIEVEMENT_UNLOCKED) {
        debug(event.code);
        return;
    }
    // A failed sign-in ends here with the queue untouched, so waiting screens remain for a later
    // success.
    error(event.code + ": " + event.level);
}

}  // namespace engine::core
