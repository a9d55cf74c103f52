#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/OCache.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialPlayerData.h"

namespace extension::Facebook {
class Facebook;
}

namespace engine::social {

// The social service on Facebook, through the Facebook bridge: the session,
// the publish permission asked only when something is published, the graph
// requests and dialogs of each operation, the player's progress packed into
// the one score Facebook keeps, and the social cache file.
class OSocialFacebookMobile : public OSocial {
    O_CLASS(engine::social, OSocialFacebookMobile)
public:
    static constexpr int userCancellErrorCode = -90;
    static constexpr int userChangeFbPassword = -91;
    static constexpr int userTurnOffFacebookApp = -92;
    static constexpr int userTokenValidation = 93;
    static constexpr int defaultErrorType = -100;

    static constexpr int star3Score = 11000;
    static constexpr int star2Score = 7500;
    static constexpr int star1Score = 4500;
    static constexpr double mFriendsUpdateInterval = 30;  // minutes

    static inline const std::string DATA_ITEM_USER = "user";
    static inline const std::string DATA_ITEM_USER_FRIENDS = "friends";
    static inline const std::string DATA_ITEM_GAME = "gameInfo";
    static inline const std::string LEADERBOARD_KEY = "facebookLeaderBoard";
    static inline const std::string CACHE_SUFFIX = "_social.dat";

    // Configuration properties of the desktop bridge: the network's address
    // (none: nothing is sent) and the session's access token.
    static inline const std::string PROP_GRAPH_URL = "facebook-graph-url";
    static inline const std::string PROP_ACCESS_TOKEN = "facebook-access-token";

    // Registers the class aliases of the social cache.
    OSocialFacebookMobile();
    ~OSocialFacebookMobile() override;

    // The player's local data; none reads as zeros.
    void setPlayerData(std::shared_ptr<OSocialPlayerData> data) { mPlayerData = std::move(data); }

    void init(const std::string& clientID, const std::string& clientSecret, const std::string& statServerURL,
              const Callback& callback) override;
    bool isSupported() const override;
    bool checkLogin(bool withEnternet = true) override;
    void login(const Callback& complete, const Callback& failure) override;
    void logout(const Callback& complete, const Callback& failure) override;
    void unregister(const Callback& complete, const Callback& failure) override;
    void publishInstall(const std::string& appID) override;

    void getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo = true) override;
    void getFriendsInfo(const Callback& complete, const Callback& failure) override;
    void loadMessages(const Callback& complete, const Callback& failure) override;
    void acceptMessage(const std::string& messageID, const Callback& complete, const Callback& failure) override;
    void acceptAllMessages(const Callback& complete, const Callback& failure) override;
    void sendMessage(const std::string& userID, const std::string& content, const std::string& gameMessage,
                     int energy, const std::string& data, const Callback& complete, const Callback& failure,
                     const Text& actionType = std::nullopt, const Text& objectID = std::nullopt) override;
    void invite(const Text& userID, const std::string& content, const Callback& complete,
                const Callback& failure) override;
    void useEnergy(int count, const Callback& complete, const Callback& failure) override;
    void updateMe(int addEnergy, const std::string& publicData, const std::string& privateData,
                  const Callback& complete, const Callback& failure) override;
    void sendResultToLeaderboards(const std::vector<std::string>& ids, const std::vector<int>& scores, int xp,
                                  const std::string& publicData, const std::string& privateData,
                                  const Callback& complete, const Callback& failure) override;
    void sendAchivment(const std::string& id, const Callback& complete, const Callback& failure) override;
    void postStory(const std::string& idAppName, const std::string& idAction, const std::string& idObject,
                   const OSocialOpenGraph& params, const Callback& complete, const Callback& failure) override;
    void postToWall(const OSocialPost& data, bool silent, const Callback& complete, const Callback& failure) override;
    void postPhoto(const std::string& message, std::shared_ptr<const platform::display::Bitmap> photo,
                   const Callback& complete, const Callback& failure) override;
    void messageBlock(bool value, const Callback& complete, const Callback& failure) override;
    void deleteMe(const Callback& complete, const Callback& failure) override;
    void getGameInfo(const Callback& complete, const Callback& failure) override;

    bool SaveCache() override;

    // The packed progress score: level code, pack, stars (plus gifted
    // stars) and gems of a private data text, as 2, 2, 3 and 3 digits. A
    // count above its field's range is packed as the field's largest value.
    static std::int32_t packScore(const std::string& privateData);
    struct Progress {
        int levelCode = 0;
        int pack = 0;
        int stars = 0;
        int gems = 0;
    };
    static Progress unpackScore(long long score);
    // Points of a player at that place with that many stars, the stars dealt
    // one per level per pass.
    static int countDefaultUsersScore(int levelCode, int pack, int stars);
    // Recipient ids of a request dialog's returned values.
    static std::vector<std::string> recipientsOf(const std::string& params);
    // A dialog text with the characters that never belong to an id removed.
    static std::string changedSymbols(const std::string& text);

    // The file name of the social cache.
    static std::string cacheFileName();

private:
    struct Request {
        Callback completeHandler;
        Callback errorHandler;
    };
    using Json = nlohmann::json;

    std::shared_ptr<extension::Facebook::Facebook> bridge() const;
    bool online() const;
    void fileRequest(const std::string& key, const Callback& complete, const Callback& failure);
    void executRequestByKey(const std::string& key, bool isCompleate, const std::vector<std::string>& params = {},
                            int errorType = defaultErrorType, int statusCode = 0);
    bool checkAuthValidation(const std::optional<Json>& data, const std::string& key);
    // True when the operation must wait for the permission to be settled.
    bool checkPermissions(std::function<void()> func, const std::string& key);
    void getMyPermission();
    void onCompleteLoadPermissions(const std::optional<Json>& result);
    // Ends an operation whose publish permission was refused.
    void endRefused(const std::string& key, bool cancelled = false);
    void onPermissionUpdate(bool success, bool cancelled, const std::optional<std::string>& error);
    void reauthorizeSession();

    void getMe();
    void getScoreMe();
    void onCompleteLoadUserData(const std::optional<Json>& result);
    void onCompleteLoadScoresData(const std::optional<Json>& result);
    void onCompleteLoadFriends(const std::optional<Json>& result);
    void onCompleteLoadMessage(const std::optional<Json>& result);
    // A POST answered with a non-JSON "true".
    void onPlainResult(const std::string& key, const std::optional<Json>& result, bool allowReload);
    void onDialogResult(const std::string& key, const std::optional<Json>& result, bool isInvite);
    void markSent(const std::vector<std::string>& recipients);

    void initDefaultGameInfo();
    void LoadCache();
    void releaseCache();
    void log(const std::string& message) const;
    double nowMs() const { return nowSeconds() * 1000.0; }
    std::string appId() const { return mFacebookAppId; }
    std::weak_ptr<bool> alive() const { return mAlive; }

    int local(int (OSocialPlayerData::*get)() const) const;

    std::map<std::string, Request> mRequests;
    std::string mFacebookAppId;
    std::optional<std::vector<std::string>> mUserPermissions;
    std::function<void()> mCurrentFunc;
    std::string mRequestIDForPermissions;
    bool mIsForReautorize = false;
    const std::vector<std::string> mReadPermissionsList{"user_games_activity", "friends_games_activity"};

    std::optional<core::OCache> mCache;
    bool mAllowReinitData = true;
    double mLastGetFriendsTime = -1;

    std::shared_ptr<OSocialPlayerData> mPlayerData;
    // Result handlers hold this weakly: a result after the back end is gone is dropped.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace engine::social
