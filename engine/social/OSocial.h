#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/OSocialFriend.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialMe.h"
#include "engine/social/OSocialOpenGraph.h"
#include "engine/social/OSocialPost.h"
#include "engine/utils/Callback.h"
#include "engine/utils/ClassName.h"

namespace platform::display {
class Bitmap;
}
namespace platform::runtime {
class WallClock;
}

namespace engine::social {

// The game's one interface to a social network, and its null back end:
// requests do nothing, tests answer false. A back end derives from it.
//
// A request takes a completion and a failure as its last two parameters and
// calls exactly one of them once: the completion without arguments (invite
// and sendMessage give it the list of recipient ids), the failure with one
// error id.
class OSocial {
    O_CLASS(engine::social, OSocial)
public:
    using Callback = utils::Callback;
    using FriendList = std::vector<std::shared_ptr<OSocialFriend>>;
    using MessageList = std::vector<std::shared_ptr<OSocialGameMessage>>;

    static inline const std::string TYPE_GIFT = "gift";
    static inline const std::string TYPE_INVITE = "invite";

    OSocial();
    virtual ~OSocial();
    OSocial(const OSocial&) = delete;
    OSocial& operator=(const OSocial&) = delete;

    // None before the player's info is loaded.
    std::shared_ptr<OSocialMe> user;
    // The player's own entry included.
    std::optional<FriendList> userFriends;
    std::shared_ptr<OSocialGameInfo> gameInfo;
    std::optional<MessageList> userMessages;

    virtual void enableLogs(bool value);
    virtual void init(const std::string& clientID, const std::string& clientSecret, const std::string& statServerURL,
                      const Callback& callback);
    virtual bool checkLogin(bool withEnternet = true);
    virtual void login(const Callback& complete, const Callback& failure);
    virtual void logout(const Callback& complete, const Callback& failure);
    virtual void unregister(const Callback& complete, const Callback& failure);
    virtual bool isInited() const;
    virtual bool isSupported() const;
    // All invitable friends when userID is null.
    virtual void invite(const Text& userID, const std::string& content, const Callback& complete,
                        const Callback& failure);
    virtual void sendMessage(const std::string& userID, const std::string& content, const std::string& gameMessage,
                             int energy, const std::string& data, const Callback& complete, const Callback& failure,
                             const Text& actionType = std::nullopt, const Text& objectID = std::nullopt);
    virtual void loadMessages(const Callback& complete, const Callback& failure);
    virtual void acceptMessage(const std::string& messageID, const Callback& complete, const Callback& failure);
    virtual void acceptAllMessages(const Callback& complete, const Callback& failure);
    virtual void messageBlock(bool value, const Callback& complete, const Callback& failure);
    virtual void getGameInfo(const Callback& complete, const Callback& failure);
    virtual void getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo = true);
    virtual void getFriendsInfo(const Callback& complete, const Callback& failure);
    virtual void useEnergy(int count, const Callback& complete, const Callback& failure);
    virtual void updateMe(int addEnergy, const std::string& publicData, const std::string& privateData,
                          const Callback& complete, const Callback& failure);
    virtual void deleteMe(const Callback& complete, const Callback& failure);
    virtual void sendResultToLeaderboards(const std::vector<std::string>& ids, const std::vector<int>& scores, int xp,
                                          const std::string& publicData, const std::string& privateData,
                                          const Callback& complete, const Callback& failure);
    virtual void sendAchivment(const std::string& id, const Callback& complete, const Callback& failure);
    virtual void postStory(const std::string& idAppName, const std::string& idAction, const std::string& idObject,
                           const OSocialOpenGraph& params, const Callback& complete, const Callback& failure);
    virtual void postToWall(const OSocialPost& data, bool silent, const Callback& complete, const Callback& failure);
    virtual void publishInstall(const std::string& appID);
    virtual void postPhoto(const std::string& message, std::shared_ptr<const platform::display::Bitmap> photo,
                           const Callback& complete, const Callback& failure);

    // lastTime is the friend's last_message_sent_at. True when it is unset,
    // the interval of the type has passed, or the clock went back.
    bool isMessageAvalaible(double lastTime, const std::string& type) const;
    // Seconds until the next send; zero or less once the interval has passed.
    int getNextSendMessageDelta(double lastTime, const std::string& type) const;

    void initMe(std::shared_ptr<OSocialMe> value);
    void initFriends(FriendList list);
    void initMessages(MessageList list);

    // Writes the social cache; answers whether it was written.
    virtual bool SaveCache();

    // The calendar clock of the send intervals; none is the system's.
    void setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock);

protected:
    // Seconds since 1970 UTC, with the fraction.
    double nowSeconds() const;
    // The send interval of a type; none for an unknown type or no settings.
    std::optional<double> intervalOf(const std::string& type) const;

    bool mIsInited = false;
    bool mIsLogsEnabled = true;

private:
    std::shared_ptr<const platform::runtime::WallClock> mClock;
};

}  // namespace engine::social
