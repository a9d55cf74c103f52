#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/OEvent.h"
#include "engine/events/OEventDispatcher.h"
#include "platform/amf/Value.h"
#include "platform/native/Context.h"

namespace extension::Facebook {

// Dispatched when the native side reports that an action lacks permissions.
class FacebookPermissionEvent : public engine::events::OEvent {
public:
    static inline const std::string PERMISSION_NEEDED = "facebookPermissionNeeded";

    FacebookPermissionEvent(const std::string& type, std::vector<std::string> permissions)
        : OEvent(type), permissions(std::move(permissions)) {}
    std::string className() const override { return "FacebookPermissionEvent"; }

    std::vector<std::string> permissions;
};

// The bridge to the social network's native extension: each operation is one
// named call on the extension context; the native side's status events come
// back as callbacks. The access token is read only through accessToken();
// it is never put into a result or a log line.
class Facebook : public engine::events::OEventDispatcher {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.Facebook";

    // success, cancelled, error text
    using SessionCallback = std::function<void(bool, bool, const std::optional<std::string>&)>;
    // The parsed result; none when the text was not JSON.
    using ResultCallback = std::function<void(const std::optional<nlohmann::json>&)>;

    // True when the device maker's text names iOS or Android.
    static bool isSupported();
    // The one instance; null while the extension context cannot be created
    // (the next call tries again).
    static std::shared_ptr<Facebook> getInstance();
    // Forgets the instance (tests).
    static void reset();

    ~Facebook() override;

    bool logEnabled() const { return mLogEnabled; }
    void setLogEnabled(bool value) { mLogEnabled = value; }

    void setUsingGpuDisplay(bool value);
    void init(const std::string& appID, const std::optional<std::string>& urlSchemeSuffix = std::nullopt);
    bool isSessionOpen();
    std::optional<std::string> accessToken();
    double expirationTimestamp();

    void openSessionWithReadPermissions(const std::vector<std::string>& permissions, SessionCallback callback,
                                        bool systemFlow = true);
    void openSessionWithPublishPermissions(const std::vector<std::string>& permissions, SessionCallback callback,
                                           bool systemFlow = true);
    void reauthorizeSessionWithReadPermissions(const std::vector<std::string>& permissions,
                                               SessionCallback callback);
    void reauthorizeSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                  SessionCallback callback);
    void closeSessionAndClearTokenInformation();

    void requestWithGraphPath(const std::string& graphPath, const nlohmann::json& parameters = nullptr,
                              const std::string& httpMethod = "GET", ResultCallback callback = {});

    bool canPresentShareDialog();
    void shareStatusDialog(ResultCallback callback);
    void shareLinkDialog(const std::string& link, const std::string& name, const std::string& caption,
                         const std::string& description, const std::string& pictureUrl,
                         const nlohmann::json& clientState, ResultCallback callback);
    bool canPresentOpenGraphDialog(const std::string& actionType, const nlohmann::json& graphObject,
                                   const std::string& previewProperty);
    void shareOpenGraphDialog(const std::string& actionType, const nlohmann::json& graphObject,
                              const std::string& previewProperty, const nlohmann::json& clientState,
                              ResultCallback callback);
    void webDialog(const std::string& method, const nlohmann::json& parameters, ResultCallback callback);
    // A share-link dialog for a "feed" without "to" when native UI may be
    // used and the device can show one; else the web dialog.
    void dialog(const std::string& method, const nlohmann::json& parameters, ResultCallback callback,
                bool allowNativeUI = true);

    void publishInstall(const std::string& appId);
    void logEvents(const std::string& type, const std::vector<std::string>& values);
    // The picture goes to the native side as a byte array.
    void postPhoto(const std::string& message, const platform::amf::Value& photo, ResultCallback callback);

    // A launch with arguments: on iOS an "fb" address goes to the native side.
    void onInvoke(const std::vector<std::string>& arguments);

    // Callback names waiting for their result.
    std::size_t pendingRequests() const { return mRequestCallbacks.size(); }

    // The two parallel lists of a parameter object: members whose value is
    // a non-empty text; with withScore also "score" of any kind, as text.
    static std::pair<std::vector<std::string>, std::vector<std::string>> parameterLists(
        const nlohmann::json& parameters, bool withScore = false);

private:
    explicit Facebook(std::shared_ptr<platform::native::Context> context);

    platform::amf::Value call(const std::string& name, const std::vector<platform::amf::Value>& args);
    std::string addCallback(ResultCallback callback);
    void onStatus(const platform::native::StatusEvent& event);
    void log(const std::string& message) const;

    std::shared_ptr<platform::native::Context> mContext;
    platform::native::Context::ListenerId mListener = 0;
    bool mLogEnabled = false;
    SessionCallback mOpenSessionCallback;
    SessionCallback mReauthorizeSessionCallback;
    std::map<std::string, ResultCallback> mRequestCallbacks;
    std::uint64_t mLastCallback = 0;
};

}  // namespace extension::Facebook
