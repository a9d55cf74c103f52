/*
 * Wraps a native extension context as one shared instance. Public methods pack their arguments
 * into Values and send them through call, which absorbs native failures; direct answers are
 * checked for type before use. Later answers arrive as status events in onStatus, which routes
 * them by code. Session results go to one of two single callback slots, while request and dialog
 * results go to a map entry whose generated name was sent along with the call. A callback must
 * therefore be stored before its native call is made.
 */
#include "extension/Facebook/Facebook.h"

#include <cmath>

#include "engine/core/SystemInfo.h"
#include "engine/utils/Log.h"
#include "platform/amf/Array.h"
#include "platform/runtime/DeviceInfo.h"

namespace extension::Facebook {

namespace {

using platform::amf::Value;
using Json = nlohmann::json;

// Returns a reference to the slot itself, so getInstance can fill it and reset can empty it.
std::shared_ptr<Facebook>& instance() {
    static std::shared_ptr<Facebook> one;
    return one;
}

Value textList(const std::vector<std::string>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& s : items) values.emplace_back(s);
    return Value::array(std::move(values));
}

// Whole floats lose their fraction: 42.0 becomes "42", where dump would give "42.0", and 2.5 stays
// "2.5". The 1e15 bound keeps the cast inside long long and within the range where a double holds
// whole numbers exactly.
std::string numberText(const Json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    // dump would put quotes around the text, so strings are returned directly.
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// Tests contains before indexing, since operator[] on a const Json requires the key to exist. A
// missing member, a value that isn't a string or a null object gives an empty string.
std::string memberText(const Json& object, const char* name) {
    if (object.is_object() && object.contains(name) && object[name].is_string()) return object[name];
    return {};
}

}  // namespace

bool Facebook::isSupported() {
    const std::string maker = platform::runtime::DeviceInfo::deviceMaker();
    return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

// Creates the instance on first use. If the context can't be made the slot stays empty, so the
// caller gets null and a later call tries again.
std::shared_ptr<Facebook> Facebook::getInstance() {
    auto& one = instance();
    if (one) return one;
    auto context = platform::native::Context::create(EXTENSION_ID, "");
    if (!context) {
        engine::utils::Log::e("[Facebook] extension context is not available");
        return nullptr;
    }
    one = std::shared_ptr<Facebook>(new Facebook(std::move(context)));
    // The listener holds a weak pointer: the instance owns the context, so a strong capture stored
    // there could keep both alive in a cycle. It also has to be taken after the slot owns the
    // object.
    std::weak_ptr<Facebook> weak = one;
    one->mListener = one->mContext->addStatusListener([weak](const platform::native::StatusEvent& e) {
        if (auto self = weak.lock()) self->onStatus(e);
    });
    return one;
}

// Disposes the context before letting go of the instance. Code still holding a pointer keeps a
// valid object, but its calls then return the default Value. The next getInstance builds a new
// one.
void Facebook::reset() {
    auto& one = instance();
    if (one && one->mContext) one->mContext->dispose();
    one.reset();
}

Facebook::Facebook(std::shared_ptr<platform::native::Context> context) : mContext(std::move(context)) {}

Facebook::~Facebook() {
    if (mContext) mContext->removeStatusListener(mListener);
}

// The single way to the native side. With no context, a disposed one or a thrown std::exception it
// returns a default Value, which is why callers test the type before reading a result.
Value Facebook::call(const std::string& name, const std::vector<Value>& args) {
    if (!mContext || mContext->isDisposed()) return {};
    try {
        return mContext->call(name, args);
    } catch (const std::exception& e) {
        log("ERROR - " + name + ": " + e.what());
        return {};
    }
}

void Facebook::log(const std::string& message) const {
    if (mLogEnabled) engine::utils::Log::d("[Facebook] " + message);
}

// Stores the callback under a fresh decimal name, which the native side sends back as the status
// code. Being all digits, the name can't be mistaken for the word codes that onStatus tests first.
std::string Facebook::addCallback(ResultCallback callback) {
    // A counter, so two requests in one millisecond never share a name.
    std::string name;
    // Skips names whose callbacks are still waiting, so a pending request is never overwritten.
    do {
        name = std::to_string(++mLastCallback);
    } while (mRequestCallbacks.count(name));
    mRequestCallbacks[name] = std::move(callback);
    return name;
}

// Splits a JSON object into two parallel lists in which equal indices belong together. Only
// non-empty strings are kept, apart from "score" when withScore is set. With it, {"message": "hi",
// "n": 3, "score": 42} gives the keys message and score and the values "hi" and "42"; n is
// dropped. Anything but an object, null included, gives two empty lists.
std::pair<std::vector<std::string>, std::vector<std::string>> Facebook::parameterLists(const Json& parameters,
                                                                                        bool withScore) {
    std::vector<std::string> keys, values;
    if (!parameters.is_object()) return {keys, values};
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        // Comes before the string test so that a numeric score is kept as text.
        if (withScore && it.key() == "score" && !it.value().is_null()) {
            keys.push_back(it.key());
            values.push_back(numberText(it.value()));
        } else if (it.value().is_string() && !it.value().get<std::string>().empty()) {
            keys.push_back(it.key());
            values.push_back(it.value().get<std::string>());
        }
    }
    return {keys, values};
}

void Facebook::setUsingGpuDisplay(bool value) {
    if (engine::core::SystemInfo::os() == engine::core::SystemInfo::OS_ANDROID) call("setUsingGpuDisplay", {value});
}

void Facebook::init(const std::string& appID, const std::optional<std::string>& urlSchemeSuffix) {
    if (!isSupported()) return;
    // An absent suffix is sent as an explicit null, so the native function gets two arguments
    // either way.
    call("init", {appID, urlSchemeSuffix ? Value(*urlSchemeSuffix) : Value::null()});
}

// Asks the native side each time rather than caching; a result that isn't a boolean counts as
// closed.
bool Facebook::isSessionOpen() {
    if (!isSupported()) return false;
    const Value v = call("isSessionOpen", {});
    return v.isBool() && v.asBool();
}

std::optional<std::string> Facebook::accessToken() {
    if (!isSupported()) return std::nullopt;
    const Value v = call("getAccessToken", {});
    if (v.isString()) return v.asString();
    return std::nullopt;
}

double Facebook::expirationTimestamp() {
    if (!isSupported()) return 0;
    const Value v = call("getExpirationTimestamp", {});
    return v.isNumber() ? v.asNumber() : 0;
}

// Read and publish opens share one callback slot, so a second open before the first is answered
// replaces the waiting callback. On an unsupported device the callback isn't run.
void Facebook::openSessionWithReadPermissions(const std::vector<std::string>& permissions, SessionCallback callback,
                                              bool systemFlow) {
    if (!isSupported()) return;
    mOpenSessionCallback = std::move(callback);
    call("openSessionWithPermissions", {textList(permissions), "read", systemFlow});
}

void Facebook::openSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                 SessionCallback callback, bool systemFlow) {
    if (!isSupported()) return;
    // Stored before the call, so a status event raised during it already finds the callback.
    mOpenSessionCallback = std::move(callback);
    call("openSessionWithPermissions", {textList(permissions), "publish", systemFlow});
}

// Needs an open session. Without one the callback is answered at once with an error and nothing is
// stored or sent; otherwise the answer comes through onStatus.
void Facebook::reauthorizeSessionWithReadPermissions(const std::vector<std::string>& permissions,
                                                     SessionCallback callback) {
    if (!isSupported()) return;
    if (!isSessionOpen()) {
        if (callback) callback(false, false, std::string("No opened session"));
        return;
    }
    mReauthorizeSessionCallback = std::move(callback);
    call("reauthorizeSessionWithPermissions", {textList(permissions), "read"});
}

void Facebook::reauthorizeSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                        SessionCallback callback) {
    if (!isSupported()) return;
    if (!isSessionOpen()) {
        if (callback) callback(false, false, std::string("No opened session"));
        return;
    }
    // A slot separate from the one for opening, though onStatus empties both on any session event.
    mReauthorizeSessionCallback = std::move(callback);
    call("reauthorizeSessionWithPermissions", {textList(permissions), "publish"});
}

void Facebook::closeSessionAndClearTokenInformation() {
    if (isSupported()) call("closeSessionAndClearTokenInformation", {});
}

// The method name is compared exactly, so "get" is refused. That check comes before addCallback,
// so a refused request leaves no entry in the map; its callback isn't run.
void Facebook::requestWithGraphPath(const std::string& graphPath, const Json& parameters,
                                    const std::string& httpMethod, ResultCallback callback) {
    if (!isSupported()) return;
    if (httpMethod != "GET" && httpMethod != "POST" && httpMethod != "DELETE") {
        log("ERROR - Invalid HTTP method: " + httpMethod + " (must be GET, POST or DELETE)");
        return;
    }
    // The one caller that asks for the score, so a number under that key reaches the graph request
    // as text.
    auto [keys, values] = parameterLists(parameters, true);
    const std::string name = addCallback(std::move(callback));
    call("requestWithGraphPath", {graphPath, textList(keys), textList(values), httpMethod, name});
}

bool Facebook::canPresentShareDialog() {
    const Value v = call("canPresentShareDialog", {});
    return v.isBool() && v.asBool();
}

void Facebook::shareStatusDialog(ResultCallback callback) {
    call("shareStatusDialog", {addCallback(std::move(callback))});
}

void Facebook::shareLinkDialog(const std::string& link, const std::string& name, const std::string& caption,
                               const std::string& description, const std::string& pictureUrl,
                               const Json& clientState, ResultCallback callback) {
    auto [keys, values] = parameterLists(clientState);
    const std::string cb = addCallback(std::move(callback));
    call("shareLinkDialog", {link, name, caption, description, pictureUrl, textList(keys), textList(values), cb});
}

bool Facebook::canPresentOpenGraphDialog(const std::string& actionType, const Json& graphObject,
                                         const std::string& previewProperty) {
    // Uses the same filter as shareOpenGraphDialog, so the question is asked about the same object
    // fields that would be sent.
    auto [keys, values] = parameterLists(graphObject);
    const Value v = call("canPresentOpenGraphDialog", {actionType, textList(keys), textList(values), previewProperty});
    return v.isBool() && v.asBool();
}

// Sends two pairs of parallel lists, one for the object and one for the client state. The native
// side receives them by position, so their order in the call matters.
void Facebook::shareOpenGraphDialog(const std::string& actionType, const Json& graphObject,
                                    const std::string& previewProperty, const Json& clientState,
                                    ResultCallback callback) {
    auto [keys, values] = parameterLists(graphObject);
    auto [stateKeys, stateValues] = parameterLists(clientState);
    const std::string cb = addCallback(std::move(callback));
    call("shareOpenGraphDialog", {actionType, textList(keys), textList(values), previewProperty, textList(stateKeys),
                                  textList(stateValues), cb});
}

void Facebook::webDialog(const std::string& method, const Json& parameters, ResultCallback callback) {
    auto [keys, values] = parameterLists(parameters);
    const std::string cb = addCallback(std::move(callback));
    call("webDialog", {method, textList(keys), textList(values), cb});
}

// Prefers the native share dialog for a "feed" without a recipient, and otherwise opens the web
// dialog. A feed with {"link": "x"} goes native if the device can present it; adding "to" sends it
// to the web dialog, since shareLinkDialog has no argument for a recipient.
void Facebook::dialog(const std::string& method, const Json& parameters, ResultCallback callback,
                      bool allowNativeUI) {
    const bool hasTo = parameters.is_object() && parameters.contains("to");
    // The native query stands last, so it's made only when the cheaper conditions already hold.
    if (method == "feed" && allowNativeUI && !hasTo && canPresentShareDialog()) {
        // Missing members become empty strings, and the null client state becomes two empty lists.
        // The callback is moved in just one of the two branches.
        shareLinkDialog(memberText(parameters, "link"), memberText(parameters, "name"),
                        memberText(parameters, "caption"), memberText(parameters, "description"),
                        memberText(parameters, "picture"), nullptr, std::move(callback));
        return;
    }
    webDialog(method, parameters, std::move(callback));
}

void Facebook::publishInstall(const std::string& appId) {
    if (isSupported()) call("publishInstall", {appId});
}

void Facebook::logEvents(const std::string& type, const std::vector<std::string>& values) {
    if (!isSupported()) return;
    log("call logFacebookEvent for type = " + type);
    call("logFacebookEvent", {type, textList(values)});
}

void Facebook::postPhoto(const std::string& message, const Value& photo, ResultCallback callback) {
    if (!isSupported()) return;
    log("post photo by facebook");
    const std::string cb = addCallback(std::move(callback));
    // The photo Value is handed over as given; the callback name goes last, as in the other
    // requests.
    call("postPhoto", {message, photo, cb});
}

// Passes a launch URL on to the native side, on iPhone only. rfind with position 0 is a prefix
// test, so the first argument must begin with "fb".
void Facebook::onInvoke(const std::vector<std::string>& arguments) {
    if (engine::core::SystemInfo::os() != engine::core::SystemInfo::OS_IPHONE) return;
    if (!arguments.empty() && arguments[0].rfind("fb", 0) == 0) call("handleOpenURL", {arguments[0]});
}

// Tests run from general to specific: any code containing SESSION, then the two fixed codes, and
// finally the code as the name of a stored callback. Each branch returns, so an event is handled
// once.
void Facebook::onStatus(const platform::native::StatusEvent& event) {
    const std::string& code = event.code;
    if (code.find("SESSION") != std::string::npos) {
        const bool success = code.find("SUCCESS") != std::string::npos;
        const bool cancelled = code.find("CANCEL") != std::string::npos;
        std::optional<std::string> error;
        // The level carries the error text only when the code says ERROR; otherwise the callback
        // gets no error.
        if (code.find("ERROR") != std::string::npos) error = event.level;
        SessionCallback callback;
        // OPEN is tested first, so a code holding both words would go to the open callback.
        if (code.find("OPEN") != std::string::npos)
            callback = mOpenSessionCallback;
        else if (code.find("REAUTHORIZE") != std::string::npos)
            callback = mReauthorizeSessionCallback;
        // Both slots are emptied before the callback runs. It may start a new session request
        // itself, and clearing afterwards would wipe the callback that request had just stored.
        mOpenSessionCallback = nullptr;
        mReauthorizeSessionCallback = nullptr;
        if (callback) callback(success, cancelled, error);
        return;
    }
    if (code == "ACTION_REQUIRE_PERMISSION") {
        std::vector<std::string> names;
        std::string::size_type start = 0;
        // Splits the level at commas: "a,b" gives "a" and then "b". For the last part comma is
        // npos, and substr cuts the oversized length at the end of the text. An empty level gives
        // one empty name.
        while (true) {
            const auto comma = event.level.find(',', start);
            names.push_back(event.level.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        FacebookPermissionEvent e(FacebookPermissionEvent::PERMISSION_NEEDED, std::move(names));
        dispatchEvent(e);
        return;
    }
    if (code == "LOGGING") {
        log(event.level);
        return;
    }
    auto it = mRequestCallbacks.find(code);
    // A code with no waiting callback, such as a second answer to the same request, is ignored.
    if (it == mRequestCallbacks.end()) return;
    // Moved out and erased before it's called, so it runs at most once and may add new requests to
    // the map itself.
    ResultCallback callback = std::move(it->second);
    mRequestCallbacks.erase(it);
    std::optional<Json> result;
    try {
        result = Json::parse(event.level);
    } catch (const std::exception& e) {
        log(std::string("ERROR - ") + e.what());
        // Text that isn't valid JSON, an empty level included, still reaches the callback, as
        // nullopt, so the requester learns that the answer came.
        result.reset();
    }
    if (callback) callback(result);
}

}  // namespace extension::Facebook
