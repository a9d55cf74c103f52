#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OGameService.h"
#include "platform/amf/Value.h"

namespace platform::native {
class Context;
struct StatusEvent;
}  // namespace platform::native

namespace engine::core {

// The Google Play Games back end, over the game-service extension. The
// extension is set up on the first call that needs it; screens asked for
// while signed out wait for the next successful sign-in, one per sign-in.
class OGameServiceGoogle : public OGameService {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.GooglePlayGames";
    static inline const std::string CONTEXT_TYPE = "games";

    // Status codes of the extension; the level carries the failure reason.
    static inline const std::string EVENT_SIGN_IN_SUCCEEDED = "signInSucceeded";
    static inline const std::string EVENT_SIGN_IN_FAILED = "signInFailed";
    static inline const std::string EVENT_SCORE_SUBMITTED = "scoreSubmitted";
    static inline const std::string EVENT_SCORE_FAILED = "scoreFailed";
    static inline const std::string EVENT_ACHIEVEMENT_UNLOCKED = "achievementUnlocked";
    static inline const std::string EVENT_ACHIEVEMENT_FAILED = "achievementFailed";
    static inline const std::string EVENT_ACHIEVEMENTS_CLOSED = "achievementsClosed";
    static inline const std::string EVENT_LEADERBOARD_CLOSED = "leaderboardClosed";

    OGameServiceGoogle();
    ~OGameServiceGoogle() override;

    std::size_t pendingCalls() const { return mFunctionStack.size(); }
    bool isInitialized() const { return mIsInited; }

protected:
    void doAuthenticateUser(const Complete& complete, const Error& error) override;
    bool doCheckAuthenticateUser() override;
    void doReportScore(int score, const std::string& leaderboardId, bool forceLogin) override;
    void doReportAchivment(const std::string& id, bool forceLogin) override;
    void doShowLeaderBoard(const std::string& leaderboardId, bool forceLogin) override;
    void doShowAchivments(bool forceLogin) override;

private:
    // Supported, set up and registered; false when it cannot be.
    bool initialize();
    bool signedIn();
    bool call(const std::string& name, const std::vector<platform::amf::Value>& args = {});
    std::string text(const std::string& name);
    void showScreen(const std::string& name, const std::vector<platform::amf::Value>& args, bool forceLogin);
    void startSignIn();
    void onEvent(const platform::native::StatusEvent& event);

    Complete mCompleteCallback;
    Error mErrorCallback;
    std::vector<std::function<void()>> mFunctionStack;
    std::shared_ptr<platform::native::Context> mContext;
    bool mIsInited = false;
    bool mInitTried = false;
    // Events reach this instance only while it lives.
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

}  // namespace engine::core
