/*
 * Carries out share operations through a native extension context: requests go out with pack(),
 * and answers come back later as status events that reach onFacebookEvent. The queue
 * mFunctionSteck lets Facebook operations run one after another; its front entry is the one in
 * progress, and each entry holds a closure that calls its operation again from the top. An
 * operation typically checks support, waits if another kind is in front, signs in, makes its
 * callbacks active, checks the network, enters the queue and calls the extension. The event that
 * ends it calls the active callback, and checkStackFunction pops the front and runs the next
 * entry.
 */
#include "engine/core/OShareAndroid.h"

#include <exception>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/ONativeAlert.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/URLMonitor.h"
#include "engine/utils/Log.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/display/Bitmap.h"
#include "platform/native/Context.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/TimerQueue.h"

namespace engine::core {

using nlohmann::json;
using platform::amf::Value;
using social::FacebookFriend;
using social::FacebookRequest;
using utils::Log;

namespace {

// A node of the event payload by path; null when any step is missing.
const json* at(const json& root, std::initializer_list<const char*> path) {
    // Walks by pointer without copying, so the result points into root and is valid only while
    // root lives unchanged. An empty path gives root itself, and a JSON null at the end of the
    // path still gives a non-null pointer.
    const json* node = &root;
    for (const char* key : path) {
        if (!node->is_object()) return nullptr;
        const auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// Ids and scores may arrive as text or as numbers, and both end up as the same string. Null,
// booleans, arrays and objects give an empty string, like a missing node.
std::string textOf(const json* node) {
    if (!node) return "";
    if (node->is_string()) return node->get<std::string>();
    // Integers are tested before numbers in general because a double cannot hold every large id:
    // 9007199254740993 would come back as 9007199254740992. Other numbers lose their fraction, so
    // 12.9 becomes "12".
    if (node->is_number_integer()) return std::to_string(node->get<long long>());
    if (node->is_number()) return std::to_string(static_cast<long long>(node->get<double>()));
    return "";
}

// A missing key becomes an empty Value, which keeps the later arguments of a positional call in
// their places. A member that is not a string makes get throw, so use this on maps of texts.
Value optionalText(const json& post, const char* key) {
    const auto it = post.find(key);
    return it == post.end() ? Value() : Value(it->get<std::string>());
}

}  // namespace

OShareAndroid::OShareAndroid() = default;

// The monitor runs on a timer queue of its own, driven from the runtime's
// loop, so that neither outlives the other's use.
void OShareAndroid::startMonitor() {
    // Called from every offline() check, hence the early return once a monitor exists. Without a
    // URL or a runtime nothing is created, and the next check tries again.
    auto* rt = SystemInfo::runtime();
    if (mMonitor || monitorUrl.empty() || !rt) return;
    mMonitorTimers = std::make_unique<platform::runtime::TimerQueue>(platform::runtime::Services::current().frameClock);
    mMonitor = std::make_unique<URLMonitor>(monitorUrl, "HEAD");
    mMonitor->setPollInterval(MONITOR_INTERVAL_MS);
    // The weak pointer expires when mLife goes away with this object. The closures below test it
    // before they touch members, as the runtime may still hold them afterwards.
    std::weak_ptr<int> life = mLife;
    mMonitor->onStatus = [this, life](bool available) {
        if (!life.expired()) onMonitorStatus(available);
    };
    // The status handler is already set and both objects exist by now; the poller added next uses
    // the two pointers without testing them.
    mMonitor->start(*mMonitorTimers);
    rt->addPoller([this, life] {
        if (life.expired()) return;
        // Due timers run before the poll, so a request that a timer starts can be polled in the
        // same turn of the loop.
        mMonitorTimers->runDue();
        mMonitor->poll();
    });
}

OShareAndroid::~OShareAndroid() {
    // The monitor goes first, while the timer queue it was started on is still alive; members are
    // destroyed only after this body has ended.
    mMonitor.reset();
    if (mPack) mPack->dispose();
    if (mShareSheet) mShareSheet->dispose();
}

// ---- extension calls

Value OShareAndroid::pack(const std::string& name, const Values& args) {
    // Without a context, or when the extension throws, the result is an empty Value. Callers
    // therefore test the type before they read a result, as supported() and
    // checkLoggedInFacebook() do.
    if (!mPack) return {};
    try {
        return mPack->call(name, args);
    } catch (const std::exception& e) {
        Log::d("[OShareAndroid] " + name + ": " + e.what());
        return {};
    }
}

void OShareAndroid::graph(const std::string& path, const std::string& method, const Value& params, bool publish) {
    // The fourth argument names the permission the request needs and is empty for plain reads. The
    // answer comes as a GRAPH_RESPONSE or GRAPH_FAILED event, and onGraphResponse recognises it by
    // the path.
    pack("graphRequest", {Value(path), Value(method), params, publish ? Value(PUBLISH_PERMISSION) : Value()});
}

// Only starts the login; the outcome arrives later as an event, and the queue must already hold
// what is to follow.
void OShareAndroid::login() { pack("login", {Value(READ_PERMISSIONS)}); }

// ---- steps

bool OShareAndroid::supported(bool withCallbacks, const Callback& complete, const Callback& error) {
    // This is where the context is created, so each Facebook operation starts with this test. If
    // creation gives null, the next call tries again.
    if (!mPack) mPack = platform::native::Context::create(EXTENSION_ID, "");
    const Value v = pack("isSupported");
    if (v.isBool() && v.asBool()) return true;
    // sendErrorMessage reports to the active pair, so the caller's callbacks have to be made
    // active first. Operations without callbacks just end quietly.
    if (withCallbacks) {
        setActive(complete, error);
        sendErrorMessage();
    }
    return false;
}

bool OShareAndroid::offline() {
    startMonitor();
    const bool connected =
        ::extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo::networkInfo().isConnected();
    // Either source is enough to count as offline: the device may report a network while the
    // monitored address does not answer.
    return !connected || !mEnternetAvalaible;
}

bool OShareAndroid::deferred(Op op, std::function<void()> run, const Callback& complete, const Callback& error) {
    // An operation re-run by checkStackFunction finds its own kind in front and may go on.
    // Example: with Friends in front, a PostScore call is queued behind it and true is returned;
    // when Friends is popped, PostScore runs again, sees itself in front and gets false. On true
    // the caller must return at once.
    if (mFunctionSteck.empty() || mFunctionSteck.front().target == op) return false;
    mFunctionSteck.push_back({op, std::move(run), complete, error});
    return true;
}

void OShareAndroid::initFacebookApi() {
    if (!mPack) return;
    // The flag keeps create and the listener to a single run, since a second listener would handle
    // every event twice.
    if (!mPackCreated) {
        mPackCreated = true;
        const Value version = pack("create");
        Log::d("[OShareAndroid] social sharing " + (version.isString() ? version.asString() : std::string()));
        std::weak_ptr<int> life = mLife;
        mPack->addStatusListener([this, life](const platform::native::StatusEvent& event) {
            if (!life.expired()) onFacebookEvent(event);
        });
    }
    // fromThisApp compares entries with this id, so it has to be filled before answers are read.
    if (mFacebookAppId.empty()) {
        mFacebookAppId = OConfiguration::prFacebookId();
        if (!mFacebookIsInit) {
            pack("init", {Value(mFacebookAppId), Value("")});
            mFacebookIsInit = true;
        }
    }
}

// Both conditions must hold: an open session whose expiry value is above zero. The type tests turn
// a failed extension call into "not logged in".
bool OShareAndroid::checkLoggedInFacebook() {
    const Value open = pack("isSessionOpen");
    const Value expires = pack("accessExpires");
    return open.isBool() && open.asBool() && expires.isNumber() && expires.asNumber() > 0;
}

bool OShareAndroid::signInOnDemand(Op op, std::function<void()> run, const Callback& complete,
                                   const Callback& error) {
    if (checkLoggedInFacebook()) return false;
    // SignIn goes in ahead of the operation. From an empty queue this gives SignIn, Friends:
    // LOGGED_IN pops SignIn and runs Friends again, while a cancelled login pops SignIn and calls
    // the error callback of Friends. SignIn has its own closure for the case that other entries
    // stand before it and the queue reaches it later.
    mFunctionSteck.push_back({Op::SignIn, [this] { login(); }, {}, {}});
    mFunctionSteck.push_back({op, std::move(run), complete, error});
    login();
    return true;
}

bool OShareAndroid::signInSilent() {
    // Used by operations that must not bring up a login: when logged out they are dropped. True
    // means the caller has to stop.
    if (checkLoggedInFacebook()) return false;
    // deferred() has already let this operation pass, so a non-empty queue has it in front.
    // Popping it keeps the entries behind it from waiting for an answer that will not come.
    if (!mFunctionSteck.empty()) checkStackFunction();
    return true;
}

// There is one active pair for the operation in progress. Operations without callbacks set it to
// null, or the next event would call those of the operation before.
void OShareAndroid::setActive(const Callback& complete, const Callback& error) {
    mActiveCallBackComplete = complete;
    mActiveCallBackError = error;
}

void OShareAndroid::addOwnEntry(Op op, std::function<void()> run, const Callback& complete, const Callback& error) {
    // A re-run operation is already in front, and a second entry would run it twice. A direct call
    // finds the queue empty and needs the entry, so that other kinds are deferred until its answer
    // arrives.
    if (mFunctionSteck.empty()) mFunctionSteck.push_back({op, std::move(run), complete, error});
}

void OShareAndroid::showOfflineAlert(std::function<void()> onClose) {
    std::weak_ptr<int> life = mLife;
    ONativeAlert::showAlertOK(getLocalizedMessage(MESSAGE_FAILED_TO_CONNECT_TITLE),
                              getLocalizedMessage(MESSAGE_FAILED_TO_CONNECT_BODY), [life, onClose] {
                                  if (!life.expired()) onClose();
                              });
}

// Call it after setActive, because sendErrorMessage reads the active pair. With an alert, the
// error and the step to the next entry wait until the user closes it.
bool OShareAndroid::offlineAlert() {
    if (!offline()) return false;
    if (ONativeAlert::isSupported())
        showOfflineAlert([this] { sendErrorMessage(); });
    else
        sendErrorMessage();
    return true;
}

bool OShareAndroid::offlinePlain() {
    if (!offline()) return false;
    sendErrorMessage();
    return true;
}

// Takes the error callback directly, for callers that have not made their pair active yet. It
// leaves the active pair, the queue and the application lock alone.
bool OShareAndroid::offlineEarly(const Callback& error, bool withAlert) {
    if (!offline()) return false;
    if (withAlert && ONativeAlert::isSupported())
        showOfflineAlert([error] { error(); });
    else
        error();
    return true;
}

// ---- queue

void OShareAndroid::checkStackFunction() {
    OApplication::unlock();
    // The front entry is the one that has just ended. The next one is run but stays in the queue,
    // as deferred() and addOwnEntry() rely on finding it in front.
    if (!mFunctionSteck.empty()) mFunctionSteck.pop_front();
    if (!mFunctionSteck.empty()) {
        // The closure is copied because running it can pop its own entry, for instance through
        // signInSilent, which would destroy the function while it executes.
        const auto run = mFunctionSteck.front().run;
        run();
    }
}

// Gives up the whole queue after a failed login. The front entry is dropped without a call; the
// entries behind it get their error callbacks in queue order.
void OShareAndroid::resetStack() {
    OApplication::unlock();
    if (!mFunctionSteck.empty()) mFunctionSteck.pop_front();
    // The entries are moved out and the active pair is cleared before any callback runs, so an
    // operation started from a callback meets an empty queue and is not wiped afterwards. The
    // clear() makes the moved-from deque certain to be empty.
    const std::deque<StackFunction> waiting = std::move(mFunctionSteck);
    mFunctionSteck.clear();
    mActiveCallBackComplete = nullptr;
    mActiveCallBackError = nullptr;
    for (const auto& entry : waiting)
        if (entry.iCallBackError) entry.iCallBackError();
}

void OShareAndroid::sendErrorMessage() {
    if (mActiveCallBackError) {
        // The pair is copied and cleared before the call. An error callback then runs once, and a
        // pair that it sets by starting a new operation is not erased on return.
        const Callback error = mActiveCallBackError;
        setActive(nullptr, nullptr);
        error();
    }
    OApplication::unlock();
    // Runs with or without a callback, so a failure does not block the entries that wait.
    checkStackFunction();
}

// ---- operations

void OShareAndroid::doByAll(const std::string& subject, const std::string& body) {
    // The share sheet has its own context and stays outside the Facebook queue, login and lock.
    // The context is kept for later calls.
    if (!mShareSheet) mShareSheet = platform::native::Context::create(SHARE_SHEET_ID, "");
    if (!mShareSheet) return;
    try {
        mShareSheet->call("shareText", {Value(subject), Value(body), Value("Share")});
    } catch (const std::exception& e) {
        Log::d(std::string("[OShareAndroid] share sheet: ") + e.what());
    }
}

void OShareAndroid::doShareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent) {
    if (!supported(false, {}, {})) return;
    const auto object = post.getObject();
    // The fields are copied into a JSON object so that optionalText can tell a missing key from a
    // present one.
    json map = json::object();
    for (const auto& [k, v] : object) map[k] = v;
    if (offlineEarly({}, !isSilent)) return;
    // Everything is captured by value, since the closure may run long after the caller's
    // references have ended. It enters the method from the top, so support, network and login are
    // checked afresh.
    auto run = [this, appId, post, isSilent] { doShareByFacebook(appId, post, isSilent); };
    if (deferred(Op::Share, run, {}, {})) return;
    initFacebookApi();
    // A silent post needs an existing login and is dropped without one, before the lock is taken.
    // The other way locks first, as a login may come up.
    if (isSilent) {
        if (signInSilent()) return;
    } else {
        OApplication::lock();
        if (signInOnDemand(Op::Share, run, {}, {})) return;
    }
    setActive(nullptr, nullptr);
    addOwnEntry(Op::Share, run, {}, {});
    OApplication::lock();
    if (!isSilent) {
        pack("dialogFeed", {optionalText(map, "name"), optionalText(map, "caption"), optionalText(map, "message"),
                            optionalText(map, "description"), optionalText(map, "link"),
                            optionalText(map, "picture"), optionalText(map, "actions")});
    } else {
        // The silent way sends every field of the post under its own name, not just the seven the
        // dialog takes.
        Value params = Value::object();
        for (const auto& [k, v] : object) params[k] = Value(v);
        graph("/me/feed/", "POST", params, true);
    }
}

void OShareAndroid::doPostPhotoByFacebook(const std::string& message, const Image& pic) {
    if (!supported(false, {}, {})) return;
    // The captured shared pointer keeps the bitmap alive while the operation waits in the queue.
    auto run = [this, message, pic] { doPostPhotoByFacebook(message, pic); };
    if (deferred(Op::Photo, run, {}, {})) return;
    OApplication::lock();
    initFacebookApi();
    if (signInOnDemand(Op::Photo, run, {}, {})) return;
    setActive(nullptr, nullptr);
    // The active pair is empty at this point, so when offline sendErrorMessage just releases the
    // lock and starts the next entry.
    if (offlineAlert()) return;
    addOwnEntry(Op::Photo, run, {}, {});
    Value image;
    if (pic) {
        image = Value::object();
        image["width"] = Value(pic->width());
        image["height"] = Value(pic->height());
        const auto* bytes = pic->data();
        // Four bytes per pixel: a picture of 100 by 50 gives 20000 bytes. The sides are widened to
        // size_t before multiplying, so a large picture does not overflow a narrower type.
        image["pixels"] = Value::byteArray(platform::amf::ByteArray(
            bytes, bytes + static_cast<std::size_t>(pic->width()) * static_cast<std::size_t>(pic->height()) * 4));
    }
    pack("postPhoto", {Value(message), image});
}

void OShareAndroid::doGetFriendsByFacebook(const Callback& complete, const Callback& error, bool installed) {
    if (!supported(true, complete, error)) return;
    // Stands before lock() and setActive(), so this exit has neither to undo.
    if (offlineEarly(error)) return;
    auto run = [this, complete, error, installed] { doGetFriendsByFacebook(complete, error, installed); };
    if (deferred(Op::Friends, run, complete, error)) return;
    OApplication::lock();
    initFacebookApi();
    if (signInOnDemand(Op::Friends, run, complete, error)) return;
    setActive(complete, error);
    addOwnEntry(Op::Friends, run, complete, error);
    // The answer arrives under the path "me/friends", where getDataFromProfile reads the picture
    // and score fields asked for here.
    pack("getFriends", {installed ? Value("installed,picture,scores") : Value()});
}

void OShareAndroid::doInviteFriendsByFacebook(const std::string& body, const Callback& complete,
                                              const Callback& error) {
    if (!supported(true, complete, error)) return;
    auto run = [this, body, complete, error] { doInviteFriendsByFacebook(body, complete, error); };
    if (deferred(Op::Invite, run, complete, error)) return;
    OApplication::lock();
    initFacebookApi();
    if (signInOnDemand(Op::Invite, run, complete, error)) return;
    setActive(complete, error);
    if (offlineAlert()) return;
    addOwnEntry(Op::Invite, run, complete, error);
    pack("dialogRequest", {Value(body), Value(OConfiguration::prGameName())});
}

void OShareAndroid::doPostScoreByFacebook(std::int32_t score) {
    if (!supported(false, {}, {})) return;
    auto run = [this, score] { doPostScoreByFacebook(score); };
    if (deferred(Op::PostScore, run, {}, {})) return;
    initFacebookApi();
    // Comes before lock(), so an operation dropped for want of a login has no lock of its own to
    // release.
    if (signInSilent()) return;
    OApplication::lock();
    setActive(nullptr, nullptr);
    if (offlinePlain()) return;
    addOwnEntry(Op::PostScore, run, {}, {});
    Value params = Value::object();
    params["score"] = Value(score);
    graph("/me/scores/", "POST", params, true);
}

void OShareAndroid::doGetCurrentUserByFacebook(const Callback& complete, const Callback& error) {
    if (!supported(true, complete, error)) return;
    auto run = [this, complete, error] { doGetCurrentUserByFacebook(complete, error); };
    if (deferred(Op::CurrentUser, run, complete, error)) return;
    OApplication::lock();
    initFacebookApi();
    if (signInOnDemand(Op::CurrentUser, run, complete, error)) return;
    setActive(complete, error);
    if (offlineAlert()) return;
    addOwnEntry(Op::CurrentUser, run, complete, error);
    Value params = Value::object();
    params["fields"] = Value("picture,name,id,username");
    // First of two requests: onGraphResponse stores the profile, asks for the scores itself and
    // calls complete once both parts are in.
    graph("me/", "GET", params, false);
}

void OShareAndroid::doConnectByFacebook(const Callback& complete, const Callback& error) {
    if (!supported(true, complete, error)) return;
    OApplication::lock();
    initFacebookApi();
    if (offline()) {
        // Undoes the lock taken above before an alert or the error callback comes up.
        OApplication::unlock();
        offlineEarly(error);
        return;
    }
    setActive(complete, error);
    // Login is the whole operation here, so the caller's callbacks sit on the login entry itself.
    // When LOGGED_IN finds this entry alone in the queue, it calls complete.
    mFunctionSteck.push_back({Op::Connect, [this] { login(); }, complete, error});
    login();
}

bool OShareAndroid::doCheckConnectByFacebook() {
    if (!supported(false, {}, {})) return false;
    initFacebookApi();
    // Offline counts as not connected even if a session is open.
    if (offline()) return false;
    const Value open = pack("isSessionOpen");
    return open.isBool() && open.asBool();
}

void OShareAndroid::doReadAppRequest(const Callback& complete, const Callback& error) {
    if (!supported(true, complete, error)) return;
    auto run = [this, complete, error] { doReadAppRequest(complete, error); };
    if (deferred(Op::ReadRequests, run, complete, error)) return;
    initFacebookApi();
    if (signInOnDemand(Op::ReadRequests, run, complete, error)) return;
    setActive(complete, error);
    if (offlinePlain()) return;
    addOwnEntry(Op::ReadRequests, run, complete, error);
    graph("/me/apprequests/", "GET", Value(), false);
}

void OShareAndroid::doSendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                                     const Text& exclude, const Callback& complete, const Callback& error) {
    // With neither callback given, an unsupported extension ends the call quietly instead of going
    // through sendErrorMessage.
    const bool withCallbacks = complete || error;
    if (!supported(withCallbacks, complete, error)) return;
    auto run = [this, id, message, data, exclude, complete, error] {
        doSendAppRequest(id, message, data, exclude, complete, error);
    };
    if (deferred(Op::SendRequest, run, complete, error)) return;
    initFacebookApi();
    if (signInOnDemand(Op::SendRequest, run, complete, error)) return;
    setActive(complete, error);
    if (offlinePlain()) return;
    addOwnEntry(Op::SendRequest, run, complete, error);
    const Value title(OConfiguration::prGameName());
    // Arguments are positional, with empty Values filling the gaps: a given id goes fifth and is
    // followed by a closing true, otherwise the ids to leave out go sixth.
    if (!id.empty())
        pack("dialogRequest", {Value(message), title, Value(data), Value(), Value(id), Value(), Value(true)});
    else
        pack("dialogRequest",
             {Value(message), title, Value(data), Value(), Value(), exclude ? Value(*exclude) : Value()});
}

void OShareAndroid::doDeleteAppRequest(const std::string& idRequest) {
    if (!supported(false, {}, {})) return;
    auto run = [this, idRequest] { doDeleteAppRequest(idRequest); };
    if (deferred(Op::DeleteRequest, run, {}, {})) return;
    initFacebookApi();
    if (signInSilent()) return;
    setActive(nullptr, nullptr);
    if (offlinePlain()) return;
    addOwnEntry(Op::DeleteRequest, run, {}, {});
    // The request id is the path itself: id "55" is deleted at "/55".
    graph("/" + idRequest, "DELETE", Value(), true);
}

void OShareAndroid::doPostNotificationByFacebook(const std::string& id, const std::string& message) {
    if (!supported(false, {}, {})) return;
    auto run = [this, id, message] { doPostNotificationByFacebook(id, message); };
    if (deferred(Op::Notification, run, {}, {})) return;
    initFacebookApi();
    if (signInSilent()) return;
    setActive(nullptr, nullptr);
    if (offlinePlain()) return;
    addOwnEntry(Op::Notification, run, {}, {});
    Value params = Value::object();
    params["template"] = Value(message);
    graph("/" + id + "/notifications/", "POST", params, true);
}

void OShareAndroid::doPostOpenGraphStory(const std::string& userId, const std::string& appNamespace,
                                         const std::string& action,
                                         const std::map<std::string, std::string>& object) {
    if (!supported(false, {}, {})) return;
    auto run = [this, userId, appNamespace, action, object] {
        doPostOpenGraphStory(userId, appNamespace, action, object);
    };
    if (deferred(Op::OpenGraph, run, {}, {})) return;
    initFacebookApi();
    if (signInSilent()) return;
    setActive(nullptr, nullptr);
    if (offlinePlain()) return;
    addOwnEntry(Op::OpenGraph, run, {}, {});
    Value params = Value::object();
    for (const auto& [k, v] : object) params[k] = Value(v);
    // User "42", namespace "game" and action "win" give the path "/42/game:win".
    graph("/" + userId + "/" + appNamespace + ":" + action, "POST", params, true);
}

// ---- events

void OShareAndroid::onFacebookEvent(const platform::native::StatusEvent& event) {
    Log::d("[OShareAndroid] event " + event.code);
    // Parsing with exceptions turned off yields a discarded value for malformed text. It is
    // replaced by an empty object, so the lookups below simply find nothing.
    json payload = json::parse(event.level, nullptr, false);
    if (!payload.is_object()) payload = json::object();
    const std::string& kind = event.code;

    if (kind == READ_PERMISSIONS_REFUSED) {
        OApplication::unlock();
        // resetStack clears the active pair without calling it, so the running operation's error
        // has to be called here first. resetStack then drops the front entry uncalled, so for a
        // connect the error runs once.
        if (mActiveCallBackError) {
            const Callback error = mActiveCallBackError;
            setActive(nullptr, nullptr);
            error();
        }
        resetStack();
    } else if (kind == PUBLISH_PERMISSIONS_REFUSED || kind == DIALOG_CANCELLED) {
        OApplication::unlock();
        sendErrorMessage();
    } else if (kind == DIALOG_FAILED) {
        Log::d("[OShareAndroid] dialog failed: " + textOf(at(payload, {"error"})));
        OApplication::unlock();
        sendErrorMessage();
    } else if (kind == DIALOG_FINISHED) {
        // The callback runs while the operation is still in front, so a different kind of
        // operation started from it is queued and begins with the pop that follows.
        if (mActiveCallBackComplete) mActiveCallBackComplete({std::any(dialogResults(payload))});
        checkStackFunction();
        OApplication::unlock();
    } else if (kind == LOGGED_IN) {
        // One entry means that login was all that was asked for. With SignIn and Friends queued
        // the size is 2, and complete has to wait for the real answer.
        if (mActiveCallBackComplete && mFunctionSteck.size() == 1) mActiveCallBackComplete();
        OApplication::unlock();
        checkStackFunction();
    } else if (kind == LOGIN_CANCELLED || kind == LOGIN_FAILED) {
        OApplication::unlock();
        resetStack();
    } else if (kind == GRAPH_FAILED) {
        Log::d("[OShareAndroid] graph failed: " + textOf(at(payload, {"path"})) + " " +
               textOf(at(payload, {"error"})));
        OApplication::unlock();
        sendErrorMessage();
    } else if (kind == GRAPH_RESPONSE) {
        onGraphResponse(payload);
    } else if (kind == TWITTER_DIALOG_CANCELLED || kind == TWITTER_DIALOG_FAILED || kind == TWITTER_DIALOG_FINISHED) {
        // Only the lock is released; the queue and the active pair belong to Facebook operations.
        OApplication::unlock();
    }
}

bool OShareAndroid::fromThisApp(const json& entry) const {
    // Going through textOf lets a numeric id 123 match the text "123".
    return textOf(at(entry, {"application", "id"})) == mFacebookAppId;
}

void OShareAndroid::onGraphResponse(const json& payload) {
    // Paths are matched literally, slashes included: "me/" and "/me/scores/" must stay spelled as
    // in the graph() calls. The first three answers are handled only if the payload also has a
    // "friends" array.
    const std::string path = textOf(at(payload, {"path"}));
    const json* data = at(payload, {"data"});
    const json* friends = at(payload, {"friends"});
    if (friends && friends->is_array()) {
        if (path == "me/friends") {
            mFriendsInstalled = getDataFromProfile(*friends);
            if (mActiveCallBackComplete) mActiveCallBackComplete({std::any(mFriendsInstalled)});
            checkStackFunction();
            OApplication::unlock();
            return;
        }
        if (path == "/me/scores/") {
            const json* list = data ? at(*data, {"data"}) : nullptr;
            if (list && list->is_array()) {
                mIsGetMeScore = true;
                for (const auto& entry : *list) {
                    if (!fromThisApp(entry)) continue;
                    const std::string score = textOf(at(entry, {"score"}));
                    // The score is merged into an existing user, or starts a new one whose other
                    // fields stay empty until a "me/" answer fills them.
                    if (mCurrentUser)
                        mCurrentUser->setUserScore(score);
                    else
                        mCurrentUser = std::make_shared<FacebookFriend>("", "", "", score, "");
                }
                // Both halves must have arrived. In the usual order "me/" sets the icon flag and
                // asks for the scores, and this answer then hands over the finished user. The
                // answer to a posted score finds no active pair and goes on below.
                if (mIsGetMeIcon && mIsGetMeScore && mActiveCallBackComplete) {
                    mActiveCallBackComplete({std::any(mCurrentUser)});
                    checkStackFunction();
                    return;
                }
            }
            OApplication::unlock();
            checkStackFunction();
            return;
        }
        if (path == "me/") {
            mIsGetMeIcon = true;
            // A named object is needed because me is a reference; it lets the lookups run and
            // yield empty texts when there is no data.
            const json empty = json::object();
            const json& me = data ? *data : empty;
            const std::string icon = textOf(at(me, {"picture", "data", "url"}));
            if (mCurrentUser) {
                mCurrentUser->setUserIconUrl(icon);
                mCurrentUser->setUserID(textOf(at(me, {"id"})));
                mCurrentUser->setUserName(textOf(at(me, {"name"})));
                mCurrentUser->setPageName(textOf(at(me, {"username"})));
            } else {
                // The score starts as "0" until the scores answer comes; an existing user keeps
                // the score it has.
                mCurrentUser = std::make_shared<FacebookFriend>(textOf(at(me, {"id"})), textOf(at(me, {"name"})),
                                                                icon, "0", textOf(at(me, {"username"})));
            }
            // Returns without checkStackFunction: the operation is only half done and must stay in
            // front, with its callbacks active, until the scores arrive.
            graph("/me/scores/", "GET", Value(), false);
            return;
        }
    }
    if (path == "/me/apprequests/") {
        const json* list = data ? at(*data, {"data"}) : nullptr;
        // An empty list is reported as an error. The test precedes the filter, so a list holding
        // only other applications' requests still reaches complete, as an empty vector.
        if (list && list->is_array() && !list->empty()) {
            std::vector<FacebookRequest> requests;
            for (const auto& entry : *list) {
                if (!fromThisApp(entry)) continue;
                requests.emplace_back(textOf(at(entry, {"id"})), textOf(at(entry, {"from", "name"})),
                                      textOf(at(entry, {"from", "id"})), textOf(at(entry, {"data"})));
            }
            if (mActiveCallBackComplete) mActiveCallBackComplete({std::any(requests)});
            checkStackFunction();
        } else {
            sendErrorMessage();
        }
        return;
    }
    Log::d("[OShareAndroid] answer " + path + ": " + textOf(at(payload, {"raw"})));
    // Answers that need no further handling, such as those to posts and deletions, are logged and
    // let the queue move on.
    checkStackFunction();
}

std::vector<std::shared_ptr<FacebookFriend>> OShareAndroid::getDataFromProfile(const json& records) const {
    std::vector<std::shared_ptr<FacebookFriend>> list;
    for (const auto& r : records) {
        const json* installed = at(r, {"installed"});
        // The flag must be a real boolean true; records without it or with another type are left
        // out.
        if (!installed || !installed->is_boolean() || !installed->get<bool>()) continue;
        std::string score = "0";
        if (const json* scores = at(r, {"properties", "scores", "data"}); scores && scores->is_array())
            for (const auto& entry : *scores)
                if (fromThisApp(entry)) score = textOf(at(entry, {"score"}));
        list.push_back(std::make_shared<FacebookFriend>(textOf(at(r, {"id"})), textOf(at(r, {"name"})),
                                                        textOf(at(r, {"properties", "picture", "data", "url"})),
                                                        score, textOf(at(r, {"location"}))));
    }
    return list;
}

std::vector<std::string> OShareAndroid::dialogResults(const json& payload) {
    std::vector<std::string> out;
    const json* result = at(payload, {"result"});
    if (!result || !result->is_object()) return out;
    // The request's own id is not a result and is filtered out by value. A result of request "77",
    // a "5" and b "8" gives the list "5", "8". Without a request id the comparison text is empty,
    // so values that have no text are dropped instead.
    const std::string request = textOf(at(*result, {"request"}));
    for (const auto& [key, value] : result->items()) {
        const std::string text = textOf(&value);
        if (text != request) out.push_back(text);
    }
    return out;
}

}  // namespace engine::core
