#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/social/FacebookPost.h"
#include "engine/utils/Callback.h"

namespace platform::display {
class Bitmap;
}

namespace engine::core {

// The share service: a static facade over one back end, and the base back
// end itself. The first installed back end stays; without one, the first
// call installs this class. The base mails through a "mailto:" link, fails
// the Facebook calls that have an error callback at once and does nothing
// else.
//
// Completions get the operation's result (a list of
// std::shared_ptr<FacebookFriend>, one shared_ptr<FacebookFriend>, a list of
// FacebookRequest or the dialog's result texts); error callbacks get nothing
// useful, so they may take no argument.
class OShare {
public:
    using Callback = utils::Callback;
    using Image = std::shared_ptr<const platform::display::Bitmap>;
    using Text = std::optional<std::string>;
    // Texts by language id.
    using Messages = std::map<std::string, std::string>;

    static const Messages MESSAGE_FAILED_TO_CONNECT_TITLE;
    static const Messages MESSAGE_FAILED_TO_CONNECT_BODY;

    OShare() = default;
    virtual ~OShare() = default;
    OShare(const OShare&) = delete;
    OShare& operator=(const OShare&) = delete;

    // Engine-internal: installs the back end unless one is installed. An
    // error from its constructor reaches the caller.
    template <class Backend>
    static void init() {
        if (!backend()) install(std::make_unique<Backend>());
    }

    static void byMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                       Image image = nullptr);
    static void byTwitter(const std::string& message, Image image = nullptr);
    static void byAll(const std::string& subject, const std::string& body);
    static void shareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent = false);
    static void inviteFriendsByFacebook(const std::string& body, const Callback& complete, const Callback& error);
    static void postScoreByFacebook(std::int32_t score);
    static void getFriendsByFacebook(const Callback& complete, const Callback& error, bool installed = true);
    static void getCurrentUserByFacebook(const Callback& complete, const Callback& error);
    static void connectByFacebook(const Callback& complete, const Callback& error);
    static bool checkConnectByFacebook();
    static void sendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                               const Text& exclude = std::nullopt, const Callback& complete = {},
                               const Callback& error = {});
    static void readAppRequest(const Callback& complete, const Callback& error);
    static void deleteAppRequest(const std::string& idRequest);
    static void postNotificationByFacebook(const std::string& id, const std::string& message);
    static void postOpenGraphStory(const std::string& userId, const std::string& appNamespace,
                                   const std::string& action, const std::map<std::string, std::string>& object);
    static void postPhotoByFacebook(const std::string& message, Image pic);
    static void clear();

    // The installed back end, or null.
    static OShare* backend();
    // Engine-internal: forgets the back end (tests, engine restart).
    static void reset();

    // "mailto:?subject=" + subject + "&body=" + body, both percent-encoded.
    static std::string mailLink(const std::string& subject, const std::string& body);

    // The table's text for the current language, else its "en" text.
    virtual std::string getLocalizedMessage(const Messages& table) const;

protected:
    virtual void doByMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                          const Image& image);
    virtual void doByTwitter(const std::string& message, const Image& image);
    virtual void doByAll(const std::string& subject, const std::string& body);
    virtual void doShareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent);
    virtual void doInviteFriendsByFacebook(const std::string& body, const Callback& complete, const Callback& error);
    virtual void doPostScoreByFacebook(std::int32_t score);
    virtual void doGetFriendsByFacebook(const Callback& complete, const Callback& error, bool installed);
    virtual void doGetCurrentUserByFacebook(const Callback& complete, const Callback& error);
    virtual void doConnectByFacebook(const Callback& complete, const Callback& error);
    virtual bool doCheckConnectByFacebook();
    virtual void doSendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                                  const Text& exclude, const Callback& complete, const Callback& error);
    virtual void doReadAppRequest(const Callback& complete, const Callback& error);
    virtual void doDeleteAppRequest(const std::string& idRequest);
    virtual void doPostNotificationByFacebook(const std::string& id, const std::string& message);
    virtual void doPostOpenGraphStory(const std::string& userId, const std::string& appNamespace,
                                      const std::string& action, const std::map<std::string, std::string>& object);
    virtual void doPostPhotoByFacebook(const std::string& message, const Image& pic);
    virtual void doClear() {}

    // The base's failure: the error callback with one empty value.
    static void failAtOnce(const Callback& error);

private:
    static void install(std::unique_ptr<OShare> b);
    static OShare& current();
};

}  // namespace engine::core
