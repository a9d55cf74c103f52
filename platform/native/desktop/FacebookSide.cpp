/*
 * Turns named calls into HTTP requests and their replies into status events. Network calls go
 * through send, which checks and builds the request and later runs a handler that reports through
 * answer or a session event, so call does not return the result itself. A session opens only after
 * a test request with the settings' token succeeds, and reauthorize needs that open session. Ids
 * of running requests are kept so that dispose can cancel them.
 */
#include "platform/native/desktop/FacebookSide.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/amf/Array.h"
#include "platform/native/ExtensionError.h"
#include "platform/net/HttpClient.h"

namespace platform::native::desktop {

namespace {

using nlohmann::json;

// Sides without settings of their own read this object at each use through current(), so a later
// configure also reaches sides that already exist.
FacebookSide::Settings& stored() {
    static FacebookSide::Settings s;
    return s;
}

std::string textAt(const NativeSide::Args& args, std::size_t i) {
    if (i < args.size() && args[i].isString()) return args[i].asString();
    return {};
}

// A missing argument or one that is not an array gives an empty list, and entries that are not
// text are left out.
std::vector<std::string> listAt(const NativeSide::Args& args, std::size_t i) {
    std::vector<std::string> out;
    if (i >= args.size() || !args[i].isArray()) return out;
    for (const auto& v : args[i].asArray().dense)
        if (v.isString()) out.push_back(v.asString());
    return out;
}

// Two parallel lists of keys and values.
std::vector<std::pair<std::string, std::string>> pairsAt(const NativeSide::Args& args, std::size_t keys) {
    const auto k = listAt(args, keys);
    const auto v = listAt(args, keys + 1);
    std::vector<std::pair<std::string, std::string>> out;
    // The shorter list decides: three keys with two values give two pairs.
    for (std::size_t i = 0; i < std::min(k.size(), v.size()); ++i) out.emplace_back(k[i], v[i]);
    return out;
}

std::string errorJson(long code, const std::string& message) {
    return json{{"error", {{"code", code}, {"message", message}}}}.dump();
}

// A dialog's returned values as the key=value text of the dialogs.
std::string dialogParams(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        if (!out.empty()) out += ", ";
        // Only values are encoded, so a comma or equals sign inside one cannot be taken for a
        // separator. The pairs request=12 and to[0]=7 give "request=12, to[0]=7".
        out += k + "=" + FacebookSide::percentEncode(v);
    }
    return json{{"params", out}}.dump();
}

// Ids may come as JSON text or as whole numbers; both end up as text, and anything else gives an
// empty string.
std::string idText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return {};
}

// The error of a failed dialog reply, in the dialog's own form.
std::string dialogError(const json& reply) {
    // These defaults stand when the reply is not JSON or has no usable error object. Code and
    // message are taken over separately, so one can be missing without losing the other.
    long code = -1;
    std::string message = "no reply";
    if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
        const auto& e = reply["error"];
        if (e.contains("code") && e["code"].is_number_integer()) code = e["code"].get<long>();
        if (e.contains("message") && e["message"].is_string()) message = e["message"].get<std::string>();
    }
    const std::string encoded = FacebookSide::percentEncode(message);
    std::string spaced;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Spaces are written as plus signs here: "no reply" is first "no%20reply", then
        // "no+reply". A plus in the message itself is already "%2B" by now, so the two stay
        // distinct.
        if (encoded.compare(i, 3, "%20") == 0) {
            spaced += '+';
            i += 2;
        } else {
            spaced += encoded[i];
        }
    }
    return json{{"params", "error_code=" + std::to_string(code) + ", error_message=" + spaced}}.dump();
}

}  // namespace

void FacebookSide::configure(Settings settings) { stored() = std::move(settings); }
const FacebookSide::Settings& FacebookSide::settings() { return stored(); }

// Reply handlers hold a plain pointer to this side, so running requests must be cancelled before
// it goes away. Calling dispose twice is harmless, as the list is empty the second time.
FacebookSide::~FacebookSide() { dispose(); }

void FacebookSide::dispose() {
    mDisposed = true;
    for (auto id : mPending) net::HttpClient::shared().cancel(id);
    mPending.clear();
    mOpen = false;
}

double FacebookSide::now() const {
    using namespace std::chrono;
    // Seconds since the system clock's epoch, with a fraction; mExpires uses the same scale.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool FacebookSide::isSafePath(const std::string& path) {
    // Two dots in a row are refused anywhere, even inside a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos) return false;
    for (unsigned char c : path) {
        const bool ok = std::isalnum(c) || c == '/' || c == '_' || c == ':' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string FacebookSide::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: isalnum must not get a negative value, and the shift below must
    // give an index from 0 to 15. Byte 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

amf::Value FacebookSide::call(const std::string& name, const Args& args) {
    if (mDisposed) throw ExtensionError("disposed");
    if (name == "init") {
        mAppId = textAt(args, 0);
        return {};
    }
    // Accepted without effect, so callers that use these functions do not run into the exception
    // at the end.
    if (name == "setUsingGpuDisplay" || name == "handleOpenURL" || name == "logFacebookEvent") return {};
    if (name == "isSessionOpen") return mOpen;
    if (name == "getAccessToken") {
        // Until a session has opened the caller gets null, even when the settings already hold a
        // token.
        if (!mOpen) return amf::Value::null();
        return current().accessToken;
    }
    if (name == "getExpirationTimestamp") return mOpen ? mExpires : 0.0;
    if (name == "openSessionWithPermissions") {
        openSession(textAt(args, 1));
        return {};
    }
    if (name == "reauthorizeSessionWithPermissions") {
        reauthorize(listAt(args, 0));
        return {};
    }
    if (name == "closeSessionAndClearTokenInformation") {
        mOpen = false;
        mExpires = 0;
        return {};
    }
    if (name == "requestWithGraphPath") {
        // path, keys, values, method, callback
        graph(textAt(args, 0), pairsAt(args, 1), textAt(args, 3), textAt(args, 4));
        return {};
    }
    if (name == "canPresentShareDialog" || name == "canPresentOpenGraphDialog") return false;
    if (name == "webDialog") {
        webDialog(textAt(args, 0), pairsAt(args, 1), textAt(args, 3));
        return {};
    }
    if (name == "shareLinkDialog" || name == "shareStatusDialog" || name == "shareOpenGraphDialog") {
        // The callback name is the last argument of these calls, whatever their number. The test
        // for an empty list keeps size() - 1 from wrapping around.
        const std::string callback = args.empty() ? std::string() : textAt(args, args.size() - 1);
        answer(callback, errorJson(-1, "no share dialog on this device"));
        return {};
    }
    if (name == "postPhoto") {
        answer(textAt(args, 2), errorJson(-1, "photo posts are not available on this device"));
        return {};
    }
    if (name == "publishInstall") {
        const std::string app = textAt(args, 0);
        // Nothing is reported to the caller for this call, neither a refusal here nor the reply,
        // which the empty handler drops.
        if (current().address.empty() || app.empty() || !isSafePath(app)) return {};
        send(app + "/activities", {{"event", "MOBILE_APP_INSTALL"}}, "POST", [](const std::string&) {});
        return {};
    }
    throw ExtensionError("no native function " + name);
}

void FacebookSide::openSession(const std::string& kind) {
    const std::string code = "SESSION_OPEN_";
    // Both checks answer at once with a clear reason, before any request is made.
    if (current().address.empty()) {
        dispatchStatusEventAsync(code + "ERROR", "not connected");
        return;
    }
    if (current().accessToken.empty()) {
        dispatchStatusEventAsync(code + "ERROR", "no access token");
        return;
    }
    (void)kind;
    // Asking for the account's own id serves as the test of the token. The session state changes
    // only when the reply arrives, so isSessionOpen can still be false right after this call.
    send("me/", {{"fields", "id"}}, "GET", [this, code](const std::string& text) {
        const json reply = json::parse(text, nullptr, false);
        if (reply.is_object() && reply.contains("id") && !reply.contains("error")) {
            mOpen = true;
            // With the default sessionSeconds this is 60 * 24 * 3600 = 5184000 seconds, or sixty
            // days, after the reply.
            mExpires = now() + current().sessionSeconds;
            dispatchStatusEventAsync(code + "SUCCESS", "");
            return;
        }
        std::string message = "no reply";
        if (reply.is_object() && reply.contains("error") && reply["error"].is_object() &&
            reply["error"].contains("message") && reply["error"]["message"].is_string())
            message = reply["error"]["message"].get<std::string>();
        dispatchStatusEventAsync(code + "ERROR", message);
    });
}

void FacebookSide::reauthorize(const std::vector<std::string>& permissions) {
    const std::string code = "SESSION_REAUTHORIZE_";
    if (!mOpen || current().address.empty()) {
        dispatchStatusEventAsync(code + "ERROR", "No opened session");
        return;
    }
    // The desktop has no sign-in dialog: the permissions count as given when
    // the account already grants them.
    send("me/permissions/", {}, "GET", [this, code, permissions](const std::string& text) {
        const json reply = json::parse(text, nullptr, false);
        bool granted = false;
        if (reply.is_object() && !reply.contains("error") && reply.contains("data") && reply["data"].is_array() &&
            !reply["data"].empty() && reply["data"][0].is_object()) {
            const auto& first = reply["data"][0];
            // Each permission must be a key of the first data object. If that object has only the
            // key "email", asking for "email" succeeds and asking for "email" and "photos" fails.
            // An empty list succeeds once such an object is there.
            granted = std::all_of(permissions.begin(), permissions.end(),
                                  [&](const std::string& p) { return first.contains(p); });
        }
        if (granted)
            dispatchStatusEventAsync(code + "SUCCESS", "");
        else
            dispatchStatusEventAsync(code + "ERROR", "permission not granted");
    });
}

void FacebookSide::graph(const std::string& path, const Params& params, const std::string& method,
                         const std::string& callback) {
    // The reply goes to the callback unchanged, errors included, so the caller tells them apart by
    // the "error" key.
    send(path, params, method, [this, callback](const std::string& text) { answer(callback, text); });
}

void FacebookSide::webDialog(const std::string& method, const Params& params, const std::string& callback) {
    if (method == "apprequests") {
        send("me/apprequests", params, "POST", [this, callback](const std::string& text) {
            const json reply = json::parse(text, nullptr, false);
            // Text that is not JSON parses to a discarded value, which is not an object, so it
            // also ends in dialogError.
            if (!reply.is_object() || reply.contains("error") || !reply.contains("request")) {
                answer(callback, dialogError(reply));
                return;
            }
            std::vector<std::pair<std::string, std::string>> pairs{{"request", idText(reply["request"])}};
            if (reply.contains("to") && reply["to"].is_array()) {
                // Counts only the ids that are used, so the keys have no gaps: [5, null, 9] gives
                // to[0]=5 and to[1]=9.
                std::size_t i = 0;
                for (const auto& id : reply["to"]) {
                    const std::string text = idText(id);
                    if (!text.empty()) pairs.emplace_back("to[" + std::to_string(i++) + "]", text);
                }
            }
            answer(callback, dialogParams(pairs));
        });
        return;
    }
    if (method == "feed") {
        send("me/feed", params, "POST", [this, callback](const std::string& text) {
            const json reply = json::parse(text, nullptr, false);
            if (!reply.is_object() || reply.contains("error") || !reply.contains("id")) {
                answer(callback, dialogError(reply));
                return;
            }
            answer(callback, dialogParams({{"post_id", idText(reply["id"])}}));
        });
        return;
    }
    // Goes through the same conversion as a failed reply, giving "error_code=-1,
    // error_message=no+such+dialog".
    answer(callback, dialogError(json::parse(errorJson(-1, "no such dialog"))));
}

void FacebookSide::send(const std::string& path, const Params& params, const std::string& method, Reply reply) {
    // The url below adds its own slash, so "/me/feed" is cut to "me/feed". A path of slashes alone
    // becomes empty and is refused by isSafePath.
    std::string clean = path;
    while (!clean.empty() && clean.front() == '/') clean.erase(clean.begin());
    if (current().address.empty()) {
        // On this and the next refusal the handler runs before send returns, so callers must not
        // rely on it running later.
        reply(errorJson(-1, "not connected"));
        return;
    }
    if (!isSafePath(clean) || (method != "GET" && method != "POST" && method != "DELETE")) {
        reply(errorJson(-1, "refused request"));
        return;
    }
    std::string form;
    for (const auto& [k, v] : params) {
        if (!form.empty()) form += '&';
        // Encoding both parts keeps "&" and "=" in a value from starting a new parameter.
        form += percentEncode(k) + "=" + percentEncode(v);
    }
    net::Request request;
    request.url = current().address + "/" + clean;
    request.timeoutMs = current().timeoutMs;
    request.maxBytes = 1024 * 1024;
    request.headers.emplace_back("Authorization", "Bearer " + current().accessToken);
    if (method == "GET") {
        request.method = net::Method::GET;
        // A GET carries its parameters in the address: fields=id on "me/" ends in "me/?fields=id".
        // The other methods send them as the body.
        if (!form.empty()) request.url += "?" + form;
    } else {
        // The network takes a delete as a POST that names the method.
        if (method == "DELETE") form = form.empty() ? "method=delete" : form + "&method=delete";
        request.method = net::Method::POST;
        request.body = form;
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    auto& client = net::HttpClient::shared();
    // The handler is built before send returns the request's number, so both share it through this
    // pointer.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = client.send(std::move(request), [this, id, reply = std::move(reply)](net::Response response) {
        // A finished request leaves the list before its reply is handled, so dispose does not
        // cancel it afterwards.
        mPending.erase(std::remove(mPending.begin(), mPending.end(), *id), mPending.end());
        if (!response.ok()) {
            const bool late = response.failure == net::Failure::TimedOut;
            reply(errorJson(-1, late ? "timed out" : "no reply"));
            return;
        }
        const json parsed = json::parse(response.body, nullptr, false);
        // A server error that brings its own "error" key is passed on as it is. Otherwise the
        // status becomes the code, so 503 gives code 503 and "server error 503".
        if (response.status >= 500 && !(parsed.is_object() && parsed.contains("error"))) {
            reply(errorJson(response.status, "server error " + std::to_string(response.status)));
            return;
        }
        // Only an object is a reply of its own; "true", "false" and any other text are wrapped.
        if (!parsed.is_object()) {
            // The body may be any bytes: what is not UTF-8 is replaced, never thrown on.
            reply(json{{"FACEBOOK_NON_JSON_RESULT", response.body}}.dump(-1, ' ', false,
                                                                      json::error_handler_t::replace));
            return;
        }
        reply(response.body);
    });
    mPending.push_back(*id);
}

void FacebookSide::answer(const std::string& callback, const std::string& json) {
    // An empty callback name means the caller wants no result, so no event is raised.
    if (!callback.empty()) dispatchStatusEventAsync(callback, json);
}

}  // namespace platform::native::desktop
