/*
 * Carries the game's social requests to Facebook and keeps the player, friends, messages and game
 * settings it loads. A request that needs the network service files its two callbacks under a
 * string key, checks support and login, then hands the bridge a lambda; the reply handler updates
 * the loaded data and ends the request through executRequestByKey. Publishing requests also pass
 * checkPermissions, which may hold them and run them again once publish_actions is granted.
 * Progress travels as one integer, built by packScore and taken apart by unpackScore. init must
 * run first, since it loads the cache and readies the bridge.
 */
#include "engine/social/OSocialFacebookMobile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/social/PublicData.h"
#include "engine/utils/Log.h"
#include "extension/Facebook/Facebook.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Zlib.h"
#include "platform/native/desktop/FacebookSide.h"

namespace engine::social {

namespace {

using Json = nlohmann::json;
using platform::amf::Value;
using utils::Log;
using extension::Facebook::Facebook;

// The failure callback receives one of these strings as its only argument, so their text is part
// of the contract with the code that files requests.
const std::string ERR_NO_INTERNET = "no internet connection";
const std::string ERR_NO_DATA = "no data from social service";
const std::string ERR_NOT_SUPPORTED = "service not supported";
const std::string ERR_NO_LOGIN = "no login";
const std::string ERR_INVALID_INPUT = "invalid input";
const std::string ERR_USER_CANCEL = "user cancel operation";
const std::string ERR_APP_OFF = "turn off facebookapp";
const std::string ERR_PASSWORD = "fb password changed warning";

// These names are written into the cache file with the objects built by typed(), so files saved
// under an old name would no longer match after a rename.
const std::string ALIAS_ME = "SocialMeClass";
const std::string ALIAS_SCORE = "SocialScoreClass";
const std::string ALIAS_FRIEND = "SocialFriendClass";
const std::string ALIAS_GAME = "SocialGameInfoClass";
const std::string ALIAS_LEADERBOARD = "SocialLeaderboardClass";

// Decimal digits given to the four parts of the packed score, ten in all, most significant first.
// packScore and unpackScore share the table; a changed width would make scores already stored on
// the network unpack into other values.
constexpr int kWidths[4] = {2, 2, 3, 3};  // level code, pack, stars, gems
// Thirty minutes in milliseconds: within that time of a successful load getFriendsInfo answers
// from the list it already has.
constexpr double kFriendsIntervalMs = 30 * 60 * 1000.0;
// Limits recursion in toAmf and toJson. The root is depth 0, so anything below depth 16 becomes
// null instead of using up the stack.
constexpr std::size_t kMaxDepth = 16;
// Nodes the social cache may expand to: per byte of the file, and free.
constexpr std::size_t kNodesPerByte = 8;
// Lets a small file through whatever its size: a 10-byte file gets 80 + 4096 = 4176 nodes, while
// for a large one the share per byte dominates.
constexpr std::size_t kFreeNodes = 4096;

// Wraps the id as the single argument the callback expects. An empty callback is skipped, since
// calling an empty std::function would throw.
void fail(const utils::Callback& callback, const std::string& id) {
    if (callback) callback(utils::Args{std::any(id)});
}
void done(const utils::Callback& callback) {
    if (callback) callback();
}

// True just when a reply arrived, is an object and holds the name, whatever the value. Thus has(r,
// "error") is also true for an error of null.
bool has(const std::optional<Json>& r, const char* name) { return r && r->is_object() && r->contains(name); }

// A missing member, a member of another type and a non-object all give an empty string, so callers
// can read replies without checking types first.
std::string text(const Json& object, const char* name) {
    if (object.is_object() && object.contains(name) && object[name].is_string()) return object[name];
    return {};
}

// Ids from the network become file names, paths and keys: letters, digits and "_".
bool isSafeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The unsigned char parameter matters: a byte above 127 passed as a plain char may be
    // negative, and std::isalnum is undefined for negative values other than EOF.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Ids come as strings or as whole numbers, and both end up as text. Any other type gives an empty
// id, which isSafeId then refuses.
std::string idOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return {};
}

// The address sits two levels down, at picture.data.url. A gap at any level gives an empty string.
std::string pictureOf(const Json& element) {
    if (!element.is_object() || !element.contains("picture")) return {};
    const Json& picture = element["picture"];
    if (!picture.is_object() || !picture.contains("data")) return {};
    return text(picture["data"], "url");
}

// The last test keeps an unset app id from matching: idOf gives "" for a malformed id, which would
// otherwise equal an empty appId and let entries of other apps through.
bool isOfApp(const Json& element, const std::string& appId) {
    if (!element.is_object() || !element.contains("application")) return false;
    const Json& app = element["application"];
    return app.is_object() && app.contains("id") && idOf(app["id"]) == appId && !appId.empty();
}

// A score from the network: a whole number within the packed range, else 0.
long long scoreOf(const Json& element) {
    if (!element.is_object() || !element.contains("score")) return 0;
    const Json& s = element["score"];
    double v = 0;
    if (s.is_number())
        v = s.get<double>();
    else if (s.is_string())
        v = static_cast<double>(PublicData::fieldNumber(s.get<std::string>()));
    // NaN, infinity and negatives become 0, while a larger value is lowered to the int32 maximum:
    // 3000000000 gives 2147483647. The cast drops the fraction, so 12.7 gives 12. Clamping before
    // the cast keeps the conversion in range.
    if (!std::isfinite(v) || v < 0) return 0;
    return static_cast<long long>(std::min(v, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Both the code and the message text must match; an error 190 with another message is handled as
// an ordinary failure.
bool isTokenError(const Json& error) {
    if (!error.is_object() || !error.contains("code") || !error["code"].is_number()) return false;
    if (error["code"].get<double>() != 190) return false;
    return text(error, "message").find("Error validating access token") != std::string::npos;
}

// Keeps empty fields, so positions stay meaningful: "3__7" gives "3", "" and "7", and an empty
// string gives one empty field. packScore depends on this because it reads fields by index.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (true) {
        const auto at = s.find(sep, start);
        // When no separator is left, at is npos and the huge count makes substr take the rest of
        // the string.
        out.push_back(s.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// The separator goes in only once there is text before it, so empty items at the front leave no
// trace. An indexed format such as the private data therefore needs a first item that is not
// empty.
std::string join(const std::vector<std::string>& items, const std::string& sep) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : sep) + i;
    return out;
}

// Whole values are written without decimals, 3.0 as "3", while 2.5 becomes "2.500000". The 1e15
// limit keeps the cast within long long, and NaN or infinity is written as "0".
std::string number(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

// JSON to the typed serialisation and back, for the cache.
Value toAmf(const Json& j, std::size_t depth = 0) {
    if (depth > kMaxDepth) return Value::null();
    switch (j.type()) {
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The range is tested on the double first, so the narrowing cast runs only for numbers
            // that fit int32. Larger ones are stored as doubles, which are exact only up to 2^53.
            const double d = j.get<double>();
            if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
                return Value(static_cast<std::int32_t>(j.get<long long>()));
            return Value(d);
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            std::vector<Value> items;
            for (const auto& e : j) items.push_back(toAmf(e, depth + 1));
            return Value::array(std::move(items));
        }
        case Json::value_t::object: {
            Value o = Value::object();
            for (auto it = j.begin(); it != j.end(); ++it) o.asObject().set(it.key(), toAmf(it.value(), depth + 1));
            return o;
        }
        // JSON null ends here, as does any type without a counterpart above.
        default:
            return Value::null();
    }
}

// Builds an object that carries a class alias. `lists` maps a member name to the alias of its
// elements: with {"scores", "SocialScoreClass"} the array under "scores" becomes a typed vector of
// such objects. Members not listed go through toAmf as plain values.
Value typed(const std::string& alias, const Json& members, const std::map<std::string, std::string>& lists = {}) {
    Value o = Value::makeObject(alias);
    for (auto it = members.begin(); it != members.end(); ++it) {
        auto list = lists.find(it.key());
        if (list != lists.end() && it.value().is_array()) {
            std::vector<Value> items;
            // The nested call passes no lists, so arrays inside an element are stored as plain
            // arrays.
            for (const auto& e : it.value()) items.push_back(typed(list->second, e));
            o.asObject().set(it.key(), Value::vectorObject(list->second, std::move(items)));
        } else {
            o.asObject().set(it.key(), toAmf(it.value()));
        }
    }
    return o;
}

// Thrown when a cache expands past its node budget: shared references can
// make a few bytes stand for an exponential tree.
struct OverBudget {};

// `budget` is the number of nodes left to the whole conversion.
Json toJson(const Value& v, std::size_t& budget, std::size_t depth = 0) {
    // The depth test comes before the budget test, so a branch cut off for its depth costs no
    // node. A cycle also stops here.
    if (depth > kMaxDepth) return nullptr;
    if (budget == 0) throw OverBudget{};
    // The counter is a reference shared by the whole recursion, so a subtree reached through
    // several references is paid for on each visit.
    --budget;
    switch (v.type()) {
        case Value::Type::Bool:
            return v.asBool();
        case Value::Type::Int:
            return v.asInt();
        case Value::Type::Double:
            // JSON has no NaN or infinity, so they turn into null here.
            return std::isfinite(v.asDouble()) ? Json(v.asDouble()) : Json(nullptr);
        case Value::Type::String:
            return v.asString();
        case Value::Type::Array: {
            Json a = Json::array();
            for (const auto& e : v.asArray().dense) a.push_back(toJson(e, budget, depth + 1));
            return a;
        }
        // The element alias is dropped, so a typed vector and a plain array give the same JSON and
        // fromJson needs to know only one form.
        case Value::Type::VectorObject: {
            Json a = Json::array();
            for (const auto& e : v.asVectorObject().items) a.push_back(toJson(e, budget, depth + 1));
            return a;
        }
        case Value::Type::Object: {
            Json o = Json::object();
            const auto& obj = v.asObject();
            const auto& sealed = obj.traits().sealed;
            // Names and values are held in two parallel lists; checking both sizes keeps a short
            // value list from being read past its end.
            for (std::size_t i = 0; i < sealed.size() && i < obj.sealedValues().size(); ++i)
                o[sealed[i]] = toJson(obj.sealedValues()[i], budget, depth + 1);
            // Dynamic members are written after the sealed ones, so a dynamic member of the same
            // name would replace the sealed value.
            for (const auto& [name, value] : obj.dynamicMembers()) o[name] = toJson(value, budget, depth + 1);
            return o;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// The registry is global to the process. The aliases go in at construction, before init can decode
// a cache holding them or SaveCache can write one.
OSocialFacebookMobile::OSocialFacebookMobile() {
    auto& registry = platform::amf::ClassRegistry::global();
    for (const auto* alias : {&ALIAS_ME, &ALIAS_SCORE, &ALIAS_FRIEND, &ALIAS_GAME, &ALIAS_LEADERBOARD})
        registry.registerClass(*alias, {}, true);
    core::OCache::registerAlias();
}

OSocialFacebookMobile::~OSocialFacebookMobile() { releaseCache(); }

// A cache read from a file may hold cycles, which only emptying frees.
void OSocialFacebookMobile::releaseCache() {
    // Without a cache there is nothing to release, so the destructor and LoadCache may call this
    // at any time.
    if (!mCache) return;
    Value node = mCache->value();
    node.releaseGraph();
    mCache.reset();
}

void OSocialFacebookMobile::log(const std::string& message) const {
    if (mIsLogsEnabled) Log::d("[FACEBOOK] " + message);
}

// Returns null where the extension is not supported. The request methods dereference the result
// without a test of their own, which holds because they have passed isSupported by then.
std::shared_ptr<Facebook> OSocialFacebookMobile::bridge() const {
    if (!Facebook::isSupported()) return nullptr;
    return Facebook::getInstance();
}

bool OSocialFacebookMobile::online() const { return core::SystemInfo::online(); }

// False until init has run to its end, even where the bridge exists, so a request made too early
// ends with ERR_NOT_SUPPORTED.
bool OSocialFacebookMobile::isSupported() const { return mIsInited && bridge() != nullptr; }

// Reads one int getter of the player data through a member pointer, as in
// local(&OSocialPlayerData::coins), and gives 0 when no player data is attached.
int OSocialFacebookMobile::local(int (OSocialPlayerData::*get)() const) const {
    return mPlayerData ? ((*mPlayerData).*get)() : 0;
}

// The name is built without the user id, so a change of account does not change the file.
std::string OSocialFacebookMobile::cacheFileName() { return core::OConfiguration::prGameName() + CACHE_SUFFIX; }

// ---- session ----------------------------------------------------------------

void OSocialFacebookMobile::init(const std::string& clientID, const std::string& clientSecret, const std::string&,
                                 const Callback&) {
    // Only a finished init blocks another. Where the bridge was missing, mIsInited stayed false
    // and a later call goes through the whole setup again.
    if (mIsInited) return;
    mRequests.clear();
    userMessages.emplace();
    userFriends.emplace();
    // Runs after the lists are emptied, since LoadCache may replace userFriends with the stored
    // list. It also runs before the bridge test, so cached data is there even on a platform
    // without the extension.
    LoadCache();
    if (!clientSecret.empty()) log("clientSecret not necessary parametr for facebook init");

    platform::native::desktop::FacebookSide::Settings settings;
    // Without a loaded configuration the settings stay at their defaults and are still handed
    // over, which replaces what an earlier init configured.
    if (core::OConfiguration::isInit()) {
        settings.address = core::OConfiguration::getProperty(PROP_GRAPH_URL).value_or("");
        settings.accessToken = core::OConfiguration::getProperty(PROP_ACCESS_TOKEN).value_or("");
    }
    platform::native::desktop::FacebookSide::configure(std::move(settings));

    auto b = bridge();
    if (!b) {
        log("Facebook extension is not supported on this platform.");
        return;
    }
    // isOfApp compares entries with this id, so until it is set no score or message counts as
    // belonging to the game.
    mFacebookAppId = clientID;
    b->init(clientID);
    b->setLogEnabled(true);
    b->setUsingGpuDisplay(true);
    log("Facebook ready");
    // Set last, because isSupported reads it: no request reaches the bridge before the bridge has
    // been initialised.
    mIsInited = true;
}

// Needs an open session whose token has not expired. With withEnternet it also needs a connection;
// the request methods pass false because they have tested that already.
bool OSocialFacebookMobile::checkLogin(bool withEnternet) {
    auto b = isSupported() ? bridge() : nullptr;
    if (!b || !b->isSessionOpen()) return false;
    const double now = std::floor(nowSeconds());
    // Written as a negated "greater than" so that a NaN timestamp counts as expired. A token that
    // expires in the current second is refused too.
    if (!(b->expirationTimestamp() > now)) return false;
    return !withEnternet || online();
}

// There is one slot per key, and filing again overwrites it. A request that checkPermissions runs
// a second time relies on this: it files the same callbacks once more.
void OSocialFacebookMobile::fileRequest(const std::string& key, const Callback& complete, const Callback& failure) {
    mRequests[key] = Request{complete, failure};
}

// Ends the request filed under a key. On success only "invite" and "sendMessage" hand over
// `params`, the recipient ids. On failure errorType and statusCode are turned into one of the
// error ids. The entry stays in the map, and a key never filed is only logged.
void OSocialFacebookMobile::executRequestByKey(const std::string& key, bool isCompleate,
                                               const std::vector<std::string>& params, int errorType,
                                               int statusCode) {
    auto it = mRequests.find(key);
    if (it == mRequests.end()) {
        log("no request for key " + key);
        return;
    }
    // A copy: the callbacks may file a new request under the key.
    const Request request = it->second;
    if (isCompleate) {
        if (!request.completeHandler) return;
        if (key == "invite" || key == "sendMessage")
            request.completeHandler(utils::Args{std::any(params)});
        else
            request.completeHandler();
        return;
    }
    // The first match wins, so a user's cancel outranks a status code. When nothing matches, the
    // caller gets ERR_NO_DATA.
    std::string id = ERR_NO_DATA;
    if (errorType == userCancellErrorCode)
        id = ERR_USER_CANCEL;
    else if (statusCode == userTurnOffFacebookApp)
        id = ERR_APP_OFF;
    else if (statusCode == userChangeFbPassword)
        id = ERR_PASSWORD;
    else if (statusCode == userTokenValidation)
        id = ERR_NO_LOGIN;
    fail(request.errorHandler, id);
}

// Answers whether it has already ended the request. On true the request has failed with
// ERR_NO_LOGIN and the caller must not end it again; on false the caller still has to. The token
// error is looked for at the top level and inside "body".
bool OSocialFacebookMobile::checkAuthValidation(const std::optional<Json>& data, const std::string& key) {
    if (!data || !data->is_object()) return false;
    if (data->contains("error")) {
        const Json& error = (*data)["error"];
        // The text "null" in place of an error object means there is no error to inspect, so the
        // answer is false without a look at the body.
        if (error.is_string() && error.get<std::string>() == "null") return false;
        if (isTokenError(error)) {
            executRequestByKey(key, false, {}, defaultErrorType, userTokenValidation);
            return true;
        }
    }
    if (data->contains("body")) {
        const Json& body = (*data)["body"];
        if (body.is_object() && body.contains("error") && isTokenError(body["error"])) {
            executRequestByKey(key, false, {}, defaultErrorType, userTokenValidation);
            return true;
        }
    }
    return false;
}

void OSocialFacebookMobile::login(const Callback& complete, const Callback& failure) {
    // A session that is still valid completes at once, with nothing filed and no window opened.
    if (checkLogin()) {
        log("Already login");
        done(complete);
        return;
    }
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("login", complete, failure);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    log("login");
    // The reply may arrive after this object is gone. The weak pointer expires with the object, so
    // the lambda must test it before touching `this`; the other bridge calls follow the same
    // pattern.
    std::weak_ptr<bool> w = alive();
    bridge()->openSessionWithReadPermissions(
        mReadPermissionsList, [this, w](bool success, bool cancelled, const std::optional<std::string>& error) {
            if (w.expired()) return;
            if (success) return executRequestByKey("login", true);
            if (cancelled) return executRequestByKey("login", false, {}, userCancellErrorCode);
            const std::string message = error.value_or("");
            log("login error: " + message);
            // The bridge reports these cases only as message text, so they are told apart by
            // fragments of it. A message that matches none ends in the general failure below.
            if (message.find("Facebook password has changed") != std::string::npos ||
                message.find("To confirm your password") != std::string::npos)
                return executRequestByKey("login", false, {}, defaultErrorType, userChangeFbPassword);
            if (message.find("APPLICATION_TURNED_OFF") != std::string::npos)
                return executRequestByKey("login", false, {}, defaultErrorType, userTurnOffFacebookApp);
            executRequestByKey("login", false);
        });
}

void OSocialFacebookMobile::logout(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("logout", complete, failure);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    // A session that is closed or has expired cannot be logged out of: the call fails with
    // ERR_NO_LOGIN. The success path ends before logout returns, as no reply is awaited.
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    log("logout");
    bridge()->closeSessionAndClearTokenInformation();
    executRequestByKey("logout", true);
}

void OSocialFacebookMobile::unregister(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("unregister", complete, failure);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    log("unregister");
    // Closes the session just as logout does; the two differ only in the key they are filed under.
    bridge()->closeSessionAndClearTokenInformation();
    executRequestByKey("unregister", true);
}

// Has no callbacks: where the service is not ready the call is silently dropped.
void OSocialFacebookMobile::publishInstall(const std::string& appID) {
    if (auto b = isSupported() ? bridge() : nullptr) b->publishInstall(appID);
}

// ---- permissions ------------------------------------------------------------

bool OSocialFacebookMobile::checkPermissions(std::function<void()> func, const std::string& key) {
    Log::d("[FACEBOOK] permissions = " + (mUserPermissions ? join(*mUserPermissions, ",") : std::string("none")));
    // Answers true when the operation must wait, and the caller then returns at once. `func`
    // repeats the whole operation; after the grant it runs, meets this check again, gets false and
    // goes on. There is one slot for the waiting operation, so a later call replaces it.
    mRequestIDForPermissions = key;
    mCurrentFunc = std::move(func);
    // The list is fetched once and kept. While it is unset, nothing is known about the grants, so
    // it is loaded before the user is asked for anything.
    if (!mUserPermissions) {
        getMyPermission();
        return true;
    }
    if (std::find(mUserPermissions->begin(), mUserPermissions->end(), "publish_actions") == mUserPermissions->end()) {
        reauthorizeSession();
        return true;
    }
    return false;
}

void OSocialFacebookMobile::getMyPermission() {
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/me/permissions/", nullptr, "GET", [this, w](const std::optional<Json>& r) {
        if (!w.expired()) onCompleteLoadPermissions(r);
    });
}

void OSocialFacebookMobile::reauthorizeSession() {
    std::weak_ptr<bool> w = alive();
    bridge()->reauthorizeSessionWithPublishPermissions(
        {"publish_actions"}, [this, w](bool success, bool cancelled, const std::optional<std::string>& error) {
            if (!w.expired()) onPermissionUpdate(success, cancelled, error);
        });
}

void OSocialFacebookMobile::onCompleteLoadPermissions(const std::optional<Json>& result) {
    // The key is copied first, because ending the request runs callbacks that may start another
    // operation and overwrite the member.
    const std::string key = mRequestIDForPermissions;
    if (!has(result, "data") || has(result, "error")) {
        log("Fail load permissions");
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false);
        return;
    }
    std::vector<std::string> names;
    const Json& data = (*result)["data"];
    // The permission names are the keys of the first object in the list: [{"publish_actions": 1}]
    // gives "publish_actions". An empty list gives no names, which counts as not granted.
    if (data.is_array() && !data.empty() && data[0].is_object())
        for (auto it = data[0].begin(); it != data[0].end(); ++it) names.push_back(it.key());
    mUserPermissions = names;
    log("permissions loaded: " + join(names, ","));
    const bool granted = std::find(names.begin(), names.end(), "publish_actions") != names.end();
    if (!granted) {
        // The flag is set once the user has been asked. If the permission is still missing after
        // that, the operation is refused instead of asking again without end.
        if (mIsForReautorize) {
            mIsForReautorize = false;
            log("Can't update user permissions ");
            endRefused(key);
        } else {
            reauthorizeSession();
        }
        return;
    }
    mIsForReautorize = false;
    // Run from a copy: the operation calls checkPermissions again, which assigns mCurrentFunc and
    // would destroy the function while it is running.
    auto func = mCurrentFunc;
    if (func) func();
}

void OSocialFacebookMobile::onPermissionUpdate(bool success, bool cancelled, const std::optional<std::string>& error) {
    log("permission update: success=" + std::string(success ? "true" : "false") +
        " cancelled=" + (cancelled ? "true" : "false") + " error=" + error.value_or(""));
    if (success) {
        // A success is checked by loading the list again. The flag tells onCompleteLoadPermissions
        // that this is the second look.
        mIsForReautorize = true;
        getMyPermission();
        return;
    }
    log("Can't update user permissions ");
    endRefused(mRequestIDForPermissions, cancelled);
}

void OSocialFacebookMobile::endRefused(const std::string& key, bool cancelled) {
    // Without the permission nothing is published and the operation completes,
    // except taking a gift: the network still holds it, so it is not taken.
    if (key != "acceptMessages") return executRequestByKey(key, true);
    // A cancel by the user reaches the caller as ERR_USER_CANCEL, so it can be told from a
    // permission that did not arrive for another reason.
    executRequestByKey(key, false, {}, cancelled ? userCancellErrorCode : defaultErrorType);
}

// ---- player -----------------------------------------------------------------

void OSocialFacebookMobile::getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    // The full and the short load share this key, since both finish in onCompleteLoadScoresData.
    fileRequest("getMyGameInfo", complete, failure);
    log("getMyInfo");
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    // The short load fetches only the scores and needs a player loaded earlier, from the network
    // or the cache; without one it ends in failure.
    if (fullInfo)
        getMe();
    else
        getScoreMe();
}

void OSocialFacebookMobile::getMe() {
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("me/", Json{{"fields", "picture,name,id,username"}}, "GET",
                                   [this, w](const std::optional<Json>& r) {
                                       if (!w.expired()) onCompleteLoadUserData(r);
                                   });
}

void OSocialFacebookMobile::getScoreMe() {
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/me/scores/", nullptr, "GET", [this, w](const std::optional<Json>& r) {
        if (!w.expired()) onCompleteLoadScoresData(r);
    });
}

void OSocialFacebookMobile::onCompleteLoadUserData(const std::optional<Json>& result) {
    const std::string key = "getMyGameInfo";
    const std::string id = has(result, "id") ? idOf((*result)["id"]) : "";
    // The id is tested along with the other fields because it goes on to the player data as the
    // account name. One that fails isSafeId fails the whole load.
    if (!has(result, "id") || !has(result, "name") || has(result, "error") || !isSafeId(id)) {
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false);
        return;
    }
    const std::string name = text(*result, "name");
    // Another account has signed in, so nothing loaded for the previous one may stay. The friends
    // time goes back to -1, or getFriendsInfo would answer from the cleared list for up to thirty
    // minutes, and reloading is allowed again in case an operation of the old account had blocked
    // it.
    if (user && user->user_id && *user->user_id != id) {
        log("clear previous user data");
        user.reset();
        userFriends.reset();
        userMessages.reset();
        if (mPlayerData) mPlayerData->changeAccount(id);
        mAllowReinitData = true;
        mLastGetFriendsTime = -1;
    } else if (mPlayerData) {
        mPlayerData->setPlayerName(id);
    }
    const std::string picture = pictureOf(*result);
    // A player already known, perhaps from the cache, keeps its object and nickname and only gets
    // the new picture.
    if (user)
        user->profileImageURL = picture;
    else
        user = std::make_shared<OSocialMe>(id, name, picture, true);
    // Lives come from the local player data, as the reply carries none. The values set after them
    // are fixed for the same reason.
    user->heart = mPlayerData ? mPlayerData->lives() : 0;
    user->heart_regen_starts_at = mPlayerData ? mPlayerData->nextLifeSeconds() : 0;
    user->message_count = 0;
    user->server_time = 99999;
    user->message_blocked = false;
    user->exp = 0;
    // The request is not ended here: the reply to this second call completes it under the same
    // key.
    getScoreMe();
}

void OSocialFacebookMobile::onCompleteLoadScoresData(const std::optional<Json>& result) {
    const std::string key = "getMyGameInfo";
    if (!has(result, "data") || has(result, "error")) {
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false);
        return;
    }
    // Reached when the short load ran without a player, or when the player was cleared while the
    // reply was on its way.
    if (!user) {
        Log::e("Ошибка инициализации юзера");
        executRequestByKey(key, false);
        return;
    }
    long long score = 0;
    bool found = false;
    const Json& data = (*result)["data"];
    if (data.is_array())
        for (const auto& e : data)
            if (isOfApp(e, mFacebookAppId)) {
                score = scoreOf(e);
                found = true;
                break;
            }
    // With no entry for this app the score stays 0, and unpackScore gives the defaults of
    // Progress.
    const Progress p = unpackScore(score);
    const int top = local(&OSocialPlayerData::topScore);
    // A local top score is used when there is one. If it is 0 but the network shows progress past
    // the first level, as on a fresh install, the score is estimated from that progress.
    const int value = (top == 0 && (p.levelCode > 1 || p.pack > 1)) ? countDefaultUsersScore(p.levelCode, p.pack, p.stars)
                                                                   : top;
    // The network's own count: the merge at sign-in weighs it against the local one.
    const int gems = found ? p.gems : local(&OSocialPlayerData::gems);
    user->scores = std::vector<OSocialScore>{OSocialScore(LEADERBOARD_KEY, value, value, value, value)};
    const std::string pub = std::to_string(p.pack) + "_" + std::to_string(p.levelCode);
    user->public_data = pub;
    // The order is a format that packScore reads by index: 0 pack, 1 level code, 2 coins, 3 gems,
    // 4 undoes, 5 to 8 solutions by grade, 9 stars, 10 last tutorial, 11 gifted stars, 12 last
    // sync date. A field inserted in the middle would shift those after it.
    std::vector<std::string> priv{pub};
    priv.push_back(std::to_string(local(&OSocialPlayerData::coins)));
    priv.push_back(std::to_string(gems));
    priv.push_back(std::to_string(local(&OSocialPlayerData::undoes)));
    for (int grade = 1; grade <= 4; ++grade) priv.push_back(std::to_string(mPlayerData ? mPlayerData->solutions(grade) : 0));
    priv.push_back(std::to_string(p.stars));
    priv.push_back(std::to_string(local(&OSocialPlayerData::lastTutorialId)));
    // The network keeps gifted stars within the stars above.
    priv.push_back("0");
    priv.push_back(number(mPlayerData ? mPlayerData->lastSyncDate() : 0));
    user->private_data = join(priv, "_");
    executRequestByKey(key, true);
}

// ---- friends and messages ---------------------------------------------------

void OSocialFacebookMobile::getFriendsInfo(const Callback& complete, const Callback& failure) {
    // A negative load time means never loaded, and a negative difference means the clock was set
    // back; both lead to a new request. With a load at 12:00, a call at 12:20 completes from
    // memory and one at 12:31 asks again. The test precedes the connection check, so a recent list
    // also serves offline.
    const double since = nowMs() - mLastGetFriendsTime;
    if (mLastGetFriendsTime >= 0 && since >= 0 && since < kFriendsIntervalMs) {
        done(complete);
        return;
    }
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("getFriendsGameInfo", complete, failure);
    log("getFriendsInfo");
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("me/friends", Json{{"fields", "name,installed,picture,scores"}}, "GET",
                                   [this, w](const std::optional<Json>& r) {
                                       if (!w.expired()) onCompleteLoadFriends(r);
                                   });
}

void OSocialFacebookMobile::onCompleteLoadFriends(const std::optional<Json>& result) {
    const std::string key = "getFriendsGameInfo";
    if (!has(result, "data") || has(result, "error")) {
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false);
        return;
    }
    // While a message is being sent or accepted the lists must not change under it. The reply is
    // dropped but the request completes; the load time stays as it was, so the next call can ask
    // again.
    if (!mAllowReinitData) return executRequestByKey(key, true);
    if (!userFriends) userFriends.emplace();
    auto& list = *userFriends;
    // Compares optional ids, so an entry without one matches nothing and a null entry is skipped.
    auto find = [&list](const std::string& id) -> std::shared_ptr<OSocialFriend> {
        for (auto& f : list)
            if (f && f->user_id == id) return f;
        return nullptr;
    };
    const Json& data = (*result)["data"];
    if (data.is_array()) {
        for (const auto& e : data) {
            if (!e.is_object()) continue;
            const std::string id = e.contains("id") ? idOf(e["id"]) : "";
            if (!isSafeId(id)) continue;
            const std::string name = text(e, "name");
            auto f = find(id);
            // A known friend is updated in place, which keeps last_message_sent_at and so the
            // running send interval. Only a new friend starts at -1.
            if (!f) {
                f = std::make_shared<OSocialFriend>(id, name, pictureOf(e), e.contains("installed"));
                f->last_message_sent_at = -1;
                list.push_back(f);
            }
            long long score = 0;
            if (e.contains("scores") && e["scores"].is_object() && e["scores"].contains("data") &&
                e["scores"]["data"].is_array())
                for (const auto& s : e["scores"]["data"])
                    if (isOfApp(s, mFacebookAppId)) score = scoreOf(s);
            const Progress p = unpackScore(score);
            // Friends' real scores are not on the network, only their packed progress, so the
            // ranking rests on an estimate.
            const double estimate = countDefaultUsersScore(p.levelCode, p.pack, p.stars);
            f->season_score = f->last_season_score = f->best_score = estimate;
            f->friend_nickname = name;
            f->public_data = std::to_string(p.pack) + "_" + std::to_string(p.levelCode);
            f->message_blocked = false;
            f->supported_device = true;
            f->exp = 0;
            f->rank = 0;
        }
    }
    // The player is not in the friends reply and gets an entry here, so that the list can be
    // ranked as a whole. The score comes from `user`, so getMyInfo should have completed before.
    if (user && user->user_id) {
        auto me = find(*user->user_id);
        if (!me) {
            me = std::make_shared<OSocialFriend>(user->user_id, user->nickname, user->profileImageURL,
                                                 user->appInstalled);
            list.push_back(me);
        }
        if (user->scores && !user->scores->empty()) {
            const auto& s = user->scores->front();
            me->season_score = s.season_score;
            me->last_season_score = s.last_season_score;
            me->best_score = s.best_score;
        }
        me->last_message_sent_at = -1;
        me->friend_nickname = user->nickname;
        me->public_data = user->public_data;
        me->message_blocked = false;
        me->supported_device = true;
        me->exp = 0;
        me->rank = 0;
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // NaN compares false with everything and would break the strict ordering std::stable_sort
        // requires, so it counts as 0. Scores are compared without their fraction, and equal ones
        // keep their order.
        auto whole = [](double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; };
        return whole(a->season_score) > whole(b->season_score);
    });
    // Set only after a successful load, so a failed one does not hold back the next attempt.
    mLastGetFriendsTime = nowMs();
    executRequestByKey(key, true);
}

void OSocialFacebookMobile::loadMessages(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("loadMessages", complete, failure);
    log("loadMessages");
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/me/apprequests/", nullptr, "GET", [this, w](const std::optional<Json>& r) {
        if (!w.expired()) onCompleteLoadMessage(r);
    });
}

void OSocialFacebookMobile::onCompleteLoadMessage(const std::optional<Json>& result) {
    const std::string key = "loadMessages";
    if (!has(result, "data") || has(result, "error")) {
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false);
        return;
    }
    // As with the friends, the list stays as it is while an operation on messages is under way.
    if (!mAllowReinitData) return executRequestByKey(key, true);
    MessageList list;
    const Json& data = (*result)["data"];
    if (data.is_array()) {
        for (const auto& e : data) {
            // The network lists requests of other apps as well; only those of this game are kept.
            if (!isOfApp(e, mFacebookAppId)) continue;
            const std::string id = e.contains("id") ? idOf(e["id"]) : "";
            if (!isSafeId(id)) continue;
            // The default sender stays when there is no "from" object. When the object is there
            // without a usable id or name, that field is empty.
            std::string senderId = "test", senderName = "test";
            if (e.contains("from") && e["from"].is_object()) {
                senderId = e["from"].contains("id") ? idOf(e["from"]["id"]) : "";
                senderName = text(e["from"], "name");
            }
            list.push_back(std::make_shared<OSocialGameMessage>(id, senderId, senderName, std::string(), 0,
                                                                std::string(), text(e, "data"), -1));
        }
    }
    // The list is replaced as a whole, so messages accepted in the meantime disappear from it.
    userMessages = std::move(list);
    executRequestByKey(key, true);
}

void OSocialFacebookMobile::acceptMessage(const std::string& messageID, const Callback& complete,
                                          const Callback& failure) {
    const std::string key = "acceptMessages";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("acceptMessage");
    // The id becomes a graph path.
    if (!isSafeId(messageID)) return fail(failure, ERR_INVALID_INPUT);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    // The lambda copies the id and both callbacks because it may run long after this call has
    // returned. The second run repeats the checks above, as login or connection may have changed.
    if (checkPermissions([this, messageID, complete, failure] { acceptMessage(messageID, complete, failure); }, key))
        return;
    // Set only after the permission is certain, so that waiting for the user does not block
    // reloading. onPlainResult allows it again on success.
    mAllowReinitData = false;
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/" + messageID, nullptr, "DELETE", [this, w, key](const std::optional<Json>& r) {
        if (!w.expired()) onPlainResult(key, r, true);
    });
}

void OSocialFacebookMobile::onPlainResult(const std::string& key, const std::optional<Json>& result,
                                          bool allowReload) {
    // The service answers these calls with the bare word true, which is not an object, so the
    // bridge passes it as text under this name.
    const bool ok = has(result, "FACEBOOK_NON_JSON_RESULT") && !has(result, "error") &&
                    text(*result, "FACEBOOK_NON_JSON_RESULT").find("true") != std::string::npos;
    if (ok) {
        if (allowReload) mAllowReinitData = true;
        return executRequestByKey(key, true);
    }
    // With allowReload, or with an error at the top level, the reply is examined for a token
    // error. Otherwise it fails directly: an object without "error" in answer to updateMe gives
    // ERR_NO_DATA even if its body holds one.
    const bool checkToken = !result || has(result, "error") || allowReload;
    if (!checkToken || !checkAuthValidation(result, key)) executRequestByKey(key, false);
}

void OSocialFacebookMobile::acceptAllMessages(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest("acceptAllMessages", complete, failure);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    executRequestByKey("acceptAllMessages", true);
}

// ---- dialogs ----------------------------------------------------------------

std::string OSocialFacebookMobile::changedSymbols(const std::string& text) {
    // Square brackets, commas and underscores are not on the list, because recipientsOf still
    // needs the brackets and commas after this step.
    static const std::string drop = "'\"\\.;(){}+/`*&^%$#@!|?=";
    std::string out;
    for (char c : text)
        if (drop.find(c) == std::string::npos) out += c;
    return out;
}

// Pulls the ids out of the "to[n]" entries. "to%5B0%5D=12,to%5B1%5D=34" decodes to
// "to[0]=12,to[1]=34", loses the equals signs, splits at the comma and gives "12" and "34", the
// text after the closing bracket.
std::vector<std::string> OSocialFacebookMobile::recipientsOf(const std::string& params) {
    static const std::string reserved = ";/?:@&=+$,#";
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Needs two valid hex digits after the percent sign; an incomplete or malformed escape is
        // copied as it stands.
        if (params[i] == '%' && i + 2 < params.size() &&
            hex(params[i + 1]) >= 0 && hex(params[i + 2]) >= 0) {
            const char c = static_cast<char>(hex(params[i + 1]) * 16 + hex(params[i + 2]));
            // Escapes of reserved characters stay encoded, as in decodeURI, so an escaped comma
            // (%2C) cannot split an entry in two. A zero byte is not decoded either.
            if (reserved.find(c) == std::string::npos && c != '\0') {
                decoded += c;
                i += 2;
                continue;
            }
        }
        decoded += params[i];
    }
    std::vector<std::string> ids;
    for (const auto& pair : split(changedSymbols(decoded), ',')) {
        if (pair.find("to[") == std::string::npos) continue;
        const auto close = pair.find(']');
        if (close == std::string::npos) continue;
        ids.push_back(pair.substr(close + 1));
    }
    return ids;
}

// Starts a new send interval for the friends who were written to. invite reads the same time to
// leave out those asked recently; ids not in the list are ignored.
void OSocialFacebookMobile::markSent(const std::vector<std::string>& recipients) {
    if (!userFriends) return;
    const double now = nowSeconds();
    for (auto& f : *userFriends) {
        if (!f || !f->user_id) continue;
        if (std::find(recipients.begin(), recipients.end(), *f->user_id) == recipients.end()) continue;
        f->last_message_sent_at = now;
        log("message sent to " + f->nickname.value_or(""));
    }
}

void OSocialFacebookMobile::onDialogResult(const std::string& key, const std::optional<Json>& result,
                                           bool isInvite) {
    if (isInvite) log("Complete send invite " + (result ? result->dump() : std::string("null")));
    // An invite reply that holds both params and an error counts as failed, while for sendMessage
    // the params decide alone.
    const bool answer = has(result, "params") && (*result)["params"].is_string() && (!isInvite || !has(result, "error"));
    if (!answer) {
        // A window closed without an answer yields no params, so after the token check the failure
        // is reported as a cancel.
        if (!checkAuthValidation(result, key)) executRequestByKey(key, false, {}, userCancellErrorCode);
        return;
    }
    const std::string params = (*result)["params"];
    // The params are text, so errors inside them are found by name. Without one the window did
    // send, even if no recipient could be read and the list is empty.
    if (params.find("error_code") == std::string::npos && params.find("error_message") == std::string::npos) {
        const auto ids = recipientsOf(params);
        log("recipientIds = " + join(ids, ","));
        markSent(ids);
        mAllowReinitData = true;
        return executRequestByKey(key, true, ids);
    }
    // Code and text must both be present, since the digits alone could be part of a recipient or
    // request id.
    if (params.find("4201") != std::string::npos && params.find("User+canceled+the+Dialog") != std::string::npos)
        return executRequestByKey(key, false, {}, userCancellErrorCode);
    executRequestByKey(key, false);
}

void OSocialFacebookMobile::sendMessage(const std::string& userID, const std::string& content,
                                        const std::string& gameMessage, int, const std::string& data,
                                        const Callback& complete, const Callback& failure, const Text& actionType,
                                        const Text& objectID) {
    const std::string key = "sendMessage";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("sendMessage");
    // `content` goes first, and gameMessage is used when it is empty. Both empty is refused before
    // any window opens.
    const std::string message = !content.empty() ? content : gameMessage;
    if (message.empty()) {
        log("no message for send to facebook");
        return fail(failure, ERR_INVALID_INPUT);
    }
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    Json params{{"title", core::OConfiguration::prGameName()}, {"message", message}, {"data", data}, {"to", userID}};
    // Optional members are left out when empty, so the dialog never sees a blank action_type or
    // object_id.
    if (actionType && !actionType->empty()) params["action_type"] = *actionType;
    if (objectID && !objectID->empty()) params["object_id"] = *objectID;
    // Friends and messages may not be reloaded while the dialog is open. A successful result in
    // onDialogResult lifts this.
    mAllowReinitData = false;
    std::weak_ptr<bool> w = alive();
    bridge()->webDialog("apprequests", params, [this, w, key](const std::optional<Json>& r) {
        if (!w.expired()) onDialogResult(key, r, false);
    });
}

void OSocialFacebookMobile::invite(const Text& userID, const std::string& content, const Callback& complete,
                                   const Callback& failure) {
    const std::string key = "invite";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("invite");
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    Json params{{"title", core::OConfiguration::prGameName()}, {"message", content}};
    // A given id addresses one person directly. Without one the dialog lets the player choose, and
    // the friends who should not be offered are passed as exclusions.
    if (userID && !userID->empty()) {
        params["to"] = *userID;
    } else {
        Json excluded = Json::array();
        if (userFriends && user) {
            for (const auto& f : *userFriends) {
                if (!f || !f->user_id) continue;
                const bool other = f->user_id != user->user_id;
                // Left out are other people who already have the game, and people without it who
                // were asked too recently. With an interval of 7200 seconds, a friend invited an
                // hour ago is excluded and one invited three hours ago is offered again.
                if ((f->appInstalled && other) ||
                    (!f->appInstalled && !isMessageAvalaible(f->last_message_sent_at, TYPE_INVITE)))
                    excluded.push_back(*f->user_id);
            }
        }
        // The dialog takes the exclusions as text, so the array is sent in its JSON form, such as
        // ["11","12"].
        params["exclude_ids"] = excluded.dump();
        log("show native fb window for invite with exclude = " + excluded.dump());
    }
    std::weak_ptr<bool> w = alive();
    bridge()->dialog("apprequests", params, [this, w, key](const std::optional<Json>& r) {
        if (!w.expired()) onDialogResult(key, r, true);
    });
}

// ---- progress ---------------------------------------------------------------

std::int32_t OSocialFacebookMobile::packScore(const std::string& privateData) {
    // Turns the private data into one number. "3_5_100_17_2_0_0_0_0_42_1_0_0" holds pack 3, level
    // code 5, 17 gems and 42 stars; padded to their widths these are 05, 03, 042 and 017, so the
    // score is 503042017.
    const auto f = split(privateData, '_');
    auto field = [&f](std::size_t i, long long fallback) {
        // Data with fewer fields is accepted: a missing level code or pack counts as 1, missing
        // stars and gems as 0.
        return i < f.size() ? PublicData::fieldNumber(f[i]) : fallback;
    };
    // The order must match kWidths and the assignments at the end of unpackScore. Field 11, the
    // gifted stars, is added to field 9, as the network has room for a single star count.
    const long long values[4] = {field(1, 1), field(0, 1), field(9, 0) + field(11, 0), field(3, 0)};
    static const char* names[4] = {"level code", "pack", "stars", "gems"};
    long long score = 0;
    for (int i = 0; i < 4; ++i) {
        long long cap = 1;
        for (int d = 0; d < kWidths[i]; ++d) cap *= 10;
        long long v = std::max<long long>(values[i], 0);
        // A value wider than its digits would spill into its neighbour: 1200 gems would add one
        // star and leave 200. It is therefore cut to the largest value that fits, here 999.
        if (v > cap - 1) {
            Log::w("[FACEBOOK] " + std::string(names[i]) + " " + std::to_string(v) + " packed as " +
                   std::to_string(cap - 1));
            v = cap - 1;
        }
        score = score * cap + v;
    }
    // The score is sent as an int32. With a level code up to 20 the others fit at any value, the
    // largest being 2099999999; beyond 2147483647 the result is cut to that limit.
    return static_cast<std::int32_t>(std::min<long long>(score, std::numeric_limits<std::int32_t>::max()));
}

OSocialFacebookMobile::Progress OSocialFacebookMobile::unpackScore(long long score) {
    Progress p;
    // No score, or an invalid one that scoreOf turned into 0, gives the defaults of Progress.
    if (score <= 0) return p;
    int out[4] = {0, 0, 0, 0};
    // Takes the fields from the right, the reverse of packScore: 503042017 gives gems 17, then
    // stars 42, then pack 3, and leaves level code 5.
    for (int i = 3; i >= 1; --i) {
        long long cap = 1;
        for (int d = 0; d < kWidths[i]; ++d) cap *= 10;
        out[i] = static_cast<int>(score % cap);
        score /= cap;
    }
    out[0] = static_cast<int>(score % 100);
    // A place outside the map is brought inside it.
    p.levelCode = PublicData::boundLevelCode(out[0]);
    p.pack = PublicData::boundPack(out[1]);
    p.stars = out[2];
    p.gems = out[3];
    return p;
}

// Estimates a score for a player of whom only the progress is known. It counts the levels reached,
// deals the stars out one per level in up to three rounds, and adds the score of each level's star
// count. Pack 2, level code 7 and 20 stars mean 16 levels: 4 with two stars and 12 with one.
int OSocialFacebookMobile::countDefaultUsersScore(int levelCode, int pack, int stars) {
    if (levelCode == 0 && pack == 0 && stars == 0) return 0;
    long long n = static_cast<long long>(pack - 1) * 10 + levelCode;
    // From code 6 on, the code runs one ahead of the number of levels: 5 and 6 both count as five,
    // and 11 makes a full ten.
    if (levelCode >= 6) --n;
    if (n <= 0 || pack <= 0) return 0;
    // Bounds the size of the vector below, whatever pack number comes in.
    n = std::min<long long>(n, 1000);
    std::vector<int> held(static_cast<std::size_t>(n), 0);
    long long left = std::max(stars, 0);
    // Three rounds, because a level holds at most three stars. Stars beyond three per level are
    // ignored.
    for (int pass = 0; pass < 3 && left > 0; ++pass)
        for (auto& h : held) {
            if (left == 0) break;
            ++h;
            --left;
        }
    long long sum = 0;
    for (int h : held) sum += h == 3 ? star3Score : h == 2 ? star2Score : h == 1 ? star1Score : 0;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

void OSocialFacebookMobile::useEnergy(int count, const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    // Energy is kept on the device: the count goes down locally, never below 0, and nothing is
    // sent.
    if (user) user->heart = std::max(0.0, user->heart - count);
    done(complete);
}

void OSocialFacebookMobile::updateMe(int addEnergy, const std::string& publicData, const std::string& privateData,
                                     const Callback& complete, const Callback& failure) {
    const std::string key = "updateMe";
    // Packed before the checks so the log shows it even when the request is refused. A second run
    // after the permission check packs the same data again.
    const std::int32_t score = packScore(privateData);
    log("data for update me = " + std::to_string(score));
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    if (checkPermissions(
            [this, addEnergy, publicData, privateData, complete, failure] {
                updateMe(addEnergy, publicData, privateData, complete, failure);
            },
            key))
        return;
    // The local player is updated before the network answers and keeps the new values if the post
    // fails. This comes after the permission check, so a refused post changes nothing.
    if (user) {
        const int top = local(&OSocialPlayerData::topScore);
        const Progress p = unpackScore(score);
        // The same rule as in onCompleteLoadScoresData, so the player's score does not jump
        // between saving and loading.
        const double value = (top == 0 && (p.levelCode > 1 || p.pack > 1))
                                 ? countDefaultUsersScore(p.levelCode, p.pack, p.stars)
                                 : top;
        user->public_data = publicData;
        user->private_data = privateData;
        if (!user->scores || user->scores->empty()) user->scores = std::vector<OSocialScore>{OSocialScore(LEADERBOARD_KEY)};
        auto& s = user->scores->front();
        s.best_score = s.last_score = s.last_season_score = s.season_score = value;
    }
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/me/scores/", Json{{"score", score}}, "POST",
                                   [this, w, key](const std::optional<Json>& r) {
                                       if (!w.expired()) onPlainResult(key, r, false);
                                   });
}

void OSocialFacebookMobile::sendResultToLeaderboards(const std::vector<std::string>& ids,
                                                     const std::vector<int>& scores, int xp,
                                                     const std::string& publicData, const std::string& privateData,
                                                     const Callback& complete, const Callback& failure) {
    const std::string key = "sendResults";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    if (scores.empty()) {
        log("Please identify send_score");
        return fail(failure, ERR_INVALID_INPUT);
    }
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    if (checkPermissions(
            [=, this] { sendResultToLeaderboards(ids, scores, xp, publicData, privateData, complete, failure); },
            key))
        return;
    std::weak_ptr<bool> w = alive();
    // What is posted is the packed progress, since the network keeps a single number here and
    // unpackScore has to read it back. `scores` only needs to be non-empty.
    bridge()->requestWithGraphPath("/me/scores/", Json{{"score", packScore(privateData)}}, "POST",
                                   [this, w, key](const std::optional<Json>& r) {
                                       if (!w.expired()) onPlainResult(key, r, false);
                                   });
}

void OSocialFacebookMobile::sendAchivment(const std::string& id, const Callback& complete, const Callback& failure) {
    const std::string key = "sendAchievment";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("sendAchivment");
    if (id.empty()) return fail(failure, ERR_INVALID_INPUT);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    if (checkPermissions([this, id, complete, failure] { sendAchivment(id, complete, failure); }, key)) return;
    std::weak_ptr<bool> w = alive();
    bridge()->requestWithGraphPath("/me/achievements/", Json{{"achievement", id}}, "POST",
                                   [this, w, key](const std::optional<Json>&) {
                                       if (!w.expired()) executRequestByKey(key, true);
                                   });
}

void OSocialFacebookMobile::postStory(const std::string& idAppName, const std::string& idAction,
                                      const std::string& idObject, const OSocialOpenGraph& params,
                                      const Callback& complete, const Callback& failure) {
    const std::string key = "postOpenGraph";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("postStory");
    if (idAction.empty() || idObject.empty()) return fail(failure, ERR_INVALID_INPUT);
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    if (checkPermissions(
            [=, this] { postStory(idAppName, idAction, idObject, params, complete, failure); }, key))
        return;
    std::weak_ptr<bool> w = alive();
    // The path joins app and action, "/me/app:action", and the object's name becomes the parameter
    // that carries the story.
    bridge()->requestWithGraphPath("/me/" + idAppName + ":" + idAction, Json{{idObject, params.generateStoryParams()}},
                                   "POST", [this, w, key](const std::optional<Json>&) {
                                       if (!w.expired()) executRequestByKey(key, true);
                                   });
}

void OSocialFacebookMobile::postToWall(const OSocialPost& data, bool silent, const Callback& complete,
                                       const Callback& failure) {
    const std::string key = "postToWall";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("postToWall");
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    std::weak_ptr<bool> w = alive();
    // Shared by both ways of posting; the reply is not inspected, its arrival completes the
    // request.
    auto end = [this, w, key](const std::optional<Json>&) {
        if (!w.expired()) executRequestByKey(key, true);
    };
    // In the window the player confirms the post, so publish_actions is not asked for. Only the
    // silent way needs it, which is why the repeated call passes true.
    if (!silent) {
        bridge()->dialog("feed", data.getObject(), end);
        return;
    }
    if (checkPermissions([this, data, complete, failure] { postToWall(data, true, complete, failure); }, key)) return;
    bridge()->requestWithGraphPath("/me/feed/", data.getObject(), "POST", end);
}

void OSocialFacebookMobile::postPhoto(const std::string& message, std::shared_ptr<const platform::display::Bitmap> photo,
                                      const Callback& complete, const Callback& failure) {
    const std::string key = "postPhoto";
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    fileRequest(key, complete, failure);
    log("postPhoto");
    // The check needs the bridge: without it the operation would never end.
    if (!isSupported()) return fail(failure, ERR_NOT_SUPPORTED);
    // The lambda holds the shared pointer, which keeps the picture alive while the permission is
    // being sought.
    if (checkPermissions([this, message, photo, complete, failure] { postPhoto(message, photo, complete, failure); },
                         key))
        return;
    if (!photo) return fail(failure, ERR_INVALID_INPUT);
    if (!checkLogin(false)) return fail(failure, ERR_NO_LOGIN);
    std::weak_ptr<bool> w = alive();
    bridge()->postPhoto(message, Value::null(), [this, w, key](const std::optional<Json>& r) {
        if (w.expired()) return;
        // Success needs a post_id as well as the absence of an error; a reply with neither goes to
        // the failure below.
        if (r && r->is_object() && !r->contains("error") && r->contains("post_id")) return executRequestByKey(key, true);
        if (!(!r || has(r, "error")) || !checkAuthValidation(r, key)) executRequestByKey(key, false);
    });
}

// ---- local operations -------------------------------------------------------

void OSocialFacebookMobile::messageBlock(bool, const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    done(complete);
}

void OSocialFacebookMobile::deleteMe(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    // Only the loaded data is dropped. The cache file keeps its contents until the next SaveCache,
    // which then writes null for player and friends.
    user.reset();
    userFriends.reset();
    userMessages.reset();
    done(complete);
}

void OSocialFacebookMobile::getGameInfo(const Callback& complete, const Callback& failure) {
    if (!online()) return fail(failure, ERR_NO_INTERNET);
    // The settings are not asked from the network: those from the cache are kept if there are any,
    // and otherwise the defaults are built once.
    if (!gameInfo) initDefaultGameInfo();
    done(complete);
}

void OSocialFacebookMobile::initDefaultGameInfo() {
    auto g = std::make_shared<OSocialGameInfo>();
    g->next_score_reset_time = "999999";
    g->score_reset_hour = 12;
    g->score_reset_wday = 7;
    g->rechargeable_heart = 5;
    g->notice = "";
    g->min_version_for_ios = 6;
    g->min_version_for_android = 2.3;
    g->message_limit = 100;
    g->message_expire_day = 9999;
    g->max_heart = 100;
    g->leaderboards = std::vector<OSocialLeaderboard>{OSocialLeaderboard(LEADERBOARD_KEY, LEADERBOARD_KEY)};
    // In seconds, so the same person can be invited again after two hours.
    g->invitation_interval = 7200;
    g->heart_regen_interval = 1800;
    g->name = "";
    g->game_message_interval = 7200;
    g->current_version_for_ios = 1;
    g->current_version_for_android = 1;
    gameInfo = std::move(g);
}

// ---- social cache -----------------------------------------------------------

bool OSocialFacebookMobile::SaveCache() {
    // There is no cache before init has called LoadCache, and then nothing is written.
    if (!mCache) return false;
    // Null is stored for what is not loaded, so that a value from an earlier save does not survive
    // in the cache. Messages are not saved.
    mCache->SetItem(DATA_ITEM_USER, user ? typed(ALIAS_ME, user->toJson(), {{"scores", ALIAS_SCORE}}) : Value::null());
    if (userFriends) {
        std::vector<Value> items;
        for (const auto& f : *userFriends)
            if (f) items.push_back(typed(ALIAS_FRIEND, f->toJson()));
        mCache->SetItem(DATA_ITEM_USER_FRIENDS, Value::vectorObject(ALIAS_FRIEND, std::move(items)));
    } else {
        mCache->SetItem(DATA_ITEM_USER_FRIENDS, Value::null());
    }
    mCache->SetItem(DATA_ITEM_GAME,
                    gameInfo ? typed(ALIAS_GAME, gameInfo->toJson(), {{"leaderboards", ALIAS_LEADERBOARD}})
                             : Value::null());
    return core::OFileSystem::saveFile(cacheFileName(), core::OFileSystem::DATATYPE_BYTEARRAY,
                                       Value::byteArray(mCache->Pack()), core::OFileSystem::DIR_DOCUMENTS);
}

void OSocialFacebookMobile::LoadCache() {
    releaseCache();
    // An empty cache is put in place first, so SaveCache works even when the file is missing,
    // unreadable or damaged.
    mCache = core::OCache();
    const std::string name = cacheFileName();
    core::OFileSystem::ReadStatus status = core::OFileSystem::ReadStatus::Missing;
    const Value file = core::OFileSystem::readFile(name, core::OFileSystem::DATATYPE_BYTEARRAY,
                                                   core::OFileSystem::DIR_DOCUMENTS, status);
    // A missing file is the normal first start and is not logged as an error.
    if (status == core::OFileSystem::ReadStatus::Missing) return;
    // A file that exists but cannot be read is left where it is; only one that was read and found
    // damaged is moved aside.
    if (status != core::OFileSystem::ReadStatus::Ok || !file.isByteArray()) {
        Log::e("[FACEBOOK] social cache could not be read: " + name);
        return;
    }
    const auto& bytes = file.asByteArray();
    bool compressed = false;
    Value decoded;
    try {
        try {
            const auto plain = platform::amf::uncompress(bytes);
            // Set between the two calls on purpose. If inflating fails, the bytes are taken as
            // uncompressed and decoded directly; if decoding the inflated bytes fails, the flag
            // sends the error on instead of trying the raw bytes.
            compressed = true;
            decoded = platform::amf::decode(plain);
        } catch (const std::exception&) {
            if (compressed) throw;
            decoded = platform::amf::decode(bytes);
        }
    } catch (const std::exception& e) {
        decoded = Value();
    }
    auto cache = core::OCache::from(decoded);
    const auto damaged = [&] {
        // The decoded value may contain cycles, which reference counting alone would never free.
        decoded.releaseGraph();
        // Kept for a look later; the next save writes a fresh file beside it.
        Log::e("[FACEBOOK] social cache is damaged and was moved aside: " + name);
        if (auto path = core::OFileSystem::resolvePath(name, core::OFileSystem::DIR_DOCUMENTS)) {
            std::error_code ec;
            // With an error code a failed rename does not throw, so a file that cannot be moved
            // does not stop the start of the game.
            std::filesystem::rename(*path, path->string() + ".bad", ec);
        }
    };
    if (!cache) return damaged();
    // An inflated cache is only kept as mCache; player, friends and game settings are not taken
    // from it.
    if (compressed) {
        mCache = *cache;
        return;
    }
    // Every node of a sound cache costs at least one byte of the file.
    std::size_t budget = kNodesPerByte * bytes.size() + kFreeNodes;
    const Value me = cache->GetItem(DATA_ITEM_USER);
    const Value friends = cache->GetItem(DATA_ITEM_USER_FRIENDS);
    const Value game = cache->GetItem(DATA_ITEM_GAME);
    // All three parts are converted before any is assigned. If the shared budget runs out on the
    // last one, user, userFriends and gameInfo are still as they were.
    std::optional<Json> meJson, friendsJson, gameJson;
    try {
        if (me.isObject()) meJson = toJson(me, budget);
        if (friends.isVectorObject() || friends.isArray()) friendsJson = toJson(friends, budget);
        if (game.isObject()) gameJson = toJson(game, budget);
    } catch (const OverBudget&) {
        mCache = core::OCache();
        return damaged();
    }
    mCache = *cache;
    if (meJson) user = std::make_shared<OSocialMe>(OSocialMe::fromJson(*meJson));
    if (friendsJson) {
        FriendList list;
        // Entries that are not objects are skipped, which includes those the depth limit turned
        // into null.
        for (const auto& f : *friendsJson)
            if (f.is_object()) list.push_back(std::make_shared<OSocialFriend>(OSocialFriend::fromJson(f)));
        userFriends = std::move(list);
    } else {
        // Nothing stored means the friends were not loaded, which is different from the empty list
        // init set up before this call.
        userFriends.reset();
    }
    if (gameJson) gameInfo = std::make_shared<OSocialGameInfo>(OSocialGameInfo::fromJson(*gameJson));
}

}  // namespace engine::social
