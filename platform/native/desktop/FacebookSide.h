#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/NativeSide.h"

namespace platform::native::desktop {

// The social network extension on the desktop: speaks the network's HTTP
// API (graph paths, form parameters, JSON replies) to a configured address
// over the one HTTP client. Without an address nothing is sent: the session
// does not open ("not connected") and requests answer with an error.
//
// The access token comes from the settings and lives only in memory; it goes
// out only in the Authorization header, never in an address or a result.
//
// Results arrive as status events: the code is the request's callback name,
// the text the reply as JSON (a reply that is not JSON as
// {"FACEBOOK_NON_JSON_RESULT": text}; a failed transfer or a server error
// as {"error": {"code", "message"}}). Session results use the codes
// SESSION_OPEN_* and SESSION_REAUTHORIZE_* with SUCCESS or ERROR.
class FacebookSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.Facebook";

    struct Settings {
        // Scheme, host and port, no trailing slash; "" sends nothing.
        std::string address;
        std::string accessToken;
        double timeoutMs = 15000;
        // Seconds a session stays open after it is opened.
        double sessionSeconds = 60.0 * 24 * 3600;
    };

    // The settings of sides made from now on.
    static void configure(Settings settings);
    static const Settings& settings();

    // Without settings of its own the side follows configure().
    FacebookSide() = default;
    explicit FacebookSide(Settings settings) : mOwn(std::move(settings)) {}
    ~FacebookSide() override;

    amf::Value call(const std::string& functionName, const Args& args) override;
    void dispose() override;

    // A graph path the side will send: relative, made of letters, digits and
    // "/_:.-", no "..", no query.
    static bool isSafePath(const std::string& path);
    static std::string percentEncode(const std::string& text);

private:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using Reply = std::function<void(const std::string& json)>;

    void openSession(const std::string& kind);
    void reauthorize(const std::vector<std::string>& permissions);
    void graph(const std::string& path, const Params& params, const std::string& method, const std::string& callback);
    void webDialog(const std::string& method, const Params& params, const std::string& callback);
    // Sends one request; the reply in the result form above.
    void send(const std::string& path, const Params& params, const std::string& method, Reply reply);
    void answer(const std::string& callback, const std::string& json);
    double now() const;
    const Settings& current() const { return mOwn ? *mOwn : settings(); }

    std::optional<Settings> mOwn;
    bool mOpen = false;
    double mExpires = 0;
    std::string mAppId;
    std::vector<std::uint64_t> mPending;
    bool mDisposed = false;
};

}  // namespace platform::native::desktop
