#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/OShare.h"
#include "engine/social/FacebookFriend.h"
#include "engine/social/FacebookRequest.h"
#include "platform/amf/Value.h"

namespace platform::native {
class Context;
struct StatusEvent;
}  // namespace platform::native

namespace platform::runtime {
class TimerQueue;
}

namespace engine::core {

class URLMonitor;

// The Android share back end. The Facebook calls go through the social
// sharing extension one at a time: a call that finds another operation at
// the head of the queue waits behind it, a call that needs a sign-in waits
// behind one, and each answer or failure moves the queue on. Offline calls
// fail, with the device's alert where the call shows one.
//
// The extension reports each event as a status event: the code is the event
// kind, the level a JSON object with the event's "path", "data", "raw",
// "friends", "result" and "error" where it has them.
class OShareAndroid : public OShare {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.SocialSharing";
    static inline const std::string SHARE_SHEET_ID = "com.corvantis.extension.ShareSheet";
    static inline const std::string READ_PERMISSIONS = "user_games_activity,friends_games_activity";
    static inline const std::string PUBLISH_PERMISSION = "publish_actions";
    // The address whose reachability counts as being online; "" probes nothing.
    static inline std::string monitorUrl = "https://www.facebook.com/";
    static constexpr double MONITOR_INTERVAL_MS = 20;

    // Event kinds of the extension.
    static inline const std::string READ_PERMISSIONS_UPDATED = "readPermissionsUpdated";
    static inline const std::string READ_PERMISSIONS_REFUSED = "readPermissionsRefused";
    static inline const std::string PUBLISH_PERMISSIONS_UPDATED = "publishPermissionsUpdated";
    static inline const std::string PUBLISH_PERMISSIONS_REFUSED = "publishPermissionsRefused";
    static inline const std::string REQUEST_DIALOG_SHOWN = "requestDialogShown";
    static inline const std::string FEED_DIALOG_SHOWN = "feedDialogShown";
    static inline const std::string SESSION_INVALIDATED = "sessionInvalidated";
    static inline const std::string DIALOG_CANCELLED = "dialogCancelled";
    static inline const std::string DIALOG_FAILED = "dialogFailed";
    static inline const std::string DIALOG_FINISHED = "dialogFinished";
    static inline const std::string LOGGED_IN = "loggedIn";
    static inline const std::string LOGGED_OUT = "loggedOut";
    static inline const std::string LOGIN_CANCELLED = "loginCancelled";
    static inline const std::string LOGIN_FAILED = "loginFailed";
    static inline const std::string GRAPH_FAILED = "graphFailed";
    static inline const std::string GRAPH_RESPONSE = "graphResponse";
    static inline const std::string TWITTER_DIALOG_CANCELLED = "twitterDialogCancelled";
    static inline const std::string TWITTER_DIALOG_FAILED = "twitterDialogFailed";
    static inline const std::string TWITTER_DIALOG_FINISHED = "twitterDialogFinished";

    OShareAndroid();
    ~OShareAndroid() override;

    std::size_t pendingCalls() const { return mFunctionSteck.size(); }
    // The monitor's report; until the first one the address counts as reachable.
    void onMonitorStatus(bool available) { mEnternetAvalaible = available; }
    const std::vector<std::shared_ptr<social::FacebookFriend>>& friendsInstalled() const { return mFriendsInstalled; }

protected:
    void doByAll(const std::string& subject, const std::string& body) override;
    void doShareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent) override;
    void doInviteFriendsByFacebook(const std::string& body, const Callback& complete, const Callback& error) override;
    void doPostScoreByFacebook(std::int32_t score) override;
    void doGetFriendsByFacebook(const Callback& complete, const Callback& error, bool installed) override;
    void doGetCurrentUserByFacebook(const Callback& complete, const Callback& error) override;
    void doConnectByFacebook(const Callback& complete, const Callback& error) override;
    bool doCheckConnectByFacebook() override;
    void doSendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                          const Text& exclude, const Callback& complete, const Callback& error) override;
    void doReadAppRequest(const Callback& complete, const Callback& error) override;
    void doDeleteAppRequest(const std::string& idRequest) override;
    void doPostNotificationByFacebook(const std::string& id, const std::string& message) override;
    void doPostOpenGraphStory(const std::string& userId, const std::string& appNamespace, const std::string& action,
                              const std::map<std::string, std::string>& object) override;
    void doPostPhotoByFacebook(const std::string& message, const Image& pic) override;

private:
    enum class Op {
        SignIn, Share, Photo, Friends, Invite, PostScore, CurrentUser, Connect,
        ReadRequests, SendRequest, DeleteRequest, Notification, OpenGraph
    };
    struct StackFunction {
        Op target;
        std::function<void()> run;
        Callback iCallBackComplete;
        Callback iCallBackError;
    };
    using Values = std::vector<platform::amf::Value>;

    // The steps every call is built from.
    bool supported(bool withCallbacks, const Callback& complete, const Callback& error);
    bool offline();
    // Probes the social network's address from the first call on that finds
    // the runtime's loop running.
    void startMonitor();
    bool deferred(Op op, std::function<void()> run, const Callback& complete, const Callback& error);
    void initFacebookApi();
    bool signInOnDemand(Op op, std::function<void()> run, const Callback& complete, const Callback& error);
    bool signInSilent();
    void setActive(const Callback& complete, const Callback& error);
    void addOwnEntry(Op op, std::function<void()> run, const Callback& complete, const Callback& error);
    bool offlineAlert();
    bool offlinePlain();
    bool offlineEarly(const Callback& error, bool withAlert = true);

    bool checkLoggedInFacebook();
    void checkStackFunction();
    void resetStack();
    void sendErrorMessage();
    void showOfflineAlert(std::function<void()> onClose);

    platform::amf::Value pack(const std::string& name, const Values& args = {});
    void graph(const std::string& path, const std::string& method, const platform::amf::Value& params,
               bool publish);
    void login();

    void onFacebookEvent(const platform::native::StatusEvent& event);
    void onGraphResponse(const nlohmann::json& payload);
    std::vector<std::shared_ptr<social::FacebookFriend>> getDataFromProfile(const nlohmann::json& records) const;
    static std::vector<std::string> dialogResults(const nlohmann::json& payload);
    bool fromThisApp(const nlohmann::json& entry) const;

    std::string mFacebookAppId;
    std::vector<std::shared_ptr<social::FacebookFriend>> mFriendsInstalled;
    bool mFacebookIsInit = false;
    std::shared_ptr<social::FacebookFriend> mCurrentUser;
    bool mIsGetMeIcon = false;
    bool mIsGetMeScore = false;
    Callback mActiveCallBackError;
    Callback mActiveCallBackComplete;
    std::deque<StackFunction> mFunctionSteck;
    std::unique_ptr<platform::runtime::TimerQueue> mMonitorTimers;
    std::unique_ptr<URLMonitor> mMonitor;
    bool mEnternetAvalaible = true;

    std::shared_ptr<platform::native::Context> mPack;
    bool mPackCreated = false;
    std::shared_ptr<platform::native::Context> mShareSheet;
    // Alert answers reach this instance only while it lives.
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

}  // namespace engine::core
