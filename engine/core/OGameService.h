#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::core {

// The platform game service: a static facade over one back end. The first
// installed back end stays; without one, the first call installs this class
// itself, which signs in as "Player" at once and does nothing else.
class OGameService {
public:
    static inline const std::string ERROR_TYPE_NO_INTERNET = "no internet connection";
    static inline const std::string TIME_ALL = "ALL";
    static inline const std::string TIME_DAYLI = "DAYLI";
    static inline const std::string TIME_WEEKLY = "WEEKLY";

    // The signed-in player's display name.
    using Complete = std::function<void(const std::string& playerName)>;
    // An error id, "" when there is none to give.
    using Error = std::function<void(const std::string& errorId)>;

    OGameService() = default;
    virtual ~OGameService() = default;
    OGameService(const OGameService&) = delete;
    OGameService& operator=(const OGameService&) = delete;

    // Engine-internal: installs the back end unless one is installed. An
    // error from its constructor reaches the caller.
    template <class Backend>
    static void init() {
        if (!backend()) install(std::make_unique<Backend>());
    }

    static void authenticateUser(const Complete& complete, const Error& error);
    static bool checkAuthenticateUser();
    static bool isSupported();
    static void reportScore(int score, const std::string& leaderboardId, bool forceLogin = false);
    static void reportAchivment(const std::string& id, bool forceLogin = false);
    static void showLeaderBoard(const std::string& leaderboardId, bool forceLogin = false);
    static void showAchivments(bool forceLogin = false);
    static void resetAchivments();

    // Writes the "[GameService]: " lines of the facade and its back ends.
    static inline bool logGameService = false;

    // The installed back end, or null.
    static OGameService* backend();
    // Engine-internal: forgets the back end (tests, engine restart).
    static void reset();

protected:
    // Shared by every back end; false until one sets it.
    static inline bool mSupported = false;

    virtual void doAuthenticateUser(const Complete& complete, const Error& error);
    virtual bool doCheckAuthenticateUser() { return false; }
    virtual bool doIsSupported() { return mSupported; }
    virtual void doReportScore(int score, const std::string& leaderboardId, bool forceLogin);
    virtual void doReportAchivment(const std::string& id, bool forceLogin);
    virtual void doShowLeaderBoard(const std::string& leaderboardId, bool forceLogin);
    virtual void doShowAchivments(bool forceLogin);
    virtual void doResetAchivments() {}

private:
    static void install(std::unique_ptr<OGameService> b);
    // The back end, the base one installed when there is none.
    static OGameService& current();
};

}  // namespace engine::core
